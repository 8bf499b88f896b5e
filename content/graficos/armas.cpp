// The 15 player weapons: shot sprites, shop pictures and the "jugador" definition text
// (ship frames, starting money and bombs, the repair and the special bomb, every weapon).
#include "graficos/graficos.h"

#include <math.h>
#include <stdio.h>

#include "startup/estela.h"

// Shot shapes.
enum { FORMA_PULSO, FORMA_BALA, FORMA_BOLA, FORMA_RAYO, FORMA_TRIDENTE, FORMA_MEDIALUNA, FORMA_ESTRELLA,
       FORMA_CHISPA, FORMA_LANZA, FORMA_PROYECTIL };
// Shop picture: what sits at the muzzle end of the gun.
enum { BOCA_CANONES, BOCA_EMISOR, BOCA_BOBINAS, BOCA_ESFERA };

// The numbers of a section [ARMA_i] of "jugador" but its trail, named by their keys.
struct def_arma {
    const char *desc_short;   // at most 20 characters
    // A precio of -1 marks the gun as not for sale; the other rows hold real prices. cant_ammo is
    // what one purchase adds, so changing it means checking that cant_ammo_max is still a multiple
    // of it.
    int precio, cant_ammo, cant_ammo_max;
    // Both speeds go through linea_f, which keeps two decimals, so a finer value such as 0.125
    // would not reach the definition intact. Negative vy flies up the screen.
    double vx, vy;
    int vida, punch, firerate, t;
};

// The game's own trail record: its keys are written from the list the game reads them by.
typedef estela_arma estela;

// The shot sprite and the shop picture.
struct aspecto_arma {
    // Size of the glow alone. hacer_disparo adds a one-pixel margin on each side, so a 4 x 10
    // entry is saved as a 6 x 12 sprite.
    int forma, ancho, alto, rampa_brillo;   // shot sprite
    // The body widens with canones, and the picture is only 54 pixels wide, so see the spacing
    // worked out in dibujar_arma_foto before going beyond six barrels.
    int boca, canones, rampa_cuerpo;        // shop picture: what sits at the muzzle, barrels, body
    // Scales the visible barrel to 30 * largo + 4 pixels above the body. At 1.0 the muzzle sits at
    // y = 1 of the picture, so a larger value would run off the top.
    double largo;                           // barrel length, 0..1
};

// Weapon 0, the basic gun, is not for sale and never runs dry. A maximum is a whole number of
// purchases, so that the shop can fill it.
static const def_arma armas[15] = {
    // desc_short   precio  cant_ammo  cant_ammo_max   vx     vy  vida  punch  firerate  t
    {"Blaster",         -1,         0,          9999, 0.0, -12.0,   45,     4,        4, 0},
    {"Twin",           150,       200,          1000, 0.0, -13.0,   40,     3,        5, 3},
    {"Spread",         250,       150,           900, 1.5, -11.0,   40,     2,        6, 2},
    {"Scatter",        350,       300,          1500, 2.0, -12.0,   35,     3,        2, 1},
    {"Vulcan",         450,       600,          3000, 0.0, -16.0,   30,     2,        1, 4},
    {"Laser",          600,       250,          1500, 0.0, -22.0,   25,     5,        3, 0},
    {"Trident",        800,       200,          1200, 0.0, -14.0,   40,     5,        5, 5},
    {"Pulse",         1000,       100,           600, 0.0,  -9.0,   60,    14,       10, 0},
    {"Flak",          1300,       120,           720, 1.5, -10.0,   28,     4,        8, 6},
    {"Wave",          1600,       150,           900, 2.5, -12.0,   40,     6,        6, 2},
    {"Plasma",        2000,        80,           480, 0.0, -10.0,   55,    20,        9, 0},
    {"Ion storm",     2500,       120,           720, 2.5, -13.0,   35,     6,        6, 6},
    {"Rail gun",      3000,        60,           420, 0.0, -30.0,   20,    30,       12, 0},
    {"Nova",          3800,        90,           540, 0.0, -12.0,   45,    14,        7, 5},
    {"Annihilator",   5000,        60,           420, 2.0, -15.0,   40,    18,        6, 6},
};

// Each pair is the _min and _max of the key (est_vida_min, est_vida_max, ...).
static const estela estelas[15] = {
    // vida cant  color_r   color_g   color_b   dx       dy        tipo  rad   transp
    {3, 7,  0, 2, 0, 60,    170, 255, 220, 255, -15, 15, 40, 120,  0, 1, 1, 2,      1},  // Blaster
    {2, 5,  0, 2, 255, 255, 120, 220, 0, 40,    -10, 10, 60, 140,  0, 0, 1, 1,      0},  // Twin
    {3, 6,  0, 2, 40, 120,  220, 255, 40, 100,  -20, 20, 40, 100,  1, 1, 1, 2,      1},  // Spread
    {2, 4,  0, 1, 230, 255, 200, 255, 40, 120,  -10, 10, 30, 80,   0, 0, 1, 1,      0},  // Scatter
    {2, 4,  0, 1, 255, 255, 200, 255, 60, 140,  -5, 5,   100, 200, 3, 3, 1, 1,      0},  // Vulcan
    {3, 6,  1, 3, 255, 255, 30, 90,   120, 220, -10, 10, 10, 60,   3, 3, 1, 1,      1},  // Laser
    {3, 8,  1, 2, 60, 140,  230, 255, 60, 140,  -20, 20, 30, 90,   1, 2, 1, 2,      1},  // Trident
    {5, 12, 1, 3, 40, 100,  120, 200, 230, 255, -30, 30, 20, 80,   1, 1, 2, 4,      1},  // Pulse
    {3, 7,  0, 2, 200, 255, 90, 170,  0, 40,    -25, 25, 20, 80,   1, 2, 1, 2,      0},  // Flak
    {3, 8,  1, 2, 60, 140,  220, 255, 230, 255, -30, 30, 20, 60,   1, 1, 1, 2,      1},  // Wave
    {6, 14, 2, 4, 230, 255, 60, 160,  220, 255, -40, 40, 20, 90,   1, 1, 2, 4,      1},  // Plasma
    {2, 6,  1, 2, 120, 200, 200, 255, 240, 255, -40, 40, -20, 40,  0, 4, 1, 2,      1},  // Ion storm
    {4, 9,  2, 4, 170, 240, 230, 255, 240, 255, -5, 5,   0, 20,    3, 3, 1, 1,      1},  // Rail gun
    {4, 9,  1, 3, 240, 255, 200, 255, 40, 160,  -40, 40, 10, 70,   1, 4, 1, 3,      1},  // Nova
    {4, 10, 1, 3, 160, 230, 60, 140,  230, 255, -30, 30, 20, 80,   1, 4, 1, 3,      1},  // Annihilator
};

// Row i here, in armas, in estelas and in descripciones describes the same weapon. Nothing but the
// position ties them together, so a weapon must be inserted, removed or moved in all four tables
// at once.
static const aspecto_arma aspectos[15] = {
    // forma          ancho  alto  rampa_brillo    boca          canones  rampa_cuerpo   largo
    {FORMA_PULSO,         4,   10, RAMPA_AMARILLO, BOCA_CANONES,       1, RAMPA_ACERO,    0.55},  // Blaster
    {FORMA_BALA,          3,   10, RAMPA_FUEGO,    BOCA_CANONES,       2, RAMPA_GRIS,      0.7},  // Twin
    {FORMA_BOLA,          6,    6, RAMPA_VERDE,    BOCA_CANONES,       3, RAMPA_OLIVA,    0.45},  // Spread
    {FORMA_BOLA,          5,    5, RAMPA_AMARILLO, BOCA_CANONES,       4, RAMPA_OXIDO,    0.35},  // Scatter
    {FORMA_BALA,          2,   12, RAMPA_AMARILLO, BOCA_CANONES,       6, RAMPA_GRIS,      0.8},  // Vulcan
    {FORMA_RAYO,          3,   26, RAMPA_MAGENTA,  BOCA_EMISOR,        1, RAMPA_ACERO,     0.9},  // Laser
    {FORMA_TRIDENTE,      7,   14, RAMPA_VERDE,    BOCA_CANONES,       3, RAMPA_ACERO,    0.75},  // Trident
    {FORMA_PULSO,        10,   18, RAMPA_VERDE,    BOCA_EMISOR,        1, RAMPA_CASCO,     0.6},  // Pulse
    {FORMA_PROYECTIL,     6,    8, RAMPA_FUEGO,    BOCA_CANONES,       4, RAMPA_OLIVA,     0.5},  // Flak
    {FORMA_MEDIALUNA,    16,    6, RAMPA_AMARILLO, BOCA_EMISOR,        2, RAMPA_ACERO,     0.4},  // Wave
    {FORMA_BOLA,         14,   14, RAMPA_MAGENTA,  BOCA_ESFERA,        1, RAMPA_PURPURA,   0.5},  // Plasma
    {FORMA_CHISPA,        8,   10, RAMPA_AMARILLO, BOCA_BOBINAS,       1, RAMPA_ACERO,     0.6},  // Ion storm
    {FORMA_LANZA,         3,   34, RAMPA_NIEVE,    BOCA_BOBINAS,       2, RAMPA_GRIS,      1.0},  // Rail gun
    {FORMA_ESTRELLA,     12,   12, RAMPA_AMARILLO, BOCA_ESFERA,        1, RAMPA_ORO,      0.55},  // Nova
    {FORMA_LANZA,         8,   20, RAMPA_PURPURA,  BOCA_ESFERA,        3, RAMPA_PURPURA,   0.8},  // Annihilator
};

// The shop's text of each weapon.
static const char *const descripciones[15] = {
    "Standard pulse gun. Weak but it never runs dry.",
    "Twin cannon. Two parallel streams of shells from the wing roots.",
    "Spread gun. Three pellets fan out to cover the whole sky.",
    "Scatter gun. A fast hail of pellets thrown at random angles.",
    "Vulcan gatling. Fires every tick and sprays tracers wide.",
    "Laser. A thin red beam that crosses the screen in a blink.",
    "Trident. Three heavy bolts forward and from both wing tips.",
    "Pulse cannon. A slow, massive energy bolt that smashes armour.",
    "Flak battery. Eight shells burst in a wide wall of fire.",
    "Wave gun. Three wide crescents of force sweep ahead.",
    "Plasma thrower. A ball of star-hot plasma that melts anything.",
    "Ion storm. Eight crackling sparks tear through formations.",
    "Rail gun. A magnetic slug at terrible speed: one shot, one kill.",
    "Nova projector. Three blazing stars in a tight volley.",
    "Annihilator. Eight violet lances: nothing stands in front of it.",
};

// Distance from a point to the segment a-b. The point is projected on the line and t, its position
// along it, is held to 0..1, so beyond an end the distance is taken to that end, which gives
// capsules their round caps.
static double dist_segmento(double px, double py, double ax, double ay, double bx, double by)
{
    double vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    // When a and b coincide the squared length is 0 and dividing by it would be meaningless; t = 0
    // then measures the distance to a itself. FORMA_BOLA relies on this to draw a disc with
    // capsula.
    double l2 = vx * vx + vy * vy, t = l2 > 0 ? limitar((wx * vx + wy * vy) / l2, 0, 1) : 0;
    double dx = px - (ax + t * vx), dy = py - (ay + t * vy);
    return sqrt(dx * dx + dy * dy);
}

// Glowing capsule: the colour runs from the ramp's mid level at the rim to white in the core.
static void capsula(lienzo &l, double ax, double ay, double bx, double by, double radio, int id, double t0)
{
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) {
            // The half added to x and y samples the centre of the pixel, which keeps shapes
            // symmetric on the canvas. Dividing by the radius makes d 0 on the axis and 1 at the
            // rim.
            double d = dist_segmento(x + 0.5, y + 0.5, ax, ay, bx, by) / radio;
            if (d >= 1) continue;
            float c[4];
            // The level is t0 at the rim and 1 on the axis. With t0 = 0.5, a pixel halfway out
            // gets 0.5 + 0.5 * 0.5^0.7, about 0.81; the exponent below 1 keeps the bright core
            // wide.
            rgb_rampa(id, t0 + (1 - t0) * pow(1 - d, 0.7), c);
            lienzo_mezclar(l, x, y, c[0], c[1], c[2], 1);
        }
}

// Paints the shape on a canvas of ancho x alto, then moves it to a larger one for the rim. The
// caller owns the returned bitmap and has to destroy it.
static BITMAP *hacer_disparo(const aspecto_arma &a)
{
    lienzo l;
    crear_lienzo(l, a.ancho, a.alto);
    double w = a.ancho, h = a.alto, cx = w / 2;
    int id = a.rampa_brillo;
    switch (a.forma) {
    case FORMA_PULSO:   // egg-shaped bolt, hottest towards its head
        for (int y = 0; y < a.alto; y++)
            for (int x = 0; x < a.ancho; x++) {
                // u and v run from -1 to 1 across the canvas, with v = -1 at the top, which is the
                // head of the shot. For a width of 4 the first column gives u = (0.5 - 2) / 2 =
                // -0.75.
                double u = (x + 0.5 - cx) / (w / 2), v = (y + 0.5 - h / 2) / (h / 2);
                // The factor falls from 1 at the head to 0.75 at the tail. Dividing u by it pushes
                // tail pixels outwards, so they cross the d >= 1 limit sooner and the outline
                // tapers.
                double ancho = 1 - 0.25 * (v + 1) / 2;   // narrower at the tail
                u /= ancho;
                double d = sqrt(u * u + v * v);
                if (d >= 1) continue;
                // The hot spot is centred at v = -0.35, above the middle, and not at the centre of
                // the outline.
                double nucleo = sqrt(u * u * 1.5 + (v + 0.35) * (v + 0.35) * 1.5);
                float c[4];
                // The terms add up to at most 0.99: at the hot spot nucleo is 0 and d is 0.35,
                // giving 0.3 + 0.56 + 0.13. Raising one weight means lowering another to stay
                // within the ramp.
                rgb_rampa(id, 0.3 + 0.7 * limitar(1 - nucleo, 0, 1) * 0.8 + 0.2 * (1 - d), c);
                lienzo_mezclar(l, x, y, c[0], c[1], c[2], 1);
            }
        break;
    case FORMA_BALA:
        // The axis stops one radius short of both ends so the round caps just fit. A 3 x 10 shell
        // runs from y = 1.5 to 8.5 with radius 1.5 and so covers 0 to 10.
        capsula(l, cx, w / 2, cx, h - w / 2, w / 2, id, 0.5);
        break;
    case FORMA_BOLA:
        // Both ends are the same point, so the capsule is a disc. Its radius comes from the width
        // alone, which is why the ball rows of the table have equal ancho and alto.
        capsula(l, cx, h / 2, cx, h / 2, w / 2, id, 0.3);
        break;
    case FORMA_RAYO:
    case FORMA_LANZA:
        capsula(l, cx, w / 2, cx, h - w / 2, w / 2, id, 0.4);
        // A pale inner core goes on top only where there is room for it: the lance 8 wide gets one
        // of radius 1.6, while the one 3 wide is drawn exactly like a beam.
        if (a.forma == FORMA_LANZA && w > 4) capsula(l, cx, w / 3, cx, h - w / 3, w / 5, RAMPA_NIEVE, 0.6);
        break;
    case FORMA_TRIDENTE:
        // The middle prong starts at y = 2 and the side ones at y = 4, so it leads. On the 7 x 14
        // canvas the crossbar joins all three at y = 8.4, where the side prongs end.
        capsula(l, cx, 2, cx, h - 2, 1.6, id, 0.4);
        capsula(l, 1.5, 4, 1.5, h * 0.6, 1.3, id, 0.35);
        capsula(l, w - 1.5, 4, w - 1.5, h * 0.6, 1.3, id, 0.35);
        capsula(l, 1.5, h * 0.6, w - 1.5, h * 0.6, 1.2, id, 0.35);
        break;
    case FORMA_MEDIALUNA:
        for (int y = 0; y < a.alto; y++)
            for (int x = 0; x < a.ancho; x++) {
                double u = (x + 0.5 - cx) / (w / 2), v = (y + 0.5) / h;
                // The centre line of the band drops from 0.15 of the height in the middle to 0.9
                // at the tips. On the 16 x 6 canvas the middle columns fill rows 0 to 2 and the
                // outermost ones rows 3 to 5.
                double arco = 0.15 + 0.75 * u * u;   // the horns trail behind the middle
                double d = fabs(v - arco) / 0.32;
                if (d >= 1 || fabs(u) > 1) continue;
                float c[4];
                rgb_rampa(id, 0.35 + 0.65 * (1 - d) * (1 - 0.4 * fabs(u)), c);
                lienzo_mezclar(l, x, y, c[0], c[1], c[2], 1);
            }
        break;
    case FORMA_ESTRELLA:
    case FORMA_CHISPA:
        for (int y = 0; y < a.alto; y++)
            for (int x = 0; x < a.ancho; x++) {
                double dx = (x + 0.5 - cx) / (w / 2), dy = (y + 0.5 - h / 2) / (h / 2);
                double d = sqrt(dx * dx + dy * dy), ang = atan2(dy, dx);
                double v;
                // The absolute cosine of 2.5 times the angle peaks every 72 degrees, which makes
                // five points. The star reaches the full radius at a point and 0.45 of it between
                // two points; the cube keeps the points narrow.
                if (a.forma == FORMA_ESTRELLA)
                    v = limitar(1 - d / (0.45 + 0.55 * pow(fabs(cos(ang * 2.5)), 3)), 0, 1);
                else   // jagged ion spark
                    v = limitar(1 - d / (0.3 + 0.7 * ruido_valor(ang * 2.2 + 9, 0.5, 5)), 0, 1);
                if (v <= 0.02) continue;
                float c[4];
                rgb_rampa(id, 0.35 + 0.65 * pow(v, 0.6), c);
                lienzo_mezclar(l, x, y, c[0], c[1], c[2], 1);
            }
        break;
    case FORMA_PROYECTIL:   // shell with a glowing fuse
        // The shell body always uses the gold ramp; the weapon's own ramp colours only the fuse, a
        // smaller disc painted afterwards over the top cap.
        capsula(l, cx, w / 2, cx, h - w / 2, w / 2, RAMPA_ORO, 0.3);
        capsula(l, cx, w / 2, cx, w / 2, w / 3, id, 0.6);
        break;
    }
    // A near-black rim one pixel outside the glow, so the shot reads on bright sand and snow
    // as on dark forest.
    lienzo con_borde;
    // Two extra pixels each way leave one free on every side. Shapes such as the bullet touch the
    // edge of their canvas, so without this margin the rim would have no place there.
    crear_lienzo(con_borde, l.w + 2, l.h + 2);
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) pixel(con_borde, x + 1, y + 1) = l.px[(size_t)y * l.w + x];
    // The copy only shifts the glow by one pixel; the true argument is what asks for the dark rim.
    // The shop pictures are converted with false.
    return sprite_de_lienzo(con_borde, true);
}

// Shop picture, 54 x 62 (the shop stretches it to exactly twice that): the gun on a dark steel
// plate, muzzles up, its shot glowing above them.
#define FOTO_ANCHO 54
#define FOTO_ALTO 62

// Paints the whole canvas, so it has to run before anything else is drawn on a picture.
static void placa_fondo(lienzo &l, int id_luz)
{
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) {
            double ru = ruido_fractal(x / 6.0, y / 6.0, 3, 41);
            // The steel is lighter at the top, about 0.22, and falls to about 0.12 at the bottom,
            // with a little noise for grain.
            double t = 0.12 + 0.1 * (1 - (double)y / l.h) + 0.06 * (ru - 0.5);
            bool borde = x < 2 || y < 2 || x >= l.w - 2 || y >= l.h - 2;
            // Light top and left edges with dark bottom and right ones make the plate look raised.
            // Where the two meet in a corner the light edge wins, since it is tested first.
            if (borde) t = (x < 2 || y < 2) ? 0.55 : 0.05;
            float c[4];
            rgb_rampa(RAMPA_ACERO, t, c);
            lienzo_mezclar(l, x, y, c[0], c[1], c[2], 1);
        }
    // Corner rivets.
    const int rx[4] = {5, l.w - 6, 5, l.w - 6}, ry[4] = {5, 5, l.h - 6, l.h - 6};
    // Entry i of rx and ry together name one corner. On the 54 x 62 plate the rivets sit at x = 5
    // or 48 and y = 5 or 56, five pixels in from each side.
    for (int i = 0; i < 4; i++) brillo_radial(l, rx[i], ry[i], 1.8, 1.8, RAMPA_GRIS, 0.5, 1.0f);
    // A soft glow of the weapon's colour behind the gun.
    brillo_radial(l, l.w / 2.0, l.h * 0.35, l.w * 0.45, l.h * 0.35, id_luz, 0.2, 0.45f);
}

// Everything is measured from base, the bottom of the gun, at y = 53 in a 62-pixel picture. The
// body takes the 18 pixels above it and the barrels rise from there to tope. Pieces are painted
// back to front, so the order of the calls decides what covers what.
static void dibujar_arma_foto(lienzo &l, const aspecto_arma &a)
{
    double cx = l.w / 2.0, base = l.h - 9;
    int n = a.canones;
    // More than three barrels are packed closer so the gun still fits. Six at 6 pixels give a body
    // 42 wide and a feed ending at x = 53; at 8 pixels the feed would end at 58, outside the
    // 54-pixel picture.
    double sep = n > 1 ? (n > 3 ? 6.0 : 8.0) : 0;
    double ancho_cuerpo = 12 + sep * (n - 1);
    double alto_boca = 30 * a.largo + 6;
    // The visible barrel, yb - tope, comes to alto_boca - 2, which is at least 4 for a largo of 0
    // or more. BOCA_EMISOR divides by that length, so it must stay above zero.
    double tope = base - 16 - alto_boca;
    // Body and breech.
    pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
        return fabs(x - cx) < ancho_cuerpo / 2 && y > base - 18 && y < base;
    }, a.rampa_cuerpo, 0.15, 0.85, 3);
    pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
        return fabs(x - cx) < ancho_cuerpo / 2 - 3 && y > base - 14 && y < base - 10;
    }, RAMPA_GRIS, 0.1, 0.5, 1);
    // Ammunition feed on the side.
    pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
        // The feed begins one pixel inside the body so no gap shows between them.
        return x > cx + ancho_cuerpo / 2 - 1 && x < cx + ancho_cuerpo / 2 + 5 && y > base - 12 && y < base - 3;
    }, RAMPA_ORO, 0.2, 0.9, 1);
    double yb = base - 18;
    for (int i = 0; i < n; i++) {
        // Spreads the barrels evenly about the centre: two land at cx - 4 and cx + 4, four at cx -
        // 9, -3, +3 and +9, and a single one on cx.
        double bx = cx + (i - (n - 1) / 2.0) * sep;
        switch (a.boca) {
        case BOCA_CANONES:
            pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
                // The barrel runs one pixel past yb into the body so the two join. Thinner barrels
                // go with the closer spacing used above three.
                return fabs(x - bx) < (n > 3 ? 1.8 : 2.5) && y > tope && y < yb + 1;
            }, RAMPA_GRIS, 0.2, 0.95, 1);
            brillo_radial(l, bx, tope - 1, 3.2, 3.2, a.rampa_brillo, 0.5, 1.0f);
            break;
        case BOCA_EMISOR:   // lens barrel ending in a glowing crystal
            pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
                // Half the width of the tube: 3.5 where it leaves the body, narrowing evenly to 2
                // at the muzzle.
                double w = 3.5 - 1.5 * (yb - y) / (yb - tope);
                return fabs(x - bx) < w && y > tope && y < yb + 1;
            }, a.rampa_cuerpo, 0.2, 0.9, 1);
            brillo_radial(l, bx, tope, 5, 6, a.rampa_brillo, 0.45, 1.0f);
            break;
        case BOCA_BOBINAS:   // rails wound with glowing coils
            for (int lado = -1; lado <= 1; lado += 2)
                pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
                    return fabs(x - (bx + lado * 3.2)) < 1.3 && y > tope && y < yb + 1;
                }, RAMPA_GRIS, 0.25, 0.95, 1);
            // One coil every 5 pixels, stopping short of the body, so longer rails get more of
            // them. With largo 0.6, tope is 13 and yb 35, which puts coils at y = 16, 21, 26 and
            // 31.
            for (double y = tope + 3; y < yb - 2; y += 5)
                brillo_radial(l, bx, y, 5, 1.8, a.rampa_brillo, 0.4, 0.9f);
            break;
        case BOCA_ESFERA:   // emitter dish holding a glowing core
            pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
                // The stem starts at tope + 8, inside the area of the dish, which is painted next
                // and hides its upper end.
                return fabs(x - bx) < 2 && y > tope + 8 && y < yb + 1;
            }, a.rampa_cuerpo, 0.2, 0.9, 1);
            pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
                double u = (x - bx) / 7.5, v = (y - (tope + 6)) / 5.0;
                // The limit on v keeps little more than the lower half of the ellipse, so the dish
                // is open at the top. The glow comes last and sits over its mouth.
                return u * u + v * v < 1 && v > -0.1;
            }, RAMPA_GRIS, 0.15, 0.9, 2);
            brillo_radial(l, bx, tope + 3, 6.5, 6.5, a.rampa_brillo, 0.4, 1.0f);
            break;
        }
    }
}

// The finished shot is only read here and still belongs to the caller, as does the new picture
// that is returned.
static BITMAP *hacer_foto_arma(const aspecto_arma &a, BITMAP *disparo)
{
    lienzo l;
    crear_lienzo(l, FOTO_ANCHO, FOTO_ALTO);
    placa_fondo(l, a.rampa_brillo);
    dibujar_arma_foto(l, a);
    // The canvas becomes a bitmap at this point because the shot already is one and can only be
    // drawn onto another bitmap.
    BITMAP *b = sprite_de_lienzo(l, false);
    // The shot itself, fired out of the top.
    int sx = (FOTO_ANCHO - disparo->w) / 2, sy = 4;
    // Tall shots are cut to their top 20 rows so they do not cover the gun. The laser is 26 + 2 =
    // 28 high and is cut; the pulse is exactly 18 + 2 = 20 and is drawn whole.
    if (disparo->h > 20) {
        BITMAP *corto = create_bitmap_ex(8, disparo->w, 20);
        // blit copies transparent pixels as they are, and draw_sprite then skips them, so the
        // plate shows round the shortened shot.
        blit(disparo, corto, 0, 0, 0, 0, disparo->w, 20);
        draw_sprite(b, corto, sx, sy);
        destroy_bitmap(corto);
    } else {
        draw_sprite(b, disparo, sx, sy);
    }
    return b;
}

static BITMAP *hacer_foto_reparar()
{
    lienzo l;
    crear_lienzo(l, FOTO_ANCHO, FOTO_ALTO);
    placa_fondo(l, RAMPA_VERDE);
    double cx = FOTO_ANCHO / 2.0, cy = FOTO_ALTO / 2.0;
    // Wrench across the plate, then a green cross in front of it.
    pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
        double d = dist_segmento(x, y, cx - 16, cy + 18, cx + 12, cy - 14);
        double u = x - (cx + 14), v = y - (cy - 16);
        // The head is a disc of radius 7 with a patch removed round its middle along the diagonal:
        // its centre is cut out, while the point 4 right and 4 up stays metal.
        bool cabeza = u * u + v * v < 49 && !(fabs(u + v) < 3.0 && u + v > -9 && u - v > -3 && (u < 2 || v > -2));
        return d < 2.6 || cabeza;
    }, RAMPA_GRIS, 0.2, 1.0, 2);
    pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
        // Taking absolute distances from the centre folds the four arms into one, so two
        // rectangles describe a cross 24 pixels long with arms 9 wide.
        double u = fabs(x - (cx - 4)), v = fabs(y - (cy + 4));
        return (u < 4.5 && v < 12) || (u < 12 && v < 4.5);
    }, RAMPA_VERDE, 0.2, 1.0, 2);
    return sprite_de_lienzo(l, false);
}

// The special bomb: finned casing seen from above, brass nose band, red warning stripes.
void dibujar_bomba_lienzo(lienzo &l, double cx, double cy, double r)
{
    // All sizes are fractions of r, half the length of the casing, so the bomb can be drawn at
    // other scales. The fins go first because the casing has to cover their roots.
    pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
        double u = x - cx, v = y - cy;
        bool aleta = fabs(u) < r * 0.85 && v > r * 0.55 && v < r * 1.25 && fabs(u) > r * 0.1;
        // The outer edge draws in towards the tail, from 0.85 r at the top of the fins to 0.57 r
        // at their lower end.
        return aleta && fabs(u) < r * 0.85 - (v - r * 0.55) * 0.4;
    }, RAMPA_ACERO, 0.15, 0.8, 1);
    pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
        double u = (x - cx) / (r * 0.62), v = (y - cy) / r;
        return u * u + v * v < 1;
    }, RAMPA_OLIVA, 0.2, 1.0, (int)(r * 0.4));
    pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
        double u = (x - cx) / (r * 0.62), v = (y - cy) / r;
        // Repeating the casing's ellipse test trims the band to its curved outline. With r = 20
        // the band is 4 pixels high; the red stripe below is made the same way, 3 pixels high.
        return u * u + v * v < 1 && v > -0.62 && v < -0.42;
    }, RAMPA_ORO, 0.3, 1.0, 1);
    pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
        double u = (x - cx) / (r * 0.62), v = (y - cy) / r;
        return u * u + v * v < 1 && v > 0.25 && v < 0.4;
    }, RAMPA_ROJO, 0.3, 1.0, 1);
}

static BITMAP *hacer_foto_bomba()
{
    lienzo l;
    crear_lienzo(l, FOTO_ANCHO, FOTO_ALTO);
    placa_fondo(l, RAMPA_FUEGO);
    // The fins reach 1.25 r below the centre but the nose only 1 r above it. Raising the centre by
    // 3 makes the bomb span y = 8 to 53, nearly even in the 62-pixel picture.
    dibujar_bomba_lienzo(l, FOTO_ANCHO / 2.0, FOTO_ALTO / 2.0 - 3, 20);
    return sprite_de_lienzo(l, false);
}

static std::string linea(const char *clave, const char *valor) { return std::string(clave) + " = " + valor + "\n"; }
static std::string linea(const char *clave, int valor) { return linea(clave, std::to_string(valor).c_str()); }
// It has its own name because linea(clave, 1.5) would compile, pick the int overload and write 1.
// Here 1.5 becomes "1.50".
static std::string linea_f(const char *clave, double valor)
{
    char s[32];
    snprintf(s, sizeof(s), "%.2f", valor);
    return linea(clave, s);
}

// Saves the sprites as it goes and gathers the definition text in t, which is stored once at the
// end. Each picture named in the text is saved under that same name, so the two must change
// together.
void hacer_armas()
{
    std::string t;
    t += "# The player's ship, the shop items and the 15 weapons (made by gen_graficos).\n";
    // This section and the next differ only in letter case: the lower-case one holds the ship's
    // frames, the upper-case one the starting money and bombs.
    t += "[jugador]\n" + linea("spr_0", spr_nave(0).c_str()) + linea("spr_1", spr_nave(1).c_str()) +
                          linea("spr_2", spr_nave(2).c_str());
    t += "\n[JUGADOR]\n" + linea("init_money", 500) + linea("init_bombas", 2);
    // The text shown to the player repeats the figure in cantidad, so both have to be changed
    // together.
    t += "\n[JUGADOR_REPARAR]\n" + linea("cantidad", 20) + linea("precio", 60) +
         linea("desc", "Hull repair. Welds plates and rewires systems: restores 20 points of energy.") +
         linea("bmp", "tienda_reparar");
    // The limit of 5 is likewise written twice, in max_ammo and in the description.
    t += "\n[JUGADOR_BOMBA_ESPECIAL]\n" + linea("cantidad", 1) + linea("precio", 400) + linea("max_ammo", 5) +
         linea("desc", "Special bomb. A blinding blast that wipes out everything on screen. Carry up to 5.") +
         linea("bmp", "tienda_bomba") + linea("bomba_sonido", SND_BOMBA);

    BITMAP *foto = hacer_foto_reparar();
    guardar_sprite("tienda_reparar", foto);
    // foto is reused for each picture, so the bitmap has to be released before the next assignment
    // or it would be lost.
    destroy_bitmap(foto);
    foto = hacer_foto_bomba();
    guardar_sprite("tienda_bomba", foto);
    destroy_bitmap(foto);

    for (int i = 0; i < 15; i++) {
        const def_arma &a = armas[i];
        const aspecto_arma &p = aspectos[i];
        const estela &e = estelas[i];
        std::string disparo = spr_disparo(i), arma = "tienda_arma_" + std::to_string(i);
        // The shot comes first because the shop picture includes it, and it is destroyed only
        // after that picture is done.
        BITMAP *spr = hacer_disparo(p);
        guardar_sprite(disparo.c_str(), spr);
        foto = hacer_foto_arma(p, spr);
        guardar_sprite(arma.c_str(), foto);
        destroy_bitmap(foto);
        destroy_bitmap(spr);

        t += "\n[ARMA_" + std::to_string(i) + "]\n";
        // The key arma holds the name of the shop picture, while spr holds that of the shot in
        // flight.
        t += linea("arma", arma.c_str()) + linea("desc", descripciones[i]) + linea("desc_short", a.desc_short) +
             linea("precio", a.precio) + linea("cant_ammo", a.cant_ammo) + linea("cant_ammo_max", a.cant_ammo_max) +
             linea("spr", disparo.c_str()) + linea("snd_0", snd_disparo_arma(i).c_str()) +
             linea("snd_1", snd_impacto_arma(i).c_str()) + linea_f("vx", a.vx) + linea_f("vy", a.vy) +
             linea("vida", a.vida) + linea("punch", a.punch) + linea("firerate", a.firerate) + linea("t", a.t);
        // The trail keys belong to this weapon's section, so they must be added before the next
        // iteration opens another one.
        t += lineas_estela(e);
    }
    guardar_definicion("jugador", t);
}

// This and the two functions below index the tables directly, so i has to be between 0 and 14.
int cant_ammo_arma(int i) { return armas[i].cant_ammo; }
// Gives the ramp of the shot's glow, not the one used for the gun's body.
int rampa_arma(int i) { return aspectos[i].rampa_brillo; }
// Returns a pointer to the table's own literal, which the caller must neither change nor free.
const char *nombre_corto_arma(int i) { return armas[i].desc_short; }

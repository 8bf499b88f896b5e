// The 20 prize classes: sprites (they spin in play, so each is drawn round or square about
// its centre) and the "premios" definition text.
#include "graficos/graficos.h"

#include <math.h>

// Round token with a bevelled rim in the prize family's colour.
static void ficha(lienzo &l, int id_rampa)
{
    // The disc is sized from the width alone and uses one centre value for both axes, so the
    // canvas has to be square. The 1.2 margin keeps the rim clear of the border: on a 16-pixel
    // canvas c = 8 and r = 6.8, so the disc runs from 1.2 to 14.8.
    double c = l.w / 2.0, r = l.w / 2.0 - 1.2;
    pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
        return (x - c) * (x - c) + (y - c) * (y - c) < r * r;
    }, id_rampa, 0.15, 0.95, 2);
    // A second, smaller disc goes over the first, leaving a ring 2.2 pixels wide in the family
    // colour around a dark grey centre.
    pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
        return (x - c) * (x - c) + (y - c) * (y - c) < (r - 2.2) * (r - 2.2);
    }, RAMPA_GRIS, 0.08, 0.35, 3);
}

// Union of two bars through the centre; brazo is their half length and grueso their half
// thickness. It is painted over what the canvas already holds, so it has to follow ficha().
static void cruz(lienzo &l, double brazo, double grueso, int id_rampa)
{
    double c = l.w / 2.0;
    pieza_relieve(l, 0, 0, l.w - 1, l.h - 1, [=](double x, double y) {
        double u = fabs(x - c), v = fabs(y - c);
        return (u < grueso && v < brazo) || (u < brazo && v < grueso);
    }, id_rampa, 0.3, 1.0, 1);
}

// Ammunition crate: olive box, band of the weapon's colour, its letter stencilled on.
static BITMAP *hacer_caja(int arma)
{
    // The 1 and 17 in the masks below are tied to this size: they leave a free pixel on each side
    // for the outline.
    const int tam = 18;
    lienzo l;
    crear_lienzo(l, tam, tam);
    int id = rampa_arma(arma);
    pieza_relieve(l, 0, 0, tam - 1, tam - 1, [](double x, double y) {
        return x > 1 && y > 1 && x < 17 && y < 17;
    }, RAMPA_OLIVA, 0.1, 0.9, 2);
    // The two bands leave the middle of the crate clear for the letter, which is written on rows 5
    // to 12.
    pieza_relieve(l, 0, 0, tam - 1, tam - 1, [](double x, double y) {
        return x > 1 && x < 17 && ((y > 3 && y < 5.5) || (y > 12.5 && y < 15));
    }, id, 0.3, 1.0, 1);
    // The letter goes onto the finished sprite, not the canvas, so it keeps exact palette entries
    // and gets no outline of its own.
    BITMAP *b = sprite_de_lienzo(l, true);
    char s[2] = {nombre_corto_arma(arma)[0], 0};
    BITMAP *letra = create_bitmap_ex(8, 8, 8);
    clear_to_color(letra, 0);
    textout_ex(letra, font, s, 0, 0, 1, 0);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            if (getpixel(letra, x, y) == 1) {
                int px = 5 + x, py = 5 + y;
                // Lit letter with a dark edge below-right, stencil style.
                putpixel(b, px, py, rampa(RAMPA_GRIS, 15));
                // The dark edge goes just where the letter has no ink, so it cannot cover a lit
                // pixel.
                if (getpixel(letra, x + 1, y + 1) != 1 && x < 7 && y < 7) putpixel(b, px + 1, py + 1, rampa(RAMPA_GRIS, 2));
            }
    destroy_bitmap(letra);
    return b;
}

static BITMAP *hacer_energia(int tam, double brazo, double grueso, int id_ficha, int id_cruz)
{
    lienzo l;
    crear_lienzo(l, tam, tam);
    ficha(l, id_ficha);
    cruz(l, brazo, grueso, id_cruz);
    return sprite_de_lienzo(l, true);
}

static BITMAP *hacer_bombas(int n)
{
    int tam = n == 1 ? 20 : 24;
    lienzo l;
    crear_lienzo(l, tam, tam);
    ficha(l, RAMPA_AMARILLO);
    if (n == 1) {
        dibujar_bomba_lienzo(l, tam / 2.0, tam / 2.0 - 1.5, 7);
    } else {
        dibujar_bomba_lienzo(l, tam / 2.0 - 5, tam / 2.0 + 1, 5.5);
        dibujar_bomba_lienzo(l, tam / 2.0 + 5, tam / 2.0 + 1, 5.5);
        // Painted last so that it stands in front of the two lower bombs.
        dibujar_bomba_lienzo(l, tam / 2.0, tam / 2.0 - 4, 5.5);
    }
    return sprite_de_lienzo(l, true);
}

// Full repair: golden token with a white star and a green cross in it.
static BITMAP *hacer_reparacion_total()
{
    const int tam = 24;
    lienzo l;
    crear_lienzo(l, tam, tam);
    ficha(l, RAMPA_ORO);
    double c = tam / 2.0;
    // The squared cosine of 2.5 times the angle peaks five times per turn, so the radius swings
    // between 3.5 and 9 and makes five points. Adding a quarter turn puts one of them straight up.
    pieza_relieve(l, 0, 0, tam - 1, tam - 1, [=](double x, double y) {
        double dx = x - c, dy = y - c, ang = atan2(dy, dx) + M_PI / 2;
        return sqrt(dx * dx + dy * dy) < 3.5 + 5.5 * pow(fabs(cos(ang * 2.5)), 2);
    }, RAMPA_NIEVE, 0.3, 1.0, 1);
    cruz(l, 3.5, 1.3, RAMPA_VERDE);
    return sprite_de_lienzo(l, true);
}

void hacer_premios()
{
    // premiar is -2 for bombs, -1 for energy, or else a weapon number; sonido is the index given
    // to snd_premio().
    struct def_premio { int premiar, cantidad, vida, sonido; };
    def_premio defs[20];
    defs[0] = {-2, 1, 450, 0};
    defs[1] = {-1, 30, 600, 1};
    defs[2] = {-1, 100, 600, 1};
    // Classes 3 to 16 are the crates of weapons 1 to 14. Each gives half of cant_ammo_arma(), but
    // at least 1: an amount of 1 halves to 0 and is raised back.
    for (int i = 3; i <= 16; i++) {
        int arma = i - 2;
        int cant = cant_ammo_arma(arma) / 2;
        defs[i] = {arma, cant > 0 ? cant : 1, 400, 2};
    }
    defs[17] = {-2, 3, 450, 0};
    defs[18] = {-1, 50, 600, 1};
    defs[19] = {-1, 200, 500, 3};

    std::string t = "# Prize classes (made by gen_graficos): what each gives, how much, its life in ticks.\n";
    char linea[256];
    for (int i = 0; i < 20; i++) {
        BITMAP *b;
        // This chain pairs pictures with the rows of defs by index alone, so the two have to
        // change together.
        if (i == 0) b = hacer_bombas(1);
        else if (i == 17) b = hacer_bombas(3);
        else if (i == 1) b = hacer_energia(16, 5, 1.6, RAMPA_VERDE, RAMPA_NIEVE);
        else if (i == 18) b = hacer_energia(20, 6.5, 2.0, RAMPA_VERDE, RAMPA_NIEVE);
        else if (i == 2) b = hacer_energia(22, 7.5, 2.6, RAMPA_NIEVE, RAMPA_ROJO);
        else if (i == 19) b = hacer_reparacion_total();
        else b = hacer_caja(i - 2);
        std::string nombre = spr_premio(i);
        guardar_sprite(nombre.c_str(), b);
        destroy_bitmap(b);
        snprintf(linea, sizeof(linea), "\n[PREMIO_%d]\npremiar = %d\ncantidad = %d\nvida = %d\nsprite = %s\nsonido = %s\n",
                 i, defs[i].premiar, defs[i].cantidad, defs[i].vida, nombre.c_str(), snd_premio(defs[i].sonido).c_str());
        t += linea;
    }
    guardar_definicion("premios", t);
}

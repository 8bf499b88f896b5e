// shop_bmp: the hangar behind the shop dialog, 640 x 480. The dialog covers the middle, so the
// room's depth, the lamps, the crates and the parked ship sit around it.
#include "graficos/graficos.h"

#include <math.h>

// floor rounds down for negatives too, so -0.25 gives 0.75 and the repeating patterns run on
// unbroken across zero.
static double fract(double v) { return v - floor(v); }

// Lays one canvas over another with its top left corner at (x0, y0), using the source's alpha as
// the weight, so its empty parts leave the background alone.
static void componer(lienzo &dst, const lienzo &src, int x0, int y0)
{
    for (int y = 0; y < src.h; y++)
        for (int x = 0; x < src.w; x++) {
            const color &p = src.px[(size_t)y * src.w + x];
            lienzo_mezclar(dst, x0 + x, y0 + y, p.r, p.g, p.b, p.a);
        }
}

static void mezclar_rgb(float *c, const float *d, double m)
{
    for (int k = 0; k < 3; k++) c[k] = (float)(c[k] * (1 - m) + d[k] * m);
}

// Warm light of the ceiling lamps on a point of the floor (world x, depth z).
static double luz_lamparas(double wx, double wz)
{
    // Each lamp adds a bell-shaped pool centred at depth 1.45, and neighbouring pools overlap:
    // under the middle lamp the sum is about 1.55, not 1. These positions and the depth are
    // repeated where sala draws the lamps, and the two places must agree.
    const double lx[3] = {-170, 0, 170};
    double s = 0;
    for (int i = 0; i < 3; i++) {
        double dx = (wx - lx[i]) / 150, dz = (wz - 1.45) / 0.35;
        s += exp(-(dx * dx + dz * dz));
    }
    return s;
}

static void sala(lienzo &l)
{
    // The room is seen in one-point perspective from a vanishing point at (320, 200). The back
    // wall is the whole picture shrunk to 0.45 about that point, which puts it at x 176 to 464 and
    // y 110 to 326.
    const double vx = 320, vy = 200, s = 0.45;
    const double bx0 = vx - 320 * s, bx1 = vx + 320 * s, by0 = vy - 200 * s, by1 = vy + 280 * s;
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) {
            double px = x + 0.5, py = y + 0.5, dx = px - vx, dy = py - vy;
            double ru = ruido_fractal(px / 9.0, py / 9.0, 3, 3);
            float c[4] = {0, 0, 0, 1};
            if (px >= bx0 && px < bx1 && py >= by0 && py < by1) {
                // Back wall: ribbed panels around an open door to the night airfield.
                const double px0 = 238, px1 = 402, py0 = 168;
                if (px >= px0 && px < px1 && py >= py0) {
                    double t = (py - py0) / (by1 - py0);
                    rgb_rampa(RAMPA_AGUA, 0.05 + 0.3 * t, c);
                    // The bottom 22 rows of the opening are the ground outside, with a row of
                    // yellow dashes in the last 14.
                    if (py > by1 - 22) {
                        rgb_rampa(RAMPA_HORMIGON, 0.12, c);
                        if (fabs(fract((px - 320) / 22) - 0.5) < 0.08 && py > by1 - 14) rgb_rampa(RAMPA_AMARILLO, 0.7, c);
                    }
                    // High-frequency noise above a steep threshold leaves a few isolated bright
                    // points. They stop 40 rows above the wall's foot, clear of the ground.
                    double h = ruido_valor(px * 1.7, py * 1.3, 9);
                    if (h > 0.985 && py < by1 - 40) rgb_rampa(RAMPA_NIEVE, 0.9, c);
                } else if (px >= px0 - 8 && px < px1 + 8 && py >= py0 - 8) {
                    // px + py is constant along a diagonal, which makes the stripes slant; the
                    // period is 14 pixels, half for each colour.
                    bool raya = fract((px + py) / 14) < 0.5;   // hazard frame
                    rgb_rampa(raya ? RAMPA_AMARILLO : RAMPA_GRIS, raya ? 0.55 : 0.08, c);
                } else {
                    double costilla = 0.5 + 0.5 * sin(px * 2 * M_PI / 7);
                    rgb_rampa(RAMPA_ACERO, 0.22 + 0.12 * costilla + 0.1 * (ru - 0.5), c);
                    if (fract((py - by0) / 36) < 0.06) rgb_rampa(RAMPA_ACERO, 0.1, c);
                }
            } else {
                // Distances from the vanishing point are scaled so that 1 is the picture's edge,
                // and the larger one picks the surface. At (400, 410) kx is 0.25 and ky 0.75, so
                // it is floor. The creases of the room fall where both are equal.
                double kx = fabs(dx) / 320, ky = dy < 0 ? -dy / 200 : dy / 280;
                if (ky >= kx && dy > 0) {
                    // Floor: concrete slabs, oil stains, pools of lamp light.
                    double wz = 280 / dy, wx = dx * wz;
                    // The lengthwise joints get wider in world units with depth, which cancels the
                    // perspective and keeps them about 1.6 pixels wide on screen instead of
                    // vanishing near the wall.
                    double losa = (fract(wx / 80) < 0.02 * wz || fract(wz * 3) < 0.03 * wz) ? -0.12 : 0;
                    double mancha = ruido_fractal(wx / 60, wz * 3, 3, 21) > 0.68 ? -0.1 : 0;
                    double luz = luz_lamparas(wx, wz);
                    // The 0.22 / wz term darkens the floor with distance: depth is 1 at the bottom
                    // edge and about 2.2 at the wall, so the base shade drops from 0.40 to 0.28.
                    double t = 0.18 + 0.22 / wz + 0.1 * (ru - 0.5) + losa + mancha + 0.25 * luz;
                    rgb_rampa(RAMPA_HORMIGON, limitar(t, 0.02, 1), c);
                    if (fabs(wx) > 250 && fabs(wx) < 285) {
                        bool raya = fract((wx + wz * 120) / 40) < 0.5;
                        float d[4];
                        rgb_rampa(raya ? RAMPA_AMARILLO : RAMPA_GRIS, raya ? 0.45 + 0.2 * luz : 0.1, d);
                        // A mix of 0.85 lets some of the concrete's stains and grain show through
                        // the painted lane.
                        mezclar_rgb(c, d, 0.85);
                    }
                } else if (ky >= kx) {
                    // Ceiling: dark deck with trusses running into the depth.
                    double wz = 200 / -dy, wx = dx * wz;
                    double t = 0.05 + 0.06 * (ru - 0.5);
                    if (fract(wz * 2.5) < 0.1 * wz) t = 0.2;
                    if (fract(wx / 110) < 0.05) t = 0.16;
                    rgb_rampa(RAMPA_ACERO, limitar(t, 0, 1), c);
                } else {
                    // Side walls: panels, a window strip and a yellow rail.
                    double wz = 320 / fabs(dx), wy = dy * wz;
                    double t = 0.12 + 0.08 / wz + 0.08 * (ru - 0.5);
                    if (fract(wz * 4) < 0.05 * wz) t -= 0.07;
                    rgb_rampa(RAMPA_ACERO, limitar(t, 0, 1), c);
                    if (wy > -150 && wy < -95) {
                        bool marco = fract(wz * 4) < 0.12 * wz;
                        rgb_rampa(marco ? RAMPA_GRIS : RAMPA_AGUA, marco ? 0.15 : 0.12 + 0.1 * (wy + 150) / 55, c);
                    }
                    if (wy > 120 && wy < 134) rgb_rampa(RAMPA_AMARILLO, 0.35, c);
                }
            }
            // Dither-like grain so the gradients break up instead of banding.
            double g = (ruido_valor(px * 0.9, py * 0.9, 55) - 0.5) * 0.035;
            lienzo_mezclar(l, x, y, (float)limitar(c[0] + g, 0, 1), (float)limitar(c[1] + g, 0, 1),
                           (float)limitar(c[2] + g, 0, 1), 1);
        }
    // Lamps under the ceiling.
    const double lx[3] = {-170, 0, 170};
    for (int i = 0; i < 3; i++) {
        // Projects each lamp from depth 1.45 to the screen: the left one lands near (203, 68). The
        // small bright core is drawn over the wide dim halo.
        double wz = 1.45, sx = vx + lx[i] / wz, sy = vy - 200 / wz + 6;
        brillo_radial(l, sx, sy, 40, 14, RAMPA_AMARILLO, 0.1, 0.35f);
        brillo_radial(l, sx, sy, 16, 5, RAMPA_AMARILLO, 0.6, 1.0f);
    }
}

// A crate seen from the front and a little above: front face, lit top, plank lines.
static void caja(lienzo &l, int x, int y, int w, int h, int id_rampa)
{
    // The depth is a quarter of the height, and the local canvas is enlarged by it to hold the top
    // and right faces.
    int prof = h / 4;
    lienzo c;
    crear_lienzo(c, w + prof + 2, h + prof + 2);
    pieza_relieve(c, 0, 0, c.w - 1, c.h - 1, [=](double px, double py) {
        return px > 1 && px < w && py > prof + 1 && py < prof + h;
    }, id_rampa, 0.1, 0.65, 3);
    // Each row further up moves one pixel to the right, the same slope the right face uses, so the
    // two faces meet along their shared edge.
    pieza_relieve(c, 0, 0, c.w - 1, c.h - 1, [=](double px, double py) {
        double v = py - 1;   // top face, sheared back
        return v >= 0 && v <= prof + 1 && px > 1 + (prof - v) && px < w + (prof - v);
    }, id_rampa, 0.4, 0.95, 2);
    pieza_relieve(c, 0, 0, c.w - 1, c.h - 1, [=](double px, double py) {
        // Right face, in shade.
        return px >= w - 0.5 && py > prof + 1 - (px - w) && py < prof + h - (px - w) && px < w + prof;
    }, id_rampa, 0.02, 0.3, 2);
    for (int k = 1; k < 3; k++)
        for (int px = 3; px < w - 1; px++) {
            float d[4];
            rgb_rampa(id_rampa, 0.08, d);
            lienzo_mezclar(c, px, prof + 1 + k * h / 3, d[0], d[1], d[2], 0.8f);
        }
    // Moving the canvas up by the depth makes y refer to the front face, so a stack can be placed
    // without counting the top face.
    componer(l, c, x, y - prof);
}

static void barril(lienzo &l, int x, int y, int w, int h)
{
    lienzo c;
    crear_lienzo(c, w + 2, h + 2);
    // A relief radius of a third of the width spreads the shading far in from the sides, which
    // makes the flat outline read as a cylinder.
    pieza_relieve(c, 0, 0, c.w - 1, c.h - 1, [=](double px, double py) {
        return px > 1 && px < w && py > 3 && py < h;
    }, RAMPA_OXIDO, 0.08, 0.85, w / 3);
    pieza_relieve(c, 0, 0, c.w - 1, c.h - 1, [=](double px, double py) {
        // The lid is an ellipse centred on row 4 and 3 rows high each way, covering the straight
        // top edge of the body.
        double u = (px - (w + 1) / 2.0) / (w / 2.0 - 0.5), v = (py - 4) / 3.0;
        return u * u + v * v < 1;
    }, RAMPA_OXIDO, 0.3, 0.9, 1);
    for (int k = 1; k <= 2; k++)
        for (int px = 2; px < w; px++) {
            float d[4];
            rgb_rampa(RAMPA_OXIDO, 0.15, d);
            lienzo_mezclar(c, px, 3 + k * h / 3, d[0], d[1], d[2], 0.9f);
        }
    componer(l, c, x, y);
}

static void sombra(lienzo &l, double cx, double cy, double rx, double ry, float a)
{
    for (int y = (int)(cy - ry); y <= (int)(cy + ry); y++)
        for (int x = (int)(cx - rx); x <= (int)(cx + rx); x++) {
            // d is already the squared distance, so the shadow stays strong near the middle:
            // halfway out it still has 0.75 of its strength.
            double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry, d = u * u + v * v;
            if (d < 1) lienzo_mezclar(l, x, y, 0.02f, 0.02f, 0.03f, a * (float)(1 - d));
        }
}

void hacer_tienda()
{
    lienzo l;
    crear_lienzo(l, 640, 480);
    sala(l);
    // Stacked crates on the left, barrels on the right.
    sombra(l, 80, 452, 78, 14, 0.6f);
    caja(l, 14, 392, 70, 60, RAMPA_OLIVA);
    caja(l, 86, 402, 60, 50, RAMPA_TIERRA);
    // The front of this crate ends at row 382, within the top face of the one below, which runs
    // from about 377 to 392, so it appears to stand on it.
    caja(l, 30, 334, 56, 48, RAMPA_OLIVA);
    caja(l, 40, 282, 40, 38, RAMPA_OXIDO);
    sombra(l, 570, 450, 64, 12, 0.6f);
    barril(l, 520, 392, 34, 56);
    barril(l, 560, 384, 34, 62);
    barril(l, 596, 398, 30, 50);
    caja(l, 520, 330, 56, 48, RAMPA_VERDEGRIS);
    // The ship, parked under the lamps, nose towards the door.
    const double escala = 3.6;
    // The ship is drawn on its own canvas about (80, 80), so subtracting 80 when composing centres
    // it on (320, 398), over its shadow.
    lienzo nave;
    crear_lienzo(nave, 160, 160);
    dibujar_nave_lienzo(nave, 80, 80, escala, 0);
    sombra(l, 326, 420, 74, 22, 0.7f);
    componer(l, nave, 320 - 80, 398 - 80);
    BITMAP *b = sprite_de_lienzo(l, false);
    guardar_sprite("shop_bmp", b);
    destroy_bitmap(b);
}

// True-colour drawing for the level backgrounds, and their reduction to pal_game.
#include <math.h>

#include "comun/paleta.h"
#include "niveles/niveles.h"

// Draws antialiased shapes and shadows onto a true-colour canvas and reduces the result to palette
// indexes. The shapes test pixel centres, turn the distance to their edge into a coverage k, and
// blend with it through poner; the shadows darken what is already there through oscurecer, so they
// must be drawn before the object that casts them. a_indices comes last and needs the table filled
// by preparar_cuantizacion.
color de_rampa(int rampa_id, float t)
{
    int r, g, b;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    rampa_rgb(rampa_id, t, &r, &g, &b);
    return rgb((float)r, (float)g, (float)b);
}

// Pixels off the canvas are skipped, so shadows may run past its border. The factor multiplies the
// present colour, so overlapping shadows add up: 0.5 twice leaves a quarter.
void oscurecer(lienzo &l, int x, int y, float f)
{
    if (!dentro(l, x, y)) return;
    color &p = pixel(l, x, y);
    p = escala(p, f);
}

void rect(lienzo &l, int x0, int y0, int x1, int y1, color c, float a)
{
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) poner(l, x, y, c, a);
}

void disco(lienzo &l, float cx, float cy, float r, color c, float a)
{
    for (int y = (int)floorf(cy - r - 1); y <= (int)ceilf(cy + r + 1); y++)
        for (int x = (int)floorf(cx - r - 1); x <= (int)ceilf(cx + r + 1); x++) {
            float d = sqrtf((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy));
            // Coverage falls from 1 to 0 across one pixel centred on the edge: with r = 5, a
            // distance of 4.5 gives 1, 5 gives 0.5 and 5.5 gives 0.
            float k = r + 0.5f - d;
            if (k > 0) poner(l, x, y, c, a * (k > 1 ? 1 : k));
        }
}

void elipse(lienzo &l, float cx, float cy, float rx, float ry, color c, float a)
{
    for (int y = (int)floorf(cy - ry - 1); y <= (int)ceilf(cy + ry + 1); y++)
        for (int x = (int)floorf(cx - rx - 1); x <= (int)ceilf(cx + rx + 1); x++) {
            float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            float d = sqrtf(u * u + v * v);
            // Scaling by the smaller radius only approximates the distance in pixels, so the edge
            // is softer along the longer axis. Both radii must be non-zero.
            float k = (1 - d) * (rx < ry ? rx : ry) + 0.5f;
            if (k > 0) poner(l, x, y, c, a * (k > 1 ? 1 : k));
        }
}

void esfera(lienzo &l, float cx, float cy, float r, color c)
{
    for (int y = (int)floorf(cy - r - 1); y <= (int)ceilf(cy + r + 1); y++)
        for (int x = (int)floorf(cx - r - 1); x <= (int)ceilf(cx + r + 1); x++) {
            float u = (x + 0.5f - cx) / r, v = (y + 0.5f - cy) / r;
            float d2 = u * u + v * v;
            float k = (1 - sqrtf(d2)) * r + 0.5f;
            if (k <= 0) continue;
            // Height of the sphere's surface above the canvas; rim pixels just outside the unit
            // circle get 0 instead of the root of a negative number.
            float z = d2 < 1 ? sqrtf(1 - d2) : 0;
            float luz = (-u * 0.55f - v * 0.55f + z * 0.63f);
            // The 0.45 keeps the side away from the light from going black. At the centre luz is
            // 0.63, which gives a factor of about 0.92.
            float f = 0.45f + 0.75f * (luz > 0 ? luz : 0);
            poner(l, x, y, escala(c, f), k > 1 ? 1 : k);
        }
}

static float dist_segmento(float px, float py, float x0, float y0, float x1, float y1)
{
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    // A segment of zero length uses its start point, avoiding a division by zero. Clamping t to
    // 0..1 measures beyond the ends to the end point, which gives segmento round caps.
    float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    float qx = x0 + t * dx - px, qy = y0 + t * dy - py;
    return sqrtf(qx * qx + qy * qy);
}

void segmento(lienzo &l, float x0, float y0, float x1, float y1, float grosor, color c, float a)
{
    float r = grosor / 2;
    int xa = (int)floorf(fminf(x0, x1) - r - 1), xb = (int)ceilf(fmaxf(x0, x1) + r + 1);
    int ya = (int)floorf(fminf(y0, y1) - r - 1), yb = (int)ceilf(fmaxf(y0, y1) + r + 1);
    for (int y = ya; y <= yb; y++)
        for (int x = xa; x <= xb; x++) {
            float k = r + 0.5f - dist_segmento(x + 0.5f, y + 0.5f, x0, y0, x1, y1);
            if (k > 0) poner(l, x, y, c, a * (k > 1 ? 1 : k));
        }
}

void sombra_rect(lienzo &l, int x0, int y0, int x1, int y1, int desp, float f)
{
    // A soft drop shadow toward the bottom-right, away from the light.
    for (int y = y0 + desp - 2; y <= y1 + desp + 2; y++)
        for (int x = x0 + desp - 2; x <= x1 + desp + 2; x++) {
            // The shadow deepens over three pixels from its outer border: the steps are 0, 1/3,
            // 2/3 and then 1. With f = 0.5 the second pixel is multiplied by about 0.83.
            float ex = fminf(x - (x0 + desp - 2), (x1 + desp + 2) - x) / 3.0f;
            float ey = fminf(y - (y0 + desp - 2), (y1 + desp + 2) - y) / 3.0f;
            float k = fminf(fminf(ex, ey), 1.0f);
            if (k > 0) oscurecer(l, x, y, 1 - (1 - f) * k);
        }
}

void sombra_disco(lienzo &l, float cx, float cy, float r, int desp, float f)
{
    for (int y = (int)(cy + desp - r - 3); y <= (int)(cy + desp + r + 3); y++)
        for (int x = (int)(cx + desp - r - 3); x <= (int)(cx + desp + r + 3); x++) {
            float d = hypotf(x + 0.5f - cx - desp, y + 0.5f - cy - desp);
            // Full strength up to r - 1 from the shifted centre, fading to nothing at r + 2.
            float k = (r + 2 - d) / 3.0f;
            if (k > 0) oscurecer(l, x, y, 1 - (1 - f) * fminf(k, 1.0f));
        }
}

void caja(lienzo &l, int x0, int y0, int x1, int y1, color c, int bisel, uint32_t semilla)
{
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            float f = 0.92f + 0.16f * ruido(x / 3.0f, y / 3.0f, semilla);
            int dl = x - x0, dt = y - y0, dr = x1 - x, db = y1 - y;
            // The order of the tests settles the corners: top wins both of its corners, left wins
            // the tie at the bottom left, and bottom takes the bottom right.
            if (dt < bisel && dt <= dr && dt <= dl) f *= 1.28f;
            else if (dl < bisel && dl <= db) f *= 1.15f;
            else if (db < bisel && db <= dl) f *= 0.62f;
            else if (dr < bisel) f *= 0.75f;
            // Multiplies the bevel factor instead of replacing it, so the outline stays lighter on
            // top (1.28 * 0.55 = 0.70) than at the bottom (0.62 * 0.55 = 0.34).
            if (dl == 0 || dt == 0 || dr == 0 || db == 0) f *= 0.55f;   // dark outline
            poner(l, x, y, escala(c, f), 1);
        }
}

// ---- quantization ----
// Nearest pal_game entry of every 5-bit colour cell, filled once before the levels are drawn.
static int cache_color[32 * 32 * 32];

void preparar_cuantizacion()
{
    for (int k = 0; k < 32 * 32 * 32; k++) {
        int r = k >> 10, g = (k >> 5) & 31, b = k & 31;
        // Looks up the middle of each 8-wide cell: k = 1234 unpacks to 1, 6, 18 and asks for the
        // colour 12, 52, 148.
        cache_color[k] = color_juego_solido(r * 8 + 4, g * 8 + 4, b * 8 + 4);
    }
}

void a_indices(const lienzo &l, std::vector<unsigned char> &salida)
{
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    salida.resize((size_t)l.w * l.h);
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) {
            const color &c = l.px[(size_t)y * l.w + x];
            // Offsets run from -9.75 to 9.75 and average zero, so a flat 100 spreads over cells 11
            // to 13. All three channels share the offset, which varies brightness more than hue.
            float d = (bayer[y & 3][x & 3] - 7.5f) * 1.3f;
            int r = (int)(c.r + d), g = (int)(c.g + d), b = (int)(c.b + d);
            // Without the clamp a dithered 264 would shift to 33, spill into the next channel's
            // bits or run past the table.
            r = r < 0 ? 0 : r > 255 ? 255 : r;
            g = g < 0 ? 0 : g > 255 ? 255 : g;
            b = b < 0 ? 0 : b > 255 ? 255 : b;
            salida[(size_t)y * l.w + x] = (unsigned char)cache_color[((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)];
        }
}

float camino_x(const camino &c, float y)
{
    // Two noise layers with their own period and reach are added around base; the second uses
    // another seed so that its bends do not copy the first.
    return c.base + c.amp1 * ruido1(y / c.periodo1, c.semilla) + c.amp2 * ruido1(y / c.periodo2, c.semilla + 3);
}

// Effect sprites: explosions (drawn spinning and shrinking), sparks, crater burns and smoke.
#include "graficos/graficos.h"

#include <math.h>

struct bola { double x, y, r, peso; };

// A fireball of overlapping billows: bright white-yellow where the billows are thickest, through
// orange and red to dark smoke at the rim. humo_borde: how much of the rim is smoke.
static BITMAP *hacer_explosion(int tam, const bola *bolas, int n, uint32_t semilla, double humo_borde)
{
    lienzo l;
    crear_lienzo(l, tam, tam);
    for (int y = 0; y < tam; y++)
        for (int x = 0; x < tam; x++) {
            double f = 0;
            for (int i = 0; i < n; i++) {
                double dx = x + 0.5 - bolas[i].x, dy = y + 0.5 - bolas[i].y;
                double v = bolas[i].peso * (1 - sqrt(dx * dx + dy * dy) / bolas[i].r);
                if (v > f) f = v;
            }
            double ru = ruido_fractal(x / 7.0, y / 7.0, 4, semilla);
            f += (ru - 0.5) * 0.45;
            if (f <= 0.04) continue;
            // Never past the square's edge, so rotation never shows a cut.
            double cx = x + 0.5 - tam / 2.0, cy = y + 0.5 - tam / 2.0;
            if (sqrt(cx * cx + cy * cy) > tam / 2.0 - 1) continue;
            float c[4];
            double t = limitar(f * 1.25, 0, 1);
            rgb_rampa(RAMPA_FUEGO, 0.18 + 0.82 * pow(t, 0.8), c);
            // Dark billowing smoke at the rim, lit from the top left.
            double h = limitar((humo_borde - f) / humo_borde, 0, 1);
            if (h > 0) {
                double luz = 0.25 + 0.35 * ruido_valor(x / 4.0, y / 4.0, semilla + 7) - 0.2 * (cx + cy) / tam;
                float g = (float)limitar(luz, 0.08, 0.6);
                float m = (float)(h * 0.85);
                c[0] = c[0] * (1 - m) + g * m;
                c[1] = c[1] * (1 - m) + g * 0.92f * m;
                c[2] = c[2] * (1 - m) + g * 0.85f * m;
            }
            lienzo_mezclar(l, x, y, c[0], c[1], c[2], 1);
        }
    return sprite_de_lienzo(l, false);
}

static void hacer_explosiones()
{
    const bola redonda[] = {{32, 32, 28, 1.0}, {26, 27, 16, 1.15}, {38, 36, 14, 1.05}};
    const bola lobulos[] = {{32, 32, 20, 1.1}, {18, 22, 13, 0.8}, {46, 22, 12, 0.8}, {44, 46, 14, 0.85},
                            {19, 44, 12, 0.75}, {32, 13, 10, 0.7}, {32, 34, 10, 1.3}};
    const bola humosa[] = {{32, 32, 29, 0.85}, {24, 24, 15, 0.8}, {42, 40, 14, 0.8}, {33, 31, 9, 1.35}};
    BITMAP *b[3] = {hacer_explosion(64, redonda, 3, 11, 0.22), hacer_explosion(64, lobulos, 7, 23, 0.2),
                    hacer_explosion(64, humosa, 4, 37, 0.42)};
    for (int i = 0; i < 3; i++) {
        guardar_sprite(spr_explosion(i).c_str(), b[i]);
        destroy_bitmap(b[i]);
    }
}

// A glint: hot core with rays, coloured along the fire ramp (or another ramp).
static BITMAP *hacer_chispa(int tam, int rayos, double largo, int id_rampa, double giro)
{
    lienzo l;
    crear_lienzo(l, tam, tam);
    double c0 = tam / 2.0;
    for (int y = 0; y < tam; y++)
        for (int x = 0; x < tam; x++) {
            double dx = x + 0.5 - c0, dy = y + 0.5 - c0, d = sqrt(dx * dx + dy * dy) / c0;
            double ang = atan2(dy, dx) + giro;
            double rayo = pow(fabs(cos(ang * rayos / 2.0)), 18) * limitar(1 - d / largo, 0, 1);
            double nucleo = exp(-d * d * 9);
            double v = nucleo > rayo ? nucleo : rayo;
            if (v < 0.2) continue;
            float c[4];
            rgb_rampa(id_rampa, 0.45 + 0.55 * v, c);
            lienzo_mezclar(l, x, y, c[0], c[1], c[2], 1);
        }
    return sprite_de_lienzo(l, false);
}

static void hacer_chispas()
{
    BITMAP *b[3] = {hacer_chispa(8, 4, 1.0, RAMPA_FUEGO, 0), hacer_chispa(12, 8, 1.0, RAMPA_AMARILLO, 0.2),
                    hacer_chispa(16, 6, 1.0, RAMPA_FUEGO, 0.5)};
    char nombre[32];
    for (int i = 0; i < 3; i++) {
        snprintf(nombre, sizeof(nombre), "chispa_%d", i);
        guardar_sprite(nombre, b[i]);
        destroy_bitmap(b[i]);
    }
}

// Burn sprite: drawn through the burn table, where a bright pixel blackens the ground and a dim
// one only darkens bright ground. So: a round scorch mark, near white in the blasted pit, a ring
// of rubble (chunks of broken ground of varied darkness with dark cracks between them) round it,
// and a soft dithered halo of soot that fades into the ground. Every grey stays above 3 of 63,
// which the table would ignore.
static BITMAP *hacer_quemadura(int tam, uint32_t semilla)
{
    BITMAP *b = create_bitmap_ex(8, tam, tam);
    clear_to_color(b, 0);
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    double c0 = tam / 2.0, pozo = tam * 0.22, escombro = tam * 0.34, halo = tam * 0.48;
    for (int y = 0; y < tam; y++)
        for (int x = 0; x < tam; x++) {
            double dx = x + 0.5 - c0, dy = y + 0.5 - c0;
            double ang = atan2(dy, dx);
            // A slightly ragged circle, never a blot.
            double d = sqrt(dx * dx + dy * dy) * (1 + 0.08 * (ruido_valor(cos(ang) * 1.5 + 3, sin(ang) * 1.5 + 3, semilla) - 0.5));
            double ru = ruido_fractal(x / 2.5, y / 2.5, 3, semilla + 3);
            float ox, oy;
            int cx, cy;
            celda_worley((float)x, (float)y, 3.2f, semilla + 7, &ox, &oy, &cx, &cy);
            double piedra = azar2(cx, cy, semilla + 11);
            bool grieta = ox * ox + oy * oy > 2.2f;
            double g;   // grey 0..1 of the sprite pixel
            if (d < pozo) {
                g = 0.75 + 0.25 * (1 - d / pozo) + (ru - 0.5) * 0.2;
            } else if (d < escombro) {
                double v = 1 - (d - pozo) / (escombro - pozo);
                g = 0.35 + 0.35 * v + 0.25 * piedra + (grieta ? 0.2 : 0);
            } else if (d < halo) {
                double v = 1 - (d - escombro) / (halo - escombro);
                if (v * 16 + (ru - 0.5) * 6 < bayer[y & 3][x & 3] + 0.5) continue;
                g = 0.1 + 0.18 * v + (piedra > 0.85 ? 0.15 : 0);
            } else {
                continue;
            }
            int k = (int)(limitar(g, 0.1, 1.0) * 255);
            putpixel(b, x, y, color_juego_solido(k, k, k));
        }
    return b;
}

static void hacer_quemaduras()
{
    BITMAP *b[3] = {hacer_quemadura(48, 5), hacer_quemadura(56, 9), hacer_quemadura(64, 13)};
    char nombre[32];
    for (int i = 0; i < 3; i++) {
        snprintf(nombre, sizeof(nombre), "burn_%d", i);
        guardar_sprite(nombre, b[i]);
        destroy_bitmap(b[i]);
    }
}

// Smoke puff: a soft grey ball lit from the top left; the edge is dithered away because the
// sprite has no alpha, only a transparent colour (it is drawn translucent in play).
static void hacer_humo()
{
    const int tam = 32;
    BITMAP *b = create_bitmap_ex(8, tam, tam);
    clear_to_color(b, 0);
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < tam; y++)
        for (int x = 0; x < tam; x++) {
            double u = (x + 0.5 - tam / 2.0) / (tam / 2.0), v = (y + 0.5 - tam / 2.0) / (tam / 2.0);
            double ru = ruido_fractal(x / 5.0, y / 5.0, 3, 77);
            double d = sqrt(u * u + v * v) + (ru - 0.5) * 0.35;
            if (d >= 1) continue;
            double dens = limitar((1 - d) * 2.2, 0, 1);
            if (dens * 16 < bayer[y & 3][x & 3] + 0.5) continue;
            double nz = sqrt(limitar(1 - u * u - v * v, 0, 1));
            double luz = luz_superficie(u, v, nz + 0.3);
            int k = (int)limitar(70 + 110 * luz + (ru - 0.5) * 50, 50, 205);
            putpixel(b, x, y, color_juego_solido(k, k, k));
        }
    guardar_sprite("humo", b);
    destroy_bitmap(b);
}

void hacer_efectos()
{
    hacer_explosiones();
    hacer_chispas();
    hacer_quemaduras();
    hacer_humo();
}

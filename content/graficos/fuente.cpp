// hud_font: a bold font with narrow digits and per-cent sign, characters 32..126, grabbed by dat
// from a grid image (cells framed by 1-pixel lines of colour 255 on 0, glyph pixels in colour 1).
#include "graficos/graficos.h"

#include <vector>

#define FUENTE_ANCHO 10   // 8 of the base glyph, 1 of boldening, 1 of spacing
// A blank row above the 8 of the base glyph and one below: at full energy the HUD writes its
// per-cent on the top line of the bar's outline, which would cover the glyphs' first row.
#define FUENTE_ALTO 10
#define FUENTE_ARRIBA 1
#define FUENTE_COLUMNAS 16

static bool estrecho(int c) { return (c >= '0' && c <= '9') || c == '%'; }

// Whether pixel (x, y) of the glyph drawn in base is ink: the library's 8x8 shape, thickened one
// pixel to the right for a heavier HUD face, except for the narrow characters.
static bool tinta(BITMAP *base, int c, int x, int y)
{
    bool propio = x < 8 && getpixel(base, x, y) == 1;
    return propio || (!estrecho(c) && x > 0 && getpixel(base, x - 1, y) == 1);
}

// Width of a glyph's cell and the first column of the shape it takes. Digits and the per-cent
// sign keep the library's own weight and are cut to their ink (digits all to the same width, so
// counters do not jitter): "100%" then fits the 36-pixel energy bar it is written on.
static void ancho_glifo(BITMAP *base, int c, int *ancho, int *desde)
{
    *ancho = FUENTE_ANCHO;
    *desde = 0;
    if (!estrecho(c)) return;
    int x0 = 9, x1 = -1;
    const int primero = c == '%' ? '%' : '0', ultimo = c == '%' ? '%' : '9';
    for (int k = primero; k <= ultimo; k++) {
        clear_to_color(base, 0);
        char s[2] = {(char)k, 0};
        textout_ex(base, font, s, 0, 0, 1, 0);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 9; x++) {
                if (tinta(base, k, x, y)) {
                    if (x < x0) x0 = x;
                    if (x > x1) x1 = x;
                }
            }
    }
    if (x1 < x0) return;
    *desde = x0;
    *ancho = x1 - x0 + 2;   // one column of spacing
}

void hacer_fuente()
{
    const int primero = 32, ultimo = 126, n = ultimo - primero + 1;
    int filas = (n + FUENTE_COLUMNAS - 1) / FUENTE_COLUMNAS;
    BITMAP *base = create_bitmap_ex(8, 8, 8);
    std::vector<int> ancho(n), desde(n);
    for (int i = 0; i < n; i++) ancho_glifo(base, primero + i, &ancho[i], &desde[i]);
    BITMAP *img = create_bitmap_ex(8, 1 + FUENTE_COLUMNAS * (FUENTE_ANCHO + 1), 1 + filas * (FUENTE_ALTO + 1));
    clear_to_color(img, 255);
    int cx = 1;
    for (int i = 0; i < n; i++) {
        if (i % FUENTE_COLUMNAS == 0) cx = 1;
        int cy = 1 + (i / FUENTE_COLUMNAS) * (FUENTE_ALTO + 1);
        rectfill(img, cx, cy, cx + ancho[i] - 1, cy + FUENTE_ALTO - 1, 0);
        clear_to_color(base, 0);
        char s[2] = {(char)(primero + i), 0};
        textout_ex(base, font, s, 0, 0, 1, 0);
        for (int y = 0; y < 8; y++)
            for (int x = desde[i]; x < 9 && x - desde[i] < ancho[i]; x++) {
                if (tinta(base, primero + i, x, y)) putpixel(img, cx + x - desde[i], cy + FUENTE_ARRIBA + y, 1);
            }
        cx += ancho[i] + 1;
    }
    destroy_bitmap(base);
    PALETTE pal;
    for (int i = 0; i < 256; i++) pal[i] = pal_graficos[i];
    std::string ruta = guardar_bmp8(man_graficos, ARCHIVO_FUENTE_HUD, img, pal);
    agregar_objeto(man_graficos, DAT_PRINCIPAL, "FONT", "hud_font", ruta.c_str());
    destroy_bitmap(img);
}

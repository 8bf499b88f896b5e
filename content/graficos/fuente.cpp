// hud_font: a bold mono font, characters 32..126, grabbed by dat from a grid image
// (cells framed by 1-pixel lines of colour 255 on 0, glyph pixels in colour 1).
#include "graficos/graficos.h"

#define FUENTE_ANCHO 10   // 8 of the base glyph, 1 of boldening, 1 of spacing
#define FUENTE_ALTO 9
#define FUENTE_COLUMNAS 16

void hacer_fuente()
{
    const int primero = 32, ultimo = 126, n = ultimo - primero + 1;
    int filas = (n + FUENTE_COLUMNAS - 1) / FUENTE_COLUMNAS;
    BITMAP *img = create_bitmap_ex(8, 1 + FUENTE_COLUMNAS * (FUENTE_ANCHO + 1), 1 + filas * (FUENTE_ALTO + 1));
    clear_to_color(img, 255);
    BITMAP *base = create_bitmap_ex(8, 8, 8);
    for (int i = 0; i < n; i++) {
        int cx = 1 + (i % FUENTE_COLUMNAS) * (FUENTE_ANCHO + 1);
        int cy = 1 + (i / FUENTE_COLUMNAS) * (FUENTE_ALTO + 1);
        rectfill(img, cx, cy, cx + FUENTE_ANCHO - 1, cy + FUENTE_ALTO - 1, 0);
        // The library's 8x8 shapes, thickened one pixel to the right for a heavier HUD face.
        clear_to_color(base, 0);
        char s[2] = {(char)(primero + i), 0};
        textout_ex(base, font, s, 0, 0, 1, 0);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 9; x++) {
                bool p = (x < 8 && getpixel(base, x, y) == 1) || (x > 0 && getpixel(base, x - 1, y) == 1);
                if (p) putpixel(img, cx + x, cy + y, 1);
            }
    }
    destroy_bitmap(base);
    PALETTE pal;
    for (int i = 0; i < 256; i++) pal[i] = pal_graficos[i];
    std::string ruta = guardar_bmp8(man_graficos, "hud_font_rejilla.bmp", img, pal);
    agregar_objeto(man_graficos, DATAFILE_PRINCIPAL, "FONT", "hud_font", ruta.c_str());
    destroy_bitmap(img);
}

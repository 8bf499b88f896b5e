// The theme tests' screen, palette and reference pictures.
#include "tests/menus/tema_ayuda.h"

#include <stdio.h>
#include <string.h>

#include "menus/tema.h"

// Gives the theme tests a private screen and palette, and builds the pictures and pixel counts
// they compare against. SetUp saves Allegro's globals before replacing them and installs the theme
// last, because the theme picks its colours from the palette in force at that moment; TearDown
// restores what was saved. The expected bevel is worked out pixel by pixel without calling the
// theme's drawing code, so a mistake there is not copied into the reference.
void PantallaTema::SetUp()
{
    screen_antes = screen;
    rgb_antes = rgb_map;
    font_antes = font;
    get_palette(pal_antes);

    PALETTE pal;
    // Saturated colours everywhere, so no entry but the six comes near a grey.
    for (int i = 0; i < PAL_SIZE; i++)
        pal[i] = RGB{63, (unsigned char)(i % 32), 0, 0};
    // Palette components run from 0 to 63, hence the division: 208 is stored as 52 and 187 as 46.
    auto gris = [&](int i, int v) { pal[i].r = pal[i].g = pal[i].b = v / 4; };
    gris(ENTRADA_CARA, 208);
    gris(ENTRADA_SOMBRA, 187);
    gris(ENTRADA_LUZ, 223);
    gris(ENTRADA_OSCURO, 156);
    gris(ENTRADA_BLANCO, 245);
    gris(ENTRADA_NEGRO, 0);
    set_palette(pal);
    rgb_map = nullptr;

    pantalla = create_bitmap(320, 240);
    clear_to_color(pantalla, FONDO_PRUEBA);
    screen = pantalla;
    instalar_tema_gui();
}

void PantallaTema::TearDown()
{
    // Done before the bitmap is destroyed, so screen does not point at freed memory.
    screen = screen_antes;
    destroy_bitmap(pantalla);
    rgb_map = rgb_antes;
    font = font_antes;
    set_palette(pal_antes);
}

// The caller owns the bitmap and must destroy it.
BITMAP *PantallaTema::referencia()
{
    BITMAP *b = create_bitmap(pantalla->w, pantalla->h);
    clear_to_color(b, FONDO_PRUEBA);
    return b;
}

void dibujar_bisel_esperado(BITMAP *b, int x, int y, int w, int h, int estilo)
{
    // Bit 0 of estilo means sunken, bit 1 highlighted. Corners are tested before edges because
    // they belong to two edges and have colours of their own.
    bool hundido = estilo & 1;
    int brillo = (estilo & 2) ? color_blanco : color_luz;
    int der = x + w - 1, abajo = y + h - 1;
    for (int py = y; py <= abajo; py++)
        for (int px = x; px <= der; px++) {
            int c;
            if (px == x && py == y)
                c = hundido ? color_oscuro : color_blanco;
            else if ((px == der && py == y) || (px == x && py == abajo))
                c = color_cara;
            else if (px == der && py == abajo)
                c = hundido ? color_blanco : color_oscuro;
            else if (py == y || px == x)
                c = hundido ? color_sombra : brillo;
            else if (py == abajo || px == der)
                c = hundido ? brillo : color_sombra;
            else
                continue;
            putpixel(b, px, py, c);
        }
}

std::string diferencia(BITMAP *a, BITMAP *b, int x1, int y1, int x2, int y2)
{
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) {
                char s[80];
                snprintf(s, sizeof(s), "(%d,%d) %d vs %d", x, y, getpixel(a, x, y),
                         getpixel(b, x, y));
                return s;
            }
    return "";
}

int contar_en(BITMAP *b, int color, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            n += getpixel(b, x, y) == color;
    return n;
}

// Set-up the theme tests share: a memory screen, a palette whose theme greys sit at known
// entries, and reference pictures drawn pixel by pixel from the theme's rules.
#ifndef PRUEBAS_MENUS_TEMA_AYUDA_H
#define PRUEBAS_MENUS_TEMA_AYUDA_H

#include <allegro.h>

#include <gtest/gtest.h>
#include <string>

// Entries of the test palette that hold the six theme greys.
enum {
    ENTRADA_CARA = 10,
    ENTRADA_SOMBRA = 11,
    ENTRADA_LUZ = 12,
    ENTRADA_OSCURO = 13,
    ENTRADA_BLANCO = 14,
    ENTRADA_NEGRO = 15,
    FONDO_PRUEBA = 99  // what the screen holds before anything is drawn
};

// A 320 x 240 memory bitmap as `screen`, the test palette in force, no rgb_map, the theme
// installed and the built-in font current; all put back when the test ends.
class PantallaTema : public ::testing::Test {
protected:
    BITMAP *pantalla = nullptr;
    BITMAP *screen_antes = nullptr;
    RGB_MAP *rgb_antes = nullptr;
    FONT *font_antes = nullptr;
    PALETTE pal_antes;
    void SetUp() override;
    void TearDown() override;
    // A bitmap like the screen, filled with FONDO_PRUEBA, to draw the expected picture on.
    BITMAP *referencia();
};

// The bevel frame as its rules describe it, one pixel at a time.
void dibujar_bisel_esperado(BITMAP *b, int x, int y, int w, int h, int estilo);

// The first pixel where the two bitmaps differ inside the rectangle, as "(x,y) a vs b", or "".
std::string diferencia(BITMAP *a, BITMAP *b, int x1, int y1, int x2, int y2);

// How many pixels of the colour lie inside the rectangle.
int contar_en(BITMAP *b, int color, int x1, int y1, int x2, int y2);

#endif

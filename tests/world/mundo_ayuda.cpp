// Set-up and checks the world tests share.
#include "tests/world/mundo_ayuda.h"

#include <string.h>
#include <sys/stat.h>

#include <string>

#include "startup/config.h"
#include "startup/data.h"

// The structs here act as scope guards: a constructor saves some drawing globals and replaces
// them, and its destructor puts the saved values back. Two guards over the same globals must
// therefore end in the reverse order of their creation. The free functions look for the game data
// and make or inspect small bitmaps.
bool hay_contenido(void)
{
    struct stat st;
    std::string d = SOLVANE_DIR_JUEGO;
    return stat((d + "/solvmain.dat").c_str(), &st) == 0 && stat((d + "/nivel_1.dat").c_str(), &st) == 0 &&
           stat((d + "/ia.dat").c_str(), &st) == 0;
}

sprites_efectos::sprites_efectos()
{
    for (int i = 0; i < 3; i++) {
        explo[i] = explo_bmp[i];
        chis[i] = chispa[i];
        if (!explo_bmp[i]) explo_bmp[i] = create_bitmap(16, 16);
        if (!chispa[i]) chispa[i] = create_bitmap(4, 4);
    }
}

sprites_efectos::~sprites_efectos()
{
    for (int i = 0; i < 3; i++) {
        // A pointer that differs from the saved one was made by the constructor, so it is
        // destroyed here; sprites that were already loaded are kept.
        if (explo_bmp[i] != explo[i]) destroy_bitmap(explo_bmp[i]);
        if (chispa[i] != chis[i]) destroy_bitmap(chispa[i]);
        explo_bmp[i] = explo[i];
        chispa[i] = chis[i];
    }
}

explosion_unica::explosion_unica()
{
    bmp = solido(16, 16, 8);
    for (int i = 0; i < 3; i++) {
        antes[i] = explo_bmp[i];
        explo_bmp[i] = bmp;
    }
}

explosion_unica::~explosion_unica()
{
    // Put back before the destroy, so no global is left pointing at the freed bitmap.
    for (int i = 0; i < 3; i++) explo_bmp[i] = antes[i];
    destroy_bitmap(bmp);
}

dibujo_traslucido::dibujo_traslucido()
{
    detalle = nivel_detalle;
    color_antes = color_map;
    rgb_antes = rgb_map;
    memset(constante.data, 99, sizeof constante.data);
    color_map = &constante;
    nivel_detalle = 10;
}

dibujo_traslucido::~dibujo_traslucido()
{
    solid_mode();
    color_map = color_antes;
    rgb_map = rgb_antes;
    nivel_detalle = detalle;
}

BITMAP *solido(int w, int h, int color)
{
    BITMAP *b = create_bitmap(w, h);
    clear_to_color(b, color);
    return b;
}

int contar_color(BITMAP *b, int color)
{
    int n = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            n += getpixel(b, x, y) == color;
    return n;
}

bool modo_solido()
{
    BITMAP *p = create_bitmap(1, 1);
    clear_to_color(p, 3);
    // Solid mode stores 5 whatever lies below; XOR over the 3 would give 6, and a translucent mode
    // the colour map's entry.
    putpixel(p, 0, 0, 5);
    bool solido = getpixel(p, 0, 0) == 5;
    destroy_bitmap(p);
    return solido;
}

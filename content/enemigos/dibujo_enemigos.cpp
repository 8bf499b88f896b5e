#include "dibujo.h"

#include "diseno.h"

// Sprite sizes by class, outline included: light fighters 20-32, heavies 40-64,
// ground units 32-48, bosses 96-200.
static const int tam_clase[NUM_CLASES][2] = {
    {20, 22}, {22, 22}, {24, 24}, {26, 20}, {26, 26}, {24, 24}, {20, 30}, {28, 26},
    {28, 28}, {30, 28}, {30, 30}, {32, 32},
    {44, 48}, {56, 44}, {48, 60}, {52, 52}, {60, 48}, {56, 56}, {64, 52}, {64, 64},
    {32, 32}, {36, 40}, {40, 40}, {40, 40}, {44, 48}, {48, 48},
    {160, 120}, {150, 140}, {200, 110}, {150, 150}, {170, 140}, {200, 170},
};

void tam_enemigo(int clase, int *w, int *h)
{
    *w = tam_clase[clase][0];
    *h = tam_clase[clase][1];
}

BITMAP *dibujar_enemigo(int clase, int frame)
{
    tela l;
    tela_nueva(l, tam_clase[clase][0], tam_clase[clase][1]);
    if (clase < 20) dibujar_aire(l, clase, frame);
    else if (clase < 26) dibujar_suelo(l, clase, frame);
    else dibujar_jefe(l, clase, frame);
    return tela_a_bitmap(l);
}

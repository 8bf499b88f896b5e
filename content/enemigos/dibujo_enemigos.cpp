// Enemy frames by class: each family's painter on a canvas of the class's size.
#include "dibujo.h"

#include "diseno.h"

// Sprite sizes by class, outline included: light fighters 24-32, most about 30 (big enough to tell
// apart at a glance), heavies 40-64, ground units 32-48, bosses 96-200.
static const int tam_clase[NUM_CLASES][2] = {
    {28, 30}, {30, 30}, {30, 30}, {32, 26}, {30, 30}, {30, 30}, {24, 32}, {32, 30},
    {32, 32}, {32, 30}, {32, 32}, {32, 32},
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
    l.borde_claro = clase < PRIMERA_CLASE_PESADA;   // light fighters: a light rim inside the dark outline
    if (clase < PRIMERA_CLASE_SUELO) dibujar_aire(l, clase, frame);
    else if (clase < PRIMERA_CLASE_JEFE) dibujar_suelo(l, clase, frame);
    else dibujar_jefe(l, clase, frame);
    return tela_a_bitmap(l);
}

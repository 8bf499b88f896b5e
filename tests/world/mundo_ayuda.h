// Set-up the world tests share: effect sprites when no game data is loaded, solid bitmaps,
// seeds for rand() and checks of the drawing state.
#ifndef PRUEBAS_WORLD_MUNDO_AYUDA_H
#define PRUEBAS_WORLD_MUNDO_AYUDA_H

#include <allegro.h>
#include <stdlib.h>

// The effect sprites that explosions and sparks draw from: the missing ones are made, and all
// are put back as they were when it goes.
struct sprites_efectos {
    BITMAP *explo[3], *chis[3];
    sprites_efectos();
    ~sprites_efectos();
};

// One 16 x 16 sprite of colour 8 for all three explosion sizes, while it lives.
struct explosion_unica {
    BITMAP *antes[3], *bmp;
    explosion_unica();
    ~explosion_unica();
};

// Detail 10 and a colour map that blends every pair to 99; the detail, the colour and RGB maps
// and the solid drawing mode come back when it goes.
struct dibujo_traslucido {
    int detalle;
    COLOR_MAP *color_antes;
    RGB_MAP *rgb_antes;
    COLOR_MAP constante;
    dibujo_traslucido();
    ~dibujo_traslucido();
};

// Whether the real content (a build product) is in the game folder: without it there is nothing
// to play.
bool hay_contenido(void);

// A w x h bitmap of one colour.
BITMAP *solido(int w, int h, int color);

// How many pixels of b have the colour.
int contar_color(BITMAP *b, int color);

// Whether the drawing mode is solid again: a pixel put through a translucent mode would come
// out of the colour table.
bool modo_solido();

// A seed whose first rand() satisfies ok; srand has been called with it.
template <class F>
unsigned semilla_con(F ok)
{
    for (unsigned s = 1;; s++) {
        srand(s);
        if (ok(rand()))
            return s;
    }
}

// The length of a list linked through sig.
template <class T>
int contar(const T *p)
{
    int n = 0;
    for (; p; p = p->sig)
        n++;
    return n;
}

#endif

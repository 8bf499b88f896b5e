// Drawing of the enemy frames and the enemy shot sprites.
#ifndef ENEMIGOS_DIBUJO_H
#define ENEMIGOS_DIBUJO_H

#include <allegro.h>

#include "comun/nombres.h"   // NUM_CLASES and the families

#define NUM_ESTILOS_BALA 14

// Sprite size of each class (all four frames share it).
void tam_enemigo(int clase, int *w, int *h);
// Frame 0..3 of a class as an 8-bit bitmap of game colours, 0 transparent.
BITMAP *dibujar_enemigo(int clase, int frame);
// One shot sprite of the given look (see dibujo_balas.cpp).
BITMAP *dibujar_bala(int estilo);

#endif

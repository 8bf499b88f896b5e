// Ship and enemy shadows: a dark silhouette at 0.8 times the sprite's size.
#ifndef SOLVANE_SOMBRA_H
#define SOLVANE_SOMBRA_H

#include <allegro.h>

void hacer_sombra(BITMAP *sprite, BITMAP *sombra);
// Shadow of a sprite whose top-left corner is at (x, y); nothing below detail 6 or without a shadow.
void dibujar_sombra(BITMAP *destino, BITMAP *sombra, int x, int y);

#endif

// Small shapes drawn by the thousand (sparks, trails, drops, flames): the library's line,
// circlefill, rectfill and triangle, with the same pixels and colour-table lookups, but written
// straight into an 8-bit memory bitmap's rows from a copy of the library's own pixels for that
// shape, made once. Anything else (other modes, depths, big shapes) goes to the library.
#ifndef SOLVANE_TRAZOS_H
#define SOLVANE_TRAZOS_H

#include <allegro.h>

void trazar_linea(BITMAP *destino, int x1, int y1, int x2, int y2, int color);
void trazar_circulo(BITMAP *destino, int x, int y, int radio, int color);
// rectfill(x, y, x + t, y + t).
void trazar_cuadro(BITMAP *destino, int x, int y, int t, int color);
void trazar_triangulo(BITMAP *destino, int x1, int y1, int x2, int y2, int x3, int y3, int color);
void trazar_punto(BITMAP *destino, int x, int y, int color);
// rectfill of any size, a row at a time.
void rellenar_rectangulo(BITMAP *destino, int x1, int y1, int x2, int y2, int color);

// Drops every copy (they hold nothing of the level, but tests may want a clean start).
void olvidar_trazos(void);

#endif

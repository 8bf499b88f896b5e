// One frame of play, the HUD and the back buffer on the screen.
#ifndef SOLVANE_PANTALLA_H
#define SOLVANE_PANTALLA_H

#include <allegro.h>

void dibujar_juego(void);
// The HUD sized from destino's width and height.
void dibujar_tablero(BITMAP *destino);
// doble_buffer to the screen, stretched when the screen is not 640x480.
void volcar_buffer(void);
// A line across every second row of the back buffer.
void dibujar_lineas_barrido(int r, int g, int b);

// Top row of the energy bar's fill on a bitmap of height h.
int tope_barra_energia(int energia, int h);

#endif

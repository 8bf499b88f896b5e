// Destructible ground (mapa_g) and enemy placement (enem_g).
#ifndef SOLVANE_MAPA_H
#define SOLVANE_MAPA_H

#include <allegro.h>

#define DANO_CADENA (-666)  // chain destruction: destroys whatever the strength

// 0 no ground, -2 damaged and standing, -1 destroyed.
int danar_celda_mapa(int columna, int fila, int dano);
void dibujar_quemadura(BITMAP *destino, int x, int y, int radio);
void agregar_enemigos_fila(int fila);
void agregar_enemigos_iniciales(void);

#endif

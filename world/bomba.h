// The special bomb: ground blast, seven-tick effect and white flash.
#ifndef SOLVANE_BOMBA_H
#define SOLVANE_BOMBA_H

#include <allegro.h>

extern int bomba_activa;  // -1 while the effect runs
extern int tiempo_bomba;  // ticks left

void danar_mapa_bomba(int arriba);
void mover_bomba(void);
void dibujar_flash_bomba(BITMAP *destino);

#endif

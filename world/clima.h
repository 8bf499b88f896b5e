// Rain and snow over the back buffer (screen coordinates, no scrolling).
#ifndef SOLVANE_CLIMA_H
#define SOLVANE_CLIMA_H

#include <allegro.h>

#define MAX_GOTAS 300

struct gota_clima {
    fixed x, y;
    fixed dx, dy;
    int color;
    int tam;   // snow flake radius
    int tipo;  // 0 rain, 1 snow
    int dir;   // 0 drifts left, else right
};

extern struct gota_clima gotas[MAX_GOTAS];
extern int cant_gotas;

void iniciar_clima(BITMAP *destino, int cantidad, int tipo, int dir);
void reiniciar_gota_clima(BITMAP *destino, int tipo, int dir, int indice);
void mover_clima(BITMAP *destino);
void dibujar_clima(BITMAP *destino);

#endif

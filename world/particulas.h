// General particles: sparks, trails, smoke.
#ifndef SOLVANE_PARTICULAS_H
#define SOLVANE_PARTICULAS_H

#include <allegro.h>

struct particula {
    fixed x, y;
    fixed dx, dy;
    int vida;
    fixed tam;
    fixed dtam;
    int color;
    int tipo;      // 0 pixel, 1 circle, 2 square, 3 streak, 4 triangle
    int transp;
    BITMAP *spr;   // not owned
    fixed angulo;
    struct particula *sig;
};

extern struct particula *lista_particulas;

void agregar_particula(fixed x, fixed y, fixed dx, fixed dy, int vida, int color, int tam,
                       int tipo, int transp, fixed dtam, BITMAP *spr);
void mover_particulas(int vx, int vy, int vw, int vh);
void dibujar_particulas(BITMAP *destino, int cam_x, int cam_y);
void liberar_particulas(void);

#endif

// Prizes dropped by enemies.
#ifndef SOLVANE_PREMIOS_H
#define SOLVANE_PREMIOS_H

#include <allegro.h>

struct nodo_premio {
    fixed x, y;    // top-left corner of the sprite
    fixed angulo;  // 1/256 of a turn
    fixed dx, dy;
    fixed giro;    // added to angulo each tick
    int vida;
    int tipo;      // index in premios
    struct nodo_premio *sig;
};

extern struct nodo_premio *lista_premios;

struct nodo_premio *agregar_premio(int tipo, fixed x, fixed y);
void mover_premios(int vx, int vy, int vw, int vh);
void dibujar_premios(BITMAP *destino, int cam_x, int cam_y);
void liberar_premios(void);

#endif

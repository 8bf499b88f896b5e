// Enemy weapons and their shots.
#ifndef SOLVANE_DISPAROS_ENEMIGOS_H
#define SOLVANE_DISPAROS_ENEMIGOS_H

#include <allegro.h>

struct enemigo;

struct disparo_enemigo {
    fixed x, y;    // top-left corner of the shot sprite
    fixed dx, dy;
    int vida;
    int arma;      // index in armas_enemigo
    struct disparo_enemigo *sig;
};

extern struct disparo_enemigo *lista_disparos_enemigos;

void disparar_enemigo(struct enemigo *e);
void mover_disparos_enemigos(int arriba);
void dibujar_disparos_enemigos(BITMAP *destino, int cam_x, int cam_y);
void liberar_disparos_enemigos(void);

#endif

// The player's shots.
#ifndef SOLVANE_DISPAROS_JUGADOR_H
#define SOLVANE_DISPAROS_JUGADOR_H

#include <allegro.h>

struct disparo_jugador {
    fixed x, y;    // top-left corner of the shot sprite, level pixels
    fixed dx, dy;  // pixels per tick
    int vida;      // dies below 0
    int arma;      // index in armas_jugador
    struct disparo_jugador *sig;
};

extern struct disparo_jugador *lista_disparos_jugador;

void disparar_jugador(void);
void mover_disparos_jugador(int arriba);
void dibujar_disparos_jugador(BITMAP *destino, int cam_x, int cam_y);
void liberar_disparos_jugador(void);

#endif

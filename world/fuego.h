// Fire and smoke on destroyed ground.
#ifndef SOLVANE_FUEGO_H
#define SOLVANE_FUEGO_H

#include <allegro.h>

// Two singly linked lists, chained through sig, hold the fire left on destroyed ground:
// destruir_celda adds an emitter per destroyed cell, and actualizar_juego moves the emitters
// before the particles each tick, passing the view's rectangle in level pixels. liberar_mundo
// empties both at level start and at game end.
struct emisor_fuego {
    fixed x, y;
    int vida;
    struct emisor_fuego *sig;
};

struct particula_fuego {
    fixed x, y;    // centre
    fixed dx, dy;
    int vida;
    int color;
    fixed radio;
    fixed dradio;
    struct particula_fuego *sig;
};

extern struct emisor_fuego *lista_emisores_fuego;
extern struct particula_fuego *lista_particulas_fuego;

void agregar_emisor_fuego(fixed x, fixed y, int vida);
void agregar_particula_fuego(fixed x, fixed y, fixed dx, fixed dy, int vida, int color,
                             fixed radio, fixed dradio);
void mover_emisores_fuego(int vx, int vy, int vw, int vh);
void mover_particulas_fuego(int vx, int vy, int vw, int vh);
void dibujar_particulas_fuego(BITMAP *destino, int cam_x, int cam_y);
void liberar_emisores_fuego(void);
// Also drops the smoke sprites scaled for this level.
void liberar_particulas_fuego(void);

#endif

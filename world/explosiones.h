// Explosions (ground and air layers) and spark bursts.
#ifndef SOLVANE_EXPLOSIONES_H
#define SOLVANE_EXPLOSIONES_H

#include <allegro.h>

// Holds explosions as list nodes, one list per layer. New ones go in at the head;
// mover_explosiones ages and shrinks a layer, and dibujar_explosiones draws it without changing
// its nodes.
struct explosion {
    fixed x, y;    // centre
    fixed dx, dy;
    int vida;
    fixed escala;
    fixed dec_escala;
    BITMAP *bmp;   // not owned
    int angulo;    // 0..255
    struct explosion *sig;
};

extern struct explosion *explosiones_suelo;
extern struct explosion *explosiones_aire;

void agregar_explosion(struct explosion **lista, fixed x, fixed y, fixed dx, fixed dy, int vida,
                       fixed escala, fixed dec_escala, int angulo, BITMAP *bmp);
void poner_explosion(struct explosion **lista, int x, int y, int tam, int vida, fixed dec_escala);
// Uses the air layer whatever the caller; a nonzero grande adds sprite sparks above detail 7.
void poner_explosion_grande(int x, int y, int cantidad, int tam, int grande);
void poner_chispas(int x, int y, int vel_x, int vel_y, int vida, int color, int tam, int tipo,
                   BITMAP *spr, int cantidad);
void mover_explosiones(struct explosion **lista);
void dibujar_explosiones(struct explosion *primera, BITMAP *destino, int cam_x, int cam_y);
// Also empties the free list that both layers share.
void liberar_explosiones(struct explosion **lista);

#endif

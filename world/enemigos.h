// Enemies: AI steps, animation, collisions, rewards, dying, edge rules and drawing.
#ifndef SOLVANE_ENEMIGOS_H
#define SOLVANE_ENEMIGOS_H

#include <allegro.h>

struct nodo_ia;

struct enemigo {
    fixed x, y;        // top-left corner of the sprite, level pixels
    int vida;          // > 0 alive, <= 0 dying, removed below -199
    int clase;         // index in clases_enemigo
    int cont_anim;
    int frame;         // 0..3
    int arma;          // index in armas_enemigo
    int ia_paso;       // -1 before the first step
    int ia_cont;
    struct nodo_ia *ia;
    int dx, dy;        // whole pixels per tick
    struct enemigo *sig;
};

extern struct enemigo *lista_enemigos;

void agregar_enemigo(int x, int y, int clase);
void ejecutar_ia_enemigo(struct enemigo *e);
void mover_enemigos(int arriba);
void dibujar_enemigos(BITMAP *destino, int cam_x, int cam_y);
void liberar_enemigos(void);

#endif

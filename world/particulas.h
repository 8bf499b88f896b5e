// General particles: sparks, trails, smoke.
#ifndef SOLVANE_PARTICULAS_H
#define SOLVANE_PARTICULAS_H

#include <allegro.h>

#include "startup/comun.h"

// The shapes a particle without a sprite is drawn as (its tipo); any other shows nothing.
enum forma_particula {
    PARTICULA_PUNTO,
    PARTICULA_CIRCULO,     // filled, tam the radius
    PARTICULA_CUADRO,      // filled, tam the side, the position its top-left corner
    PARTICULA_TRAZO,       // from the position to where the next tick takes it
    PARTICULA_TRIANGULO,   // filled, apex at the position, tam its height and half base
    FORMAS_PARTICULA
};

struct estela_arma;

struct particula {
    fixed x, y;
    fixed dx, dy;
    int vida;
    fixed tam;
    fixed dtam;
    int color;
    int tipo;      // a forma_particula, or anything from a definition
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

// A colour component from a definition, kept to what makecol can take.
inline int componente_color(int c) { return limitar(c, 0, 255); }

// One trail particle at (x, y) from a weapon's est_* ranges (player or enemy weapon), drawn in the
// order speed x, y, life, red, green, blue, size, type.
void agregar_particula_estela(fixed x, fixed y, const struct estela_arma *e);

#endif

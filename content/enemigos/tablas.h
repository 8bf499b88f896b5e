// The design tables: enemy classes, enemy weapons and the AI programs they fly by.
#ifndef ENEMIGOS_TABLAS_H
#define ENEMIGOS_TABLAS_H

#include <vector>

#include "startup/estela.h"

// One enemy class: section [ENEMIGO_k] of "enemigos".
struct def_clase {
    const char *papel;  // what it is, for the reader
    int vida, peso, dinero;
    int premio_idx, premio_prob;
    int spr_delay;
    const char *tipo_ia;
    int ia_azar, ia_boss;
};

// Trail looks shared by several weapons.
enum { SIN_ESTELA, ESTELA_CHISPAS, ESTELA_HUMO, ESTELA_PLASMA, ESTELA_ENERGIA, NUM_ESTELAS };

// One enemy weapon: section [ARMA_i].
struct def_arma {
    const char *papel;
    int estilo;        // shot sprite look, dibujar_bala
    int snd_0, snd_1;  // enemigo_disparo_N, enemigo_impacto_N
    float vx, vy;
    int vida, punch, t;
    int estela;
};

// The game's own trail record: its keys are written from the list the game reads them by.
typedef estela_arma def_estela;

// One AI step, in the order of the program text.
struct def_paso { int dx_min, dx_max, dy_min, dy_max, arma, duracion; };
struct def_programa {
    const char *nombre;
    std::vector<def_paso> pasos;
};

extern const def_clase clases[];
extern const int num_clases;
extern const def_arma armas[];
extern const int num_armas;
extern const def_estela estelas[NUM_ESTELAS];
extern const std::vector<def_programa> programas;

#endif

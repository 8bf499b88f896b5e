// The trail of a weapon's shots, the same for player and enemy weapons: the ranges of the
// particles a shot leaves, from the est_* keys of the weapon's section. The content build writes
// those keys from the same list, so this header needs nothing of the game but <limits.h>.
#ifndef SOLVANE_ESTELA_H
#define SOLVANE_ESTELA_H

#include <limits.h>

// Trail particles a shot may leave per tick: far above any content, it stops an edited number
// from freezing the game or filling the memory.
#define MAX_CANT_ESTELA 50

// One row per key, in the order of the fields and of the reading: X(key and field, default in a
// player weapon, default in an enemy weapon, lowest value kept, highest value kept).
#define CAMPOS_ESTELA(X)                                      \
    X(est_vida_min, 0, 0, INT_MIN, INT_MAX)                   \
    X(est_vida_max, 0, 0, INT_MIN, INT_MAX)                   \
    X(est_cant_min, 0, 0, 0, MAX_CANT_ESTELA)                 \
    X(est_cant_max, 0, 0, 0, MAX_CANT_ESTELA)                 \
    X(est_color_r_min, 0, 0, INT_MIN, INT_MAX)                \
    X(est_color_r_max, 0, 0, INT_MIN, INT_MAX)                \
    X(est_color_g_min, 0, 0, INT_MIN, INT_MAX)                \
    X(est_color_g_max, 0, 0, INT_MIN, INT_MAX)                \
    X(est_color_b_min, 0, 0, INT_MIN, INT_MAX)                \
    X(est_color_b_max, 0, 0, INT_MIN, INT_MAX)                \
    X(est_dx_min, 0, 100, INT_MIN, INT_MAX)                   \
    X(est_dx_max, 0, 100, INT_MIN, INT_MAX)                   \
    X(est_dy_min, 0, 0, INT_MIN, INT_MAX)                     \
    X(est_dy_max, 0, 0, INT_MIN, INT_MAX)                     \
    X(est_tipo_min, 0, 0, INT_MIN, INT_MAX)                   \
    X(est_tipo_max, 0, 0, INT_MIN, INT_MAX)                   \
    X(est_rad_min, 1, 1, INT_MIN, INT_MAX)                    \
    X(est_rad_max, 2, 2, INT_MIN, INT_MAX)                    \
    X(est_transp, 0, 0, INT_MIN, INT_MAX)

// Ranges of life (ticks), particles per tick, red, green and blue (0..255), speed (hundredths of
// a pixel per tick), shape and size (pixels); est_transp non-zero: translucent.
struct estela_arma {
#define CAMPO_ESTELA(campo, defecto_jugador, defecto_enemigo, minimo, maximo) int campo;
    CAMPOS_ESTELA(CAMPO_ESTELA)
#undef CAMPO_ESTELA
};

#endif

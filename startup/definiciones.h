// Definitions of the player, its weapons, the prizes and the enemies, read from "solvmain.dat".
#ifndef SOLVANE_DEFINICIONES_H
#define SOLVANE_DEFINICIONES_H

#include <allegro.h>

#include "startup/estela.h"

#define MAX_ARMAS_JUGADOR 15
#define MAX_PREMIOS 20
#define MAX_CLASES_ENEMIGO 100
#define MAX_ARMAS_ENEMIGO 100
#define PREMIO_NINGUNO (-666)
// A whole ship's energy: prizes and the shop's repair stop there.
#define ENERGIA_MAXIMA 200

struct mascara;
struct nodo_ia;

struct item_tienda {
    int cantidad;
    int precio;
    char desc[2048];
    BITMAP *bmp;
};

struct jugador {
    fixed x, y;
    fixed dx, dy;
    int energia;          // ENERGIA_MAXIMA full; <= 0 dying; <= -300 destroyed
    int dinero;
    BITMAP *spr[3];       // left, straight, right
    BITMAP *sombra[3];
    struct mascara *mascara;  // of spr[1]
    int ammo[MAX_ARMAS_JUGADOR];
    int arma_actual;
    int recarga;
    int bombas;
    struct item_tienda reparar;
    struct item_tienda bomba_especial;
    int max_ammo;
    int init_money;
    int init_bombas;
};
extern struct jugador jugador;

struct arma_jugador {
    BITMAP *arma;
    char desc[2049];
    char desc_short[21];
    int precio;
    int cant_ammo;
    int cant_ammo_max;
    BITMAP *spr;
    struct mascara *mascara;
    SAMPLE *snd_0;
    SAMPLE *snd_1;
    fixed vx, vy;
    int vida;
    int punch;
    int firerate;
    int t;
    struct estela_arma estela;
};
extern struct arma_jugador armas_jugador[MAX_ARMAS_JUGADOR];

extern SAMPLE *bomba_sonido;

struct premio {
    int premiar;    // -2 bombs, -1 energy, 0..14 ammunition; PREMIO_NINGUNO gives nothing
    int cantidad;
    int vida;       // <= 0: class not defined
    BITMAP *sprite;
    SAMPLE *sonido;
};
extern struct premio premios[MAX_PREMIOS];

struct clase_enemigo {
    int vida;
    int peso;
    BITMAP *spr[4];
    BITMAP *sombra[4];
    int spr_delay;
    struct mascara *mascara[4];
    int dinero;
    int premio_idx;   // < 0: none
    int premio_prob;
    int ia_azar;
    struct nodo_ia *tipo_ia;
    int ia_boss;
};
extern struct clase_enemigo clases_enemigo[MAX_CLASES_ENEMIGO];

struct arma_enemigo {
    BITMAP *spr;
    struct mascara *mascara;
    SAMPLE *snd_0;
    SAMPLE *snd_1;
    fixed vx, vy;
    int vida;
    int punch;
    int t;
    struct estela_arma estela;
};
extern struct arma_enemigo armas_enemigo[MAX_ARMAS_ENEMIGO];

// Each reads its text object of datafile_principal; a missing mandatory item is fatal.
void cargar_definicion_jugador(void);
// Frees the shadows and masks the three loaders made (the sprites belong to the datafile).
void liberar_definiciones(void);
void cargar_definicion_premios(void);
void cargar_definicion_enemigos(void);

#endif

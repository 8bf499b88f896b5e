// The player's ship: controls, movement, damage smoke, dying, resets and drawing.
// The record itself is `jugador` of startup/definiciones.h.
#ifndef SOLVANE_JUGADOR_H
#define SOLVANE_JUGADOR_H

#include <allegro.h>

// Bits of the control word gathered each tick.
#define CONTROL_ARRIBA 1
#define CONTROL_ABAJO 2
#define CONTROL_IZQUIERDA 4
#define CONTROL_DERECHA 8
#define CONTROL_DISPARO 16
#define CONTROL_ARMA 32
#define CONTROL_BOMBA 64

// At this energy or below the dying ship is destroyed.
#define ENERGIA_DESTRUIDA (-300)

// Set in the tick the ship is destroyed and kept until the next level start, whatever energy a
// prize taken later in that tick adds: the game over follows from it.
extern int nave_destruida;

void controlar_jugador(void);
void mover_jugador(int arriba);
void cambiar_arma_jugador(void);
void dibujar_jugador(BITMAP *destino, int cam_x, int cam_y);
void reiniciar_jugador_nivel(void);
void reiniciar_jugador_nuevo_juego(void);

// Money and bombs as a game starts with them, new (from the definitions) or loaded (from its
// slot): money kept to 0..INT_MAX, bombs to 0..max_ammo.
void poner_dinero_y_bombas(int dinero, int bombas);
// Money paid to the player (a kill, a sale, the cheat): the sum stops at INT_MAX.
void sumar_dinero(int cantidad);

#endif

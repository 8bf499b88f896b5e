// Headless harness: plays levels through the real tick without a window, timers or sound.
#ifndef PRUEBAS_ARNES_H
#define PRUEBAS_ARNES_H

#include <stdint.h>

// Library headless (if not yet), 8-bit colour, module readers; then the game data of that folder,
// which becomes the current directory. Returns 0, or -1 when the folder cannot be entered.
int arnes_cargar_juego(const char *carpeta);

// The level start of jugar (empezar_nivel, not interactive: no shop, cut-scenes or timers); music off.
// Seeds rand() with semilla first. Returns the level check's answer (non-zero: no such level).
int arnes_empezar_nivel(int nivel, unsigned int semilla);

// The level end of jugar (acabar_nivel, not interactive), then the world lists freed. Returns -1
// when the level ended in a game over (the ship destroyed), else 0.
int arnes_terminar_nivel(void);

// One tick with exactly these scancodes held (n of them; NULL/0 for none). With dibujar, a frame
// is drawn into the back buffer after the tick.
void arnes_tick(const int *teclas, int n, int dibujar);

// Runs ticks ticks with the keys of guion(tick) held (guion may be NULL).
typedef int (*arnes_guion)(int tick, int *teclas);  // fills teclas, returns how many
void arnes_correr(int ticks, arnes_guion guion, int dibujar);

// Runs ticks with the keys of guion held until the level is completed, the game is left or tope
// ticks have run, no frames drawn. The ship is invulnerable: its energy is put back to full
// before every tick (hits still land, but none can destroy it). Returns the ticks run.
int arnes_correr_invulnerable(int tope, arnes_guion guion);

// Checksum of the game state: scroll, flags, ship, grids, every world list, bomb, weather.
uint32_t arnes_suma_estado(void);

// Non-zero when a frame drawn by the harness drew random numbers (the game draws them only for
// rain at detail 10). Frames draw from a generator of their own, so the game's course never
// depends on whether frames were drawn.
int arnes_dibujo_uso_azar(void);

#endif

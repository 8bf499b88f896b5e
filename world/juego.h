// The level loop: one game from its first level to the last, the 30 Hz tick and its counters.
#ifndef SOLVANE_JUEGO_H
#define SOLVANE_JUEGO_H

#include <allegro.h>
#include <atomic>

extern int nivel_actual;     // counted from 1
extern int dificultad;       // 0 easy, 1 medium, 2 hard
extern int salir_juego;      // -1: leave this game
extern int nivel_terminado;  // -1: the level is completed
extern BITMAP *doble_buffer; // 640x480, exists while a game runs

// Shared with the timer callbacks, which on Linux run on a thread of their own: atomic, so no
// raise is lost against the loop's lowering. Pass them to printf-like calls with .load().
extern std::atomic<int> contador_velocidad;  // ticks due
extern std::atomic<int> contador_cuadros;    // frames since the last second
extern std::atomic<int> fps;                 // frames during the last full second
extern std::atomic<int> fps_med;             // running mean of fps
extern int fps_max;
extern int fps_min;          // 2147483647 until a second with frames has passed

extern PALETTE paleta_oscura;  // dimmed game palette under in-game dialogs

// Top line of the 480-pixel view in level pixels: 3520 at level start, down to 0.
extern int scroll_mapa;

#define ANCHO_BUFFER 640
#define ALTO_BUFFER 480
#define SCROLL_INICIAL 3520

void jugar(int continuar);
void timer_velocidad(void);
void timer_fps(void);
void oscurecer_paleta(float cantidad);
void restaurar_paleta_juego(void);
// One tick of 1/30 s.
void actualizar_juego(void);

// The level start and end of jugar, shared with the headless harness, which passes 0 for
// interactivo: no shop, cut-scenes, timers or alerts.
// Start: flags, ship, level check, world lists, scroll, then (interactive) the shop and the opening
// cut-scene, the level load, (interactive) the 30 Hz timers, counters, music and weather. Returns
// the level check's answer (non-zero: no such level, and nothing after the check is done).
int empezar_nivel(int interactivo);
// End: music and (interactive) timers stopped, level freed; a destroyed ship ends the game (with
// the game-over cut-scene and alert), a completed level plays its closing cut-scene and moves on.
// Returns -1 for that game over, else 0.
int acabar_nivel(int interactivo);

// Steps of the level start and end.
// The back buffer: a system bitmap when a graphics mode is set, else a memory bitmap
// (create_system_bitmap cannot work without a screen). Fatal when none can be had.
void crear_doble_buffer(void);
void destruir_doble_buffer(void);
// Frees the nine world lists in the level loop's order.
void liberar_mundo(void);
// Loads the level (fatal on failure) and places the enemies of the first screen.
void cargar_nivel_juego(void);
// Level music stopped (before the datafile that holds it goes), datafile and background freed.
void terminar_nivel(void);

#endif

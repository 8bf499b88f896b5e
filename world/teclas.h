// Hot keys during play: pause, in-game menu, configuration, help, frame-rate line, screenshot.
#ifndef SOLVANE_TECLAS_H
#define SOLVANE_TECLAS_H

#include <allegro.h>

// The in-game menu's rows, in order; FILAS_DIALOGO_MENU_JUEGO counts them without the end row.
enum {
    FILA_MENU_JUEGO_PANEL, FILA_MENU_JUEGO_CONFIGURACION, FILA_MENU_JUEGO_ABORTAR,
    FILA_MENU_JUEGO_SEGUIR, FILAS_DIALOGO_MENU_JUEGO
};
extern const DIALOG dialogo_menu_juego[FILAS_DIALOGO_MENU_JUEGO + 1];

// The last step of every tick; each key is looked at in turn, so one tick may open several
// dialogs. After every dialog the counters are zeroed: the time it stood open is not caught up.
void procesar_teclas_calientes(void);

#endif

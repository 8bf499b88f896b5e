// Hot keys during play: pause, in-game menu, configuration, help, frame-rate line, screenshot.
#ifndef SOLVANE_TECLAS_H
#define SOLVANE_TECLAS_H

#include <allegro.h>

// The in-game menu: Configuration (1), Abort Game (2), Resume game (3).
extern const DIALOG dialogo_menu_juego[];

// The last step of every tick; each key is looked at in turn, so one tick may open several
// dialogs. After every dialog the counters are zeroed: the time it stood open is not caught up.
void procesar_teclas_calientes(void);

#endif

// The settings dialogs (sound, controls with keyboard and mouse, details), the in-game
// Configuration dialog, the help box and the key-binding button.
#ifndef SOLVANE_CONFIGURACION_H
#define SOLVANE_CONFIGURACION_H

#include <allegro.h>

extern const DIALOG dialogo_sonido[];
extern const DIALOG dialogo_detalles[];
extern const DIALOG dialogo_controles[];
extern const DIALOG dialogo_teclado[];
extern const DIALOG dialogo_raton[];
extern const DIALOG dialogo_configuracion[];
extern const DIALOG dialogo_ayuda[];

// All return D_REDRAW: they serve as menu handlers and as button callbacks.
int configurar_sonido(void);
int configurar_controles(void);
int configurar_detalles(void);
int configurar_juego(void);
int mostrar_ayuda(void);

// English key of a key code's name: "Unknown" for a code without one, negative ones included.
const char *nombre_tecla(int codigo);

// A button that shows the name of the key bound in the int its dp3 points at, and captures the
// next key pressed when clicked; with dp3 NULL it restores the default keys.
int tecla_button_proc(int msg, DIALOG *d, int c);

#endif

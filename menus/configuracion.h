// The settings dialogs (sound, controls with keyboard and mouse, details), the in-game
// Configuration dialog, the help box and the key-binding button.
#ifndef SOLVANE_CONFIGURACION_H
#define SOLVANE_CONFIGURACION_H

#include <allegro.h>

// The rows of each template, in order; FILAS_DIALOGO_* counts them without the end row.
enum {
    FILA_SONIDO_PANEL, FILA_SONIDO_EFECTOS, FILA_SONIDO_VOLUMEN_EFECTOS, FILA_SONIDO_MUSICA,
    FILA_SONIDO_VOLUMEN_MUSICA, FILA_SONIDO_OK, FILAS_DIALOGO_SONIDO
};
enum {
    FILA_DETALLES_PANEL, FILA_DETALLES_ROTULO, FILA_DETALLES_NIVEL, FILA_DETALLES_OK,
    FILA_DETALLES_AUTOMATICO, FILA_DETALLES_VIDEOS, FILAS_DIALOGO_DETALLES
};
enum {
    FILA_CONTROLES_PANEL, FILA_CONTROLES_TITULO, FILA_CONTROLES_TECLADO, FILA_CONTROLES_RATON,
    FILA_CONTROLES_JOYSTICK, FILA_CONTROLES_OK, FILAS_DIALOGO_CONTROLES
};
// The seven binding buttons run from FILA_TECLADO_ARRIBA to FILA_TECLADO_BOMBA.
enum {
    FILA_TECLADO_PANEL, FILA_TECLADO_TITULO, FILA_TECLADO_OK, FILA_TECLADO_ARRIBA,
    FILA_TECLADO_IZQUIERDA, FILA_TECLADO_ABAJO, FILA_TECLADO_DERECHA, FILA_TECLADO_DISPARO,
    FILA_TECLADO_ARMA, FILA_TECLADO_BOMBA, FILA_TECLADO_DEFECTO, FILAS_DIALOGO_TECLADO
};
enum {
    FILA_RATON_PANEL, FILA_RATON_TITULO, FILA_RATON_ACTIVO, FILA_RATON_ROTULO_VELOCIDAD,
    FILA_RATON_VELOCIDAD, FILA_RATON_OK, FILAS_DIALOGO_RATON
};
enum {
    FILA_CONFIGURACION_PANEL, FILA_CONFIGURACION_TITULO, FILA_CONFIGURACION_SONIDO,
    FILA_CONFIGURACION_CONTROLES, FILA_CONFIGURACION_DETALLES, FILA_CONFIGURACION_OK,
    FILAS_DIALOGO_CONFIGURACION
};
enum {
    FILA_AYUDA_PANEL, FILA_AYUDA_TEXTO, FILA_AYUDA_CERRAR, FILA_AYUDA_TITULO, FILAS_DIALOGO_AYUDA
};

// A slider's maximum and value are set from the settings table when the dialog opens.
extern const DIALOG dialogo_sonido[FILAS_DIALOGO_SONIDO + 1];
extern const DIALOG dialogo_detalles[FILAS_DIALOGO_DETALLES + 1];
extern const DIALOG dialogo_controles[FILAS_DIALOGO_CONTROLES + 1];
extern const DIALOG dialogo_teclado[FILAS_DIALOGO_TECLADO + 1];
extern const DIALOG dialogo_raton[FILAS_DIALOGO_RATON + 1];
extern const DIALOG dialogo_configuracion[FILAS_DIALOGO_CONFIGURACION + 1];
extern const DIALOG dialogo_ayuda[FILAS_DIALOGO_AYUDA + 1];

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

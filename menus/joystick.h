// Joystick set-up: the switch, a live test of the stick's direction and the calibration steps.
#ifndef SOLVANE_JOYSTICK_H
#define SOLVANE_JOYSTICK_H

#include <allegro.h>

// The Joystick dialog's rows, in order; FILAS_DIALOGO_JOYSTICK counts them without the end row.
enum {
    FILA_JOYSTICK_PANEL, FILA_JOYSTICK_TITULO, FILA_JOYSTICK_ACTIVO, FILA_JOYSTICK_PROBAR,
    FILA_JOYSTICK_CALIBRAR, FILA_JOYSTICK_OK, FILAS_DIALOGO_JOYSTICK
};
extern const DIALOG dialogo_joystick[FILAS_DIALOGO_JOYSTICK + 1];

// The library's joystick driver, unless a test put its own.
struct driver_joystick {
    int (*instalar)(int tipo);          // install_joystick: 0 installed
    void (*quitar)(void);               // remove_joystick
    const char *(*nombre_paso)(int n);  // calibrate_joystick_name: what the next step asks
    int (*calibrar_paso)(int n);        // calibrate_joystick: 0 when the step was taken
    int (*leer)(void);                  // poll_joystick
};
extern struct driver_joystick driver_joystick;

// The Joystick dialog; only its OK leaves, storing the "Enable" box.
void configurar_joystick(void);
// The test dialog for joystick n (calibrated first when it still needs it); returns the row
// that closed it.
int probar_joystick(int n);
// Reinstalls the joystick driver and runs the library's calibration steps for joystick n.
void calibrar_joystick(int n);

// Direction code of the first stick of joystick n, read from joy[] as it stands: the numeric
// keypad's numbering (7 8 9 / 4 5 6 / 1 2 3); right wins over left, up over down.
int direccion_joystick(int n);
// The direction indicator of the test dialog; its d2 holds the code shown, -1 before any.
int joystick_direccion_proc(int msg, DIALOG *d, int c);

#endif

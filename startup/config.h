// Settings globals, key bindings and the settings file "solvane.cfg".
#ifndef SOLVANE_CONFIG_H
#define SOLVANE_CONFIG_H

// Scancodes of the library's key table (key[] index).
struct teclado {
    int arr;  // up
    int abj;  // down
    int der;  // right
    int izq;  // left
    int sht;  // fire
    int wpn;  // next weapon
    int bmb;  // special bomb
};
extern struct teclado teclado;

extern int nivel_detalle;         // 0..10
extern int detalle_automatico;
extern int quiere_videos;
extern int quiere_snd;
extern int volumen_sonido;        // 0..255
extern int quiere_musica;
extern int volumen_musica;        // 0..255
extern int quiere_debug;          // frame-rate line; F11 stores 1 / 0
extern int quiere_usar_joystick;
extern int numero_de_joystick;    // index into joy[]
extern int quiere_usar_mouse;
extern int mouse_velocidad;       // 0..32

void poner_teclas_defecto(void);
// The most the settings table lets one of the globals above hold (a slider's maximum; the
// sliders' settings start at 0).
int maximo_ajuste(const int *variable);
// valor kept to that global's range as the file reader keeps it (a key binding out of range gives
// its default).
int ajuste_en_rango(const int *variable, int valor);
// Only a regular file "solvane.cfg" is read (anything else of that name reads as no file).
void cargar_configuracion(void);
// Writes the settings into "solvane.cfg" through a new file renamed over the old one, keeping the
// player's own lines. Returns 0, or -1 after saying on stdout why nothing was written (the name
// is not a regular readable file, the file is too large or read-only, the disk is full...): the
// old file is then left as it was.
int salvar_configuracion(void);

#endif

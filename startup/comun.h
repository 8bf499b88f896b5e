// Routines and globals that the whole game shares: fatal errors, random numbers, start-up switches.
#ifndef SOLVANE_COMUN_H
#define SOLVANE_COMUN_H

#include <allegro.h>
#include <limits.h>
#include <sys/stat.h>

// Cheat mode: -1 with "-meldavin".
extern int trampa_activa;
// Pixels the view climbs per tick: 1, 5 ("-steroids") or 10 ("-crazy_speed").
extern int velocidad_scroll;
// -1 once a digital sound driver is installed.
extern int sonido_instalado;
// Two-letter language code, NUL-terminated.
extern char idioma[3];
// The library's built-in font as it was at start-up.
extern FONT *fuente_defecto;

// Shows the message and ends the program with exit status 1.
[[noreturn]] void levantar_error(const char *mensaje);

// Random integer from the smaller bound up to the larger one, the larger excluded.
int azar_entre(int a, int b);

// v kept to minimo..maximo. Bounds read from the definitions may cross: minimo then wins.
inline int limitar(int v, int minimo, int maximo)
{
    if (v > maximo)
        v = maximo;
    if (v < minimo)
        v = minimo;
    return v;
}

// a + b, at most tope; held at the ends of int instead of wrapping, below as above.
inline int sumar_hasta(int a, int b, int tope)
{
    long long s = (long long)a + b;
    if (s > tope)
        return tope;
    return s < INT_MIN ? INT_MIN : (int)s;
}

// Tenths and hundredths of a pixel as 16.16, rounded to nearest: the world's "/ 10" and "/ 100".
inline fixed decimas(int n) { return ftofix(n / 10.0); }
inline fixed centesimas(int n) { return ftofix(n / 100.0); }

// SIGTERM (a desktop at logout), SIGINT (Ctrl+C) and SIGHUP (a closed terminal) only note that
// the end is asked, from whatever thread they hit; every waiting loop of the game (the level loop,
// the dialog runners and the theme's part of the library's own dialogs, key waits, cut-scene waits
// and animations) calls atender_fin_pedido, which ends the program there. SIGXFSZ is ignored, so a
// write past the file-size limit fails (EFBIG) as one to a full disk does, instead of killing the
// game in the middle of it. Installed once the library has put in its own handlers.
void instalar_senales(void);
// The safe point: nothing, or, once a signal has asked, the end of the program.
void atender_fin_pedido(void);
// The end of the program, as leaving the title menu: the music stopped, the settings written,
// exit status 0 (1 when the settings file could not be written, which has been reported).
[[noreturn]] void terminar_programa(void);
// readkey, reaching the safe point while it waits for the key.
int leer_tecla(void);

// A descriptor open for reading nombre when it is a regular file (or a link to one), else -1: a
// pipe, a device or a folder is never read, and opening one does not block. errno is ENOENT when
// nothing of that name is there, EINVAL when it is no regular file. st (may be NULL) gets its
// status.
int abrir_archivo_normal(const char *nombre, struct stat *st);

// What the command line asks of the start-up (locals of main, kept apart so they can be tested).
struct parametros_inicio {
    int tarjeta;        // GFX_AUTODETECT, GFX_SAFE, ...
    int ancho;
    int alto;
    int quiere_sonido;  // non-zero: sound wanted
};

// Reads the switches from argv[1] on into p (defaults first) and into velocidad_scroll and
// trampa_activa. Returns non-zero when a help switch asks to end the program at once.
int leer_parametros(int argc, char **argv, struct parametros_inicio *p);

#endif

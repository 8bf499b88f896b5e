// Routines and globals that the whole game shares: fatal errors, random numbers, start-up switches.
#ifndef SOLVANE_COMUN_H
#define SOLVANE_COMUN_H

#include <allegro.h>
#include <limits.h>
#include <signal.h>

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

// SIGTERM (as a desktop sends at logout). During play (jugando non-zero) the handler only notes
// it in fin_pedido, and the level loop ends the program between two frames, where that is safe;
// elsewhere, or at a second signal, the library's own handler runs as before.
extern volatile sig_atomic_t jugando;
extern volatile sig_atomic_t fin_pedido;
void instalar_senal_fin(void);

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

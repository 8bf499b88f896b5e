// Shared pieces of the benchmark: clock, sample statistics, world-list lengths, the pilot.
#ifndef BANCO_BANCO_H
#define BANCO_BANCO_H

#include <allegro.h>

#include <vector>

#include "tests/arnes/arnes.h"

// Monotonic clock in microseconds.
double ahora_us(void);

// Median and percentile (0..100, nearest rank) of the samples; 0 for none.
double mediana(std::vector<double> v);
double percentil(std::vector<double> v, double p);
double maximo(const std::vector<double> &v);

// Lengths of every world list, and the weather's drop count.
struct largos_mundo {
    int enemigos;
    int disparos_jugador;
    int disparos_enemigos;
    int premios;
    int explosiones_suelo;
    int explosiones_aire;
    int particulas;
    int emisores_fuego;
    int particulas_fuego;
    int gotas;
};
void contar_mundo(struct largos_mundo *l);
void subir_picos(struct largos_mundo *pico, const struct largos_mundo &l);
void sumar_largos(struct largos_mundo *suma, const struct largos_mundo &l);

// The scripted pilot: sweeps left and right, fire held, weapon change and bombs now and then.
int piloto(int tick, int *teclas);
// Every weapon the ship can carry, filled up: the loadout of a player who bought them all.
void armar_nave(void);

// Tick and frame costs of a run.
struct tiempos_juego {
    std::vector<double> tick;
    std::vector<double> cuadro;
    std::vector<double> total;  // tick plus frame, per step
};
// With huella_activa, every frame measured is folded into huella (after its time is taken): two
// builds that draw the same pictures print the same value.
extern int huella_activa;
extern unsigned long long huella;

// One step of play: the tick with the keys of guion (the pilot when NULL), then the frame,
// each timed.
void paso_medido(int tick, arnes_guion guion, struct tiempos_juego *t);

// The stress scenes on level nivel, each a warm-up, then pasos measured steps.
enum tipo_escena {
    // The listed mix: enemies that hold their column on both flanks firing scatter volleys
    // without trails, the ship in the gap between them firing straight up with its lightest
    // trail, none of the level's own enemies, so that hits stay few.
    ESCENA_LISTADA,
    // Enemies anywhere in the view, every dense weapon without trails, every ship weapon: hits
    // by the dozen each tick, and their sparks.
    ESCENA_SATURADA,
    // The same with the dense weapons whose shots leave trails.
    ESCENA_ESTELAS,
};
struct resultado_estres {
    struct tiempos_juego t;
    struct largos_mundo media;  // mean lengths over the measured steps
    struct largos_mundo pico;
    int nivel;
    int pasos;
    int armas;    // enemy weapons used, the first of them in arma
    int arma[8];
};
void correr_estres(int nivel, int pasos, enum tipo_escena tipo, struct resultado_estres *r);

// Saving a slot and loading it again, repeticiones times each, printed.
void medir_partidas(int repeticiones);
// A memory bitmap of w x h made the screen behind a stand-in graphics driver, so volcar_buffer
// runs headless; quitar_pantalla_memoria puts the real ones back and frees it.
BITMAP *poner_pantalla_memoria(int w, int h);
void quitar_pantalla_memoria(void);

// One cut-scene animation frame decoded, stretched into its box and shown, timed; prints the
// figures against the floor and returns the median in us (0 without the animation).
double medir_cuadro_cinema(double us_suelo, int repeticiones);

#endif

// A scripted pilot on the headless harness, flying as a newcomer does: fire held, sweeping left
// and right along the bottom of the view, a special bomb when the energy runs low, and the shop's
// repairs and bombs before each level. It reports how far it gets on each level. Deterministic:
// the pilot draws from a random state of its own, the game from the seed of each level start.
#ifndef PRUEBAS_PILOTO_H
#define PRUEBAS_PILOTO_H

struct piloto {
    unsigned int azar;  // the pilot's own generator (never rand(), which is the game's)
    int sentido;        // -1 left, 1 right, 0 holding still
    int ultimo;         // the last way it swept, -1 or 1
    int tramo;          // ticks left of this stretch
    int espera_bomba;   // ticks before it may drop another bomb
    int bomba_antes;    // the bomb key was down at the last tick
};

void iniciar_piloto(struct piloto *p, unsigned int semilla);

// The scancodes the pilot holds at this tick, read from the ship as it is; returns how many
// (at most 3).
int teclas_piloto(struct piloto *p, int *teclas);

// How far the pilot got on one level.
struct resultado_nivel {
    int nivel;
    int ticks;       // ticks played: until the level ended, the ship was destroyed or the limit
    int jefe_tick;   // first tick with the level's boss in play; -1 never
    int terminado;   // the level was completed
    int destruido;   // the ship was destroyed (energy down to -300)
    int energia;     // energy at the end (0 or less: dying)
    int bombas;      // special bombs dropped
};

// The shop as the pilot uses it: repairs until the ship is full, then special bombs back up to
// what a new game starts with, while the money lasts.
void comprar_en_tienda(void);

// Plays nivel through the real level start and tick from the ship as it stands, at most limite
// ticks. Returns the level check's answer (non-zero: no such level, nothing played).
int jugar_nivel_piloto(struct piloto *p, int nivel, unsigned int semilla, int limite,
                       struct resultado_nivel *r);

// A new game at skill dificultad, normal scroll speed, no cheat: the shop, then each level in
// turn until the ship is destroyed, a level is left unfinished within limite ticks or no
// level is left. Fills at most max results; returns how many levels were played.
int jugar_campana_piloto(int dificultad, unsigned int semilla, int limite,
                         struct resultado_nivel *r, int max);

#endif

// Saved games: seven slot files written from the shop and read from the title menu.
#ifndef SOLVANE_PARTIDAS_H
#define SOLVANE_PARTIDAS_H

#include <allegro.h>
#include <stddef.h>
#include <time.h>

#include "startup/definiciones.h"

#define NUM_PARTIDAS 7
#define TAM_PARTIDA 132       // bytes of a slot file's content
#define LARGO_DESCRIPCION 40  // characters of a slot's description

// One slot, in memory as on disk (integers 32-bit little-endian there, at these offsets).
struct partida_salvada {
    char descripcion[LARGO_DESCRIPCION + 1];  // 0..40: the text, ended by a 0 byte
    unsigned char reservado[3];               // 41..43: kept as read, never set
    int usado;                                // 44: -1 holds a game, 0 free
    int energia;                              // 48
    int dinero;                               // 52
    int ammo[MAX_ARMAS_JUGADOR];              // 56
    int arma_actual;                          // 116
    int bombas;                               // 120
    int nivel;                                // 124: the level to play, from 1
    int dificultad;                           // 128: 0 easy, 1 medium, 2 hard
};

// The slots as last read (and, after a save, with the new one).
extern struct partida_salvada partidas[NUM_PARTIDAS];

void codificar_partida(const struct partida_salvada *p, unsigned char *bytes);
void decodificar_partida(const unsigned char *bytes, struct partida_salvada *p);

// "solv%02d.ssv" of slot s, in the current directory.
void nombre_partida(int ranura, char *nombre, size_t tam);

// A used record whose weapon, difficulty, level or description cannot be played is no saved game.
int partida_valida(const struct partida_salvada *p);

// Reads every slot file into partidas; missing, short or invalid ones count as free.
void leer_partidas(void);

// The slot's file replaced as a whole (a new file renamed over it), read back first. 0 written,
// -1 not (the old file, if any, is left as it was).
int escribir_partida(int ranura);

// "%02d:%02d %02d/%02d/%04d L%03d $%09d" of the time, level and money, cut to 40 characters.
// Only the bytes of the text and offset 40 are written.
void describir_partida(char *descripcion, const struct tm *t, int nivel, int dinero);

// Fills the slot from the player and the game globals at that time, then writes every used slot.
// 0 when the chosen slot was written, -1 when it was not.
int guardar_partida(int ranura, const struct tm *t);

// The player's energy, money, ammunition, weapon and bombs, the level and the difficulty from the
// slot, each brought into its range.
void restaurar_partida(const struct partida_salvada *p);

// Rows of the slot dialog: panel, title, the seven slot buttons, OK, the end.
#define FILA_TITULO_PARTIDAS 1
#define FILA_RANURA_0 2
#define FILA_OK_PARTIDAS 9
#define FILAS_DIALOGO_PARTIDAS 11
extern const DIALOG dialogo_partidas[FILAS_DIALOGO_PARTIDAS];
// The dialog ready to run: copied, translated, centred, coloured, with the slot files just read
// and the used slots' descriptions on their buttons. titulo is the English key of its title.
void preparar_dialogo_partidas(DIALOG *dialogo, const char *titulo);

// The save dialog, between levels (nivel_actual is the level about to be played).
void salvar_juego(void);
// The load dialog: -1 after a saved game was restored into the player and the globals, 0 when
// the player closed it with OK.
int cargar_juego(void);

#endif

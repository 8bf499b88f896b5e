// Saved games: seven slot files written from the shop and read from the title menu.
#ifndef SOLVANE_PARTIDAS_H
#define SOLVANE_PARTIDAS_H

// The save dialog, between levels (nivel_actual is the level about to be played).
void salvar_juego(void);
// The load dialog: -1 after a saved game was restored into the player and the globals, 0 when
// the player closed it with OK.
int cargar_juego(void);

#endif

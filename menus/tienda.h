// The shop between levels.
#ifndef SOLVANE_TIENDA_H
#define SOLVANE_TIENDA_H

// Runs until the player presses OK.
void ejecutar_tienda(void);

#endif

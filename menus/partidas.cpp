// Stand-in until saved games are written: nothing is saved or restored.
#include "menus/partidas.h"

void salvar_juego(void) {}
int cargar_juego(void) { return 0; }

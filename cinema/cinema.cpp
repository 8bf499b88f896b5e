// Stand-in until the script player is written: no cut-scene plays.
#include "cinema/cinema.h"

void reproducir_cinema(const char *nombre) {}

// The six level songs.
#ifndef MUSICA_CANCIONES_H
#define MUSICA_CANCIONES_H

#include "xm.h"

enum { NIVELES_MUSICA = 6 };

void componer_nivel(int n, xm_modulo &m);

#endif

// The contact sheet of the enemy frames and shot sprites.
#ifndef ENEMIGOS_HOJA_H
#define ENEMIGOS_HOJA_H

#include <vector>

#include "comun/salida.h"

void hacer_hoja(manifiesto &m, const char *archivo, const std::vector<BITMAP *> &enemigos,
                const std::vector<BITMAP *> &balas, const RGB *pal);

#endif

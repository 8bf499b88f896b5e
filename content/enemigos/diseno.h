// The designs of each family of enemies, painted on a canvas of the class's size.
#ifndef ENEMIGOS_DISENO_H
#define ENEMIGOS_DISENO_H

#include "relieve.h"

void dibujar_aire(tela &l, int clase, int frame);   // classes 0..19
void dibujar_suelo(tela &l, int clase, int frame);  // classes 20..25
void dibujar_jefe(tela &l, int clase, int frame);   // classes 26..31

#endif

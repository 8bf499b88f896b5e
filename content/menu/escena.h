// The menu pictures' scenes, painted in floating point on the shared canvas (components 0..1),
// then reduced to the menu palette (cuantizar.h).
#ifndef MENU_ESCENA_H
#define MENU_ESCENA_H

#include "comun/lienzo.h"
#include "comun/ruido.h"
#include "comun/salida.h"

#include <vector>

// Parts of the scene.
void pintar_espacio(lienzo &l, azar_gen &g, int franja_calma);
void pintar_sol(lienzo &l, double x, double y, double radio, double fuerza);
struct luz_planeta { double x, y, z; };
void pintar_planeta(lienzo &l, double cx, double cy, double radio, luz_planeta luz, int semilla);
void pintar_luna(lienzo &l, double cx, double cy, double radio, luz_planeta luz, int semilla);
void pintar_nave(lienzo &l, double cx, double cy, double escala, double angulo_grados);
// Title lettering; x, y the top-left corner of the word, alto the letter height in pixels.
void pintar_titulo(lienzo &l, double x, double y, double alto);
double ancho_titulo(double alto);
void pintar_destello(lienzo &l, double x, double y, double largo, color c);

#endif

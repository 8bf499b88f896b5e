// Full-colour canvas of the menu generator: the scene is painted in floating point, then
// reduced to the menu palette (cuantizar.h).
#ifndef MENU_LIENZO_H
#define MENU_LIENZO_H

#include "comun/salida.h"

#include <vector>

struct color { float r, g, b; };

struct lienzo {
    int w, h;
    std::vector<color> px;
};

void crear_lienzo(lienzo &l, int w, int h, color fondo);
inline color &pixel(lienzo &l, int x, int y) { return l.px[(size_t)y * l.w + x]; }

inline color rgb(double r, double g, double b) { return color{(float)r, (float)g, (float)b}; }
inline color operator+(color a, color b) { return rgb(a.r + b.r, a.g + b.g, a.b + b.b); }
inline color operator*(color a, double k) { return rgb(a.r * k, a.g * k, a.b * k); }
inline color mult(color a, color b) { return rgb(a.r * b.r, a.g * b.g, a.b * b.b); }
color mezcla(color a, color b, double t);          // a..b
void fundir(color &destino, color c, double alfa);  // over
void sumar(color &destino, color c, double k);      // additive light

double suave(double a, double b, double x);   // smoothstep
double limitar(double x, double a, double b);

// Value noise and its fractal sum, 2D and 3D, in 0..1.
double ruido2(double x, double y, int semilla);
double fbm2(double x, double y, int octavas, int semilla);
double ruido3(double x, double y, double z, int semilla);
double fbm3(double x, double y, double z, int octavas, int semilla);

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

// Noise for every generator. Each picture keeps the variant it was made with, so the
// same sources still give the same bytes; all share one integer hash.
#ifndef CONTENIDO_RUIDO_H
#define CONTENIDO_RUIDO_H

#include <stdint.h>

uint32_t hash2(int x, int y, uint32_t s);
inline float azar2(int x, int y, uint32_t s) { return (hash2(x, y, s) & 0xFFFFFF) / 16777216.0f; }

// Smooth 2D value noise in double precision, 0..1, and the sum of octaves of it (sprites).
double ruido_valor(double x, double y, uint32_t semilla);
double ruido_fractal(double x, double y, int octavas, uint32_t semilla);

// The same in single precision with shifted octaves (level grounds).
float ruido(float x, float y, uint32_t s);              // 0..1
float fbm(float x, float y, int octavas, uint32_t s);   // 0..1
float ruido1(float t, uint32_t s);                      // 1D, -1..1, smooth
// Nearest jittered point of a grid of cells of size tam: offset from the point and the cell.
void celda_worley(float x, float y, float tam, uint32_t s, float *dx, float *dy, int *cx, int *cy);
// Distances to the nearest and second nearest jittered points of such a grid (cell edges).
void distancias_worley(float x, float y, float tam, uint32_t s, float *f1, float *f2);

// 3D value noise and its fractal sum, 0..1; the 2D forms are slices of it (menu pictures).
double ruido3(double x, double y, double z, int s);
double fbm3(double x, double y, double z, int octavas, int s);
inline double ruido2(double x, double y, int s) { return ruido3(x, y, 0.0, s); }
inline double fbm2(double x, double y, int octavas, int s) { return fbm3(x, y, 0.37, octavas, s); }

#endif

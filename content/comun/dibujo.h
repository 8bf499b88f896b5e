// Drawing helpers for the content generators: lighting, outlines, noise,
// and a small true-colour canvas that is turned into an 8-bit sprite at the end.
// Light always comes from the top left.
#ifndef CONTENIDO_DIBUJO_H
#define CONTENIDO_DIBUJO_H

#include <allegro.h>
#include <stdint.h>
#include <functional>
#include <vector>

#include "comun/paleta.h"

// Brightness 0..~1.3 of a surface with normal (nx, ny, nz) (z towards the viewer, y down),
// lit from the top left: diffuse plus a small highlight.
double luz_superficie(double nx, double ny, double nz);

inline double limitar(double v, double a, double b) { return v < a ? a : (v > b ? b : v); }

// Dark 1-pixel outline: every transparent (0) pixel touching a solid one (8 neighbours) gets color.
void contorno_sprite(BITMAP *b, int color);

// Smooth 2D value noise, 0..1, and the sum of octaves of it (also 0..1).
double ruido_valor(double x, double y, uint32_t semilla);
double ruido_fractal(double x, double y, int octavas, uint32_t semilla);

// True-colour canvas: straight alpha, components 0..1.
struct lienzo {
    int w, h;
    std::vector<float> px;   // r, g, b, a per pixel
};
void crear_lienzo(lienzo &l, int w, int h);
// Paints colour (r, g, b) with opacity a over the pixel.
void lienzo_mezclar(lienzo &l, int x, int y, float r, float g, float b, float a);
// Paints a shape: for each pixel in the box, the share of sub x sub samples for which dentro()
// holds is the coverage; color(x, y, rgba) gives the colour at the pixel centre (its alpha is
// multiplied by the coverage).
void lienzo_pintar(lienzo &l, int x0, int y0, int x1, int y1,
                   const std::function<bool(double, double)> &dentro,
                   const std::function<void(double, double, float *)> &color, int sub = 4);
// Relief of a coverage mask: a height made by blurring the mask (radius in pixels) and the
// lighting of that height field, luz_superficie per pixel, into luz (w x h).
void relieve(const std::vector<float> &cobertura, int w, int h, int radio, std::vector<float> &luz);
// Into an 8-bit bitmap of the same size: pixels with alpha >= umbral get the nearest solid
// palette entry, the others 0 (transparent).
void lienzo_a_bitmap(const lienzo &l, BITMAP *b, float umbral = 0.5f);

#endif

// The true-colour canvas every generator paints on before its pictures go to a palette,
// with the few colour operations they share.
#ifndef CONTENIDO_LIENZO_H
#define CONTENIDO_LIENZO_H

#include <allegro.h>
#include <functional>
#include <vector>

// Components in whatever scale the generator works in (0..1 or 0..255); a is the straight
// alpha of canvases that have transparent parts, 1 elsewhere.
struct color { float r, g, b, a = 1; };

struct lienzo {
    int w, h;
    std::vector<color> px;
};

inline double limitar(double v, double a, double b) { return v < a ? a : (v > b ? b : v); }
// Smoothstep of x between a and b.
inline double suave(double a, double b, double x)
{
    double t = limitar((x - a) / (b - a), 0, 1);
    return t * t * (3 - 2 * t);
}

inline color rgb(double r, double g, double b) { return color{(float)r, (float)g, (float)b}; }
inline color mezcla(color a, color b, float t)
{
    return color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline color escala(color a, float k) { return color{a.r * k, a.g * k, a.b * k}; }
inline color operator*(color a, double k) { return escala(a, (float)k); }
inline color operator+(color a, color b) { return rgb(a.r + b.r, a.g + b.g, a.b + b.b); }
inline color mult(color a, color b) { return rgb(a.r * b.r, a.g * b.g, a.b * b.b); }
// Paints c over d with opacity alfa (clamped to 1).
void fundir(color &d, color c, double alfa);
// Additive light.
void sumar(color &d, color c, double k);

// An opaque canvas of one colour, or (without fondo) a fully transparent one.
void crear_lienzo(lienzo &l, int w, int h, color fondo);
void crear_lienzo(lienzo &l, int w, int h);
inline bool dentro(const lienzo &l, int x, int y) { return x >= 0 && y >= 0 && x < l.w && y < l.h; }
inline color &pixel(lienzo &l, int x, int y) { return l.px[(size_t)y * l.w + x]; }
// fundir at a pixel; nothing outside the canvas.
void poner(lienzo &l, int x, int y, color c, float a);

// Straight-alpha compositing of colour (r, g, b) with opacity a over the pixel, alpha included.
void lienzo_mezclar(lienzo &l, int x, int y, float r, float g, float b, float a);
// Paints a shape: for each pixel in the box, the share of sub x sub samples for which dentro()
// holds is the coverage; color(x, y, rgba) gives the colour at the pixel centre (its alpha is
// multiplied by the coverage).
void lienzo_pintar(lienzo &l, int x0, int y0, int x1, int y1,
                   const std::function<bool(double, double)> &dentro,
                   const std::function<void(double, double, float *)> &color, int sub = 4);
// Into an 8-bit bitmap of the same size, components 0..1: pixels with alpha >= umbral get the
// nearest solid pal_game entry, the others 0 (transparent).
void lienzo_a_bitmap(const lienzo &l, BITMAP *b, float umbral = 0.5f);

#endif

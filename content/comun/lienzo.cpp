// The shared true-colour canvas: blending, painting and its reduction to an 8-bit bitmap.
#include "comun/lienzo.h"

#include <math.h>

#include "comun/paleta.h"

// Paints in true colour on a float canvas, then reduces the result to palette entries. fundir and
// poner mix over opaque pixels and leave alpha at 1, because mezcla returns a colour with the
// default alpha. lienzo_pintar measures how much of a pixel a shape covers and hands that to
// lienzo_mezclar, which also keeps track of alpha on transparent canvases. lienzo_a_bitmap comes
// last and expects components in 0..1.
void fundir(color &d, color c, double alfa)
{
    if (alfa <= 0) return;
    if (alfa > 1) alfa = 1;
    d = mezcla(d, c, (float)alfa);
}

void sumar(color &d, color c, double k)
{
    d.r += (float)(c.r * k);
    d.g += (float)(c.g * k);
    d.b += (float)(c.b * k);
}

void crear_lienzo(lienzo &l, int w, int h, color fondo)
{
    l.w = w;
    l.h = h;
    l.px.assign((size_t)w * h, fondo);
}

void crear_lienzo(lienzo &l, int w, int h) { crear_lienzo(l, w, h, color{0, 0, 0, 0}); }

void poner(lienzo &l, int x, int y, color c, float a)
{
    if (!dentro(l, x, y)) return;
    fundir(pixel(l, x, y), c, a);
}

void lienzo_mezclar(lienzo &l, int x, int y, float r, float g, float b, float a)
{
    if (x < 0 || y < 0 || x >= l.w || y >= l.h || a <= 0) return;
    if (a > 1) a = 1;
    color &p = pixel(l, x, y);
    // The old pixel shows through by what the new alpha leaves free: a = 0.5 over p.a = 0.5 gives
    // ao = 0.25 and an = 0.75, so the new colour weighs two thirds. Dividing by an keeps the
    // stored colour unmultiplied.
    float ao = p.a * (1 - a), an = a + ao;
    if (an <= 0) return;
    p.r = (r * a + p.r * ao) / an;
    p.g = (g * a + p.g * ao) / an;
    p.b = (b * a + p.b * ao) / an;
    p.a = an;
}

void lienzo_pintar(lienzo &l, int x0, int y0, int x1, int y1,
                   const std::function<bool(double, double)> &dentro,
                   const std::function<void(double, double, float *)> &color, int sub)
{
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 > l.w - 1) x1 = l.w - 1;
    if (y1 > l.h - 1) y1 = l.h - 1;
    if (sub < 1) sub = 1;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            int n = 0;
            for (int sy = 0; sy < sub; sy++)
                for (int sx = 0; sx < sub; sx++)
                    if (dentro(x + (sx + 0.5) / sub, y + (sy + 0.5) / sub)) n++;
            if (!n) continue;
            float c[4] = {0, 0, 0, 1};
            color(x + 0.5, y + 0.5, c);
            // With sub = 4 and 6 of the 16 samples inside, the colour's own alpha is scaled by
            // 0.375, which smooths the edge.
            lienzo_mezclar(l, x, y, c[0], c[1], c[2], c[3] * n / (float)(sub * sub));
        }
}

void lienzo_a_bitmap(const lienzo &l, BITMAP *b, float umbral)
{
    for (int y = 0; y < l.h && y < b->h; y++)
        for (int x = 0; x < l.w && x < b->w; x++) {
            const color &p = l.px[(size_t)y * l.w + x];
            // The 8-bit bitmap has no partial alpha: a pixel is either dropped to index 0 or
            // written at full strength, without darkening by its alpha.
            if (p.a < umbral) {
                putpixel(b, x, y, 0);
                continue;
            }
            auto c8 = [](float v) { int k = (int)lround(v * 255); return k < 0 ? 0 : (k > 255 ? 255 : k); };
            putpixel(b, x, y, color_juego_solido(c8(p.r), c8(p.g), c8(p.b)));
        }
}

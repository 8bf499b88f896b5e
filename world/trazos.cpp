// Small shapes through copies of the library's own pixels.
//
// A shape's pixels only depend on its vertices relative to the first one (the library's
// rasterisers work on differences of whole coordinates), and clipping only removes pixels. So
// the library draws each shape once, at the centre of a scratch bitmap, in translucent mode
// with a table that adds one to the pixel: each pixel then tells how many times the library
// wrote it. Drawing the shape anywhere is writing those pixels (solid mode) or looking them up
// in the colour table that many times (translucent mode), inside the clip rectangle.
#include "world/trazos.h"

#include <stdint.h>
#include <string.h>

#include <unordered_map>
#include <vector>

#include "startup/allegro_interno.h"

// Shapes reach this far from their first vertex (a rain wedge up to 12 by 18); larger ones go
// to the library.
#define ALCANCE_TRAZO 24
#define LADO_BORRADOR (4 * ALCANCE_TRAZO + 8)
#define CENTRO_BORRADOR (LADO_BORRADOR / 2)

// A run of pixels of one row, each written veces times.
struct tramo_trazo {
    signed char dx, dy;
    unsigned char largo, veces;
};

struct trazo {
    int hecho = 0;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // bounding box, relative
    std::vector<tramo_trazo> tramos;
};

#define LADO_CLAVE (2 * ALCANCE_TRAZO + 1)
static trazo lineas[LADO_CLAVE][LADO_CLAVE];
static trazo circulos[ALCANCE_TRAZO + 1];
static trazo cuadros[LADO_CLAVE];
static std::unordered_map<uint32_t, trazo> triangulos;

void olvidar_trazos(void)
{
    for (auto &fila : lineas)
        for (trazo &t : fila)
            t = trazo();
    for (trazo &t : circulos)
        t = trazo();
    for (trazo &t : cuadros)
        t = trazo();
    triangulos.clear();
}

// The larger of |a| and |b|.
static int mayor(int a, int b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    return a > b ? a : b;
}

static int en_alcance(int d)
{
    return d >= -ALCANCE_TRAZO && d <= ALCANCE_TRAZO;
}

// The bitmap and drawing mode this file can stand in for: 8-bit memory, clipped, solid or
// translucent with a table.
static int directo(BITMAP *b)
{
    if (!b || !b->clip || bitmap_color_depth(b) != 8 || !is_memory_bitmap(b))
        return 0;
    return _drawing_mode == DRAW_MODE_SOLID || (_drawing_mode == DRAW_MODE_TRANS && color_map);
}

// Draws with dibujar at the scratch centre in counting mode and keeps the pixels; the shape
// lies within alcance of the centre, so only that square is cleared and read.
template <class Dibujar>
static void aprender(trazo *t, int alcance, Dibujar dibujar)
{
    static BITMAP *borrador = NULL;
    static COLOR_MAP contar;
    static int contar_hecho = 0;
    t->hecho = 1;
    if (!borrador)
        borrador = create_bitmap_ex(8, LADO_BORRADOR, LADO_BORRADOR);
    if (!borrador)
        return;
    if (!contar_hecho) {
        for (int c = 0; c < PAL_SIZE; c++)
            for (int d = 0; d < PAL_SIZE; d++)
                contar.data[c][d] = (unsigned char)(d < 255 ? d + 1 : 255);
        contar_hecho = 1;
    }
    const int desde = CENTRO_BORRADOR - alcance - 1, hasta = CENTRO_BORRADOR + alcance + 1;
    for (int y = desde; y <= hasta; y++)
        memset(borrador->line[y] + desde, 0, hasta - desde + 1);
    int modo = _drawing_mode;
    BITMAP *patron = _drawing_pattern;
    int ax = _drawing_x_anchor, ay = _drawing_y_anchor;
    COLOR_MAP *tabla = color_map;
    color_map = &contar;
    drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
    dibujar(borrador, CENTRO_BORRADOR, CENTRO_BORRADOR);
    drawing_mode(modo, patron, ax, ay);
    color_map = tabla;

    t->x0 = t->y0 = LADO_BORRADOR;
    t->x1 = t->y1 = -LADO_BORRADOR;
    for (int y = desde; y <= hasta; y++)
        for (int x = desde; x <= hasta;) {
            int v = borrador->line[y][x];
            int fin = x + 1;
            while (fin <= hasta && borrador->line[y][fin] == v)
                fin++;
            if (v) {
                tramo_trazo r = {(signed char)(x - CENTRO_BORRADOR),
                                 (signed char)(y - CENTRO_BORRADOR), (unsigned char)(fin - x),
                                 (unsigned char)v};
                t->tramos.push_back(r);
                if (r.dx < t->x0) t->x0 = r.dx;
                if (r.dx + r.largo - 1 > t->x1) t->x1 = r.dx + r.largo - 1;
                if (r.dy < t->y0) t->y0 = r.dy;
                if (r.dy > t->y1) t->y1 = r.dy;
            }
            x = fin;
        }
}

// Writes a run of pixels [x0, x1] of row y, already inside the clip.
static inline void escribir_tramo(BITMAP *b, int y, int x0, int x1, unsigned char c, int veces)
{
    unsigned char *d = b->line[y];
    if (_drawing_mode != DRAW_MODE_TRANS) {
        // Most runs are a pixel or two: a call to memset would cost more than the writes.
        if (x1 - x0 < 16) {
            for (int x = x0; x <= x1; x++)
                d[x] = c;
        } else {
            memset(d + x0, c, x1 - x0 + 1);
        }
        return;
    }
    const unsigned char *mezcla = color_map->data[c];
    for (int x = x0; x <= x1; x++) {
        unsigned char v = d[x];
        for (int k = 0; k < veces; k++)
            v = mezcla[v];
        d[x] = v;
    }
}

static void estampar(BITMAP *b, const trazo &t, int x, int y, int color)
{
    if (x + t.x1 < b->cl || x + t.x0 >= b->cr || y + t.y1 < b->ct || y + t.y0 >= b->cb)
        return;
    const int dentro = x + t.x0 >= b->cl && x + t.x1 < b->cr && y + t.y0 >= b->ct &&
                       y + t.y1 < b->cb;
    const unsigned char c = (unsigned char)color;
    if (dentro) {
        // The usual case, kept tight: no clip to check, the mode looked at once.
        if (_drawing_mode != DRAW_MODE_TRANS) {
            for (const tramo_trazo &r : t.tramos) {
                unsigned char *d = b->line[y + r.dy] + x + r.dx;
                for (int k = 0; k < r.largo; k++)
                    d[k] = c;
            }
            return;
        }
        const unsigned char *mezcla = color_map->data[c];
        for (const tramo_trazo &r : t.tramos) {
            unsigned char *d = b->line[y + r.dy] + x + r.dx;
            if (r.veces == 1) {
                for (int k = 0; k < r.largo; k++)
                    d[k] = mezcla[d[k]];
                continue;
            }
            for (int k = 0; k < r.largo; k++) {
                unsigned char v = d[k];
                for (int n = 0; n < r.veces; n++)
                    v = mezcla[v];
                d[k] = v;
            }
        }
        return;
    }
    for (const tramo_trazo &r : t.tramos) {
        int fy = y + r.dy, x0 = x + r.dx, x1 = x0 + r.largo - 1;
        if (fy < b->ct || fy >= b->cb)
            continue;
        if (x0 < b->cl)
            x0 = b->cl;
        if (x1 >= b->cr)
            x1 = b->cr - 1;
        if (x0 > x1)
            continue;
        escribir_tramo(b, fy, x0, x1, c, r.veces);
    }
}

void trazar_linea(BITMAP *destino, int x1, int y1, int x2, int y2, int color)
{
    int dx = x2 - x1, dy = y2 - y1;
    if (!en_alcance(dx) || !en_alcance(dy) || !directo(destino)) {
        line(destino, x1, y1, x2, y2, color);
        return;
    }
    trazo &t = lineas[dy + ALCANCE_TRAZO][dx + ALCANCE_TRAZO];
    if (!t.hecho)
        aprender(&t, mayor(dx, dy),
                 [&](BITMAP *b, int x, int y) { line(b, x, y, x + dx, y + dy, 0); });
    estampar(destino, t, x1, y1, color);
}

void trazar_circulo(BITMAP *destino, int x, int y, int radio, int color)
{
    if (radio < 0 || radio > ALCANCE_TRAZO || !directo(destino)) {
        circlefill(destino, x, y, radio, color);
        return;
    }
    trazo &t = circulos[radio];
    if (!t.hecho)
        aprender(&t, radio, [&](BITMAP *b, int cx, int cy) { circlefill(b, cx, cy, radio, 0); });
    estampar(destino, t, x, y, color);
}

void trazar_cuadro(BITMAP *destino, int x, int y, int lado, int color)
{
    if (!en_alcance(lado) || !directo(destino)) {
        rectfill(destino, x, y, x + lado, y + lado, color);
        return;
    }
    trazo &t = cuadros[lado + ALCANCE_TRAZO];
    if (!t.hecho)
        aprender(&t, mayor(lado, 0),
                 [&](BITMAP *b, int cx, int cy) { rectfill(b, cx, cy, cx + lado, cy + lado, 0); });
    estampar(destino, t, x, y, color);
}

void trazar_triangulo(BITMAP *destino, int x1, int y1, int x2, int y2, int x3, int y3, int color)
{
    int d[4] = {x2 - x1, y2 - y1, x3 - x1, y3 - y1};
    uint32_t clave = 0;
    for (int v : d) {
        if (!en_alcance(v) || !directo(destino)) {
            triangle(destino, x1, y1, x2, y2, x3, y3, color);
            return;
        }
        clave = clave * LADO_CLAVE + (uint32_t)(v + ALCANCE_TRAZO);
    }
    trazo &t = triangulos[clave];
    if (!t.hecho)
        aprender(&t, mayor(mayor(d[0], d[1]), mayor(d[2], d[3])), [&](BITMAP *b, int x, int y) {
            triangle(b, x, y, x + d[0], y + d[1], x + d[2], y + d[3], 0);
        });
    estampar(destino, t, x1, y1, color);
}

void trazar_punto(BITMAP *destino, int x, int y, int color)
{
    if (!directo(destino)) {
        putpixel(destino, x, y, color);
        return;
    }
    if (x < destino->cl || x >= destino->cr || y < destino->ct || y >= destino->cb)
        return;
    escribir_tramo(destino, y, x, x, (unsigned char)color, 1);
}

void rellenar_rectangulo(BITMAP *destino, int x1, int y1, int x2, int y2, int color)
{
    if (!directo(destino)) {
        rectfill(destino, x1, y1, x2, y2, color);
        return;
    }
    if (x2 < x1) {
        int t = x1;
        x1 = x2;
        x2 = t;
    }
    if (y2 < y1) {
        int t = y1;
        y1 = y2;
        y2 = t;
    }
    if (x1 < destino->cl) x1 = destino->cl;
    if (x2 >= destino->cr) x2 = destino->cr - 1;
    if (y1 < destino->ct) y1 = destino->ct;
    if (y2 >= destino->cb) y2 = destino->cb - 1;
    if (x1 > x2)
        return;
    for (int y = y1; y <= y2; y++)
        escribir_tramo(destino, y, x1, x2, (unsigned char)color, 1);
}

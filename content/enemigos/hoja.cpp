// Contact sheet of every enemy frame and shot sprite, for looking at them (not packed).
#include "hoja.h"

#include <stdio.h>

#include "comun/paleta.h"

// Grounds of the six levels, so readability can be judged on each.
static const int fondos[6][3] = {
    {40, 110, 180}, {50, 95, 45}, {205, 175, 120}, {225, 232, 245}, {90, 82, 75}, {110, 108, 100},
};

// enemigos must hold four consecutive frames per class, all the size of the first, because the
// layout measures only that one. The input sprites are read and not freed; only the sheet is
// destroyed here.
void hacer_hoja(manifiesto &m, const char *archivo, const std::vector<BITMAP *> &enemigos,
                const std::vector<BITMAP *> &balas, const RGB *pal)
{
    const int escala_h = 2, ancho = 1400;
    // Rows of four frames per class, laid out left to right.
    int x = 4, y = 4, alto_fila = 0;
    struct pos { int x, y; };
    std::vector<pos> p;
    for (size_t k = 0; k < enemigos.size(); k += 4) {
        // Sprites wider than 90 stay at natural size. A 160-pixel one takes a block of 672, so two
        // fit in a row. The drawing loop repeats this test and must match.
        int e = enemigos[k]->w > 90 ? 1 : escala_h;
        int w = enemigos[k]->w * e, h = enemigos[k]->h * e;
        int bloque = (w + 4) * 4 + 16;
        if (x + bloque > ancho) { x = 4; y += alto_fila + 14; alto_fila = 0; }
        // The 10 pixels above each block hold its class number.
        p.push_back({x, y + 10});
        x += bloque;
        if (h > alto_fila) alto_fila = h;
    }
    int y_balas = y + alto_fila + 24;
    int alto = y_balas + 80;
    BITMAP *hoja = create_bitmap_ex(8, ancho, alto);
    for (int b = 0; b < 6; b++) {
        int c = color_juego(fondos[b][0], fondos[b][1], fondos[b][2]);
        // Each band ends one row before the next begins, computed with the same division, so
        // rounding leaves no gaps.
        rectfill(hoja, 0, alto * b / 6, ancho - 1, alto * (b + 1) / 6 - 1, c);
    }
    int texto = color_juego(255, 255, 255);
    for (size_t k = 0; k < enemigos.size(); k += 4) {
        pos q = p[k / 4];
        char t[16];
        snprintf(t, sizeof t, "%d", (int)(k / 4));
        textout_ex(hoja, font, t, q.x, q.y - 9, texto, color_juego(0, 0, 0));
        for (int f = 0; f < 4; f++) {
            BITMAP *s = enemigos[k + f];
            int e = s->w > 90 ? 1 : escala_h;
            stretch_sprite(hoja, s, q.x + f * (s->w * e + 4), q.y, s->w * e, s->h * e);
        }
    }
    x = 4;
    for (size_t i = 0; i < balas.size(); i++) {
        BITMAP *s = balas[i];
        char t[16];
        snprintf(t, sizeof t, "%d", (int)i);
        textout_ex(hoja, font, t, x, y_balas, texto, color_juego(0, 0, 0));
        stretch_sprite(hoja, s, x, y_balas + 10, s->w * 3, s->h * 3);
        draw_sprite(hoja, s, x + s->w * 3 + 4, y_balas + 10);
        // The advance covers the tripled sprite, the natural-size copy beside it and 20 pixels of
        // spacing.
        x += s->w * 4 + 20;
    }
    guardar_bmp8(m, archivo, hoja, pal);
    destroy_bitmap(hoja);
}

// Word-wrapped text for the echo commands of the cut-scenes.
#include "cinema/cinema.h"

#include <limits.h>
#include <string.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#define TAM_TROZO 1024

static const char separadores[] = " ,;.<>()[]{}/*-+=\\|";

int caja_en_bitmap(const BITMAP *bmp, long long x, long long y, long long w, long long h)
{
    return w > 0 && h > 0 && x < bmp->w && x + w > 0 && y < bmp->h && y + h > 0;
}

int imprimir_texto_ajustado(BITMAP *bmp, FONT *f, int x, int y, int color, int ancho, const char *texto)
{
    if (ancho < text_length(f, "X"))
        return 0;
    // The cursor and the wrap width are the script's: any int, so the line's end and the lines
    // below it are counted past the ends of int.
    const long long fin_linea = (long long)x + ancho;
    const long long alto = text_height(f);
    long long cx = x, cy = y;
    const char *pos = texto;
    char trozo[TAM_TROZO];
    while (*pos) {
        int n = 0;
        for (;;) {
            char c = pos[n];
            trozo[n++] = c;
            trozo[n] = '\0';
            if (pos[n] == '\0' || strchr(separadores, c) || n == TAM_TROZO - 1 ||
                text_length(f, trozo) >= ancho)
                break;
        }
        pos += n;
        int largo = text_length(f, trozo);
        if (cx + largo > fin_linea) {
            cx = x;
            cy += alto;
        }
        // Glyphs lie within the chunk's box (the font's height is its tallest glyph's); the
        // library's glyph drawer overflows on a box that ends past INT_MAX.
        if (caja_en_bitmap(bmp, cx, cy, largo, alto))
            textprintf(bmp, f, (int)cx, (int)cy, color, "%s", trozo);
        cx += largo;
    }
    return cy + alto > INT_MAX ? INT_MAX : (int)(cy + alto);
}

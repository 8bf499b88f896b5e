// Word-wrapped text for the echo commands of the cut-scenes.
#include "cinema/cinema.h"

#include <string.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#define TAM_TROZO 1024

static const char separadores[] = " ,;.<>()[]{}/*-+=\\|";

// Cuts the text into pieces that end after a separator, at the end of the text, at 1023 characters
// or on reaching ancho. A piece that would cross x + ancho starts a new line: with x 36 and ancho
// 568 the limit is 604.
int imprimir_texto_ajustado(BITMAP *bmp, FONT *f, int x, int y, int color, int ancho, const char *texto)
{
    if (ancho < text_length(f, "X"))
        return 0;
    int cx = x;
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
        if (cx + largo > x + ancho) {
            cx = x;
            y += text_height(f);
        }
        textprintf(bmp, f, cx, y, color, "%s", trozo);
        cx += largo;
    }
    // An empty text skips the loop and still moves one line down.
    return y + text_height(f);
}

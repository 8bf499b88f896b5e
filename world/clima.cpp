// Rain and snow over the back buffer, in screen coordinates: the weather does not scroll.
#include "world/clima.h"

#include <stdlib.h>

#include "startup/comun.h"
#include "startup/config.h"
#include "world/trazos.h"

struct gota_clima gotas[MAX_GOTAS];
int cant_gotas = 0;

// Speeds are drawn in tenths of a pixel per tick.
void iniciar_clima(BITMAP *destino, int cantidad, int tipo, int dir)
{
    cant_gotas = 0;
    if (cantidad < 1 || cantidad > MAX_GOTAS)
        return;
    // An unknown type still places every drop (and draws its numbers) before it is refused.
    for (int i = 0; i < cantidad; i++)
        reiniciar_gota_clima(destino, tipo, dir, i);
    cant_gotas = cantidad;
    if (tipo != 0 && tipo != 1)
        cant_gotas = 0;
}

void reiniciar_gota_clima(BITMAP *destino, int tipo, int dir, int indice)
{
    struct gota_clima *g = &gotas[indice];
    g->tipo = tipo;
    g->dir = dir;
    // Anywhere in the picture, not at an edge, so a new level starts with the sky already full.
    g->y = itofix(azar_entre(0, destino->h));
    g->x = itofix(azar_entre(0, destino->w));
    if (tipo == 0) {
        g->color = makecol(0, 128, azar_entre(200, 255));
        g->tam = 1;
        g->dx = decimas(azar_entre(80, 120));
        g->dy = decimas(azar_entre(60, 180));
    } else if (tipo == 1) {
        int gris = azar_entre(192, 255);
        g->color = makecol(gris, gris, gris);
        g->tam = azar_entre(1, 5);
        g->dx = decimas(azar_entre(40, 110));
        g->dy = decimas(azar_entre(50, 150));
    } else {
        cant_gotas = 0;
        return;
    }
    if (dir == 0)
        g->dx = fixmul(g->dx, ftofix(-1.0));
}

void mover_clima(BITMAP *destino)
{
    const int w = destino->w;
    const int h = destino->h;
    // A reset can switch the weather off, so the count is read at every pass.
    for (int i = 0; i < cant_gotas; i++) {
        struct gota_clima *g = &gotas[i];
        g->x = fixadd(g->x, g->dx);
        g->y = fixadd(g->y, g->dy);
        if (g->x < 0 || g->y < 0 || fixtoi(g->x) > w || fixtoi(g->y) > h)
            reiniciar_gota_clima(destino, g->tipo, g->dir, i);
    }
}

void dibujar_clima(BITMAP *destino)
{
    const int en_cuna = nivel_detalle >= 10;
    // Wedges are translucent and the rest is drawn as if the mode went back to solid after
    // each wedge; the switch is only made when the mode has to change.
    int translucido = 0;
    for (int i = 0; i < cant_gotas; i++) {
        const struct gota_clima *g = &gotas[i];
        int x = fixtoi(g->x);
        int y = fixtoi(g->y);
        if (g->tipo == 1) {
            if (translucido) {
                solid_mode();
                translucido = 0;
            }
            trazar_circulo(destino, x, y, g->tam, g->color);
        } else if (g->tipo == 0) {
            int x2 = fixtoi(fixadd(g->x, g->dx));
            int y2 = fixtoi(fixadd(g->y, g->dy));
            if (en_cuna) {
                if (!translucido)
                    drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
                translucido = 1;
                trazar_triangulo(destino, x, y, x2, y2, x, y + 1 + rand() % 4, g->color);
            } else {
                trazar_linea(destino, x, y, x2, y2, g->color);
            }
        }
    }
    if (translucido)
        solid_mode();
}

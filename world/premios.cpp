// Prizes dropped by enemies: they spin, bounce inside the view and are taken by touching them.
#include "world/premios.h"

#include <limits.h>
#include <stdlib.h>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/definiciones.h"
#include "world/explosiones.h"
#include "world/jugador.h"
#include "world/lista.h"
#include "world/sonido.h"

// Holds the prizes in play in a linked list of malloc'd nodes, each pointing by tipo into the
// table of prize classes. A tick moves every prize, tests it against the player, ages it and then
// bounces it off the view's edges. Being taken and running out of life share one exit: both bring
// vida below zero, which removes the node.
struct nodo_premio *lista_premios = NULL;

static int clase_definida(int tipo)
{
    return tipo >= 0 && tipo < MAX_PREMIOS && premios[tipo].vida > 0;
}

struct nodo_premio *agregar_premio(int tipo, fixed x, fixed y)
{
    if (!clase_definida(tipo))
        return NULL;
    // malloc leaves the node unset, so each field is filled below. The list keeps the node; the
    // caller must not free it.
    struct nodo_premio *p = (struct nodo_premio *)malloc(sizeof *p);
    if (!p)
        return NULL;
    p->sig = lista_premios;
    lista_premios = p;
    p->x = x;
    p->y = y;
    p->angulo = itofix(rand() % 256);
    p->dx = centesimas(azar_entre(-500, 500));
    p->dy = centesimas(azar_entre(-500, 500));
    p->giro = decimas(azar_entre(-160, 160));
    p->tipo = tipo;
    p->vida = premios[tipo].vida;
    return p;
}

static void dar_premio(const struct premio *c)
{
    // Negative codes are bombs and energy, the rest index the player's weapons. A weapon prize
    // also makes that weapon the current one.
    if (c->premiar == -2) {
        jugador.bombas = sumar_hasta(jugador.bombas, c->cantidad, jugador.max_ammo);
    } else if (c->premiar == -1) {
        jugador.energia = sumar_hasta(jugador.energia, c->cantidad, ENERGIA_MAXIMA);
    } else if (c->premiar >= 0 && c->premiar < MAX_ARMAS_JUGADOR) {
        int k = c->premiar;
        jugador.ammo[k] = sumar_hasta(jugador.ammo[k], c->cantidad, armas_jugador[k].cant_ammo_max);
        jugador.arma_actual = k;
    }
    // Any other class (the definitions' -666 among them) is taken and gives nothing.
    if (c->sonido)
        reproducir_sonido(c->sonido, 255, 128, 1000);
}

void mover_premios(int vx, int vy, int vw, int vh)
{
    int w = jugador.spr[1] ? jugador.spr[1]->w : 0;
    int h = jugador.spr[1] ? jugador.spr[1]->h : 0;
    int nx = fixtoi(jugador.x), ny = fixtoi(jugador.y);

    recorrer_lista(&lista_premios, [&](struct nodo_premio *p) {
        // Not made by agregar_premio: nothing to give, gone at once.
        if (p->tipo < 0 || p->tipo >= MAX_PREMIOS)
            return false;
        const struct premio *c = &premios[p->tipo];
        // A class without a sprite is a point at (x, y) for the box and the bounces.
        int pw = c->sprite ? c->sprite->w : 0;
        int ph = c->sprite ? c->sprite->h : 0;

        p->x = fixadd(p->x, p->dx);
        p->y = fixadd(p->y, p->dy);
        p->angulo = fixadd(p->angulo, p->giro);

        int px = fixtoi(p->x), py = fixtoi(p->y);
        // Strict comparisons, so boxes that only share an edge do not touch: with the player at
        // 100 and 32 wide, a prize at 131 is taken and one at 132 is not.
        if (px < nx + w && nx < px + pw && py < ny + h && ny < py + ph) {
            dar_premio(c);
            // The decrement below turns this 0 into -1, so a taken prize goes in this same tick.
            p->vida = 0;
        }
        p->vida--;

        // Putting the prize back on the edge keeps the next tick from flipping the speed again.
        // With vx 0, x 2 and dx -5 it reaches -3, is set to 0 and leaves at +5.
        if (p->y < itofix(vy)) {
            p->y = itofix(vy);
            p->dy = -p->dy;
        }
        if (p->x < itofix(vx)) {
            p->x = itofix(vx);
            p->dx = -p->dx;
        }
        if (p->x > itofix(vx + vw - pw)) {
            p->x = itofix(vx + vw - pw);
            p->dx = -p->dx;
        }
        if (p->y > itofix(vy + vh - ph)) {
            p->y = itofix(vy + vh - ph);
            p->dy = -p->dy;
        }

        if (p->vida < 0) {
            if (nivel_detalle > 7)
                poner_chispas(fixtoi(p->x), fixtoi(p->y), 5, 5, 10, -1, 1, 1, NULL,
                              rand() % 10 + 30);
            return false;
        }
        return true;
    });
}

void dibujar_premios(BITMAP *destino, int cam_x, int cam_y)
{
    for (struct nodo_premio *p = lista_premios; p; p = p->sig) {
        int sx = fixtoi(p->x) - cam_x;
        int sy = fixtoi(p->y) - cam_y;
        // tipo is checked again because lista_premios is public and a node may not come from
        // agregar_premio.
        BITMAP *s = p->tipo >= 0 && p->tipo < MAX_PREMIOS ? premios[p->tipo].sprite : NULL;
        if (s)
            rotate_sprite(destino, s, sx, sy, p->angulo);
        else
            circlefill(destino, sx, sy, 5, makecol(255, 255, 255));
    }
}

void liberar_premios(void)
{
    liberar_lista(&lista_premios);
}

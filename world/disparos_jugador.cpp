// The player's shots: firing the selected weapon, the shot tick with trails and ground damage.
#include "world/disparos_jugador.h"

#include <stdlib.h>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "world/jugador.h"
#include "world/lista.h"
#include "world/mapa.h"
#include "world/particulas.h"
#include "world/sonido.h"

struct disparo_jugador *lista_disparos_jugador = NULL;

// punch x 1.5 towards zero, kept inside an int for absurd definitions.
static int dano_suelo(int punch)
{
    double d = punch * 1.5;
    if (d > 2147483647.0)
        return 2147483647;
    if (d < -2147483647.0)
        return -2147483647;
    return (int)d;
}

// The weapons' spread patterns (their "t").
enum patron_disparo {
    DISPARO_RECTO,             // one shot from the centre
    DISPARO_DISPERSO,          // one shot from the centre, sideways speed drawn
    DISPARO_ABANICO,           // three from the centre: right, straight, left
    DISPARO_PAR,               // one from each edge, spreading
    DISPARO_RECTO_Y_DISPERSO,  // two from the centre, one straight, one drawn
    DISPARO_TRES_CANONES,      // centre and both edges, speeds drawn within 10 %
    DISPARO_ANDANADA,          // both edges straight, six from the centre drawn
};

// The node leaves with the weapon's speed and life, bottom edge level with the ship's.
static struct disparo_jugador *agregar_disparo(int a, fixed x)
{
    struct disparo_jugador *d = (struct disparo_jugador *)malloc(sizeof *d);
    if (!d)
        return NULL;
    struct arma_jugador *arma = &armas_jugador[a];
    int h = jugador.spr[1] ? jugador.spr[1]->h : 0;
    d->x = x;
    d->y = fixadd(jugador.y, itofix(h - arma->spr->h));
    d->dx = arma->vx;
    d->dy = arma->vy;
    d->vida = arma->vida;
    d->arma = a;
    d->sig = lista_disparos_jugador;
    lista_disparos_jugador = d;
    return d;
}

// R(-10v, 10v) / 10 with v the weapon's whole-pixel x speed.
static fixed abanico(const struct arma_jugador *arma)
{
    int v = fixtoi(arma->vx);
    return decimas(azar_entre(-10 * v, 10 * v));
}

void disparar_jugador(void)
{
    int a = jugador.arma_actual;
    if (a < 0 || a >= MAX_ARMAS_JUGADOR || jugador.recarga > 0 || jugador.energia < 0)
        return;
    if (jugador.ammo[a] <= 0 && a != 0) {
        cambiar_arma_jugador();
        return;
    }
    struct arma_jugador *arma = &armas_jugador[a];
    // Without a shot sprite there is nothing to place, test or draw.
    if (!arma->spr)
        return;
    if (a != 0)
        jugador.ammo[a]--;
    jugador.recarga = arma->firerate;

    int volumen = azar_entre(240, 255);
    int frecuencia = azar_entre(900, 1100);
    reproducir_sonido_x(fixtoi(jugador.x), arma->snd_0, volumen, frecuencia);

    int w = jugador.spr[1] ? jugador.spr[1]->w : 0;
    int sw = arma->spr->w;
    fixed centro = fixadd(jugador.x, itofix(w / 2 - sw / 2));
    fixed derecha = fixadd(jugador.x, itofix(w - sw / 2));
    fixed izquierda = fixsub(jugador.x, itofix(sw / 2));
    struct disparo_jugador *d;

    switch (arma->t) {
    case DISPARO_RECTO:
        agregar_disparo(a, centro);
        break;
    case DISPARO_DISPERSO:
        if (arma->vx == 0)
            arma->vx = itofix(5);
        if ((d = agregar_disparo(a, centro)))
            d->dx = abanico(arma);
        break;
    case DISPARO_ABANICO: {
        if (arma->vx == 0)
            arma->vx = itofix(5);
        fixed dxs[3] = {arma->vx, 0, -arma->vx};
        for (int i = 0; i < 3; i++)
            if ((d = agregar_disparo(a, centro)))
                d->dx = dxs[i];
        break;
    }
    case DISPARO_PAR:
        agregar_disparo(a, derecha);
        if ((d = agregar_disparo(a, izquierda)))
            d->dx = -arma->vx;
        break;
    case DISPARO_RECTO_Y_DISPERSO:
        agregar_disparo(a, centro);
        if ((d = agregar_disparo(a, centro)))
            d->dx = decimas(azar_entre(-50, 50));
        break;
    case DISPARO_TRES_CANONES: {
        fixed xs[3] = {centro, derecha, izquierda};
        for (int i = 0; i < 3; i++)
            if ((d = agregar_disparo(a, xs[i])))
                d->dy = ftofix(fixtof(arma->vy) * (100 + azar_entre(-10, 10)) / 100.0);
        break;
    }
    case DISPARO_ANDANADA:
        if ((d = agregar_disparo(a, derecha)))
            d->dx = 0;
        if ((d = agregar_disparo(a, izquierda)))
            d->dx = 0;
        for (int i = 0; i < 6; i++)
            if ((d = agregar_disparo(a, centro)))
                d->dx = abanico(arma);
        break;
    default:
        // An unknown pattern has still spent its reload and ammunition.
        break;
    }
}

static void estela(const struct disparo_jugador *d, const struct arma_jugador *arma)
{
    fixed px = fixadd(d->x, itofix(arma->spr->w / 2));
    fixed py = fixadd(d->y, itofix(arma->spr->h));
    for (int i = 0; i < azar_entre(arma->estela.est_cant_min, arma->estela.est_cant_max); i++)
        agregar_particula_estela(px, py, &arma->estela);
}

void mover_disparos_jugador(int arriba)
{
    recorrer_lista(&lista_disparos_jugador, [&](struct disparo_jugador *d) {
        d->x = fixadd(d->x, d->dx);
        d->y = fixadd(d->y, d->dy);
        d->vida--;

        struct arma_jugador *arma =
            d->arma >= 0 && d->arma < MAX_ARMAS_JUGADOR ? &armas_jugador[d->arma] : NULL;
        if (!arma || !arma->spr) {
            d->vida = -1;
        } else {
            if (nivel_detalle > 5)
                estela(d, arma);
            int sw = arma->spr->w, sh = arma->spr->h;
            int columna = (fixtoi(d->x) + sw / 2) / LADO_CELDA;
            int fila = (fixtoi(d->y) + sh / 2) / LADO_CELDA;
            // Standing ground soaks up half of what the shot has left; a spent shot (-1) must
            // not be halved back to 0 and live on.
            if (danar_celda_mapa(columna, fila, dano_suelo(arma->punch)) != 0 && d->vida > 0)
                d->vida /= 2;
            int y = fixtoi(d->y);
            if (y < arriba - 120 || y > arriba + 960)
                d->vida = -1;
        }

        return d->vida >= 0;
    });
}

void dibujar_disparos_jugador(BITMAP *destino, int cam_x, int cam_y)
{
    for (struct disparo_jugador *d = lista_disparos_jugador; d; d = d->sig) {
        if (d->arma < 0 || d->arma >= MAX_ARMAS_JUGADOR || !armas_jugador[d->arma].spr)
            continue;
        draw_sprite(destino, armas_jugador[d->arma].spr, fixtoi(d->x) - cam_x,
                    fixtoi(d->y) - cam_y);
    }
}

void liberar_disparos_jugador(void)
{
    liberar_lista(&lista_disparos_jugador);
}

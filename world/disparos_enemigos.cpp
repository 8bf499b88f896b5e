// Enemy weapons and their shots: volleys by pattern, the shot tick with hits and trails.
#include "world/disparos_enemigos.h"

#include <stdlib.h>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/definiciones.h"
#include "startup/mascara.h"
#include "world/bomba.h"
#include "world/enemigos.h"
#include "world/explosiones.h"
#include "world/juego.h"
#include "world/lista.h"
#include "world/particulas.h"
#include "world/sonido.h"

// Turns an enemy's weapon into shots and carries them until they end. disparar_enemigo puts new
// nodes at the head of one shared list; the tick moves them, tests them against the player and
// answers whether each lives on. A shot keeps its weapon's index, not a pointer, so that entry of
// armas_enemigo must stay valid as long as the shot. Positions are fixed-point world coordinates,
// and the camera is subtracted only when drawing.
struct disparo_enemigo *lista_disparos_enemigos = NULL;

// How each pattern moves a shot.
enum regla_disparo { RECTO, ABANICO, DISPERSO, APUNTADO, RAFAGA, NINGUNO };

// Gives the size of the volley and, through regla, how its shots move. Random sizes are drawn anew
// per volley; an unknown pattern gives 0, so nothing is fired.
static int cantidad_disparos(int t, enum regla_disparo *regla)
{
    switch (t) {
    case 0: *regla = RECTO; return 1;
    case 1: *regla = DISPERSO; return 1;
    case 2: *regla = ABANICO; return 3;
    case 3: *regla = RECTO; return 2;
    case 4: *regla = APUNTADO; return 1;
    case 5: *regla = APUNTADO; return 5;
    case 6: *regla = DISPERSO; return 4;
    case 7: *regla = DISPERSO; return azar_entre(20, 30);
    case 8: *regla = APUNTADO; return 20;
    case 9: *regla = RAFAGA; return azar_entre(20, 30);
    case 10: *regla = RAFAGA; return azar_entre(5, 30);
    case 11: *regla = RAFAGA; return azar_entre(4, 8);
    default: *regla = NINGUNO; return 0;
    }
}

// The shot must already hold the weapon's speed: RECTO changes nothing, and ABANICO sets only dx.
static void aplicar_regla(struct disparo_enemigo *d, enum regla_disparo regla, int i,
                          const struct arma_enemigo *a, const struct enemigo *e)
{
    switch (regla) {
    case ABANICO:
        // With vx 2 the three shots get 2, 0 and -2.
        d->dx = i == 0 ? a->vx : i == 1 ? 0 : -a->vx;
        break;
    case DISPERSO: {
        // decimas takes tenths, so a vx of 2.0 draws from -20 to 20 and gives at most 2 pixels a
        // tick either way.
        double v = fixtof(a->vx);
        int r = azar_entre((int)(-10 * v), (int)(10 * v));
        d->dx = decimas(r);
        if (rand() % 100 < 10)
            d->dx = 0;
        d->dy = fixmul(a->vy, itofix(azar_entre(1, 3)));
        break;
    }
    case APUNTADO: {
        // Aims only by side: the player's x picks right or left, at up to 15 pixels a tick
        // whatever the weapon's vx.
        int r = jugador.x >= e->x ? azar_entre(0, 150) : azar_entre(-150, 0);
        d->dx = decimas(r);
        d->dy = a->vy;
        // Now and then a wild one, so a volley is not a wall.
        if (rand() % 100 < 15) {
            d->dx = decimas(azar_entre(-150, 150));
            d->dy = fixmul(a->vy, itofix(azar_entre(1, 3)));
        }
        break;
    }
    case RAFAGA: {
        // fixtoi rounds to whole pixels first, so a speed of 1.25 counts as 1 here.
        int vx = fixtoi(a->vx), vy = fixtoi(a->vy);
        if (rand() % 100 < 50)
            d->dx = decimas(azar_entre(-10 * vx, 0));
        else
            d->dx = decimas(azar_entre(10 * vx, 0));
        if (rand() % 100 < 50)
            d->dy = decimas(azar_entre(-10 * vy, -5 * vy));
        else
            d->dy = decimas(azar_entre(10 * vy, 5 * vy));
        break;
    }
    default:
        break;
    }
}

// Both indices are checked before they reach the tables, and the body sprite before its size is
// used.
void disparar_enemigo(struct enemigo *e)
{
    if (e->arma < 0 || e->arma >= MAX_ARMAS_ENEMIGO)
        return;
    if (e->clase < 0 || e->clase >= MAX_CLASES_ENEMIGO)
        return;
    const struct arma_enemigo *a = &armas_enemigo[e->arma];
    // The mask keeps the index within 0..3: frame 6 uses sprite 2.
    BITMAP *cuerpo = clases_enemigo[e->clase].spr[e->frame & 3];
    if (!cuerpo)
        return;
    int volumen = azar_entre(128, 200);
    int frecuencia = azar_entre(900, 1100);
    reproducir_sonido_x(fixtoi(e->x), a->snd_0, volumen, frecuencia);
    // Without a sprite a shot could not be drawn, hit or trail: the weapon only sounds.
    if (!a->spr || !a->mascara)
        return;

    enum regla_disparo regla;
    int n = cantidad_disparos(a->t, &regla);
    int w = cuerpo->w, h = cuerpo->h;
    for (int i = 0; i < n; i++) {
        struct disparo_enemigo *d = (struct disparo_enemigo *)malloc(sizeof *d);
        // Out of memory costs this one shot; the rest of the volley is still tried.
        if (!d)
            continue;
        // Shots leave from a random column of the body, at half its height.
        d->x = fixadd(e->x, itofix(rand() % w));
        d->y = fixadd(e->y, itofix(h / 2));
        d->dx = a->vx;
        d->dy = a->vy;
        d->vida = a->vida;
        d->arma = e->arma;
        aplicar_regla(d, regla, i, a, e);
        d->sig = lista_disparos_enemigos;
        lista_disparos_enemigos = d;
    }
}

static void dejar_estela(const struct disparo_enemigo *d, const struct arma_enemigo *a)
{
    for (int i = 0;; i++) {
        // The limit is redrawn at every pass, so the trail ends once i reaches a fresh draw, which
        // favours short trails.
        int tope = azar_entre(a->estela.est_cant_min, a->estela.est_cant_max);
        if (i >= tope)
            break;
        fixed x = fixadd(d->x, itofix(a->spr->w / 2));
        fixed y = fixadd(d->y, itofix(rand() % a->spr->h));
        agregar_particula_estela(x, y, &a->estela);
    }
}

void mover_disparos_enemigos(int arriba)
{
    recorrer_lista(&lista_disparos_enemigos, [&](struct disparo_enemigo *d) {
        const struct arma_enemigo *a = &armas_enemigo[d->arma];

        d->x = fixadd(d->x, d->dx);
        d->y = fixadd(d->y, d->dy);
        // A life of 0 still counts as alive: a shot given 2 survives two ticks and goes in the
        // third.
        d->vida--;
        // A running bomb ends every shot in this tick, though the hit test below still runs.
        if (bomba_activa)
            d->vida = -1;

        int px = fixtoi(d->x), py = fixtoi(d->y);
        int acerto = 0;
        if (a->mascara && jugador.mascara &&
            probar_colision_mascaras(a->mascara, jugador.mascara, px, py, fixtoi(jugador.x),
                                     fixtoi(jugador.y))) {
            acerto = 1;
            int volumen = azar_entre(200, 255);
            int frecuencia = azar_entre(900, 1100);
            reproducir_sonido_x(px, a->snd_1, volumen, frecuencia);
            d->vida = -1;
            jugador.energia -= a->punch;
            if (nivel_detalle > 0) {
                int cantidad = rand() % 20 + 20;
                // With punch 3 the size is 0..9 + 6 + 5, so 11 to 20.
                int tam = rand() % 10 + 2 * a->punch + 5;
                poner_explosion_grande(px, py, cantidad, tam, 0);
            }
        }

        if (!acerto && nivel_detalle > 7 && a->spr)
            dejar_estela(d, a);

        // Only leaving by the top or bottom ends a shot. One that drifts out sideways lasts until
        // its life runs out.
        if (py > arriba + ALTO_BUFFER || py < arriba)
            d->vida = -1;

        return d->vida >= 0;
    });
}

void dibujar_disparos_enemigos(BITMAP *destino, int cam_x, int cam_y)
{
    for (struct disparo_enemigo *d = lista_disparos_enemigos; d; d = d->sig) {
        BITMAP *spr = armas_enemigo[d->arma].spr;
        if (spr)
            draw_sprite(destino, spr, fixtoi(d->x) - cam_x, fixtoi(d->y) - cam_y);
    }
}

void liberar_disparos_enemigos(void)
{
    liberar_lista(&lista_disparos_enemigos);
}

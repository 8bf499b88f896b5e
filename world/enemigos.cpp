// Enemies: AI steps, animation, collisions, rewards, dying, edge rules and drawing.
#include "world/enemigos.h"

#include <stdio.h>
#include <stdlib.h>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/ia.h"
#include "startup/mascara.h"
#include "startup/nivel.h"
#include "startup/sombra.h"
#include "world/bomba.h"
#include "world/disparos_enemigos.h"
#include "world/disparos_jugador.h"
#include "world/explosiones.h"
#include "world/juego.h"
#include "world/jugador.h"
#include "world/lista.h"
#include "world/premios.h"
#include "world/sonido.h"

// Runs the enemies, kept in one linked list with the newest at its head. mover_enemigos is the
// tick: it steps the AI, advances the animation, tests the player and the player's shots, applies
// the bomb, burns the dying and last holds the enemy to the level's edges. vida carries the state
// between these steps: damage takes it to 0 or below, burning drives it further down, and below
// VIDA_FIN the enemy leaves the list.
struct enemigo *lista_enemigos = NULL;

#define DEC_ESCALA_ENEMIGO 655   // about 0.01 per tick
#define MARGEN_INFERIOR 504      // 24 pixels below the 480-pixel view
#define VIDA_FIN (-199)          // removed below this

// Every frame needs a sprite and a mask: the tick reads both before any drawing could complain.
static int clase_completa(int clase)
{
    if (clase < 0 || clase >= MAX_CLASES_ENEMIGO)
        return 0;
    const struct clase_enemigo *c = &clases_enemigo[clase];
    for (int j = 0; j < 4; j++)
        if (!c->spr[j] || !c->mascara[j])
            return 0;
    return 1;
}

void agregar_enemigo(int x, int y, int clase)
{
    // Refusing an incomplete class here lets the tick and limitar_enemigo index clases_enemigo and
    // read sprite sizes without testing.
    if (!clase_completa(clase))
        return;
    struct enemigo *e = (struct enemigo *)malloc(sizeof *e);
    if (!e)
        return;
    const struct clase_enemigo *c = &clases_enemigo[clase];
    e->x = itofix(x);
    e->y = itofix(y);
    e->clase = clase;
    e->vida = c->vida;
    e->ia = c->tipo_ia;
    // With ia_cont at 0 the first AI call changes step at once, so -1 becomes step 0 before it
    // serves as an index.
    e->ia_paso = -1;
    e->ia_cont = 0;
    e->cont_anim = 0;
    e->frame = rand() % 4;
    e->arma = -1;
    e->dx = 0;
    e->dy = 0;
    // Start anywhere in the program: the first step change lands on any step.
    if (c->ia_azar && e->ia)
        e->ia_paso = azar_entre(-1, e->ia->cant_pasos - 1);
    e->sig = lista_enemigos;
    lista_enemigos = e;
}

void ejecutar_ia_enemigo(struct enemigo *e)
{
    const struct nodo_ia *ia = e->ia;
    if (!ia || ia->cant_pasos <= 0 || !ia->pasos)
        return;
    e->ia_cont--;
    // A step lasts duracion + 1 ticks: with duracion 3 the counter runs 3, 2, 1, 0 and the next
    // call changes step. The speed is drawn once per step and kept, apart from the sign flips in
    // limitar_enemigo.
    if (e->ia_cont < 0) {
        e->ia_paso++;
        if (e->ia_paso >= ia->cant_pasos || e->ia_paso < 0)
            e->ia_paso = 0;
        const struct paso_ia *p = &ia->pasos[e->ia_paso];
        e->ia_cont = p->duracion;
        e->dx = azar_entre(p->dx_min, p->dx_max);
        e->dy = azar_entre(p->dy_min, p->dy_max);
    }
    const struct paso_ia *p = &ia->pasos[e->ia_paso];
    e->x = fixadd(e->x, itofix(e->dx));
    e->y = fixadd(e->y, itofix(e->dy));
    // A weapon outside the table is a content slip: it fires nothing.
    if (p->arma >= 0 && p->arma < MAX_ARMAS_ENEMIGO) {
        // Runs on each tick of an armed step, not only the first; a step without a weapon leaves
        // the last arma in place.
        e->arma = p->arma;
        disparar_enemigo(e);
    }
}

// One explosion somewhere over the sprite (ex, ey, w, h), into the air layer.
static void explosion_sobre(int ex, int ey, int w, int h, int vida_base)
{
    int x = ex + rand() % w;
    int y = ey + rand() % h;
    int tam = rand() % w + w / 3;
    int vida = rand() % 30 + vida_base;
    poner_explosion(&explosiones_aire, x, y, tam, vida, DEC_ESCALA_ENEMIGO);
}

static void premiar_derribo(struct enemigo *e, int ex, int ey, int w, int h)
{
    const struct clase_enemigo *c = &clases_enemigo[e->clase];
    for (int i = 0;; i++) {
        int tope = c->peso / 2 + rand() % 3 + 1;
        if (i >= tope)
            break;
        explosion_sobre(ex, ey, w, h, 20);
    }
    if (c->premio_idx >= 0 && rand() % 100 + 1 < c->premio_prob)
        agregar_premio(c->premio_idx, e->x, e->y);
    sumar_dinero(c->dinero);
}

// Player shots against one enemy; each shot stops here, a dying enemy takes no more damage.
static void probar_disparos(struct enemigo *e, const struct mascara *m, int ex, int ey, int w,
                            int h)
{
    for (struct disparo_jugador *d = lista_disparos_jugador; d; d = d->sig) {
        if (d->vida <= 0 || d->arma < 0 || d->arma >= MAX_ARMAS_JUGADOR)
            continue;
        const struct arma_jugador *a = &armas_jugador[d->arma];
        if (!a->mascara)
            continue;
        int dx = fixtoi(d->x), dy = fixtoi(d->y);
        // Most shots are nowhere near: the boxes are compared here before the call.
        const struct mascara *am = a->mascara;
        if (ex >= dx + am->w || dx >= ex + m->w || ey >= dy + am->h || dy >= ey + m->h)
            continue;
        if (!probar_colision_mascaras(m, am, ex, ey, dx, dy))
            continue;
        int cantidad = rand() % 20 + 20;
        int tam = rand() % 10 + 2 * a->punch + 5;
        poner_explosion_grande(dx, dy, cantidad, tam, 0);
        int volumen = azar_entre(200, 255);
        int frecuencia = azar_entre(900, 1100);
        reproducir_sonido_x(dx, a->snd_1, volumen, frecuencia);
        // Testing before the damage pays the reward once: vida 10 hit by punch 15 goes to -5 and
        // pays, and later hits find it dying. They still use up the shot.
        if (e->vida > 0) {
            e->vida -= a->punch;
            if (e->vida <= 0)
                premiar_derribo(e, ex, ey, w, h);
        }
        // Marking the shot leaves the list intact during this walk, and the next enemies pass over
        // it.
        d->vida = -1;
    }
}

static void quemar_enemigo(struct enemigo *e, int ex, int ey, int w, int h)
{
    e->vida -= rand() % 10 + 10;
    // Explosions come more often as vida sinks: at -100 the chance is 50 in 150, at -190 it is 95
    // in 150.
    if (rand() % 150 < abs(e->vida / 2)) {
        if (rand() % 10 < 5) {
            SAMPLE *s = explo_snd[rand() % 3];
            int volumen = azar_entre(128, 255);
            int frecuencia = azar_entre(900, 1000);
            reproducir_sonido_x(ex, s, volumen, frecuencia);
        }
        explosion_sobre(ex, ey, w, h, 10);
    }
    // The closing flash can show on two ticks: -181 gives the flash alone, then the next burn
    // lands at -191 or lower and adds the burst.
    if (e->vida < -180 && nivel_detalle > 4) {
        int cx = ex + w / 2, cy = ey + h / 2;
        int tam = w + rand() % 10;
        int vida = rand() % 10 + 10;
        poner_explosion(&explosiones_aire, cx, cy, tam, vida, DEC_ESCALA_ENEMIGO);
        if (e->vida <= -190) {
            int cantidad = rand() % 20 + 20;
            int tam_g = rand() % 10 + 5;
            poner_explosion_grande(cx, cy, cantidad, tam_g, -1);
        }
    }
}

// Whether some step of the program draws a vertical speed other than 0 (azar_entre gives the
// smaller bound up to one below the larger, or the bound itself when both are equal).
static int programa_mueve_en_vertical(const struct nodo_ia *ia)
{
    if (!ia || !ia->pasos)
        return 0;
    for (int i = 0; i < ia->cant_pasos; i++) {
        int a = ia->pasos[i].dy_min, b = ia->pasos[i].dy_max;
        int menor = a < b ? a : b;
        int mayor = a == b ? a : (a > b ? a : b) - 1;
        if (menor != 0 || mayor != 0)
            return 1;
    }
    return 0;
}

static void limitar_enemigo(struct enemigo *e, int arriba)
{
    const struct clase_enemigo *c = &clases_enemigo[e->clase];
    int w = c->spr[e->frame]->w, h = c->spr[e->frame]->h;
    if (e->x < 0) {
        e->x = 0;
        e->dx = -e->dx;
    }
    if (fixtoi(e->x) > ANCHO_NIVEL - w) {
        e->x = itofix(ANCHO_NIVEL - w);
        e->dx = -e->dx;
    }
    if (fixtoi(e->y) < arriba) {
        e->y = itofix(arriba + 2);
        e->dy = -e->dy;
    }
    if (c->ia_boss) {
        // Bosses stay in the upper two thirds of the view (far above it early in the level).
        int limite = 2 * ((arriba + ALTO_BUFFER) / 3);
        if (fixtoi(e->y) + h > limite) {
            e->y = itofix(limite - h);
            e->dy = -e->dy;
        }
    }
    else if (fixtoi(e->y) > arriba + MARGEN_INFERIOR) {
        e->vida = -200;
    }
    // With the view stopped at the top, one wholly below it that never moves up or down can
    // neither come back nor fall behind: it would hold the level's end for ever.
    else if (arriba <= 0 && fixtoi(e->y) >= arriba + ALTO_BUFFER &&
             !programa_mueve_en_vertical(e->ia)) {
        e->vida = -200;
    }
}

void mover_enemigos(int arriba)
{
    recorrer_lista(&lista_enemigos, [&](struct enemigo *e) {
        const struct clase_enemigo *c = &clases_enemigo[e->clase];

        ejecutar_ia_enemigo(e);

        e->cont_anim--;
        if (e->cont_anim < 0) {
            e->cont_anim = c->spr_delay;
            e->frame = (e->frame + 1) & 3;
        }

        BITMAP *spr = c->spr[e->frame];
        const struct mascara *m = c->mascara[e->frame];
        int w = spr->w, h = spr->h;
        int ex = fixtoi(e->x), ey = fixtoi(e->y);

        if (m && jugador.mascara &&
            probar_colision_mascaras(m, jugador.mascara, ex, ey, fixtoi(jugador.x),
                                     fixtoi(jugador.y))) {
            explosion_sobre(ex, ey, w, h, 20);
            jugador.energia -= rand() % 5 + c->peso;
            e->vida -= rand() % 5 + 5;
        }

        if (m)
            probar_disparos(e, m, ex, ey, w, h);

        if (bomba_activa && e->vida > 0) {
            e->vida -= rand() % 10 + 5;
            if (e->vida <= 0) {
                sumar_dinero(c->dinero);
                e->vida = -1;
            }
        }

        if (e->vida <= 0)
            quemar_enemigo(e, ex, ey, w, h);

        limitar_enemigo(e, arriba);

        return e->vida >= VIDA_FIN;
    });
}

void dibujar_enemigos(BITMAP *destino, int cam_x, int cam_y)
{
    for (struct enemigo *e = lista_enemigos; e; e = e->sig) {
        const struct clase_enemigo *c = &clases_enemigo[e->clase];
        BITMAP *spr = c->spr[e->frame];
        if (!spr) {
            char texto[128];
            snprintf(texto, sizeof texto,
                     "ERROR: dibujar_enemigos, hay un enemigo sin sprite (clase: %d, sprite: %d)!",
                     e->clase, e->frame);
            levantar_error(texto);
        }
        int x = fixtoi(e->x) - cam_x, y = fixtoi(e->y) - cam_y;
        // The shadow goes first so that the enemy's own sprite covers it.
        dibujar_sombra(destino, c->sombra[e->frame], x, y);
        draw_sprite(destino, spr, x, y);
    }
}

void liberar_enemigos(void)
{
    liberar_lista(&lista_enemigos);
}

// The stress scenes: the fullest screens a level can make, held for a few hundred ticks.
// Before each tick the scene is topped up through the families' own add and fire functions;
// everything then moves, collides and dies through the real tick.
#include <allegro.h>
#include <stdio.h>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "tests/arnes/arnes.h"
#include "tests/bench/banco.h"
#include "startup/ia.h"
#include "world/clima.h"
#include "world/disparos_enemigos.h"
#include "world/disparos_jugador.h"
#include "world/enemigos.h"
#include "world/explosiones.h"
#include "world/fuego.h"
#include "world/juego.h"
#include "world/jugador.h"
#include "world/mapa.h"
#include "world/particulas.h"

#define META_ENEMIGOS 100
#define META_DISPAROS_ENEMIGOS 2000
#define META_DISPAROS_JUGADOR 300
#define META_PARTICULAS 3000
#define META_EXPLOSIONES 150
#define META_EMISORES 20
#define META_GOTAS 300
#define PASOS_CALENTAR 90
#define SEMILLA_ESTRES 4242u
#define ANCHO_FLANCO 130  // of each enemy flank in the listed mix
#define ESTELA_LIGERA 24  // trail of an enemy weapon in the listed mix: 2 a tick, 12 ticks

// Positions come from a generator of the scene's own: the game's draws stay the game's.
static unsigned int azar_escena = 1;
static int azar_hasta(int n)
{
    azar_escena = azar_escena * 1103515245u + 12345u;
    return n > 0 ? (int)((azar_escena >> 8) % (unsigned int)n) : 0;
}

static int clases_aptas[MAX_CLASES_ENEMIGO];
static int cant_clases = 0;
static int armas_densas[MAX_ARMAS_ENEMIGO];
static int cant_armas = 0;

// Shots per volley of each pattern, on average (patterns 7 to 10 draw their count).
static int disparos_por_patron(int t)
{
    static const int medias[] = {1, 1, 3, 2, 1, 5, 4, 25, 20, 25, 17, 6};
    return t >= 0 && t < (int)(sizeof medias / sizeof medias[0]) ? medias[t] : 0;
}


static enum tipo_escena escena = ESCENA_LISTADA;

// A weapon whose shots leave a trail of particles each tick.
static int deja_estela(const struct arma_enemigo *a)
{
    return a->estela.est_cant_max > 0 && a->estela.est_vida_max > 0;
}

// A program that never moves sideways keeps its enemy on its flank, out of the ship's fire.
// With estela_max >= 0 its own weapons must also leave light trails (most particles a tick
// times their longest life), or the enemies' own fire alone would pass the listed count.
static int sin_deriva(const struct nodo_ia *ia, int estela_max)
{
    for (int j = 0; ia && j < ia->cant_pasos; j++) {
        const struct paso_ia *p = &ia->pasos[j];
        if (p->dx_min != 0 || p->dx_max > 1)
            return 0;
        if (estela_max >= 0 && p->arma >= 0 && p->arma < MAX_ARMAS_ENEMIGO) {
            const struct arma_enemigo *a = &armas_enemigo[p->arma];
            if (a->estela.est_cant_max * a->estela.est_vida_max > estela_max)
                return 0;
        }
    }
    return 1;
}

// Ordinary enemies with every frame and mask (bosses keep to one per level); in the listed mix
// only those that hold their column, so that kills, with their bursts, stay rare.
static void elegir_clases(void)
{
    for (int pasada = 0; pasada < 3; pasada++) {
        cant_clases = 0;
        for (int c = 0; c < MAX_CLASES_ENEMIGO; c++) {
            const struct clase_enemigo *k = &clases_enemigo[c];
            int completa = 1;
            for (int j = 0; j < 4; j++)
                if (!k->spr[j] || !k->mascara[j])
                    completa = 0;
            if (pasada < 2 && escena == ESCENA_LISTADA &&
                !sin_deriva(k->tipo_ia, pasada == 0 ? ESTELA_LIGERA : -1))
                continue;
            if (completa && !k->ia_boss)
                clases_aptas[cant_clases++] = c;
        }
        if (cant_clases > 0)
            return;
    }
}

// The weapons of the densest patterns (20 shots a volley and more) that suit the scene; when
// the content has none of that kind, each pass asks less.
static void elegir_armas(void)
{
    for (int pasada = 0; pasada < 3; pasada++) {
        cant_armas = 0;
        for (int a = 0; a < MAX_ARMAS_ENEMIGO; a++) {
            const struct arma_enemigo *w = &armas_enemigo[a];
            if (!w->spr || !w->mascara || disparos_por_patron(w->t) < 20)
                continue;
            int con_estela = escena == ESCENA_ESTELAS;
            if (pasada < 2 && deja_estela(w) != con_estela)
                continue;
            // Aimed volleys would all end on the ship in the gap.
            if (pasada < 1 && escena == ESCENA_LISTADA && w->t == 8)
                continue;
            armas_densas[cant_armas++] = a;
        }
        if (cant_armas > 0)
            return;
    }
}

// Burning ground: a few standing cells of the view destroyed the way shots destroy them.
static void quemar_suelo(void)
{
    int primera = scroll_mapa / LADO_CELDA;
    int quemadas = 0;
    for (int fila = primera + 1; fila < primera + 11 && fila < FILAS_MAPA && quemadas < 8; fila += 3)
        for (int col = 1; col < COLUMNAS_MAPA && quemadas < 8; col += 4)
            if (mapa_g[col * FILAS_MAPA + fila] > 0) {
                danar_celda_mapa(col, fila, DANO_CADENA);
                quemadas++;
            }
}

static void poblar_enemigos(const struct largos_mundo &l)
{
    for (int n = l.enemigos; n < META_ENEMIGOS && cant_clases > 0; n++) {
        int c = clases_aptas[azar_hasta(cant_clases)];
        BITMAP *spr = clases_enemigo[c].spr[0];
        int x = azar_hasta(ANCHO_NIVEL - spr->w);
        if (escena == ESCENA_LISTADA) {
            x = azar_hasta(ANCHO_FLANCO - spr->w);
            if (n % 2)
                x = ANCHO_NIVEL - ANCHO_FLANCO + x;
        }
        int y = scroll_mapa + azar_hasta(ALTO_BUFFER * 2 / 3 - spr->h);
        agregar_enemigo(x, y, c);
    }
}

// The nodes pushed at the head of lista since it was antes.
template <class T> static int nuevos_desde(const T *lista, const T *antes)
{
    int k = 0;
    for (; lista && lista != antes; lista = lista->sig)
        k++;
    return k;
}

// Whose turn it is to fire, and the ship's last weapon; each scene starts them afresh, so a
// scene does not depend on the ones run before it.
static unsigned int turno = 0;
static int arma_nave = 0;

// Live enemies take turns firing a volley of the densest pattern.
static void disparar_rafagas(const struct largos_mundo &l)
{
    static struct enemigo *vivos[4 * META_ENEMIGOS];
    int cant = 0;
    for (struct enemigo *e = lista_enemigos; e && cant < 4 * META_ENEMIGOS; e = e->sig)
        if (e->vida > 0)
            vivos[cant++] = e;
    int total = l.disparos_enemigos;
    for (int intento = 0; total < META_DISPAROS_ENEMIGOS && cant > 0 && cant_armas > 0 &&
                          intento < 4 * META_ENEMIGOS;
         intento++) {
        struct enemigo *e = vivos[turno % cant];
        e->arma = armas_densas[turno % cant_armas];
        turno++;
        const struct disparo_enemigo *antes = lista_disparos_enemigos;
        disparar_enemigo(e);
        total += nuevos_desde(lista_disparos_enemigos, antes);
    }
}

// Of the straight-up weapons, the one whose trail leaves the fewest particles; -1 for none.
static int arma_recta_ligera(void)
{
    int mejor = -1, menor = 0;
    for (int a = 0; a < MAX_ARMAS_JUGADOR; a++) {
        const struct arma_jugador *w = &armas_jugador[a];
        if (!w->spr || w->t != 0 || (a != 0 && jugador.ammo[a] <= 0))
            continue;
        int estela = w->estela.est_cant_max * w->estela.est_vida_max;
        if (mejor < 0 || estela < menor) {
            mejor = a;
            menor = estela;
        }
    }
    return mejor;
}

// The ship fires, reload skipped, until the quota is met: in the listed mix its lightest
// straight-up weapon, elsewhere every weapon it carries in turn.
static void disparar_nave(const struct largos_mundo &l)
{
    int total = l.disparos_jugador;
    const int recta = escena == ESCENA_LISTADA ? arma_recta_ligera() : -1;
    for (int intento = 0; total < META_DISPAROS_JUGADOR && intento < 200; intento++) {
        for (int k = 0; k < MAX_ARMAS_JUGADOR && recta < 0; k++) {
            arma_nave = (arma_nave + 1) % MAX_ARMAS_JUGADOR;
            if (!armas_jugador[arma_nave].spr || (arma_nave != 0 && jugador.ammo[arma_nave] <= 0))
                continue;
            if (escena != ESCENA_LISTADA || armas_jugador[arma_nave].t == 0)
                break;
        }
        if (recta >= 0)
            arma_nave = recta;
        jugador.arma_actual = arma_nave;
        jugador.recarga = 0;
        const struct disparo_jugador *antes = lista_disparos_jugador;
        disparar_jugador();
        total += nuevos_desde(lista_disparos_jugador, antes);
    }
}

static void poblar_efectos(const struct largos_mundo &l)
{
    for (int falta = META_PARTICULAS - l.particulas; falta > 0; falta -= 40) {
        int x = azar_hasta(ANCHO_NIVEL);
        int y = scroll_mapa + azar_hasta(ALTO_BUFFER);
        poner_chispas(x, y, 5, 5, 40, -1, 4, 3, NULL, falta < 40 ? falta : 40);
    }
    int explosiones = l.explosiones_suelo + l.explosiones_aire;
    for (int n = explosiones; n < META_EXPLOSIONES; n++) {
        int x = azar_hasta(ANCHO_NIVEL);
        int y = scroll_mapa + azar_hasta(ALTO_BUFFER);
        struct explosion **capa = n % 3 ? &explosiones_aire : &explosiones_suelo;
        poner_explosion(capa, x, y, 30 + azar_hasta(70), 20 + azar_hasta(40), 655);
    }
    for (int n = l.emisores_fuego; n < META_EMISORES; n++) {
        int x = azar_hasta(ANCHO_NIVEL);
        int y = scroll_mapa + 40 + azar_hasta(ALTO_BUFFER - 40);
        agregar_emisor_fuego(itofix(x), itofix(y), 30 + azar_hasta(70));
    }
}

static void dirigir_escena(void)
{
    struct largos_mundo l;
    contar_mundo(&l);
    poblar_enemigos(l);
    disparar_rafagas(l);
    disparar_nave(l);
    poblar_efectos(l);
}

// The ship holds its place and fires.
static int guion_quieto(int tick, int *teclas)
{
    teclas[0] = teclado.sht;
    return 1;
}

void correr_estres(int nivel, int pasos, enum tipo_escena tipo, struct resultado_estres *r)
{
    *r = resultado_estres();
    r->nivel = nivel;
    r->pasos = pasos;
    escena = tipo;
    azar_escena = SEMILLA_ESTRES;
    turno = 0;
    arma_nave = 0;
    nivel_detalle = 10;
    reiniciar_jugador_nuevo_juego();
    armar_nave();
    if (arnes_empezar_nivel(nivel, SEMILLA_ESTRES) != 0) {
        printf("stress: level %d does not exist\n", nivel);
        return;
    }
    elegir_clases();
    elegir_armas();
    r->armas = cant_armas;
    for (int i = 0; i < cant_armas && i < 8; i++)
        r->arma[i] = armas_densas[i];
    iniciar_clima(doble_buffer, META_GOTAS, 0, 1);
    quemar_suelo();
    // The level's own enemies would wander into the ship's fire, and each kill is a burst of
    // explosions and sparks: in the listed mix only the scene's enemies fly.
    if (escena == ESCENA_LISTADA) {
        liberar_enemigos();
        for (int i = 0; i < CELDAS_MAPA; i++)
            enem_g[i] = 0;
    }

    arnes_guion guion = escena == ESCENA_LISTADA ? guion_quieto : NULL;
    struct tiempos_juego calentar;
    for (int i = 0; i < PASOS_CALENTAR + pasos; i++) {
        dirigir_escena();
        paso_medido(i, guion, i < PASOS_CALENTAR ? &calentar : &r->t);
        if (i < PASOS_CALENTAR)
            continue;
        struct largos_mundo l;
        contar_mundo(&l);
        sumar_largos(&r->media, l);
        subir_picos(&r->pico, l);
    }
    int *m = &r->media.enemigos;
    for (size_t i = 0; i < sizeof r->media / sizeof(int) && pasos > 0; i++)
        m[i] = (m[i] + pasos / 2) / pasos;
    arnes_terminar_nivel();
}

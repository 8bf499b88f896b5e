// The scripted pilot and its level and campaign runs.
#include "piloto.h"

#include <allegro.h>

#include "arnes.h"
#include "menus/tienda.h"
#include "startup/comun.h"
#include "startup/config.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "world/bomba.h"
#include "world/enemigos.h"
#include "world/juego.h"
#include "world/jugador.h"

#define ENERGIA_BAJA 60        // below this the pilot drops a bomb
#define ESPERA_ENTRE_BOMBAS 150
#define MARGEN_BORDE 10        // it turns this close to a side of the play area

void iniciar_piloto(struct piloto *p, unsigned int semilla)
{
    p->azar = semilla * 2654435761u + 1;
    p->sentido = 0;
    p->ultimo = 1;
    p->tramo = 0;
    p->espera_bomba = 0;
    p->bomba_antes = 0;
}

// 0 .. n - 1 from the pilot's own state.
static int azar_piloto(struct piloto *p, int n)
{
    p->azar = p->azar * 1103515245u + 12345u;
    return (int)((p->azar >> 16) % (unsigned int)n);
}

// A new stretch: now and then a short pause, else a sweep the other way (away from a side it is
// at) for one to two and a half seconds.
static void nuevo_tramo(struct piloto *p, int x, int w)
{
    if (p->sentido != 0 && azar_piloto(p, 5) == 0) {
        p->sentido = 0;
        p->tramo = 5 + azar_piloto(p, 15);
        return;
    }
    int sentido = -p->ultimo;
    if (x <= MARGEN_BORDE)
        sentido = 1;
    else if (x >= ANCHO_NIVEL - w - MARGEN_BORDE)
        sentido = -1;
    p->sentido = p->ultimo = sentido;
    p->tramo = 30 + azar_piloto(p, 45);
}

int teclas_piloto(struct piloto *p, int *teclas)
{
    int x = fixtoi(jugador.x), w = jugador.spr[1] ? jugador.spr[1]->w : 0;
    int n = 0;
    teclas[n++] = teclado.sht;

    p->tramo--;
    int en_borde = (p->sentido < 0 && x <= MARGEN_BORDE) ||
                   (p->sentido > 0 && x >= ANCHO_NIVEL - w - MARGEN_BORDE);
    if (p->tramo <= 0 || en_borde)
        nuevo_tramo(p, x, w);
    if (p->sentido < 0)
        teclas[n++] = teclado.izq;
    else if (p->sentido > 0)
        teclas[n++] = teclado.der;

    // One press per bomb: down for a tick, then up.
    if (p->espera_bomba > 0)
        p->espera_bomba--;
    int bomba = !p->bomba_antes && p->espera_bomba == 0 && jugador.energia < ENERGIA_BAJA &&
                jugador.bombas > 0 && !bomba_activa;
    if (bomba) {
        teclas[n++] = teclado.bmb;
        p->espera_bomba = ESPERA_ENTRE_BOMBAS;
    }
    p->bomba_antes = bomba;
    return n;
}

void comprar_en_tienda(void)
{
    while (compra_habilitada(ARTICULO_REPARAR) && rechazo_compra(ARTICULO_REPARAR) == NULL)
        aplicar_compra(ARTICULO_REPARAR);
    while (jugador.bombas < jugador.init_bombas && compra_habilitada(ARTICULO_BOMBA) &&
           rechazo_compra(ARTICULO_BOMBA) == NULL)
        aplicar_compra(ARTICULO_BOMBA);
}

static int jefe_en_juego(void)
{
    for (struct enemigo *e = lista_enemigos; e; e = e->sig)
        if (clases_enemigo[e->clase].ia_boss)
            return 1;
    return 0;
}

int jugar_nivel_piloto(struct piloto *p, int nivel, unsigned int semilla, int limite,
                       struct resultado_nivel *r)
{
    int no_hay = arnes_empezar_nivel(nivel, semilla);
    if (no_hay)
        return no_hay;
    r->nivel = nivel;
    r->jefe_tick = -1;
    r->bombas = 0;
    int teclas[8];
    int t;
    for (t = 0; t < limite && !nivel_terminado && !nave_destruida; t++) {
        int bombas = jugador.bombas;
        arnes_tick(teclas, teclas_piloto(p, teclas), 0);
        if (jugador.bombas < bombas)
            r->bombas += bombas - jugador.bombas;
        if (r->jefe_tick < 0 && jefe_en_juego())
            r->jefe_tick = t;
    }
    r->ticks = t;
    r->terminado = nivel_terminado != 0;
    r->destruido = nave_destruida != 0;
    r->energia = jugador.energia;
    arnes_terminar_nivel();
    return 0;
}

int jugar_campana_piloto(int dificultad_campana, unsigned int semilla, int limite,
                         struct resultado_nivel *r, int max)
{
    dificultad = dificultad_campana;
    velocidad_scroll = 1;
    trampa_activa = 0;
    poner_teclas_defecto();
    reiniciar_jugador_nuevo_juego();
    // As in a program just started: a bomb still working at the end of another run would carry
    // over into this one.
    bomba_activa = 0;
    tiempo_bomba = 0;
    struct piloto p;
    iniciar_piloto(&p, semilla);
    int n = 0;
    for (int nivel = 1; n < max; nivel++) {
        comprar_en_tienda();
        if (jugar_nivel_piloto(&p, nivel, semilla * 1000u + (unsigned int)nivel, limite, &r[n]) != 0)
            break;
        if (!r[n++].terminado)
            break;
    }
    return n;
}

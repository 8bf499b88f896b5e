// Headless harness over the real level set-up, tick and frame.
#include "arnes.h"

#include <allegro.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <initializer_list>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/inicio.h"
#include "startup/mascara.h"
#include "startup/nivel.h"
#include "world/bomba.h"
#include "world/clima.h"
#include "world/disparos_enemigos.h"
#include "world/disparos_jugador.h"
#include "world/enemigos.h"
#include "world/explosiones.h"
#include "world/fuego.h"
#include "world/juego.h"
#include "world/jugador.h"
#include "world/pantalla.h"
#include "world/particulas.h"
#include "world/premios.h"

// Set by dibujar_aparte and never cleared, so it answers for every frame drawn since the program
// started, not just the last one.
static int azar_en_dibujo = 0;

// May be called more than once: the library, the module readers and the masks are set up on the
// first successful pass only, while the data is loaded on each call that reaches the end. The
// working directory stays changed, so a relative carpeta in a later call is resolved from the
// earlier one.
int arnes_cargar_juego(const char *carpeta)
{
    if (!system_driver && install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return -1;
    set_color_depth(8);
    static int registrado = 0;
    if (!registrado) {
        registrar_lectores_modulos();
        instalar_mascaras();
        registrado = 1;
    }
    if (chdir(carpeta) != 0)
        return -1;
    if (!fuente_defecto)
        fuente_defecto = font;
    cargar_datos_juego();
    return 0;
}

int arnes_empezar_nivel(int nivel, unsigned int semilla)
{
    // Seeded before empezar_nivel, so random draws made while the level is set up repeat with the
    // same semilla too.
    srand(semilla);
    // No sound driver headless.
    quiere_musica = 0;
    sonido_instalado = 0;
    salir_juego = 0;
    nivel_actual = nivel;
    if (!doble_buffer)
        crear_doble_buffer();
    return empezar_nivel(0);
}

int arnes_terminar_nivel(void)
{
    int r = acabar_nivel(0);
    liberar_mundo();
    return r;
}

static void dibujar_aparte(void)
{
    // The frame draws from a generator state of its own; the game's state is put back after.
    static char estado[128];
    static char antes[128];
    // Reseeding with 12345 on each call starts every drawn frame from the same sequence. initstate
    // returns the state it replaces, which is kept for setstate.
    char *juego = initstate(12345, estado, sizeof estado);
    // Copied after the seeding: a draw rewrites words of the active state in place, so a later
    // difference in the bytes means that the frame drew random numbers.
    memcpy(antes, estado, sizeof estado);
    dibujar_juego();
    if (memcmp(antes, estado, sizeof estado) != 0)
        azar_en_dibujo = 1;
    setstate(juego);
}

void arnes_tick(const int *teclas, int n, int dibujar)
{
    // Keys last one tick: whatever teclas does not list reads as released, so a held key must be
    // passed again each time.
    memset((void *)key, 0, KEY_MAX);
    for (int i = 0; i < n; i++)
        if (teclas[i] > 0 && teclas[i] < KEY_MAX)
            key[teclas[i]] = 1;
    actualizar_juego();
    if (dibujar)
        dibujar_aparte();
}

void arnes_correr(int ticks, arnes_guion guion, int dibujar)
{
    // Room for 16 key codes; a guion must not write or return more. A null guion plays with no
    // keys.
    int teclas[16];
    for (int t = 0; t < ticks; t++) {
        int n = guion ? guion(t, teclas) : 0;
        arnes_tick(teclas, n, dibujar);
    }
}

int arnes_correr_invulnerable(int tope, arnes_guion guion)
{
    int teclas[16];
    int t = 0;
    // Returns the ticks really run. A result equal to tope may also mean that the level ended on
    // the last one.
    for (; t < tope && !nivel_terminado && !salir_juego; t++) {
        jugador.energia = ENERGIA_MAXIMA;
        int n = guion ? guion(t, teclas) : 0;
        arnes_tick(teclas, n, 0);
    }
    return t;
}

int arnes_dibujo_uso_azar(void)
{
    return azar_en_dibujo;
}

// FNV-1a over the values, field by field (no padding, no pointers).
static uint32_t suma = 2166136261u;
// Feeds four bytes, lowest first: 1 goes in as 1, 0, 0, 0 and -1 as 255 four times.
static void mezclar(int v)
{
    for (int k = 0; k < 4; k++) {
        suma ^= (uint32_t)((v >> (8 * k)) & 255);
        suma *= 16777619u;
    }
}
static void mezclar(std::initializer_list<int> v)
{
    for (int x : v)
        mezclar(x);
}

// The sum depends on the order of the values, so adding, dropping or moving a field changes it,
// and sums stored earlier no longer match.
uint32_t arnes_suma_estado(void)
{
    suma = 2166136261u;
    mezclar(scroll_mapa);
    mezclar(nivel_terminado);
    mezclar(salir_juego);
    mezclar(jugador.x);
    mezclar(jugador.y);
    mezclar(jugador.dx);
    mezclar(jugador.dy);
    mezclar(jugador.energia);
    mezclar(jugador.dinero);
    mezclar(jugador.arma_actual);
    mezclar(jugador.recarga);
    mezclar(jugador.bombas);
    for (int k = 0; k < MAX_ARMAS_JUGADOR; k++)
        mezclar(jugador.ammo[k]);
    for (int i = 0; i < CELDAS_MAPA; i++) {
        mezclar(mapa_g[i]);
        mezclar(enem_g[i]);
    }
    mezclar(bomba_activa);
    mezclar(tiempo_bomba);
    for (struct enemigo *e = lista_enemigos; e; e = e->sig)
        mezclar({e->x, e->y, e->vida, e->clase, e->cont_anim, e->frame, e->arma, e->ia_paso,
                 e->ia_cont, e->dx, e->dy});
    mezclar(-1);
    for (struct disparo_jugador *d = lista_disparos_jugador; d; d = d->sig)
        mezclar({d->x, d->y, d->dx, d->dy, d->vida, d->arma});
    // The negative marks close each list. Both kinds of shot mix six fields, so without this one a
    // shot would give the same sum at the end of this list as at the start of the next.
    mezclar(-2);
    for (struct disparo_enemigo *d = lista_disparos_enemigos; d; d = d->sig)
        mezclar({d->x, d->y, d->dx, d->dy, d->vida, d->arma});
    mezclar(-3);
    for (struct nodo_premio *p = lista_premios; p; p = p->sig)
        mezclar({p->x, p->y, p->angulo, p->dx, p->dy, p->giro, p->vida, p->tipo});
    mezclar(-4);
    struct explosion *listas[] = {explosiones_suelo, explosiones_aire};
    for (struct explosion *l : listas) {
        for (struct explosion *e = l; e; e = e->sig)
            mezclar({e->x, e->y, e->dx, e->dy, e->vida, e->escala, e->dec_escala, e->angulo});
        mezclar(-5);
    }
    for (struct particula *p = lista_particulas; p; p = p->sig)
        mezclar({p->x, p->y, p->dx, p->dy, p->vida, p->tam, p->dtam, p->color, p->tipo,
                 p->transp, p->angulo});
    mezclar(-6);
    for (struct emisor_fuego *e = lista_emisores_fuego; e; e = e->sig)
        mezclar({e->x, e->y, e->vida});
    mezclar(-7);
    for (struct particula_fuego *p = lista_particulas_fuego; p; p = p->sig)
        mezclar({p->x, p->y, p->dx, p->dy, p->vida, p->color, p->radio, p->dradio});
    mezclar(-8);
    mezclar(cant_gotas);
    // The full count is mixed above, but reading stops at the end of gotas.
    for (int i = 0; i < cant_gotas && i < MAX_GOTAS; i++) {
        struct gota_clima *g = &gotas[i];
        mezclar({g->x, g->y, g->dx, g->dy, g->color, g->tam, g->tipo, g->dir});
    }
    // The generator's state, read without drawing from it: switching states stores the
    // position of the one left (glibc keeps rand() on random()'s 128-byte state).
    static char aparte[128];
    char *juego = initstate(1, aparte, sizeof aparte);
    // 32 ints of 4 bytes cover the 128-byte state.
    int palabras[32];
    memcpy(palabras, juego, sizeof palabras);
    setstate(juego);
    for (int w : palabras)
        mezclar(w);
    return suma;
}

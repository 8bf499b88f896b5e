// Whole real levels through the harness: a scripted pilot with the cheat switch flies level 1
// at scroll speed 10, kills what comes, the boss included, and the level ends; the same seed
// plays the same game twice. And every level ends at every scroll speed and skill.
#include <gtest/gtest.h>
#include <allegro.h>
#include <stdio.h>
#include <stdlib.h>

#include "tests/arnes/arnes.h"
#include "startup/comun.h"
#include "startup/config.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "world/enemigos.h"
#include "world/juego.h"
#include "world/jugador.h"
#include "tests/world/mundo_ayuda.h"

namespace {

const int TICKS_MAXIMOS = 40000;  // 22 minutes of play: far more than a level needs

// Fire all the time; sweep left and right, two seconds each way.
int piloto(int tick, int *teclas)
{
    teclas[0] = teclado.sht;
    teclas[1] = (tick / 60) % 2 ? teclado.der : teclado.izq;
    return 2;
}

struct resultado {
    int ticks = 0;           // until the level ended, or TICKS_MAXIMOS
    int terminado = 0;       // nivel_terminado at the end
    int jefe_visto = 0;      // a boss was alive at some tick
    int jefe_tick = -1;      // last tick a boss was in the list
    int enemigos_max = 0;
    int dinero = 0;
    uint32_t suma = 0;
};

resultado jugar_nivel(unsigned semilla, int dibujar)
{
    resultado r;
    trampa_activa = -1;
    velocidad_scroll = 10;
    nivel_detalle = 10;
    detalle_automatico = 0;
    poner_teclas_defecto();
    // A new game each time: the level start adds to what the ship already has.
    reiniciar_jugador_nuevo_juego();
    if (arnes_empezar_nivel(1, semilla) != 0) {
        fprintf(stderr, "no level 1\n");
        return r;
    }
    int dinero_inicial = jugador.dinero;
    int teclas[16];
    for (r.ticks = 0; r.ticks < TICKS_MAXIMOS && !nivel_terminado; r.ticks++) {
        int n = piloto(r.ticks, teclas);
        arnes_tick(teclas, n, dibujar && r.ticks % 3 == 0);
        int cuantos = 0;
        for (struct enemigo *e = lista_enemigos; e; e = e->sig) {
            cuantos++;
            if (clases_enemigo[e->clase].ia_boss) {
                r.jefe_tick = r.ticks;
                if (e->vida > 0) r.jefe_visto = 1;
            }
        }
        if (cuantos > r.enemigos_max) r.enemigos_max = cuantos;
    }
    r.terminado = nivel_terminado;
    r.dinero = jugador.dinero - dinero_inicial;
    r.suma = arnes_suma_estado();
    arnes_terminar_nivel();
    return r;
}

void jugar_dos_veces(void)
{
    if (arnes_cargar_juego(SOLVANE_DIR_JUEGO) != 0) {
        fprintf(stderr, "cannot enter %s\n", SOLVANE_DIR_JUEGO);
        exit(2);
    }
    resultado a = jugar_nivel(4321, 1);
    resultado b = jugar_nivel(4321, 0);
    fprintf(stderr,
            "ticks %d/%d ended %d/%d boss %d (last seen tick %d) most enemies %d money %d "
            "sums %08x/%08x\n",
            a.ticks, b.ticks, a.terminado, b.terminado, a.jefe_visto, a.jefe_tick,
            a.enemigos_max, a.dinero, (unsigned)a.suma, (unsigned)b.suma);
    int bien = a.terminado && a.jefe_visto && a.jefe_tick < a.ticks && a.enemigos_max > 0 &&
               a.dinero > 0 && a.ticks == b.ticks && a.terminado == b.terminado &&
               a.suma == b.suma && a.dinero == b.dinero;
    exit(bien ? 0 : 3);
}

// In a child process of its own: the real game data replace whatever other tests loaded.
TEST(NivelCompleto, JefeDerribadoTerminaElNivelYLaSemillaLoRepite)
{
    if (!hay_contenido())
        GTEST_SKIP() << "no real content in " << SOLVANE_DIR_JUEGO;
    EXPECT_EXIT(jugar_dos_veces(), ::testing::ExitedWithCode(0), "ended -1/-1 boss 1");
}

// Fire all the time; under the living boss when there is one, else sweep as piloto does.
int piloto_cazador(int tick, int *teclas)
{
    int n = piloto(tick, teclas);
    for (struct enemigo *e = lista_enemigos; e; e = e->sig) {
        const struct clase_enemigo *c = &clases_enemigo[e->clase];
        if (!c->ia_boss || e->vida <= 0)
            continue;
        int centro = fixtoi(e->x) + c->spr[e->frame]->w / 2;
        int nave = fixtoi(jugador.x) + jugador.spr[1]->w / 2;
        n = 1;
        if (nave < centro - 4)
            teclas[n++] = teclado.der;
        else if (nave > centro + 4)
            teclas[n++] = teclado.izq;
        break;
    }
    return n;
}

// Every level, every scroll speed, every skill, the ship invulnerable: the level must end. One
// line per level that does not, with the enemies it was left with.
void jugar_todos(void)
{
    if (arnes_cargar_juego(SOLVANE_DIR_JUEGO) != 0) {
        fprintf(stderr, "cannot enter %s\n", SOLVANE_DIR_JUEGO);
        exit(2);
    }
    int niveles = 0, colgados = 0;
    while (cargar_nivel(niveles + 1, -1) == 0)
        niveles++;
    for (int nivel = 1; nivel <= niveles; nivel++)
        for (int velocidad : {1, 5, 10})
            for (int skill = 0; skill < 3; skill++) {
                trampa_activa = 0;
                velocidad_scroll = velocidad;
                nivel_detalle = 0;
                detalle_automatico = 0;
                dificultad = skill;
                poner_teclas_defecto();
                reiniciar_jugador_nuevo_juego();
                jugador.bombas = 0;
                if (arnes_empezar_nivel(nivel, 1000 + nivel) != 0)
                    exit(2);
                int ticks = arnes_correr_invulnerable(TICKS_MAXIMOS, piloto_cazador);
                if (!nivel_terminado) {
                    colgados++;
                    fprintf(stderr, "level %d speed %d skill %d still running after %d ticks:",
                            nivel, velocidad, skill, ticks);
                    for (struct enemigo *e = lista_enemigos; e; e = e->sig)
                        fprintf(stderr, " class %d at (%d, %d) energy %d;", e->clase,
                                fixtoi(e->x), fixtoi(e->y), e->vida);
                    fprintf(stderr, " view at %d\n", scroll_mapa);
                }
                arnes_terminar_nivel();
            }
    fprintf(stderr, "%d levels, %d still running\n", niveles, colgados);
    exit(niveles >= 6 && colgados == 0 ? 0 : 3);
}

TEST(NivelCompleto, CadaNivelTerminaACadaVelocidadYDificultad)
{
    if (!hay_contenido())
        GTEST_SKIP() << "no real content in " << SOLVANE_DIR_JUEGO;
    EXPECT_EXIT(jugar_todos(), ::testing::ExitedWithCode(0), "6 levels, 0 still running");
}

}  // namespace

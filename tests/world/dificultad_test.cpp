// The difficulty of the real content, played headless by the harness's scripted pilot: Easy's
// first level can be finished, Hard's first boss stays out of its reach, and ramming an enemy
// costs a real share of the energy but never the whole bar in half a second.
#include <gtest/gtest.h>
#include <allegro.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <set>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "tests/arnes/arnes.h"
#include "tests/arnes/piloto.h"
#include "world/enemigos.h"
#include "world/juego.h"
#include "world/jugador.h"
#include "tests/world/mundo_ayuda.h"

namespace {

const int TICKS_MAXIMOS = 9000;  // five minutes: level 1 and its boss take about two and a half
const int SEMILLAS = 3;
const int MEDIO_SEGUNDO = 15;

void cargar(void)
{
    if (arnes_cargar_juego(SOLVANE_DIR_JUEGO) != 0) {
        fprintf(stderr, "cannot enter %s\n", SOLVANE_DIR_JUEGO);
        exit(2);
    }
    nivel_detalle = 10;
    detalle_automatico = 0;
}

// Level 1 at a skill for each seed; the results are printed as the harness reports them.
int primer_nivel(int dificultad_prueba, struct resultado_nivel *r)
{
    int n = 0;
    for (int s = 1; s <= SEMILLAS; s++) {
        if (jugar_campana_piloto(dificultad_prueba, s, TICKS_MAXIMOS, &r[n], 1) != 1)
            continue;
        const struct resultado_nivel &x = r[n++];
        fprintf(stderr, "skill %d seed %d: %d ticks, boss at %d, ended %d, destroyed %d, energy %d, bombs %d\n",
                dificultad_prueba, s, x.ticks, x.jefe_tick, x.terminado, x.destruido, x.energia, x.bombas);
    }
    return n;
}

void jugar_facil(void)
{
    cargar();
    struct resultado_nivel r[SEMILLAS];
    int n = primer_nivel(0, r), terminados = 0;
    for (int i = 0; i < n; i++)
        terminados += r[i].terminado && !r[i].destruido;
    // The same seed plays the same game: the pilot draws nothing from the game's generator.
    struct resultado_nivel otra;
    jugar_campana_piloto(0, 1, TICKS_MAXIMOS, &otra, 1);
    int igual = n > 0 && otra.ticks == r[0].ticks && otra.energia == r[0].energia &&
                otra.jefe_tick == r[0].jefe_tick;
    fprintf(stderr, "easy: %d of %d ended, replay %s\n", terminados, n, igual ? "same" : "differs");
    exit(n == SEMILLAS && terminados == n && igual ? 0 : 3);
}

void jugar_dificil(void)
{
    cargar();
    struct resultado_nivel r[SEMILLAS];
    int n = primer_nivel(2, r), jefes = 0;
    for (int i = 0; i < n; i++)
        jefes += r[i].jefe_tick >= 0;
    fprintf(stderr, "hard: boss reached %d of %d\n", jefes, n);
    exit(n == SEMILLAS && jefes == 0 ? 0 : 3);
}

// In a child process of its own: the real game data replace whatever other tests loaded.
TEST(Dificultad, ElPilotoTerminaElPrimerNivelEnFacilSiempreIgual)
{
    if (!hay_contenido())
        GTEST_SKIP() << "no real content in " << SOLVANE_DIR_JUEGO;
    EXPECT_EXIT(jugar_facil(), ::testing::ExitedWithCode(0), "easy: 3 of 3 ended, replay same");
}

TEST(Dificultad, ElPilotoNoLlegaAlPrimerJefeEnDificil)
{
    if (!hay_contenido())
        GTEST_SKIP() << "no real content in " << SOLVANE_DIR_JUEGO;
    EXPECT_EXIT(jugar_dificil(), ::testing::ExitedWithCode(0), "hard: boss reached 0 of 3");
}

// One ram: an enemy of the class put half over the ship at the start of level 1, the ship left
// still (no key: it stops and rides with the view), enemy shots made harmless so that only the
// contact costs energy. Gives the energy the whole contact took and the most it took in any half
// second.
void embestir(int clase, unsigned semilla, int *total, int *peor_medio_segundo)
{
    arnes_empezar_nivel(1, semilla);
    liberar_enemigos();
    for (int a = 0; a < MAX_ARMAS_ENEMIGO; a++)
        armas_enemigo[a].punch = 0;
    int w = jugador.spr[1]->w, h = jugador.spr[1]->h;
    BITMAP *spr = clases_enemigo[clase].spr[0];
    agregar_enemigo(fixtoi(jugador.x) + w / 2 - spr->w / 2, fixtoi(jugador.y) + h / 2 - spr->h, clase);
    int perdida[120] = {0};
    int t;
    for (t = 0; t < 120 && lista_enemigos; t++) {
        int antes = jugador.energia;
        arnes_tick(NULL, 0, 0);
        perdida[t] = antes - jugador.energia;
    }
    *total = *peor_medio_segundo = 0;
    for (int i = 0; i < t; i++) {
        *total += perdida[i];
        int ventana = 0;
        for (int j = i; j < i + MEDIO_SEGUNDO && j < t; j++)
            ventana += perdida[j];
        if (ventana > *peor_medio_segundo)
            *peor_medio_segundo = ventana;
    }
    arnes_terminar_nivel();
}

void embestir_clases_faciles(void)
{
    cargar();
    dificultad = 0;
    velocidad_scroll = 1;
    trampa_activa = 0;
    // Every class that Easy places on any level, bosses apart (they keep to the upper part of
    // the view, and their weight is also the size of their last burst).
    std::set<int> clases;
    for (int nivel = 1; arnes_empezar_nivel(nivel, 1) == 0; nivel++) {
        for (int i = 0; i < CELDAS_MAPA; i++)
            if (enem_g[i] > 0 && !clases_enemigo[enem_g[i] - 1].ia_boss)
                clases.insert(enem_g[i] - 1);
        arnes_terminar_nivel();
    }
    int malas = 0;
    for (int c : clases) {
        int suma = 0, peor = 0;
        for (unsigned s = 1; s <= SEMILLAS; s++) {
            reiniciar_jugador_nuevo_juego();
            int total, medio;
            embestir(c, s, &total, &medio);
            suma += total;
            if (medio > peor)
                peor = medio;
        }
        int media = suma / SEMILLAS;
        // A real share: a tenth of the bar at least. Not the bar: half of it at most in half a second.
        int bien = media >= ENERGIA_MAXIMA / 10 && peor <= ENERGIA_MAXIMA / 2;
        fprintf(stderr, "class %d: a ram takes %d on average, at most %d in half a second%s\n", c, media, peor,
                bien ? "" : "  <-- out of bounds");
        malas += !bien;
    }
    fprintf(stderr, "%zu classes, %d out of bounds\n", clases.size(), malas);
    exit(!clases.empty() && malas == 0 ? 0 : 3);
}

TEST(Dificultad, EmbestirCuestaUnaParteDeLaEnergiaNuncaLaBarraEnMedioSegundo)
{
    if (!hay_contenido())
        GTEST_SKIP() << "no real content in " << SOLVANE_DIR_JUEGO;
    EXPECT_EXIT(embestir_clases_faciles(), ::testing::ExitedWithCode(0), ", 0 out of bounds");
}

}  // namespace

// Enemies: AI steps, animation, rewards by cause, dying, the edge rules, placement checks, drawing.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <vector>

#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/ia.h"
#include "startup/mascara.h"
#include "world/bomba.h"
#include "world/disparos_enemigos.h"
#include "world/disparos_jugador.h"
#include "world/enemigos.h"
#include "world/explosiones.h"
#include "world/juego.h"
#include "world/particulas.h"
#include "world/premios.h"
#include "tests/arnes/guarda.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// Class 0: a solid 32 x 32 enemy, no program. Class 1: a 40 x 64 boss. The ship, 20 x 20, sits
// far from the enemies at (500, 100) unless a test moves it; the view's top line is 1000.
struct Enemigos : public ::testing::Test {
    // Holds the globals the fixture overwrites, so tests can edit the class and weapon tables
    // freely; TearDown writes the old values back.
    guarda_globales guarda;
    explosion_unica explo;
    BITMAP *cuerpo = nullptr, *jefe = nullptr, *nave = nullptr, *bala = nullptr;
    struct mascara *m_cuerpo = nullptr, *m_jefe = nullptr, *m_nave = nullptr, *m_bala = nullptr;
    std::vector<struct mascara *> otras;
    static const int ARRIBA = 1000;

    void SetUp() override
    {
        // The save has to come before the memsets below, otherwise TearDown would restore zeroed
        // tables.
        guarda.guardar(jugador, clases_enemigo, armas_enemigo, armas_jugador, premios, nivel_detalle,
                       bomba_activa);
        memset(clases_enemigo, 0, sizeof clases_enemigo);
        memset(armas_enemigo, 0, sizeof armas_enemigo);
        memset(armas_jugador, 0, sizeof armas_jugador);
        memset(premios, 0, sizeof premios);
        memset(&jugador, 0, sizeof jugador);
        // The lists are global as well, and entries left over from an earlier test would upset the
        // counts and the checks on the head of a list.
        liberar_todo();
        cuerpo = solido(32, 32, 3);
        jefe = solido(40, 64, 4);
        nave = solido(20, 20, 5);
        bala = solido(4, 4, 6);
        m_cuerpo = crear_mascara_bitmap(cuerpo);
        m_jefe = crear_mascara_bitmap(jefe);
        m_nave = crear_mascara_bitmap(nave);
        m_bala = crear_mascara_bitmap(bala);

        clase(0, cuerpo, m_cuerpo);
        clase(1, jefe, m_jefe);
        // A nonzero ia_boss puts class 1 under the boss edge rules; class 0 keeps the zero from
        // the memset.
        clases_enemigo[1].ia_boss = -1;

        // At (500, 100) the ship is far from the usual enemy spot around (300, 1200), so no
        // contact damage mixes into tests about shots, bombs or dying.
        jugador.mascara = m_nave;
        jugador.x = itofix(500);
        jugador.y = itofix(100);
        jugador.energia = 200;

        // disparo() uses weapon 0. Its punch of 5 against the default vida of 10 means one hit
        // does not kill, so tests that need a kill lower the class's vida first.
        for (int a = 0; a < MAX_ARMAS_JUGADOR; a++) {
            armas_jugador[a].spr = bala;
            armas_jugador[a].mascara = m_bala;
            armas_jugador[a].punch = 5;
        }
        // Weapon 3 of the enemies: one straight shot that the tests can count.
        armas_enemigo[3].spr = bala;
        armas_enemigo[3].mascara = m_bala;
        armas_enemigo[3].vida = 100;
        armas_enemigo[3].t = 0;

        // Slot 0 is the one prize class filled in. The other slots stay zeroed, and
        // ProbabilidadDelPremio uses slot 3 as its undefined prize.
        premios[0].vida = 100;
        premios[0].premiar = -1;
        // Tests that count bursts or final explosions raise the detail level themselves.
        nivel_detalle = 0;
        bomba_activa = 0;
    }

    void TearDown() override
    {
        // The lists go first, while the sprites, masks and class tables their entries refer to
        // still exist. The tables then hold dangling pointers, including tipo_ia pointers to
        // programs local to a test, until restaurar() replaces them.
        liberar_todo();
        for (BITMAP *b : {cuerpo, jefe, nave, bala}) destroy_bitmap(b);
        for (struct mascara *m : {m_cuerpo, m_jefe, m_nave, m_bala}) destruir_mascara(m);
        for (struct mascara *m : otras) destruir_mascara(m);
        guarda.restaurar();
    }

    static void liberar_todo() { liberar_mundo(); }

    // Fills all four frames with the same bitmap and mask, so the random starting frame has no
    // effect on collisions or on the drawn pixels.
    static void clase(int i, BITMAP *spr, struct mascara *m)
    {
        struct clase_enemigo *c = &clases_enemigo[i];
        for (int j = 0; j < 4; j++) {
            c->spr[j] = spr;
            c->mascara[j] = m;
        }
        c->vida = 10;
        // Contact costs the ship peso plus 0 to 4, so this class takes 4 to 8 energy per tick.
        c->peso = 4;
        c->spr_delay = 0;
        c->dinero = 100;
        // With both prize fields at -1 a kill drops nothing until a test sets them.
        c->premio_idx = -1;
        c->premio_prob = -1;
    }

    // One enemy of the class at (x, y), the only one in the list.
    static struct enemigo *uno(int x, int y, int c = 0)
    {
        agregar_enemigo(x, y, c);
        // New enemies go to the head of the list, so the head is the one just added. On an empty
        // list a refused class gives null here. The list is not cleared first, so repeated calls
        // build up several enemies.
        return lista_enemigos;
    }

    // A player shot of weapon 0 at (x, y).
    static struct disparo_jugador *disparo(int x, int y)
    {
        // Fields not set below stay zero. The list owns the shot and liberar_todo releases it, so
        // a test may keep the pointer to read vida afterwards but must not free it.
        struct disparo_jugador *d = (struct disparo_jugador *)calloc(1, sizeof *d);
        d->x = itofix(x);
        d->y = itofix(y);
        // Any positive vida makes the shot live. A hit sets it to -1, which is how the tests tell
        // a stopped shot from one that missed.
        d->vida = 50;
        d->arma = 0;
        d->sig = lista_disparos_jugador;
        lista_disparos_jugador = d;
        return d;
    }
};

// A program of steps given as {dx_min, dx_max, dy_min, dy_max, arma, duracion}.
struct Programa {
    // nodo.pasos points into this vector's buffer, so the object has to outlive every tick of an
    // enemy that runs it, and a copy would still point at the original's steps.
    std::vector<paso_ia> pasos;
    nodo_ia nodo;
    Programa(std::initializer_list<std::vector<int>> lista)
    {
        for (const auto &v : lista) {
            // Each inner list needs all six values, since the indexing below does no bounds check.
            paso_ia p;
            p.dx_min = v[0];
            p.dx_max = v[1];
            p.dy_min = v[2];
            p.dy_max = v[3];
            p.arma = v[4];
            p.duracion = v[5];
            pasos.push_back(p);
        }
        memset(&nodo, 0, sizeof nodo);
        // Taken after the last push_back, because a growing vector moves its buffer and would
        // leave an earlier pointer dangling. An empty list gives cant_pasos 0, which is the "no
        // steps" case in SinProgramaNoSeMueveNiDispara.
        nodo.pasos = pasos.data();
        nodo.cant_pasos = (int)pasos.size();
        strcpy(nodo.nombre, "prueba");
    }
};

TEST_F(Enemigos, PasosDuranSuDuracionMasUnoYMuevenEnPixeles)
{
    // Step 0: +1 px for 3 ticks; step 1: -2 px, +1 down, for 1 tick (duracion 0 and -5 alike).
    Programa p({{1, 1, 0, 0, -1, 2}, {-2, -2, 1, 1, -1, -5}});
    clases_enemigo[0].tipo_ia = &p.nodo;
    struct enemigo *e = uno(300, 1100);
    ASSERT_NE(e, nullptr);
    // The enemy starts one before step 0, and its first tick advances onto that step.
    EXPECT_EQ(e->ia_paso, -1);
    std::vector<int> pasos, xs, ys;
    for (int t = 0; t < 8; t++) {
        mover_enemigos(ARRIBA);
        pasos.push_back(e->ia_paso);
        xs.push_back(fixtoi(e->x));
        ys.push_back(fixtoi(e->y));
    }
    // One cycle is 3 + 1 = 4 ticks. From x = 300 it goes 301, 302, 303, then 303 - 2 = 301, a net
    // gain of 1 per cycle. y moves during step 1 alone, so it gains 1 every fourth tick.
    EXPECT_EQ(pasos, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(xs, (std::vector<int>{301, 302, 303, 301, 302, 303, 304, 302}));
    EXPECT_EQ(ys, (std::vector<int>{1100, 1100, 1100, 1101, 1101, 1101, 1101, 1102}));
}

TEST_F(Enemigos, VelocidadesSeSortean)
{
    // One-tick steps: a fresh draw every tick; the bounds in either order, the upper excluded.
    struct caso {
        int a, b, c, d;
        std::set<int> dx, dy;
    } casos[] = {
        {-2, 3, 4, 4, {-2, -1, 0, 1, 2}, {4}},
        {3, -2, 1, -1, {-2, -1, 0, 1, 2}, {-1, 0}},
        {0, 0, -3, -3, {0}, {-3}},
    };
    // Reversed bounds are put in order: 3 and -2 draw from -2 to 2, and 1 and -1 draw -1 or 0.
    // Equal bounds are not an empty range: 4 and 4 give 4.
    for (auto &c : casos) {
        liberar_enemigos();
        Programa p({{c.a, c.b, c.c, c.d, -1, 0}});
        clases_enemigo[0].tipo_ia = &p.nodo;
        struct enemigo *e = uno(300, 1200);
        std::set<int> dx, dy;
        // The fixed seed makes the run repeatable, and 300 draws over at most five values make
        // missing one of them practically impossible.
        srand(7);
        for (int t = 0; t < 300; t++) {
            // Back to the same spot before each step, so the distance from (300, 1200) is exactly
            // this tick's speed. Calling ejecutar_ia_enemigo directly also keeps the edge rules
            // out of the result.
            e->x = itofix(300);
            e->y = itofix(1200);
            ejecutar_ia_enemigo(e);
            dx.insert(e->dx);
            dy.insert(e->dy);
            EXPECT_EQ(fixtoi(e->x), 300 + e->dx);
            EXPECT_EQ(fixtoi(e->y), 1200 + e->dy);
        }
        EXPECT_EQ(dx, c.dx) << c.a << "," << c.b;
        EXPECT_EQ(dy, c.dy) << c.c << "," << c.d;
    }
}

TEST_F(Enemigos, UnPasoConArmaDisparaCadaTick)
{
    // duracion 30 with weapon 3: 31 volleys of one shot; then a silent step.
    Programa p({{0, 0, 0, 0, 3, 30}, {0, 0, 0, 0, -1, 9}});
    clases_enemigo[0].tipo_ia = &p.nodo;
    struct enemigo *e = uno(300, 1200);
    // The steps last 31 and 10 ticks, so 41 ticks are exactly one cycle. A 42nd tick would return
    // to step 0 and fire again.
    for (int t = 0; t < 41; t++) ejecutar_ia_enemigo(e);
    EXPECT_EQ(contar(lista_disparos_enemigos), 31);
    // The silent step's -1 does not overwrite the weapon the enemy last used.
    EXPECT_EQ(e->arma, 3);
    for (struct disparo_enemigo *d = lista_disparos_enemigos; d; d = d->sig) EXPECT_EQ(d->arma, 3);
}

TEST_F(Enemigos, ArmaFueraDeLaTablaNoDispara)
{
    // 100 is the tightest case, the first index past the table. The enemy also has to keep its old
    // weapon number rather than store the bad one.
    for (int arma : {100, 150, 99999}) {
        liberar_enemigos();
        Programa p({{0, 0, 0, 0, arma, 5}});
        clases_enemigo[0].tipo_ia = &p.nodo;
        struct enemigo *e = uno(300, 1200);
        int antes = e->arma;
        for (int t = 0; t < 6; t++) ejecutar_ia_enemigo(e);
        EXPECT_EQ(contar(lista_disparos_enemigos), 0) << arma;
        EXPECT_EQ(e->arma, antes) << arma;
    }
}

TEST_F(Enemigos, SinProgramaNoSeMueveNiDispara)
{
    Programa vacio({});
    // Both forms of having no program are tried: a null pointer, and a node that holds zero steps.
    for (nodo_ia *ia : {(nodo_ia *)nullptr, &vacio.nodo}) {
        liberar_enemigos();
        clases_enemigo[0].tipo_ia = ia;
        // Asks for a random start as well, which has to leave ia_paso at -1 when there are no
        // steps to draw from.
        clases_enemigo[0].ia_azar = -1;
        struct enemigo *e = uno(300, 1200);
        EXPECT_EQ(e->ia_paso, -1);
        for (int t = 0; t < 20; t++) mover_enemigos(ARRIBA);
        ASSERT_EQ(contar(lista_enemigos), 1);
        EXPECT_EQ(e->x, itofix(300));
        EXPECT_EQ(e->y, itofix(1200));
        EXPECT_EQ(contar(lista_disparos_enemigos), 0);
    }
}

TEST_F(Enemigos, InicioAlAzarCubreTodosLosPasos)
{
    Programa p({{0, 0, 0, 0, -1, 5}, {0, 0, 0, 0, -1, 5}, {0, 0, 0, 0, -1, 5}, {0, 0, 0, 0, -1, 5}});
    clases_enemigo[0].tipo_ia = &p.nodo;
    clases_enemigo[0].ia_azar = 1;
    std::set<int> inicios, primeros;
    srand(3);
    for (int i = 0; i < 400; i++) {
        liberar_enemigos();
        struct enemigo *e = uno(300, 1200);
        inicios.insert(e->ia_paso);
        ejecutar_ia_enemigo(e);
        primeros.insert(e->ia_paso);
    }
    // A random start is stored as the step before the one to run. With four steps that is -1 to 2,
    // and the first tick advances it to 0 to 3.
    EXPECT_EQ(inicios, (std::set<int>{-1, 0, 1, 2}));
    EXPECT_EQ(primeros, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(Enemigos, AnimacionCiclaLosCuatroFotogramas)
{
    for (int demora : {0, 10}) {
        liberar_enemigos();
        clases_enemigo[0].spr_delay = demora;
        struct enemigo *e = uno(300, 1200);
        int inicio = e->frame;
        ASSERT_GE(inicio, 0);
        ASSERT_LE(inicio, 3);
        std::vector<int> cambios;  // ticks at which the frame changed
        int antes = inicio;
        // Just long enough for five changes, one full cycle plus one frame. With demora 10 they
        // fall on ticks 1, 12, 23, 34 and 45, and the loop ends at 4 * 11 + 1 = 45.
        for (int t = 1; t <= 4 * (demora + 1) + 1; t++) {
            mover_enemigos(ARRIBA);
            if (e->frame != antes) {
                EXPECT_EQ(e->frame, (antes + 1) % 4);
                cambios.push_back(t);
                antes = e->frame;
            }
        }
        // The first tick already moves on; then every demora + 1 ticks.
        std::vector<int> esperado;
        for (int k = 0; k < 5; k++) esperado.push_back(1 + k * (demora + 1));
        EXPECT_EQ(cambios, esperado) << demora;
        EXPECT_EQ(e->frame, (inicio + 1) % 4);
    }
}

TEST_F(Enemigos, FrameInicialAlAzar)
{
    std::set<int> vistos;
    // With four equally likely frames, 100 placements leave almost no chance that one is missing.
    for (int i = 0; i < 100; i++) {
        liberar_enemigos();
        vistos.insert(uno(300, 1200)->frame);
    }
    EXPECT_EQ(vistos, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(Enemigos, ClaseIncompletaNoSeColoca)
{
    // A single missing frame is enough to refuse a class: 5 lacks its first sprite and 6 its third
    // mask. Class 7 is still all zero from SetUp, and -1, 100 and 101 lie outside the table.
    clases_enemigo[5] = clases_enemigo[0];
    clases_enemigo[5].spr[0] = nullptr;
    clases_enemigo[6] = clases_enemigo[0];
    clases_enemigo[6].mascara[2] = nullptr;
    for (int c : {5, 6, 7, -1, 100, 101}) {
        agregar_enemigo(100, 1200, c);
        EXPECT_EQ(lista_enemigos, nullptr) << c;
    }
    agregar_enemigo(100, 1200, 0);
    agregar_enemigo(200, 1300, 1);
    ASSERT_EQ(contar(lista_enemigos), 2);
    // Newest first; fields from the class.
    EXPECT_EQ(lista_enemigos->clase, 1);
    EXPECT_EQ(lista_enemigos->x, itofix(200));
    EXPECT_EQ(lista_enemigos->y, itofix(1300));
    EXPECT_EQ(lista_enemigos->sig->clase, 0);
    EXPECT_EQ(lista_enemigos->vida, 10);
    EXPECT_EQ(lista_enemigos->cont_anim, 0);
}

// Shot, bomb, contact and falling out, each in its own tick: who pays and what drops.
TEST_F(Enemigos, RecompensaSegunLaCausa)
{
    clases_enemigo[0].premio_idx = 0;
    clases_enemigo[0].premio_prob = 101;  // always, when a shot kills
    clases_enemigo[0].vida = 5;
    enum { DISPARO, BOMBA, CONTACTO, CAIDA };
    struct caso {
        int causa;
        int dinero, premios;
        bool quitado;
    } casos[] = {
        {DISPARO, 100, 1, false},
        {BOMBA, 100, 0, false},
        {CONTACTO, 0, 0, false},
        {CAIDA, 0, 0, true},
    };
    for (const auto &c : casos) {
        liberar_todo();
        jugador.dinero = 1000;
        jugador.energia = 200;
        jugador.x = itofix(500);
        jugador.y = itofix(100);
        bomba_activa = 0;
        // 505 lines below the top of the view is the first distance at which an ordinary enemy is
        // removed; at 504 it stays.
        int y = c.causa == CAIDA ? ARRIBA + 505 : 1200;
        struct enemigo *e = uno(300, y);
        if (c.causa == DISPARO) disparo(310, y + 10);
        if (c.causa == BOMBA) {
            // Leaves one point, so whatever damage the cause does is enough to kill within the
            // single tick this test runs.
            e->vida = 1;
            bomba_activa = -1;
        }
        if (c.causa == CONTACTO) {
            e->vida = 1;
            // Puts the 20 x 20 ship wholly inside the 32 x 32 enemy, so the masks are sure to
            // overlap.
            jugador.x = itofix(305);
            jugador.y = itofix(y + 5);
        }
        srand(11);
        mover_enemigos(ARRIBA);
        EXPECT_EQ(jugador.dinero, 1000 + c.dinero) << c.causa;
        EXPECT_EQ(contar(lista_premios), c.premios) << c.causa;
        if (c.quitado) {
            EXPECT_EQ(lista_enemigos, nullptr) << c.causa;
            EXPECT_EQ(contar(explosiones_aire), 0);
            continue;
        }
        ASSERT_NE(lista_enemigos, nullptr) << c.causa;
        EXPECT_LE(lista_enemigos->vida, -10) << c.causa;  // dying, the first burn taken
        if (c.causa == CONTACTO) {
            // Contact costs peso (4) plus 0 to 4, so the ship ends between 192 and 196.
            EXPECT_GE(jugador.energia, 200 - 4 - 4);
            EXPECT_LE(jugador.energia, 200 - 4);
        } else {
            EXPECT_EQ(jugador.energia, 200);
        }
    }
    // No kill, no pay: the view moving on leaves a living enemy behind at once.
    liberar_todo();
    jugador.dinero = 0;
    uno(300, ARRIBA + 504);
    mover_enemigos(ARRIBA);
    EXPECT_EQ(contar(lista_enemigos), 1);
    // Raising the view by one line turns the distance of 504 into 505, so the enemy is dropped
    // although it has not moved.
    mover_enemigos(ARRIBA - 1);
    EXPECT_EQ(contar(lista_enemigos), 0);
    EXPECT_EQ(jugador.dinero, 0);
}

// Money near the top of int stops there: a reward never wraps it negative.
TEST_F(Enemigos, ElPagoSeDetieneEnElMaximo)
{
    clases_enemigo[0].vida = 5;
    for (bool bomba : {false, true}) {
        liberar_todo();
        jugador.dinero = INT_MAX - 50;
        bomba_activa = 0;
        struct enemigo *e = uno(300, 1200);
        if (bomba) {
            e->vida = 1;
            bomba_activa = -1;
        } else {
            disparo(310, 1210);
        }
        mover_enemigos(ARRIBA);
        EXPECT_EQ(jugador.dinero, INT_MAX) << (bomba ? "bomb" : "shot");
    }
    bomba_activa = 0;
    liberar_todo();
}

TEST_F(Enemigos, DosDisparosEnUnTickPaganUnaVez)
{
    clases_enemigo[0].vida = 5;  // punch 5: the first shot kills (0 is dying)
    jugador.dinero = 0;
    struct enemigo *e = uno(300, 1200);
    // This shot and the next both lie inside the body, which covers 300 to 331 by 1200 to 1231.
    // The third is 200 pixels to the left and has to stay untouched.
    struct disparo_jugador *a = disparo(305, 1205);
    struct disparo_jugador *b = disparo(315, 1215);
    struct disparo_jugador *lejos = disparo(100, 1205);
    mover_enemigos(ARRIBA);
    EXPECT_EQ(jugador.dinero, 100);
    EXPECT_EQ(a->vida, -1);
    EXPECT_EQ(b->vida, -1);
    EXPECT_EQ(lejos->vida, 50);
    // Damage stopped at the kill: only the dying burn of 10..19 came after.
    EXPECT_LE(e->vida, -10);
    // From 0 the burn gives -10 to -19. Had the second shot also done its 5 points, the range
    // would be -15 to -24.
    EXPECT_GE(e->vida, -19);
}

TEST_F(Enemigos, MoribundoDetieneDisparosSinPerderEnergia)
{
    struct enemigo *e = uno(300, 1200);
    e->vida = -50;
    // Large enough that a hit wrongly applied to the dying enemy would show at once: -50 may fall
    // to between -60 and -69 from the burn, not below -1000.
    armas_jugador[0].punch = 1000;
    jugador.dinero = 0;
    struct disparo_jugador *d = disparo(305, 1205);
    struct disparo_jugador *muerto = disparo(305, 1205);
    muerto->vida = 0;  // spent shots hit nothing
    mover_enemigos(ARRIBA);
    EXPECT_EQ(d->vida, -1);
    EXPECT_EQ(muerto->vida, 0);
    EXPECT_GE(e->vida, -69);
    EXPECT_LE(e->vida, -60);
    EXPECT_EQ(jugador.dinero, 0);
}

TEST_F(Enemigos, ProbabilidadDelPremio)
{
    struct caso {
        // The bounds fit a chance of prob - 1 in 100, as if a draw from 1 to 100 had to be below
        // prob. So 1 gives no drops, 2 gives about 20 in 2000, 100 about 1980, and 101 is needed
        // for a certain drop.
        int prob, minimo, maximo;
    } casos[] = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 1, 40}, {100, 1950, 1999}, {101, 2000, 2000}};
    clases_enemigo[0].premio_idx = 0;
    clases_enemigo[0].vida = 1;
    srand(5);
    for (const auto &c : casos) {
        clases_enemigo[0].premio_prob = c.prob;
        int caidos = 0;
        for (int i = 0; i < 2000; i++) {
            liberar_todo();
            uno(300, 1200);
            disparo(305, 1205);
            mover_enemigos(ARRIBA);
            caidos += contar(lista_premios);
        }
        EXPECT_GE(caidos, c.minimo) << c.prob;
        EXPECT_LE(caidos, c.maximo) << c.prob;
    }
    // A prize class that is not defined drops nothing, whatever the chance.
    clases_enemigo[0].premio_idx = 3;
    clases_enemigo[0].premio_prob = 101;
    liberar_todo();
    uno(300, 1200);
    disparo(305, 1205);
    mover_enemigos(ARRIBA);
    EXPECT_EQ(contar(lista_premios), 0);
}

TEST_F(Enemigos, PremioCaeEnLaEsquinaDelEnemigo)
{
    clases_enemigo[0].premio_idx = 0;
    clases_enemigo[0].premio_prob = 101;
    clases_enemigo[0].vida = 1;
    uno(300, 1200);
    disparo(305, 1205);
    mover_enemigos(ARRIBA);
    ASSERT_EQ(contar(lista_premios), 1);
    // The prize takes the enemy's top left corner, not its centre, which would be (316, 1216).
    EXPECT_EQ(lista_premios->x, itofix(300));
    EXPECT_EQ(lista_premios->y, itofix(1200));
    EXPECT_EQ(lista_premios->tipo, 0);
}

TEST_F(Enemigos, SecuenciaDeMuerte)
{
    // From vida 0 (a class born dying): removed in the 11th to the 20th tick, never paying.
    clases_enemigo[0].vida = 0;
    jugador.dinero = 0;
    std::set<int> duraciones;
    // A new seed for each run varies the burn, and the check for more than three different
    // durations would fail if the burn were constant.
    for (unsigned s = 1; s <= 300; s++) {
        liberar_todo();
        srand(s);
        uno(300, 1200);
        int t = 0;
        // Each tick burns 10 to 19 points. Eleven ticks at 19 make 209 and twenty at 10 make 200,
        // so the limits 11 and 20 fit an end near -200. The cap of 100 stops the loop if the enemy
        // is not removed.
        while (lista_enemigos && t < 100) {
            mover_enemigos(ARRIBA);
            t++;
        }
        duraciones.insert(t);
    }
    EXPECT_GE(*duraciones.begin(), 11);
    EXPECT_LE(*duraciones.rbegin(), 20);
    EXPECT_GT(duraciones.size(), 3u);
    EXPECT_EQ(jugador.dinero, 0);
}

TEST_F(Enemigos, RafagaYExplosionFinalNecesitanExplosiones)
{
    nivel_detalle = 10;
    // A kill by a shot bursts (peso 20: at least 11 explosions in that tick); a bomb kill with
    // the same class does not, beyond what the first dying tick may add (at most 1).
    clases_enemigo[0].peso = 20;
    clases_enemigo[0].vida = 1;
    uno(300, 1200);
    disparo(305, 1205);
    srand(2);
    mover_enemigos(ARRIBA);
    EXPECT_GE(contar(explosiones_aire), 11);
    liberar_todo();
    uno(300, 1200);
    // Same class and same vida of 1, so the cause of death is the one thing that differs from the
    // kill above.
    bomba_activa = -1;
    mover_enemigos(ARRIBA);
    EXPECT_LE(contar(explosiones_aire), 1);
    bomba_activa = 0;

    // From detail 5 every burnt-out enemy ends with explosions on its centre (316, 1216).
    clases_enemigo[0].vida = 0;
    for (int detalle : {4, 5}) {
        nivel_detalle = detalle;
        int con_centro = 0;
        for (unsigned s = 1; s <= 40; s++) {
            liberar_todo();
            srand(s);
            uno(300, 1200);
            while (lista_enemigos) mover_enemigos(ARRIBA);
            // The loop above runs mover_enemigos and nothing that advances explosions, so the
            // final ones are still in the list to be counted.
            int n = 0;
            for (struct explosion *x = explosiones_aire; x; x = x->sig)
                n += x->x == itofix(316) && x->y == itofix(1216);
            con_centro += n >= 2;  // the centred one and the full one
        }
        // At detail 4 an explosion from the dying ticks may land on the centre by chance, so a few
        // matches are tolerated instead of demanding none.
        if (detalle == 5)
            EXPECT_EQ(con_centro, 40);
        else
            EXPECT_LT(con_centro, 5);
    }
}

TEST_F(Enemigos, ReglasDeBorde)
{
    struct caso {
        const char *nombre;
        int clase, x, y, dx, dy, arriba;
        int x_fin, y_fin, dx_fin, dy_fin;
    } casos[] = {
        // Positions after the AI move. x = -2: put at 0, speed reversed.
        {"izquierda", 0, -2, 1200, -3, 0, 1000, 0, 1200, 3, 0},
        // 575 > 600 - 32.
        {"derecha", 0, 575, 1200, 5, 0, 1000, 568, 1200, -5, 0},
        {"derecha justa", 0, 568, 1200, 5, 0, 1000, 568, 1200, 5, 0},
        // Above the view: 2 pixels below its top line.
        {"arriba", 0, 300, 999, 0, -4, 1000, 300, 1002, 0, 4},
        {"arriba justa", 0, 300, 1000, 0, -4, 1000, 300, 1000, 0, -4},
        // Boss 64 high with arriba 0: L = 320, top edge at most 256.
        {"jefe abajo", 1, 300, 260, 0, 10, 0, 300, 256, 0, -10},
        {"jefe justo", 1, 300, 256, 0, 10, 0, 300, 256, 0, 10},
        // arriba 3520: L = 2666; rule 3 then rule 4 hold the boss out of sight.
        {"jefe al inicio", 1, 300, 3600, 0, 0, 3520, 300, 2602, 0, 0},
        // Far below the view a boss is pulled back up to L - h (L = 986), never removed.
        {"jefe bajo la vista", 1, 300, 1600, 0, 0, 1000, 300, 922, 0, 0},
    };
    for (const auto &c : casos) {
        liberar_todo();
        // Equal bounds fix the speed, and the long duration keeps the step from ending, so a
        // changed dx or dy can come from the edge rules alone.
        Programa p({{c.dx, c.dx, c.dy, c.dy, -1, 1000}});
        clases_enemigo[c.clase].tipo_ia = &p.nodo;
        // Starts one move back, so the AI step lands exactly on (x, y) before the edge rules look
        // at it. In "izquierda" the enemy is placed at 1, moves by -3 to -2, and is then put at 0.
        struct enemigo *e = uno(c.x - c.dx, c.y - c.dy, c.clase);
        mover_enemigos(c.arriba);
        ASSERT_NE(lista_enemigos, nullptr) << c.nombre;
        EXPECT_EQ(e->x, itofix(c.x_fin)) << c.nombre;
        EXPECT_EQ(e->y, itofix(c.y_fin)) << c.nombre;
        EXPECT_EQ(e->dx, c.dx_fin) << c.nombre;
        EXPECT_EQ(e->dy, c.dy_fin) << c.nombre;
        EXPECT_GT(e->vida, 0) << c.nombre;
        // The program dies with this iteration, so the class must not keep pointing at it.
        clases_enemigo[c.clase].tipo_ia = nullptr;
    }
}

TEST_F(Enemigos, JefeConArriba0QuedaEntre0y256)
{
    // The step outlasts the 2000 ticks, so no new downward speed is drawn and a reversal holds
    // until the opposite edge.
    Programa p({{0, 0, 5, 10, -1, 100000}});  // down; each edge reverses it
    clases_enemigo[1].tipo_ia = &p.nodo;
    struct enemigo *e = uno(300, 100, 1);
    srand(9);
    int minimo = 10000, maximo = -10000;
    for (int t = 0; t < 2000; t++) {
        mover_enemigos(0);
        minimo = std::min(minimo, fixtoi(e->y));
        maximo = std::max(maximo, fixtoi(e->y));
    }
    EXPECT_GE(minimo, 0);
    // The lowest line is 320 - 64 = 256. It is reached exactly because a move past it is pulled
    // back to that line.
    EXPECT_EQ(maximo, 256);
}

TEST_F(Enemigos, NoJefeBajoLaVista)
{
    // 504 below the top line stays, 505 goes, alive or dying, without anything shown.
    for (int abajo : {504, 505}) {
        liberar_todo();
        uno(300, ARRIBA + abajo);
        mover_enemigos(ARRIBA);
        EXPECT_EQ(contar(lista_enemigos), abajo == 504 ? 1 : 0) << abajo;
        EXPECT_EQ(contar(explosiones_aire), 0);
    }
}

// Once the view has stopped at the top, one wholly below it that its program never moves up or
// down goes as if it had fallen behind: nothing else would ever take it out of the list. One that
// moves down falls behind by itself, one that may climb may come back: those stay.
TEST_F(Enemigos, QuietoBajoLaVistaEnLaCima)
{
    Programa lado({{2, 3, 0, 0, -1, 10}, {-3, -2, 0, 0, -1, 10}});  // a ground unit
    Programa cero_uno({{0, 0, 0, 1, -1, 10}});                        // draws 0 only
    Programa baja({{0, 0, 1, 3, -1, 10}});
    Programa vuelve({{0, 0, 1, 2, -1, 10}, {0, 0, -2, 0, -1, 10}});
    Programa vuelve_al_reves({{0, 0, 0, -1, -1, 10}});  // bounds in either order
    struct caso {
        const char *nombre;
        nodo_ia *ia;
        int y, arriba;
        bool queda;
    } casos[] = {
        {"sin programa, 22 por debajo", nullptr, 502, 0, false},
        {"sin programa, justo debajo", nullptr, 480, 0, false},
        {"sin programa, una fila a la vista", nullptr, 479, 0, true},
        {"por tierra", &lado.nodo, 502, 0, false},
        {"cotas 0 y 1", &cero_uno.nodo, 502, 0, false},
        {"baja", &baja.nodo, 490, 0, true},
        {"puede volver", &vuelve.nodo, 502, 0, true},
        {"puede volver, cotas al reves", &vuelve_al_reves.nodo, 502, 0, true},
        // While the view still climbs it catches up: only the 504 rule.
        {"la vista aun sube", nullptr, ARRIBA + 502, ARRIBA, true},
    };
    for (const auto &c : casos) {
        liberar_todo();
        clases_enemigo[0].tipo_ia = c.ia;
        struct enemigo *e = uno(300, c.y);
        e->ia_paso = 0;
        e->ia_cont = 1000;  // no step change: the position is the one given
        e->dx = e->dy = 0;
        mover_enemigos(c.arriba);
        EXPECT_EQ(contar(lista_enemigos), c.queda ? 1 : 0) << c.nombre;
        EXPECT_EQ(contar(explosiones_aire), 0) << c.nombre;
    }
    clases_enemigo[0].tipo_ia = nullptr;
}

TEST_F(Enemigos, SinMascaraDeNaveNoHayContacto)
{
    // The ship is placed exactly over the enemy, so the missing mask is the one thing that
    // prevents the collision.
    jugador.mascara = nullptr;
    jugador.x = itofix(300);
    jugador.y = itofix(1200);
    uno(300, 1200);
    mover_enemigos(ARRIBA);
    EXPECT_EQ(jugador.energia, 200);
    EXPECT_EQ(lista_enemigos->vida, 10);
}

TEST_F(Enemigos, ContactoCadaTickTambienMuriendo)
{
    clases_enemigo[0].peso = 0;
    jugador.x = itofix(300);
    jugador.y = itofix(1200);
    struct enemigo *e = uno(300, 1200);
    // Ten ticks take at most 90 points, so the enemy is alive throughout and no dying burn
    // disturbs the bounds.
    e->vida = 1000;
    for (int t = 0; t < 10; t++) mover_enemigos(ARRIBA);
    // peso 0: 0..4 per tick to the ship, 5..9 per tick to the enemy.
    EXPECT_LE(jugador.energia, 200);
    // Ten ticks at no more than 4 points each.
    EXPECT_GE(jugador.energia, 200 - 40);
    EXPECT_LE(e->vida, 1000 - 50);
    EXPECT_GE(e->vida, 1000 - 90);
    jugador.energia = -10;  // the ship dying still collides
    int antes = e->vida;
    mover_enemigos(ARRIBA);
    EXPECT_LT(e->vida, antes);
}

TEST_F(Enemigos, DibujarSinSpriteEsFatal)
{
    // The enemy is added while its class is still complete, because agregar_enemigo refuses a
    // class with a missing sprite. The sprite is removed afterwards.
    uno(300, 1210);
    clases_enemigo[0].spr[2] = nullptr;
    lista_enemigos->frame = 2;
    BITMAP *d = create_bitmap(640, 480);
    // The block runs in a child process and its stderr is matched against the pattern. The dup2
    // sends stdout there too, and the flush before it keeps text already buffered out of the
    // match.
    EXPECT_EXIT(
        {
            fflush(stdout);
            dup2(2, 1);
            dibujar_enemigos(d, 0, 1000);
        },
        ::testing::ExitedWithCode(1),
        "ERROR: dibujar_enemigos, hay un enemigo sin sprite \\(clase: 0, sprite: 2\\)!");
    destroy_bitmap(d);
    clases_enemigo[0].spr[2] = cuerpo;
}

TEST_F(Enemigos, LiberarVaciaLaLista)
{
    for (int i = 0; i < 5; i++) uno(100 + i, 1200);
    EXPECT_EQ(contar(lista_enemigos), 5);
    liberar_enemigos();
    EXPECT_EQ(lista_enemigos, nullptr);
}

}  // namespace

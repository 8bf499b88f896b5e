// Firing: the seven spread patterns, reload, ammunition; the shot tick: life, view band, ground.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "world/disparos_jugador.h"
#include "world/explosiones.h"
#include "world/juego.h"
#include "world/jugador.h"
#include "world/mapa.h"
#include "world/particulas.h"
#include "tests/arnes/guarda.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// Ship 40 x 30 at (300, 1000); every weapon shoots a 4 x 8 sprite: centre x 318, right edge 338,
// left edge 298, top 1022.
struct Disparos : public ::testing::Test {
    sprites_efectos efectos;
    guarda_globales guarda;
    BITMAP *nave = nullptr, *bala = nullptr;

    void SetUp() override
    {
        // Saved before the memsets, or zeros would be what TearDown restores.
        guarda.guardar(jugador, armas_jugador, mapa_g, nivel_detalle);
        memset(&jugador, 0, sizeof jugador);
        memset(armas_jugador, 0, sizeof armas_jugador);
        memset(mapa_g, 0, sizeof mapa_g);
        // These sizes give the numbers above: centre 300 + 20 - 2 = 318, right edge 300 + 40 - 2 =
        // 338, left edge 300 - 2 = 298, and top 1000 + 30 - 8 = 1022, the shot's bottom level with
        // the ship's.
        nave = solido(40, 30, 1);
        bala = solido(4, 8, 5);
        jugador.spr[0] = jugador.spr[1] = jugador.spr[2] = nave;
        jugador.x = itofix(300);
        jugador.y = itofix(1000);
        jugador.energia = 200;
        // Pattern and firerate stay 0 from the memset, so unless a test changes them a weapon
        // fires one straight shot and has no reload to wait for. A negative vy goes up the screen.
        for (int a = 0; a < MAX_ARMAS_JUGADOR; a++) {
            armas_jugador[a].spr = bala;
            armas_jugador[a].vx = ftofix(2.5);
            armas_jugador[a].vy = -itofix(8);
            armas_jugador[a].vida = 100;
            armas_jugador[a].punch = 3;
        }
        nivel_detalle = 0;
    }

    void TearDown() override
    {
        liberar_mundo();
        destroy_bitmap(nave);
        destroy_bitmap(bala);
        guarda.restaurar();
    }

    // The shots in the order they were made (the list holds the newest first).
    static std::vector<disparo_jugador> disparos()
    {
        // Copies, so the tests can compare the shots without holding on to list nodes.
        std::vector<disparo_jugador> v;
        for (disparo_jugador *d = lista_disparos_jugador; d; d = d->sig) v.push_back(*d);
        std::reverse(v.begin(), v.end());
        return v;
    }

    static int cuantos() { return (int)disparos().size(); }
};

// x in whole pixels, speeds in fixed. There is no y because every pattern starts its shots on row
// 1022.
struct esperado { int x; fixed dx, dy; };

// Rebuilds each volley from the same seed by making the game's draws by hand, then lets the game
// fire and compares. A change to the number, limits or order of the draws in disparar_jugador has
// to be repeated here.
TEST_F(Disparos, CadaPatronConSusDisparos)
{
    const unsigned semilla = 31;
    const fixed vx = ftofix(2.5), vy = -itofix(8);
    // The draws in the game's order: volume and frequency of the sample, then shot by shot.
    auto r = [](int a, int b) { return azar_entre(a, b); };
    // -1 and 7 are the values just outside the seven patterns: for them the expected list stays
    // empty.
    for (int t = -1; t <= 7; t++) {
        SCOPED_TRACE(t);
        armas_jugador[1].t = t;
        armas_jugador[1].vx = vx;
        jugador.arma_actual = 1;
        jugador.ammo[1] = 10;
        jugador.recarga = 0;
        liberar_disparos_jugador();

        srand(semilla);
        // The two draws for the sample come first for every pattern, even the unknown ones. Left
        // out, every later speed would be compared with the wrong draw.
        r(240, 255);
        r(900, 1100);
        std::vector<esperado> e;
        switch (t) {
        case 0: e = {{318, vx, vy}}; break;
        // vx 2.5 counts as 3 here, giving tenths from -30 to 29, since azar_entre leaves out its
        // upper end.
        case 1: e = {{318, ftofix(r(-30, 30) / 10.0), vy}}; break;
        case 2: e = {{318, vx, vy}, {318, 0, vy}, {318, -vx, vy}}; break;
        case 3: e = {{338, vx, vy}, {298, -vx, vy}}; break;
        // The second shot scatters over -5.0..4.9, wider than the weapon's own 2.5.
        case 4: e = {{318, vx, vy}, {318, ftofix(r(-50, 50) / 10.0), vy}}; break;
        case 5:
            // Centre, right, left, in that order, because each shot makes its own draw. The
            // percentage runs from 90 to 109, so the upward speed lies between 7.2 and 8.72.
            for (int x : {318, 338, 298})
                e.push_back({x, vx, ftofix(-8.0 * (100 + r(-10, 10)) / 100.0)});
            break;
        case 6:
            e = {{338, 0, vy}, {298, 0, vy}};
            // Six scattered shots from the centre follow the two straight ones at the sides, eight
            // in all. Only these six draw.
            for (int i = 0; i < 6; i++) e.push_back({318, ftofix(r(-30, 30) / 10.0), vy});
            break;
        }
        // The number that follows the hand-made draws. If the game gets the same one after firing,
        // it drew exactly as many times.
        int siguiente = rand();

        srand(semilla);
        disparar_jugador();
        // Has to come straight after the shot, before anything else can draw.
        EXPECT_EQ(rand(), siguiente) << "random draws out of step";
        std::vector<disparo_jugador> d = disparos();
        // An ASSERT, since the loop below indexes both lists by the same i.
        ASSERT_EQ(d.size(), e.size());
        for (size_t i = 0; i < d.size(); i++) {
            EXPECT_EQ(d[i].x, itofix(e[i].x)) << i;
            EXPECT_EQ(d[i].y, itofix(1022)) << i;
            EXPECT_EQ(d[i].dx, e[i].dx) << i;
            EXPECT_EQ(d[i].dy, e[i].dy) << i;
            EXPECT_EQ(d[i].vida, 100);
            EXPECT_EQ(d[i].arma, 1);
        }
        // An unknown pattern makes nothing but still spends its unit.
        EXPECT_EQ(jugador.ammo[1], 9);
    }
}

TEST_F(Disparos, PatronesUnoYDosSinVelocidadXGuardanCinco)
{
    for (int t : {1, 2}) {
        armas_jugador[2].t = t;
        armas_jugador[2].vx = 0;
        jugador.arma_actual = 2;
        jugador.ammo[2] = 5;
        jugador.recarga = 0;
        disparar_jugador();
        // Firing writes the 5 into the weapon table itself, so it stays there for later volleys.
        EXPECT_EQ(armas_jugador[2].vx, itofix(5)) << t;
    }
    // Pattern 1 then spreads -5.0 .. 4.9 and reaches both ends.
    armas_jugador[2].t = 1;
    // Both start outside the range on the wrong side, so the first shot sets them.
    fixed menor = itofix(100), mayor = -itofix(100);
    for (int i = 0; i < 2000; i++) {
        liberar_disparos_jugador();
        // Reload and ammunition are filled up on every pass: with 5 units the sixth shot would
        // otherwise find the weapon empty and change to another.
        jugador.recarga = 0;
        jugador.ammo[2] = 5;
        disparar_jugador();
        ASSERT_EQ(cuantos(), 1);
        menor = std::min(menor, lista_disparos_jugador->dx);
        mayor = std::max(mayor, lista_disparos_jugador->dx);
    }
    // 100 possible values in 2000 shots, so both ends are expected without a fixed seed. 5.0
    // itself is left out.
    EXPECT_EQ(menor, -itofix(5));
    EXPECT_EQ(mayor, ftofix(4.9));

    // Pattern 6 has no such rule: with vx 0 all eight fly straight.
    armas_jugador[3].t = 6;
    armas_jugador[3].vx = 0;
    jugador.arma_actual = 3;
    jugador.ammo[3] = 5;
    jugador.recarga = 0;
    liberar_disparos_jugador();
    disparar_jugador();
    EXPECT_EQ(armas_jugador[3].vx, 0);
    // A range of 0 leaves the six scattered shots nothing to draw from, and the two side shots are
    // straight in any case.
    for (const disparo_jugador &d : disparos()) EXPECT_EQ(d.dx, 0);
}

TEST_F(Disparos, CadenciaConElFuegoPulsado)
{
    // Ticks, out of 12, in which a shot comes out. Firerates 0 and 1 behave alike, one shot per
    // tick; with 12 the second shot would fall on tick 12, just past the end.
    struct caso { int firerate; std::vector<int> ticks; } casos[] = {
        {5, {0, 5, 10}}, {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, {12, {0}}};
    for (const caso &c : casos) {
        armas_jugador[0].firerate = c.firerate;
        jugador.arma_actual = 0;
        jugador.recarga = 0;
        std::vector<int> disparo_en;
        for (int tick = 0; tick < 12; tick++) {
            // Emptied before firing, so a list that is not empty means a shot in this very tick.
            liberar_disparos_jugador();
            disparar_jugador();  // what the control step does with fire held
            if (lista_disparos_jugador) disparo_en.push_back(tick);
            // mover_jugador counts the reload down, after the attempt to fire. With firerate 5 the
            // shot of tick 0 leaves 5, the moves of ticks 0 to 4 use it up, and tick 5 fires
            // again.
            mover_jugador(scroll_mapa = 1000);
        }
        EXPECT_EQ(disparo_en, c.ticks) << c.firerate;
    }
}

TEST_F(Disparos, MunicionQueSeAcaba)
{
    // Only weapons 3 and 5 hold ammunition, so when 3 runs out the change must pass over 4 and
    // stop at 5.
    jugador.ammo[3] = 2;
    jugador.ammo[5] = 4;
    jugador.arma_actual = 3;
    armas_jugador[3].firerate = 4;
    disparar_jugador();
    // Firerate 4 would block the next shot; clearing the reload leaves ammunition as the only
    // thing under test.
    jugador.recarga = 0;
    disparar_jugador();
    EXPECT_EQ(jugador.ammo[3], 0);
    EXPECT_EQ(cuantos(), 2);
    jugador.recarga = 0;
    // Empty: this attempt only changes weapon, no shot and no reload.
    disparar_jugador();
    EXPECT_EQ(jugador.arma_actual, 5);
    EXPECT_EQ(cuantos(), 2);
    // With the reload still at 0, the next attempt can fire the new weapon at once.
    EXPECT_EQ(jugador.recarga, 0);
    disparar_jugador();
    EXPECT_EQ(cuantos(), 3);
    EXPECT_EQ(jugador.ammo[5], 3);
    // disparos() puts the newest last, so back() is the shot just fired.
    EXPECT_EQ(disparos().back().arma, 5);

    // The basic gun needs none and spends none.
    liberar_disparos_jugador();
    jugador.arma_actual = 0;
    jugador.ammo[0] = 0;
    jugador.recarga = 0;
    disparar_jugador();
    EXPECT_EQ(cuantos(), 1);
    EXPECT_EQ(jugador.ammo[0], 0);
}

TEST_F(Disparos, CuandoNoSeDispara)
{
    // Energy 0 still fires and -1 does not; a single tick of reload is enough to block. The last
    // three weapon numbers must be refused before they are used as an index: 400000 would read far
    // outside the tables.
    struct caso { int arma, recarga, energia; bool dispara; } casos[] = {
        {0, 0, 0, true},    {0, 0, -1, false}, {0, 1, 200, false},
        {-1, 0, 200, false}, {15, 0, 200, false}, {400000, 0, 200, false}};
    for (const caso &c : casos) {
        liberar_disparos_jugador();
        jugador.arma_actual = c.arma;
        jugador.recarga = c.recarga;
        jugador.energia = c.energia;
        disparar_jugador();
        EXPECT_EQ(cuantos(), c.dispara ? 1 : 0) << c.arma << " " << c.recarga << " " << c.energia;
    }
    // A weapon without a shot sprite fires nothing and spends nothing.
    armas_jugador[4].spr = nullptr;
    // Neither 9 nor the 3 units below may show any effect: the sprite has to be checked before
    // reload and ammunition are touched.
    armas_jugador[4].firerate = 9;
    jugador.arma_actual = 4;
    jugador.ammo[4] = 3;
    jugador.recarga = 0;
    jugador.energia = 200;
    liberar_disparos_jugador();
    disparar_jugador();
    EXPECT_EQ(cuantos(), 0);
    EXPECT_EQ(jugador.ammo[4], 3);
    EXPECT_EQ(jugador.recarga, 0);
}

TEST_F(Disparos, VidaYFranjaDeLaVista)
{
    // View top 1000: a shot lives while its top row is within 880..1960.
    struct caso { int y; fixed dy; int vida; bool vive; } casos[] = {
        {890, -itofix(10), 100, true},  {889, -itofix(10), 100, false},
        {1950, itofix(10), 100, true},  {1951, itofix(10), 100, false},
        {1200, 0, 1, true},             {1200, 0, 0, false},
        {1200, 0, -5, false},
    };
    for (const caso &c : casos) {
        liberar_disparos_jugador();
        // Built by hand to set height and life freely. The map is all zeros, so no ground shortens
        // the life.
        disparo_jugador *d = (disparo_jugador *)calloc(1, sizeof *d);
        d->x = itofix(100);
        d->y = itofix(c.y);
        d->dy = c.dy;
        d->vida = c.vida;
        d->arma = 0;
        lista_disparos_jugador = d;
        mover_disparos_jugador(1000);
        EXPECT_EQ(lista_disparos_jugador != nullptr, c.vive) << c.y << " " << c.vida;
        if (lista_disparos_jugador) {
            EXPECT_EQ(lista_disparos_jugador->vida, c.vida - 1);
        }
    }
    // Sideways out of the play area it lives on.
    liberar_disparos_jugador();
    jugador.arma_actual = 0;
    armas_jugador[0].vx = -itofix(10);
    armas_jugador[0].vy = 0;
    disparar_jugador();
    // 60 ticks at 10 pixels each and one life a tick: x ends at 318 - 600 = -282, and 100 - 60 =
    // 40 life is left.
    for (int i = 0; i < 60; i++) mover_disparos_jugador(1000);
    ASSERT_NE(lista_disparos_jugador, nullptr);
    EXPECT_EQ(fixtoi(lista_disparos_jugador->x), 318 - 600);
    EXPECT_EQ(lista_disparos_jugador->vida, 40);
}

TEST_F(Disparos, UnaListaDeVariosQuitaSoloLosMuertos)
{
    // Dead shots stand alone, side by side and between living ones, so each way of unlinking a
    // node inside the list is tried.
    const int vidas[] = {5, 0, 3, 0, 0, 7};
    for (int v : vidas) {
        // Each shot takes the weapon's life when fired, so changing the table does not touch those
        // already in the air.
        armas_jugador[0].vida = v;
        jugador.recarga = 0;
        disparar_jugador();
    }
    mover_disparos_jugador(1000);
    std::vector<int> quedan;
    for (const disparo_jugador &d : disparos()) quedan.push_back(d.vida);
    EXPECT_EQ(quedan, (std::vector<int>{4, 2, 6}));
    // Shots of a weapon that lost its sprite (or a bad index) are dropped, not drawn.
    lista_disparos_jugador->arma = 99;
    mover_disparos_jugador(1000);
    EXPECT_EQ(cuantos(), 2);
}

TEST_F(Disparos, DanoAlSuelo)
{
    // The map is stored column by column: column * FILAS_MAPA + row.
    int celda = 7 * FILAS_MAPA + 25;
    // Shot centre over cell (7, 25): x 280 + 2, y 1000 + 4 after the move.
    struct caso { int punch, fuerza, fuerza_despues, vida, vida_despues; } casos[] = {
        {3, 100, 96, 11, 5}, {1, 100, 99, 2, 0}, {2, 0, 0, 11, 10}};
    for (const caso &c : casos) {
        liberar_disparos_jugador();
        mapa_g[celda] = c.fuerza;
        armas_jugador[0].punch = c.punch;
        // calloc leaves arma at 0, so the punch set above applies, and no speed, so the shot stays
        // over the cell.
        disparo_jugador *d = (disparo_jugador *)calloc(1, sizeof *d);
        d->x = itofix(280);
        d->y = itofix(1000);
        d->vida = c.vida;
        lista_disparos_jugador = d;
        mover_disparos_jugador(1000);
        EXPECT_EQ(mapa_g[celda], c.fuerza_despues) << c.punch;
        ASSERT_NE(lista_disparos_jugador, nullptr);
        EXPECT_EQ(lista_disparos_jugador->vida, c.vida_despues) << c.punch;
    }
    // A shot a little left of the level still hits column 0; further out nothing.
    mapa_g[0 * FILAS_MAPA + 25] = 100;
    armas_jugador[0].punch = 3;
    liberar_disparos_jugador();
    disparo_jugador *d = (disparo_jugador *)calloc(1, sizeof *d);
    // The centre, -30 + 2 = -28, still counts as column 0.
    d->x = itofix(-30);
    d->y = itofix(1000);
    d->vida = 10;
    lista_disparos_jugador = d;
    mover_disparos_jugador(1000);
    EXPECT_EQ(mapa_g[0 * FILAS_MAPA + 25], 96);
    // The same shot moved on: it had 10 life, and 9 / 2 = 4 is left, so it is still in the list.
    // With its centre at -58 the cell keeps its 96.
    d->x = itofix(-60);
    mover_disparos_jugador(1000);
    EXPECT_EQ(mapa_g[0 * FILAS_MAPA + 25], 96);
}

// A shot whose life runs out over standing ground goes at once: the halving never brings it back
// to life. The basic gun's shots used to fly on over a strong column, damaging cell after cell.
TEST_F(Disparos, DisparoGastadoSobreSueloSeVa)
{
    // The whole column is strong enough never to give way, so the shot has ground under it on
    // every tick.
    for (int fila = 0; fila < FILAS_MAPA; fila++)
        mapa_g[7 * FILAS_MAPA + fila] = 1000000;
    // Ticks until the shot is gone. Life 8 goes 8, 3, 1, 0 and is removed on the fourth tick; 3
    // goes 3, 1, 0 and takes three. Life 0 is removed on the first, before any halving.
    struct caso { int vida, ticks; } casos[] = {{0, 1}, {1, 2}, {3, 3}, {8, 4}};
    for (const caso &c : casos) {
        liberar_disparos_jugador();
        disparo_jugador *d = (disparo_jugador *)calloc(1, sizeof *d);
        d->x = itofix(280);
        d->y = itofix(1000);
        d->dy = -itofix(8);
        d->vida = c.vida;
        lista_disparos_jugador = d;
        int ticks = 0;
        // The limit of 100 turns a shot that never dies into a failed comparison instead of an
        // endless loop.
        while (lista_disparos_jugador && ticks < 100) {
            mover_disparos_jugador(1000);
            ticks++;
        }
        EXPECT_EQ(ticks, c.ticks) << "life " << c.vida;
    }

    // Fired with life 0 over the ground: gone in the tick it is fired, never drawn.
    liberar_disparos_jugador();
    armas_jugador[0].vida = 0;
    armas_jugador[0].vy = 0;
    jugador.x = itofix(262);  // shot centre 282: column 7
    jugador.ammo[0] = 9999;
    disparar_jugador();
    // Firing itself does not look at the life: the shot exists until the first tick takes it away.
    ASSERT_NE(lista_disparos_jugador, nullptr);
    mover_disparos_jugador(1000);
    EXPECT_EQ(lista_disparos_jugador, nullptr);
}

TEST_F(Disparos, Estela)
{
    // azar_entre leaves out its upper end, so 2 and 3 can only give 2. Where minimum and maximum
    // are equal, that value is used.
    armas_jugador[0].estela.est_cant_min = 2;
    armas_jugador[0].estela.est_cant_max = 3;  // always 2
    armas_jugador[0].estela.est_vida_min = armas_jugador[0].estela.est_vida_max = 50;
    armas_jugador[0].estela.est_dx_min = armas_jugador[0].estela.est_dx_max = 150;
    armas_jugador[0].estela.est_dy_min = armas_jugador[0].estela.est_dy_max = -25;
    armas_jugador[0].estela.est_rad_min = armas_jugador[0].estela.est_rad_max = 2;
    // Components outside 0..255 are kept inside before makecol.
    armas_jugador[0].estela.est_color_r_min = armas_jugador[0].estela.est_color_r_max = 400;
    armas_jugador[0].estela.est_color_g_min = armas_jugador[0].estela.est_color_g_max = -30;
    armas_jugador[0].estela.est_color_b_min = armas_jugador[0].estela.est_color_b_max = 0;
    disparar_jugador();

    // The trail starts at detail 6. Both passes move the same shot, whose life of 100 easily
    // lasts.
    for (int detalle : {5, 6}) {
        nivel_detalle = detalle;
        liberar_particulas();
        mover_disparos_jugador(1000);
        int n = 0;
        for (particula *p = lista_particulas; p; p = p->sig) {
            n++;
            // Bottom centre of the shot after its move.
            EXPECT_EQ(fixtoi(p->x), fixtoi(lista_disparos_jugador->x) + 2);
            EXPECT_EQ(fixtoi(p->y), fixtoi(lista_disparos_jugador->y) + 8);
            // 400 is held at 255 and -30 at 0.
            EXPECT_EQ(p->color, makecol(255, 0, 0));
        }
        EXPECT_EQ(n, detalle > 5 ? 2 : 0) << detalle;
    }
}

TEST_F(Disparos, EstelaEnElOrdenDeLosSorteos)
{
    // Ranges of real width this time, so that a draw out of order changes the result.
    arma_jugador &a = armas_jugador[0];
    a.estela.est_cant_min = 1, a.estela.est_cant_max = 4;
    a.estela.est_dx_min = -50, a.estela.est_dx_max = 50;
    a.estela.est_dy_min = 10, a.estela.est_dy_max = 30;
    a.estela.est_vida_min = 5, a.estela.est_vida_max = 15;
    a.estela.est_color_r_min = 0, a.estela.est_color_r_max = 255;
    a.estela.est_color_g_min = 100, a.estela.est_color_g_max = 200;
    a.estela.est_color_b_min = 10, a.estela.est_color_b_max = 20;
    a.estela.est_rad_min = 1, a.estela.est_rad_max = 4;
    a.estela.est_tipo_min = 0, a.estela.est_tipo_max = 5;
    a.estela.est_transp = -1;
    nivel_detalle = 6;
    struct esperada { fixed dx, dy; int vida, color, tam, tipo; };
    for (unsigned semilla : {3u, 19u, 250u}) {
        SCOPED_TRACE(semilla);
        liberar_disparos_jugador();
        liberar_particulas();
        disparo_jugador *d = (disparo_jugador *)calloc(1, sizeof *d);
        d->x = itofix(200);
        d->y = itofix(1100);
        d->vida = 50;
        lista_disparos_jugador = d;

        // The count is drawn again before every pass; each particle then draws its angle.
        srand(semilla);
        std::vector<esperada> e;
        // The draw belongs in the loop condition, as in the game. It gives 1 to 3, so the first
        // particle always comes, the second needs a 2 or 3, the third a 3, and a fourth is
        // impossible. Taking it out of the loop would shift every later draw.
        for (int i = 0; i < azar_entre(1, 4); i++) {
            esperada p;
            // Trail speeds are given in hundredths of a pixel: -50..49 becomes -0.50..0.49.
            p.dx = ftofix(azar_entre(-50, 50) / 100.0);
            p.dy = ftofix(azar_entre(10, 30) / 100.0);
            p.vida = azar_entre(5, 15);
            // Drawn into variables first, because C++ does not fix the order in which the
            // arguments of makecol are evaluated.
            int r = azar_entre(0, 255), g = azar_entre(100, 200), b = azar_entre(10, 20);
            p.color = makecol(r, g, b);
            p.tam = azar_entre(1, 4);
            p.tipo = azar_entre(0, 5);
            // Stands for the draw of the angle. Its value is not compared, but it must be used up
            // to stay in step.
            rand();
            e.push_back(p);
        }
        int siguiente = rand();

        srand(semilla);
        mover_disparos_jugador(1000);
        EXPECT_EQ(rand(), siguiente) << "random draws out of step";
        std::vector<particula> v;
        for (particula *p = lista_particulas; p; p = p->sig) v.push_back(*p);
        // The list holds the newest particle first; turned round, it matches the order of the
        // draws.
        std::reverse(v.begin(), v.end());
        ASSERT_EQ(v.size(), e.size());
        for (size_t i = 0; i < v.size(); i++) {
            // Bottom centre of the 4 x 8 shot, which has no speed: 200 + 2 and 1100 + 8.
            EXPECT_EQ(v[i].x, itofix(202)) << i;
            EXPECT_EQ(v[i].y, itofix(1108)) << i;
            EXPECT_EQ(v[i].dx, e[i].dx) << i;
            EXPECT_EQ(v[i].dy, e[i].dy) << i;
            EXPECT_EQ(v[i].vida, e[i].vida) << i;
            EXPECT_EQ(v[i].color, e[i].color) << i;
            // The radius is drawn as a whole number but kept in fixed.
            EXPECT_EQ(v[i].tam, itofix(e[i].tam)) << i;
            EXPECT_EQ(v[i].tipo, e[i].tipo) << i;
            EXPECT_EQ(v[i].transp, -1) << i;
            EXPECT_EQ(v[i].dtam, 0) << i;
        }
    }
}

}  // namespace

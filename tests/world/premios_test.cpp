// Prizes: spawning, pick-up box and caps, life, bounces inside the view, drawing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "world/explosiones.h"
#include "world/juego.h"
#include "world/particulas.h"
#include "world/premios.h"
#include "tests/arnes/guarda.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// Ship 40 x 30 at (300, 1000); class 0 a 10 x 10 sprite; view (0, 900, 600, 480).
struct Premios : public ::testing::Test {
    sprites_efectos efectos;
    guarda_globales guarda;
    BITMAP *nave = nullptr, *caja = nullptr;

    void SetUp() override
    {
        // These globals outlive a test, so their old values are kept here before they are zeroed
        // and come back in TearDown. A test that changes another global has to add it to this
        // call.
        guarda.guardar(jugador, premios, armas_jugador, nivel_detalle);
        memset(&jugador, 0, sizeof jugador);
        memset(premios, 0, sizeof premios);
        memset(armas_jugador, 0, sizeof armas_jugador);
        nave = create_bitmap(40, 30);
        caja = solido(10, 10, 6);
        // create_bitmap leaves the pixels of nave undefined, so tests can lean on its 40 x 30 size
        // but not on what it shows.
        jugador.spr[1] = nave;
        jugador.x = itofix(300);
        jugador.y = itofix(1000);
        jugador.energia = 200;
        jugador.max_ammo = 5;
        // In order: what it gives (-1 is energy), how much (50), life in ticks (500) and the
        // sprite.
        premios[0] = {-1, 50, 500, caja, nullptr};
        // At detail 0 no particle is added, so prizes that end leave lista_particulas empty unless
        // a test raises the detail.
        nivel_detalle = 0;
    }

    void TearDown() override
    {
        // The order matters: the lists are emptied while the bitmaps still exist, and the globals
        // come back last. Between destroy_bitmap and restaurar, premios and jugador still point at
        // the destroyed bitmaps, so nothing that draws or moves the world may go there.
        liberar_mundo();
        destroy_bitmap(nave);
        destroy_bitmap(caja);
        guarda.restaurar();
    }

    // A prize of class tipo standing still at (x, y).
    static nodo_premio *quieto(int tipo, fixed x, fixed y)
    {
        nodo_premio *p = agregar_premio(tipo, x, y);
        // Birth gives a random speed; zeroing it makes the position after a tick predictable.
        // Angle and spin stay random. A class that gives no prize passes its null on to the
        // caller.
        if (p) p->dx = p->dy = 0;
        return p;
    }

    static void tick() { mover_premios(0, 900, 600, 480); }
};

TEST_F(Premios, ClasesNoDefinidasNoDanNada)
{
    // A life of zero or less marks a class as undefined. SetUp zeroed the table, so class 19, the
    // last valid index, also counts as undefined until it gets a life below.
    premios[3].vida = 0;
    premios[4].vida = -2;
    for (int tipo : {-1, 20, 1000, 3, 4}) EXPECT_EQ(agregar_premio(tipo, 0, 0), nullptr) << tipo;
    EXPECT_EQ(lista_premios, nullptr);
    premios[19].vida = 5;
    EXPECT_NE(agregar_premio(19, 0, 0), nullptr);
}

TEST_F(Premios, AlNacer)
{
    srand(8);
    nodo_premio *p = agregar_premio(0, itofix(123), itofix(456));
    // Same seed again, to replay the draws agregar_premio made. This pins their order too: angle,
    // dx, dy, spin. Swapping two of them in the game fails the test even if the ranges stay right.
    srand(8);
    int angulo = rand() % 256;
    int dx = azar_entre(-500, 500), dy = azar_entre(-500, 500), giro = azar_entre(-160, 160);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, lista_premios);
    EXPECT_EQ(p->x, itofix(123));
    EXPECT_EQ(p->y, itofix(456));
    EXPECT_EQ(p->angulo, itofix(angulo));
    EXPECT_EQ(p->dx, ftofix(dx / 100.0));
    EXPECT_EQ(p->dy, ftofix(dy / 100.0));
    EXPECT_EQ(p->giro, ftofix(giro / 10.0));
    EXPECT_EQ(p->vida, 500);
    EXPECT_EQ(p->tipo, 0);
    // Pushed at the head.
    nodo_premio *q = agregar_premio(0, 0, 0);
    EXPECT_EQ(lista_premios, q);
    EXPECT_EQ(q->sig, p);

    // The ranges: -5.00 .. 4.99 px and -16.0 .. 15.9 units per tick.
    for (int i = 0; i < 3000; i++) {
        // The upper ends are exclusive: a draw of 499 gives 4.99, and a 500 would give 5.00 and
        // fail.
        nodo_premio *r = agregar_premio(0, 0, 0);
        ASSERT_GE(r->dx, ftofix(-5.0));
        ASSERT_LE(r->dx, ftofix(4.99));
        ASSERT_GE(r->giro, ftofix(-16.0));
        ASSERT_LE(r->giro, ftofix(15.9));
        ASSERT_LT(r->angulo, itofix(256));
    }
}

TEST_F(Premios, LoQueDaCadaClaseYSusTopes)
{
    armas_jugador[4].cant_ammo_max = 30;
    struct caso {
        int premiar, cantidad;
        int energia, bombas, ammo4, arma;
        int energia_fin, bombas_fin, ammo4_fin, arma_fin;
    } casos[] = {
        {-1, 50, 180, 0, 0, 0, 200, 0, 0, 0},
        {-1, 10, 100, 0, 0, 0, 110, 0, 0, 0},
        {-1, 100, -40, 0, 0, 0, 60, 0, 0, 0},  // a dying ship is alive again
        {-2, 2, 200, 1, 0, 0, 200, 3, 0, 0},
        {-2, 2, 200, 4, 0, 0, 200, 5, 0, 0},
        {-2, 2, 200, 5, 0, 0, 200, 5, 0, 0},
        {4, 10, 200, 0, 5, 2, 200, 0, 15, 4},
        {4, 10, 200, 0, 25, 2, 200, 0, 30, 4},
        {4, 10, 200, 0, 30, 2, 200, 0, 30, 4},  // full, still selected
        {4, 2147483647, 200, 0, 29, 0, 200, 0, 30, 4},
        {PREMIO_NINGUNO, 10, 150, 1, 3, 2, 150, 1, 3, 2},
        {15, 10, 150, 1, 3, 2, 150, 1, 3, 2},
        {-3, 10, 150, 1, 3, 2, 150, 1, 3, 2},
    };
    for (const caso &c : casos) {
        // Traced from the table: energy 180 + 50 stops at 200, bombs 4 + 2 stop at 5 and ammo 25 +
        // 10 stops at 30. With 29 rounds and a quantity of 2147483647 a plain sum would overflow
        // an int, so the cap has to hold without it.
        premios[1] = {c.premiar, c.cantidad, 100, caja, nullptr};
        jugador.energia = c.energia;
        jugador.bombas = c.bombas;
        jugador.ammo[4] = c.ammo4;
        jugador.arma_actual = c.arma;
        // Wholly inside the ship box, so one tick takes it and the list is empty again for the
        // next case.
        quieto(1, itofix(310), itofix(1010));
        tick();
        EXPECT_EQ(jugador.energia, c.energia_fin) << c.premiar << " " << c.cantidad;
        EXPECT_EQ(jugador.bombas, c.bombas_fin) << c.premiar;
        EXPECT_EQ(jugador.ammo[4], c.ammo4_fin) << c.premiar;
        EXPECT_EQ(jugador.arma_actual, c.arma_fin) << c.premiar;
        // Taken whatever it gave: gone in the same tick.
        EXPECT_EQ(lista_premios, nullptr) << c.premiar;
    }
}

TEST_F(Premios, BordesDeLaCaja)
{
    // Ship box x 300..339, y 1000..1029; prize 10 x 10. Touching edges do not count.
    struct caso { fixed x, y; bool tomado; } casos[] = {
        {itofix(339), itofix(1010), true},  {itofix(340), itofix(1010), false},
        {itofix(291), itofix(1010), true},  {itofix(290), itofix(1010), false},
        {itofix(310), itofix(1029), true},  {itofix(310), itofix(1030), false},
        {itofix(310), itofix(991), true},   {itofix(310), itofix(990), false},
        // Whole pixels by rounding: 339.5 is 340.
        {itofix(339) + 0x7FFF, itofix(1010), true}, {itofix(339) + 0x8000, itofix(1010), false},
        {itofix(290) + 0x8000, itofix(1010), true},
    };
    for (const caso &c : casos) {
        // Cases that miss leave their prize in the list, so it is cleared before each one.
        liberar_premios();
        jugador.energia = 100;
        quieto(0, c.x, c.y);
        tick();
        // Energy goes from 100 to 150 only on a pick-up. At x 291 the prize covers 291..300 and
        // shares column 300 with the ship; at 290 it ends at 299 and misses, while 290.5 rounds to
        // 291 and hits.
        EXPECT_EQ(jugador.energia == 150, c.tomado) << fixtof(c.x) << "," << fixtof(c.y);
        EXPECT_EQ(lista_premios == nullptr, c.tomado);
    }
}

TEST_F(Premios, VidaDeLaClase)
{
    // Life 1 reaches 0 in the first tick and the prize is still listed; the second tick removes
    // it. It lies far from the ship, so only age can end it.
    premios[2] = {-1, 5, 1, caja, nullptr};
    quieto(2, itofix(10), itofix(1200));
    tick();
    ASSERT_NE(lista_premios, nullptr);
    EXPECT_EQ(lista_premios->vida, 0);
    tick();
    EXPECT_EQ(lista_premios, nullptr);

    // Only the dead ones go.
    premios[2].vida = 3;
    quieto(0, itofix(10), itofix(1200));
    // New prizes go to the head, so this one sits between the other two and its removal has to
    // relink both sides. Life 3 is gone after the fourth tick.
    quieto(2, itofix(100), itofix(1200));
    quieto(0, itofix(200), itofix(1200));
    for (int i = 0; i < 4; i++) tick();
    EXPECT_EQ(contar(lista_premios), 2);
    for (nodo_premio *p = lista_premios; p; p = p->sig) EXPECT_EQ(p->tipo, 0);
}

TEST_F(Premios, RebotesEnLosBordesDeLaVista)
{
    // View x 0..600, y 900..1380; the 10 x 10 sprite stays inside: x 0..590, y 900..1370.
    struct caso { fixed x, y, dx, dy; fixed x_fin, y_fin, dx_fin, dy_fin; } casos[] = {
        {itofix(2), itofix(1200), -itofix(3), 0, 0, itofix(1200), itofix(3), 0},
        {itofix(588), itofix(1200), itofix(3), 0, itofix(590), itofix(1200), -itofix(3), 0},
        {itofix(100), itofix(901), 0, -itofix(4), itofix(100), itofix(900), 0, itofix(4)},
        {itofix(100), itofix(1369), 0, itofix(4), itofix(100), itofix(1370), 0, -itofix(4)},
        {itofix(100), itofix(1200), itofix(2), itofix(2), itofix(102), itofix(1202), itofix(2),
         itofix(2)},
    };
    for (const caso &c : casos) {
        liberar_premios();
        nodo_premio *p = quieto(0, c.x, c.y);
        p->dx = c.dx;
        p->dy = c.dy;
        // First case: 2 - 3 = -1 is put back to 0 and dx turns from -3 to 3. Reading p afterwards
        // is valid because the prize has life left and is clear of the ship.
        tick();
        EXPECT_EQ(p->x, c.x_fin);
        EXPECT_EQ(p->y, c.y_fin);
        EXPECT_EQ(p->dx, c.dx_fin);
        EXPECT_EQ(p->dy, c.dy_fin);
    }
    // The view climbs: its bottom edge pushes a resting prize up.
    liberar_premios();
    nodo_premio *p = quieto(0, itofix(100), itofix(1370));
    // With the top at 899 the bottom is 1379, less the 10 px sprite: 1369.
    mover_premios(0, 899, 600, 480);
    EXPECT_EQ(p->y, itofix(1369));
}

TEST_F(Premios, GiroYSinSprite)
{
    nodo_premio *p = quieto(0, itofix(100), itofix(1200));
    p->angulo = itofix(250);
    p->giro = itofix(10);
    tick();
    // The angle is not wrapped at 256: 250 + 10 stays 260, unlike a particle's.
    EXPECT_EQ(p->angulo, itofix(260));

    // Without a sprite it is a point for the box and the bounces, drawn as a circle.
    premios[5] = {-1, 20, 100, nullptr, nullptr};
    liberar_premios();
    p = quieto(5, itofix(599), itofix(1379));
    // With no size the right limit is 600 itself, not 590: 599 + 3 = 602 comes back to 600.
    p->dx = itofix(3);
    tick();
    EXPECT_EQ(p->x, itofix(600));
    EXPECT_EQ(p->y, itofix(1379));
    BITMAP *b = solido(640, 480, 0);
    p->x = itofix(50);
    p->y = itofix(1000);
    // The camera at (0, 900) puts world (50, 1000) at (50, 100); the circle reaches 5 px to the
    // side but not 7.
    dibujar_premios(b, 0, 900);
    EXPECT_EQ(getpixel(b, 50, 100), makecol(255, 255, 255));
    EXPECT_EQ(getpixel(b, 55, 100), makecol(255, 255, 255));
    EXPECT_EQ(getpixel(b, 57, 100), 0);
    destroy_bitmap(b);
    jugador.energia = 100;
    // The speed from the bounce is still there, but 3 px either way from 320 stays inside the ship
    // box, so the class's 20 is added.
    p->x = itofix(320);
    p->y = itofix(1010);
    tick();
    EXPECT_EQ(jugador.energia, 120);
}

TEST_F(Premios, ChispasAlTerminar)
{
    for (int detalle : {7, 8}) {
        nivel_detalle = detalle;
        premios[2] = {-1, 5, 1, caja, nullptr};
        // Away from the ship, so it ends by age and not by pick-up. Two ticks use up its life of
        // 1; sparks appear at detail 8 but not at 7.
        quieto(2, itofix(10), itofix(1200));
        tick();
        tick();
        EXPECT_EQ(lista_premios, nullptr);
        EXPECT_EQ(lista_particulas != nullptr, detalle > 7) << detalle;
        liberar_particulas();
    }
}

}  // namespace

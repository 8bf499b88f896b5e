// Fire and smoke: made by detail, what an emitter throws, lives and view margins, drawing by detail.
#include <gtest/gtest.h>
#include <allegro.h>
#include <stdlib.h>
#include <string.h>

#include "startup/config.h"
#include "startup/data.h"
#include "world/fuego.h"
#include "world/juego.h"
#include "tests/arnes/guarda.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// makecol through a map that tells the two kinds apart: fire colours (full red, no blue) give
// 200, greys give 100 + level / 8, anything else 1.
void llenar_mapa_clases(RGB_MAP *m)
{
    // A full grey is tested first, so black gives 100 and white 131; a grey level of 95 falls in
    // cell 95 / 8 = 11 and gives 111. Fire gives 200 whatever its green, so a test can tell spark
    // from smoke by colour alone.
    for (int r = 0; r < 32; r++)
        for (int g = 0; g < 32; g++)
            for (int b = 0; b < 32; b++)
                m->data[r][g][b] = (r == g && g == b) ? 100 + r : (r == 31 && b == 0) ? 200 : 1;
}

// View (0, 1000, 600, 480).
class Fuego : public ::testing::Test {
protected:
    dibujo_traslucido traslucido;
    guarda_globales guarda;
    COLOR_MAP opaca;      // every blend gives the source colour
    // rgb_map points at this member while a test runs, so the colours made by makecol come from
    // it.
    RGB_MAP clases;
    BITMAP *b = nullptr;

    void SetUp() override
    {
        // Saved before the line below that clears it, so that restaurar has the earlier sprite to
        // put back.
        guarda.guardar(humo);
        // The row is the source colour and the column the colour underneath, so filling row x with
        // x makes the background irrelevant.
        for (int x = 0; x < 256; x++)
            memset(opaca.data[x], x, 256);
        llenar_mapa_clases(&clases);
        rgb_map = &clases;
        // Each test starts with no smoke sprite; those that need one set it themselves.
        humo = nullptr;
        b = solido(100, 100, 3);
    }

    void TearDown() override
    {
        liberar_mundo();
        destroy_bitmap(b);
        guarda.restaurar();
    }

    // Both ticks use the same view: x 0 to 600, y 1000 to 1480. The limits in the tests below are
    // these edges plus each kind's own margin.
    static void tick_emisores() { mover_emisores_fuego(0, 1000, 600, 480); }
    static void tick_particulas() { mover_particulas_fuego(0, 1000, 600, 480); }
};

TEST_F(Fuego, NadaSeHaceBajoDetalle2)
{
    for (int detalle : {0, 1, 2, 3}) {
        nivel_detalle = detalle;
        agregar_emisor_fuego(itofix(300), itofix(1200), 40);
        // After the position come dx, dy, life, colour, radius and the radius's change per tick.
        agregar_particula_fuego(itofix(300), itofix(1200), 0, 0, 10, 5, itofix(3), 0);
        EXPECT_EQ(contar(lista_emisores_fuego), detalle >= 2 ? 1 : 0) << "detail " << detalle;
        EXPECT_EQ(contar(lista_particulas_fuego), detalle >= 2 ? 1 : 0) << "detail " << detalle;
        liberar_emisores_fuego();
        liberar_particulas_fuego();
    }
    // The loop left the detail at 3, so here it is the life of 0 that makes both calls add
    // nothing.
    agregar_emisor_fuego(itofix(300), itofix(1200), 0);
    agregar_particula_fuego(itofix(300), itofix(1200), 0, 0, 0, 5, itofix(3), 0);
    EXPECT_EQ(lista_emisores_fuego, nullptr);
    EXPECT_EQ(lista_particulas_fuego, nullptr);

    // Those that exist go on ageing at detail 0.
    agregar_emisor_fuego(itofix(300), itofix(1200), 2);
    // Lowered only after the emitter is added, since at detail 0 it would not have been added at
    // all.
    nivel_detalle = 0;
    tick_emisores();
    EXPECT_EQ(lista_emisores_fuego->vida, 1);
    EXPECT_EQ(lista_particulas_fuego, nullptr) << "and make nothing";
}

TEST_F(Fuego, EmisorLanzaChispasYHumo)
{
    srand(2024);
    // A life far beyond the 2000 ticks, so the emitter burns throughout the count.
    agregar_emisor_fuego(itofix(300), itofix(1200), 100000);
    const int ticks = 2000;
    int chispas = 0, humos = 0;
    for (int t = 0; t < ticks; t++) {
        tick_emisores();
        // One tick throws at most one spark and one puff.
        ASSERT_LE(contar(lista_particulas_fuego), 2);
        for (particula_fuego *p = lista_particulas_fuego; p; p = p->sig) {
            // The offset is -5 plus 0 to 9, so the range is lopsided: 295 to 304, not 305.
            ASSERT_GE(p->x, itofix(295));
            ASSERT_LE(p->x, itofix(304));
            // No fraction bits: the position is drawn in whole pixels.
            ASSERT_EQ(p->x & 0xffff, 0);
            ASSERT_GE(p->y, itofix(1195));
            ASSERT_LE(p->y, itofix(1204));
            if (p->color == 200) {
                chispas++;
                ASSERT_GE(p->radio, itofix(2));
                ASSERT_LE(p->radio, itofix(5));
                ASSERT_GE(p->dradio, 0);
                ASSERT_LE(p->dradio, ftofix(0.09));
                ASSERT_GE(p->dx, ftofix(-1.5));
                ASSERT_LE(p->dx, ftofix(1.49));
                ASSERT_GE(p->dy, ftofix(-1.5));
                ASSERT_LE(p->dy, ftofix(1.49));
                ASSERT_GE(p->vida, 5);
                ASSERT_LE(p->vida, 14);
            } else {
                humos++;
                ASSERT_GE(p->color, 100) << "a grey";
                ASSERT_LE(p->color, 111) << "no lighter than 95";
                ASSERT_GE(p->radio, itofix(3));
                ASSERT_LE(p->radio, itofix(9));
                ASSERT_GE(p->dradio, 0);
                ASSERT_LE(p->dradio, ftofix(0.24));
                ASSERT_GE(p->dx, ftofix(0.10)) << "drifts right";
                ASSERT_LE(p->dx, ftofix(1.99));
                ASSERT_GE(p->dy, ftofix(-2.99)) << "rises";
                ASSERT_LE(p->dy, ftofix(-0.50));
                ASSERT_GE(p->vida, 10);
                ASSERT_LE(p->vida, 49);
            }
        }
        // Emptied in every tick, so each particle is counted once and is seen as it was thrown,
        // before any move or ageing.
        liberar_particulas_fuego();
    }
    // Chances of 80 and 95 in 100 give about 1600 sparks and 1900 puffs. The margins are over four
    // standard deviations (about 18 and 10), wide enough for chance but not for a changed
    // percentage of several points.
    EXPECT_NEAR(chispas, ticks * 80 / 100, 80);
    EXPECT_NEAR(humos, ticks * 95 / 100, 50);
}

// One tick of an emitter that makes both, its numbers in their order: the spark's chance,
// dradio, radio, dy, dx, y, x, green, life; the smoke's chance, grey, dradio, radio, dy, dx, y,
// x, life.
TEST_F(Fuego, AzarDelEmisorEnSuOrden)
{
    // Looks for a seed whose first number passes the spark's chance and whose tenth passes the
    // smoke's. Only when both are made do the indices of r match the order given above.
    unsigned s = 1;
    int r[19];
    for (;; s++) {
        srand(s);
        for (int &v : r)
            v = rand();
        if (r[0] % 100 < 80 && r[9] % 100 < 95)
            break;
    }
    agregar_emisor_fuego(itofix(300), itofix(1200), 10);
    // Seeded again after the emitter is added, so the tick's first draw is r[0].
    srand(s);
    tick_emisores();
    // The tick must use exactly 18 numbers, r[0] to r[17]; one draw more or less shows here even
    // if every field came out right.
    EXPECT_EQ(rand(), r[18]);
    ASSERT_EQ(contar(lista_particulas_fuego), 2);

    // New particles go in at the head, so the smoke, made second, comes first.
    const particula_fuego *humo_p = lista_particulas_fuego, *chispa_p = humo_p->sig;
    EXPECT_EQ(chispa_p->dradio, ftofix((r[1] % 10) / 100.0));
    EXPECT_EQ(chispa_p->radio, itofix(2 + r[2] % 4));
    EXPECT_EQ(chispa_p->dy, ftofix((-150 + r[3] % 300) / 100.0));
    EXPECT_EQ(chispa_p->dx, ftofix((-150 + r[4] % 300) / 100.0));
    EXPECT_EQ(chispa_p->y, itofix(1200 - 5 + r[5] % 10));
    EXPECT_EQ(chispa_p->x, itofix(300 - 5 + r[6] % 10));
    // The green drawn as r[7] can't be seen in the colour, because the map gives 200 for any
    // green; only its place in the sequence is checked.
    EXPECT_EQ(chispa_p->color, 200);
    EXPECT_EQ(chispa_p->vida, 5 + r[8] % 10);

    // The level is 0 to 95 and the map divides it by 8, so a draw of 95 gives 111.
    EXPECT_EQ(humo_p->color, 100 + (r[10] % 96) / 8);
    EXPECT_EQ(humo_p->dradio, ftofix((r[11] % 25) / 100.0));
    EXPECT_EQ(humo_p->radio, itofix(3 + r[12] % 7));
    EXPECT_EQ(humo_p->dy, ftofix((50 + r[13] % 250) / 100.0 * -1.0));
    EXPECT_EQ(humo_p->dx, ftofix((10 + r[14] % 190) / 100.0));
    EXPECT_EQ(humo_p->y, itofix(1200 - 5 + r[15] % 10));
    EXPECT_EQ(humo_p->x, itofix(300 - 5 + r[16] % 10));
    EXPECT_EQ(humo_p->vida, 10 + r[17] % 40);
}

TEST_F(Fuego, EmisorVidaNArdeNMasUnTicks)
{
    agregar_emisor_fuego(itofix(300), itofix(1200), 3);
    for (int t = 1; t <= 3; t++) {
        tick_emisores();
        ASSERT_NE(lista_emisores_fuego, nullptr);
    }
    // Life 3 reaches 0 in the third tick and the emitter is still there; the fourth tick removes
    // it.
    tick_emisores();
    EXPECT_EQ(lista_emisores_fuego, nullptr);
}

TEST_F(Fuego, EmisorFueraDeLaVista)
{
    // The margin is 80 pixels at the left, right and bottom: -80, 680 and 1480 + 80 = 1560. The
    // limit itself is still inside, and one unit of 1/65536 pixel beyond it is out.
    struct caso {
        fixed x, y;
        bool vive;
    } casos[] = {
        {itofix(-80), itofix(1200), true},    {itofix(-80) - 1, itofix(1200), false},
        {itofix(680), itofix(1200), true},    {itofix(680) + 1, itofix(1200), false},
        {itofix(300), itofix(1560), true},    {itofix(300), itofix(1560) + 1, false},
        {itofix(300), itofix(-20000), true},  // above: the view comes to it
    };
    for (const caso &k : casos) {
        agregar_emisor_fuego(k.x, k.y, 50);
        tick_emisores();
        EXPECT_EQ(lista_emisores_fuego != nullptr, k.vive) << k.x / 65536.0 << ", " << k.y / 65536.0;
        liberar_emisores_fuego();
    }
    // Far above, it burns out by its life alone.
    agregar_emisor_fuego(itofix(300), itofix(-20000), 50);
    for (int t = 0; t < 50; t++)
        tick_emisores();
    ASSERT_NE(lista_emisores_fuego, nullptr);
    tick_emisores();
    EXPECT_EQ(lista_emisores_fuego, nullptr);
}

TEST_F(Fuego, ParticulaFueraDeLaVista)
{
    // A seed whose jitter is exactly 0 (azar_entre(-200, 200) draws 200 from rand() % 400).
    unsigned quieta = semilla_con([](int r) { return r % 400 == 200; });
    // Here the margin is 15 on all four sides, the top included: x -15 to 615, y 985 to 1495,
    // limits inside.
    struct caso {
        fixed x, y;
        bool vive;
    } casos[] = {
        {itofix(-15), itofix(1200), true},   {itofix(-15) - 1, itofix(1200), false},
        {itofix(615), itofix(1200), true},   {itofix(615) + 1, itofix(1200), false},
        {itofix(300), itofix(985), true},    {itofix(300), itofix(985) - 1, false},
        {itofix(300), itofix(1495), true},   {itofix(300), itofix(1495) + 1, false},
    };
    for (const caso &k : casos) {
        agregar_particula_fuego(k.x, k.y, 0, 0, 10, 5, itofix(3), 0);
        // Seeded right before the tick, so its jitter is 0; any other value would move a particle
        // lying on a limit across it or away from it.
        srand(quieta);
        tick_particulas();
        EXPECT_EQ(lista_particulas_fuego != nullptr, k.vive) << k.x / 65536.0 << ", " << k.y / 65536.0;
        if (lista_particulas_fuego) {
            EXPECT_EQ(lista_particulas_fuego->x, k.x);
        }
        liberar_particulas_fuego();
    }
}

TEST_F(Fuego, ParticulaMuerePorVidaORadio)
{
    agregar_particula_fuego(itofix(300), itofix(1200), 0, itofix(-1), 2, 5, itofix(3), ftofix(0.5));
    // Two ticks take life 2 to 0, y from 1200 to 1198 and the radius from 3 to 4; the third
    // removes the particle.
    tick_particulas();
    tick_particulas();
    ASSERT_NE(lista_particulas_fuego, nullptr);
    EXPECT_EQ(lista_particulas_fuego->y, itofix(1198));
    EXPECT_EQ(lista_particulas_fuego->radio, itofix(4));
    tick_particulas();
    EXPECT_EQ(lista_particulas_fuego, nullptr);

    // Shrinking: 1.0 - 0.3 = 0.7 rounds to 1 and stays, 0.4 rounds to 0 and goes.
    agregar_particula_fuego(itofix(300), itofix(1200), 0, 0, 30, 5, itofix(1), ftofix(-0.3));
    // Life 30 is far from over, so only the radius can end this one.
    tick_particulas();
    ASSERT_NE(lista_particulas_fuego, nullptr);
    tick_particulas();
    EXPECT_EQ(lista_particulas_fuego, nullptr);
}

TEST_F(Fuego, DibujoSegunDetalle)
{
    BITMAP *h = solido(4, 4, 9);
    // At detail 4 and 5 the centre is the plain colour 5, and from 6 the blended 99. The sprite
    // needs detail 10, a loaded humo and a radius that rounds to at least 6: 5.4 gives 5 and a
    // circle, 5.5 gives 6 and the sprite.
    struct caso {
        int detalle;
        bool con_humo;
        fixed radio;
        int centro;  // colour at the centre (50, 50)
        int esquina; // colour at the sprite's corner (44, 44): only a sprite covers it
    } casos[] = {
        {4, false, itofix(3), 5, 3},       {5, true, itofix(6), 5, 3},
        {6, false, itofix(3), 99, 3},      {9, true, itofix(6), 99, 3},
        {10, false, itofix(6), 99, 3},     {10, true, itofix(3), 99, 3},
        {10, true, ftofix(5.4), 99, 3},    {10, true, ftofix(5.5), 99, 99},
    };
    for (const caso &k : casos) {
        nivel_detalle = k.detalle;
        humo = k.con_humo ? h : nullptr;
        clear_to_color(b, 3);
        agregar_particula_fuego(itofix(50), itofix(1050), 0, 0, 10, 5, k.radio, 0);
        // With the view's top at 1000, the particle at y 1050 lands on row 50.
        dibujar_particulas_fuego(b, 0, 1000);
        EXPECT_EQ(getpixel(b, 50, 50), k.centro) << "detail " << k.detalle;
        // A radius of 6 makes a 12 by 12 sprite from 44 to 55. A circle of 6 misses this corner,
        // which is about 8.5 pixels from the centre.
        EXPECT_EQ(getpixel(b, 44, 44), k.esquina) << "detail " << k.detalle;
        EXPECT_EQ(getpixel(b, 56, 56), 3) << "detail " << k.detalle;
        // Drawing must leave the solid mode set, or whatever is drawn next would be blended too.
        EXPECT_TRUE(modo_solido());
        liberar_particulas_fuego();
    }
    destroy_bitmap(h);
}

TEST_F(Fuego, HumoSiempreDelSpriteActual)
{
    // Through a table that keeps the source colour, the sprite's own colour shows.
    color_map = &opaca;
    BITMAP *a = create_bitmap(4, 4), *c = create_bitmap(8, 8);
    clear_to_color(a, 9);
    clear_to_color(c, 12);
    agregar_particula_fuego(itofix(50), itofix(1050), 0, 0, 10, 5, itofix(8), 0);
    // The same sprite twice, then one of another size and colour, then the first again: a scaled
    // image kept from an earlier sprite would show the wrong colour.
    for (BITMAP *spr : {a, a, c, a}) {
        humo = spr;
        clear_to_color(b, 3);
        dibujar_particulas_fuego(b, 0, 1000);
        int color = spr == a ? 9 : 12;
        // Radius 8 covers 50 - 8 = 42 to 57, whether the sprite is 4 or 8 pixels wide.
        EXPECT_EQ(getpixel(b, 42, 42), color);
        EXPECT_EQ(getpixel(b, 57, 57), color);
        EXPECT_EQ(getpixel(b, 58, 58), 3) << "16 by 16 about the centre";
    }
    // Bigger than any puff grows in play.
    lista_particulas_fuego->radio = itofix(100);
    clear_to_color(b, 3);
    dibujar_particulas_fuego(b, 0, 1000);
    // A radius of 100 spans -50 to 149, so the sprite is clipped on every side and fills the
    // bitmap to its corners.
    EXPECT_EQ(getpixel(b, 0, 0), 9);
    EXPECT_EQ(getpixel(b, 99, 99), 9);
    // Cleared before the bitmaps go, so that humo does not point at a destroyed one.
    humo = nullptr;
    destroy_bitmap(a);
    destroy_bitmap(c);
}

}  // namespace

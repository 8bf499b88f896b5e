// Weather: drop counts, what rain and snow are made of, directions, resets at the edges, drawing.
#include <gtest/gtest.h>
#include <allegro.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "startup/config.h"
#include "world/clima.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// makecol through a map that encodes the colour: greys give 100 + level / 8, rain blues
// (0, 128, b) give 10 + b / 8, anything else 1.
void llenar_mapa_clases(RGB_MAP *m)
{
    // The table has 32 levels per component, so a lookup drops the low three bits of each: blue
    // (0, 128, 200) reads [0][16][25] and gives 35, grey 192 reads [24][24][24] and gives 124.
    for (int r = 0; r < 32; r++)
        for (int g = 0; g < 32; g++)
            for (int b = 0; b < 32; b++)
                m->data[r][g][b] = (r == g && g == b) ? 100 + r : (r == 0 && g == 16) ? 10 + b : 1;
}

// Fixture for the weather tests: a 640 x 480 picture, the class map in place of the usual colour
// table, and a fixed seed. The drops live in globals, so each test starts its own weather and
// TearDown leaves none behind.
class Clima : public ::testing::Test {
protected:
    dibujo_traslucido traslucido;
    RGB_MAP clases;
    BITMAP *b = nullptr;

    void SetUp() override
    {
        llenar_mapa_clases(&clases);
        // makecol reads this global in 256-colour mode, so it has to point at the class map before
        // any drop picks its colour.
        rgb_map = &clases;
        b = solido(640, 480, 3);
        srand(42);
    }

    void TearDown() override
    {
        cant_gotas = 0;
        destroy_bitmap(b);
    }

    int pintados(int color) { return contar_color(b, color); }
};

TEST_F(Clima, CantidadDeGotas)
{
    // Counts 1 to 300 with type 0 or 1 are accepted as they are. A count of 301, 0 or -1, or a
    // type of 2 or -1, leaves no drops at all; a large count is not cut down to 300.
    struct caso {
        int cantidad, tipo, gotas;
    } casos[] = {{300, 0, 300}, {300, 1, 300}, {1, 0, 1},  {50, 1, 50}, {301, 0, 0},
                 {0, 0, 0},     {-1, 1, 0},    {50, 2, 0}, {50, -1, 0}};
    for (const caso &k : casos) {
        // A stale count, so that an expected 0 must have been written by iniciar_clima and is not
        // left over from the case before.
        cant_gotas = 77;
        iniciar_clima(b, k.cantidad, k.tipo, 1);
        EXPECT_EQ(cant_gotas, k.gotas) << k.cantidad << " of type " << k.tipo;
    }
}

TEST_F(Clima, LluviaYNieve)
{
    for (int tipo : {0, 1}) {
        // The largest accepted count gives enough samples for the range checks and for the spread
        // over the picture.
        iniciar_clima(b, 300, tipo, 1);
        // The limits start outside the picture, so the first drop replaces them all.
        int x_min = 640, x_max = -1, y_min = 480, y_max = -1;
        for (int i = 0; i < cant_gotas; i++) {
            const gota_clima &g = gotas[i];
            EXPECT_EQ(g.tipo, tipo);
            // The low 16 bits of a fixed are its fraction: drops start on whole pixels.
            EXPECT_EQ(g.x & 0xffff, 0);
            EXPECT_EQ(g.y & 0xffff, 0);
            x_min = std::min(x_min, fixtoi(g.x));
            x_max = std::max(x_max, fixtoi(g.x));
            y_min = std::min(y_min, fixtoi(g.y));
            y_max = std::max(y_max, fixtoi(g.y));
            if (tipo == 0) {
                EXPECT_EQ(g.tam, 1);
                // Blues 200 to 254 fall in classes 25 to 31, so the colour lies between 35 and 41.
                EXPECT_GE(g.color, 10 + 200 / 8);
                EXPECT_LE(g.color, 10 + 254 / 8);
                EXPECT_GE(g.dx, itofix(8));
                EXPECT_LE(g.dx, ftofix(11.9));
                EXPECT_GE(g.dy, itofix(6));
                EXPECT_LE(g.dy, ftofix(17.9));
            } else {
                EXPECT_GE(g.tam, 1);
                EXPECT_LE(g.tam, 4);
                EXPECT_GE(g.color, 100 + 192 / 8) << "a light grey";
                EXPECT_LE(g.color, 100 + 254 / 8);
                EXPECT_GE(g.dx, itofix(4));
                EXPECT_LE(g.dx, ftofix(10.9));
                EXPECT_GE(g.dy, itofix(5));
                EXPECT_LE(g.dy, ftofix(14.9));
            }
        }
        // Anywhere in the picture, not along an edge.
        EXPECT_GE(x_min, 0);
        // The chance that 300 even draws all miss a strip 20 pixels wide is below one in ten
        // thousand, and the fixed seed makes the result repeatable.
        EXPECT_LT(x_min, 20);
        EXPECT_LE(x_max, 639);
        EXPECT_GT(x_max, 619);
        EXPECT_GE(y_min, 0);
        EXPECT_LT(y_min, 20);
        EXPECT_LE(y_max, 479);
        EXPECT_GT(y_max, 459);
    }
}

// A drop's numbers in their order: y, x, colour, then the flake's size and the two speeds.
TEST_F(Clima, AzarDeUnaGotaEnSuOrden)
{
    for (int tipo : {0, 1}) {
        srand(7);
        int r[7];
        // Snow takes six numbers and rain five; the seventh is there to check what follows a
        // snowflake.
        for (int &v : r)
            v = rand();
        srand(7);
        reiniciar_gota_clima(b, tipo, 1, 0);
        const gota_clima &g = gotas[0];
        EXPECT_EQ(g.y, itofix(r[0] % 480)) << "tipo " << tipo;
        EXPECT_EQ(g.x, itofix(r[1] % 640)) << "tipo " << tipo;
        if (tipo == 0) {
            EXPECT_EQ(g.color, 10 + (200 + r[2] % 55) / 8);
            // Speeds are drawn in tenths: 80 + 39 gives 11.9 at most.
            EXPECT_EQ(g.dx, ftofix((80 + r[3] % 40) / 10.0));
            EXPECT_EQ(g.dy, ftofix((60 + r[4] % 120) / 10.0));
            // The next number must be the sixth of the series, which shows that a raindrop took
            // exactly five.
            EXPECT_EQ(rand(), r[5]);
        } else {
            EXPECT_EQ(g.color, 100 + (192 + r[2] % 63) / 8);
            EXPECT_EQ(g.tam, 1 + r[3] % 4);
            EXPECT_EQ(g.dx, ftofix((40 + r[4] % 70) / 10.0));
            EXPECT_EQ(g.dy, ftofix((50 + r[5] % 100) / 10.0));
            EXPECT_EQ(rand(), r[6]);
        }
    }

    // An unknown type still places each of its drops (two numbers a drop), then no weather.
    srand(7);
    // Fifty drops at two numbers each are skipped; the number after them is the one that must come
    // next.
    for (int i = 0; i < 100; i++)
        rand();
    int siguiente = rand();
    srand(7);
    iniciar_clima(b, 50, 2, 1);
    EXPECT_EQ(cant_gotas, 0);
    // The last of the fifty slots was written although the count ends at 0.
    EXPECT_EQ(gotas[49].tipo, 2);
    EXPECT_EQ(rand(), siguiente);
}

TEST_F(Clima, Direccion)
{
    // Only 0 blows to the left; every other value tried, negative ones included, blows to the
    // right.
    struct caso {
        int dir;
        bool derecha;
    } casos[] = {{0, false}, {1, true}, {-1, true}, {7, true}};
    for (const caso &k : casos) {
        for (int tipo : {0, 1}) {
            iniciar_clima(b, 300, tipo, k.dir);
            for (int i = 0; i < cant_gotas; i++) {
                EXPECT_EQ(gotas[i].dx > 0, k.derecha) << "dir " << k.dir;
                EXPECT_GT(gotas[i].dy, 0) << "drops fall";
                EXPECT_EQ(gotas[i].dir, k.dir);
            }
            // Drops that wrap round keep their direction.
            for (int t = 0; t < 200; t++)
                mover_clima(b);
            // The slowest snow falls 5 pixels a tick, so within 97 ticks any drop has passed row
            // 480. After 200 ticks each one has been reset at least once.
            for (int i = 0; i < cant_gotas; i++)
                EXPECT_EQ(gotas[i].dx > 0, k.derecha) << "dir " << k.dir << " after resets";
        }
    }
}

TEST_F(Clima, SeReiniciaAlSalirDelDibujo)
{
    // Positions are raw fixed values, so -1 is 1/65536 of a pixel outside the left or top edge and
    // already resets. On the far side the edge itself, 640 or 480, still counts as inside, while
    // 640.5 and 481 do not.
    struct caso {
        fixed x, y;
        bool reinicia;
    } casos[] = {
        {-1, itofix(100), true},           {0, itofix(100), false},
        {itofix(100), -1, true},           {itofix(100), 0, false},
        {itofix(640), itofix(100), false}, {itofix(640) + 0x8000, itofix(100), true},
        {itofix(100), itofix(480), false}, {itofix(100), itofix(481), true},
    };
    for (const caso &k : casos) {
        iniciar_clima(b, 1, 0, 1);
        gotas[0].x = k.x;
        gotas[0].y = k.y;
        // With no speed the drop is tested exactly where it was put. The 0 is also the marker: a
        // reset draws a new rain speed of at least 8, so dx tells whether it happened.
        gotas[0].dx = 0;
        gotas[0].dy = 0;
        mover_clima(b);
        if (k.reinicia) {
            EXPECT_GT(gotas[0].dx, 0) << k.x / 65536.0 << ", " << k.y / 65536.0;
            EXPECT_GE(gotas[0].x, 0);
            EXPECT_LT(gotas[0].x, itofix(640));
            EXPECT_GE(gotas[0].y, 0);
            EXPECT_LT(gotas[0].y, itofix(480));
        } else {
            EXPECT_EQ(gotas[0].dx, 0) << k.x / 65536.0 << ", " << k.y / 65536.0;
            EXPECT_EQ(gotas[0].x, k.x);
            EXPECT_EQ(gotas[0].y, k.y);
        }
    }
}

TEST_F(Clima, SeMueveYUnTipoRaroApagaElClima)
{
    iniciar_clima(b, 3, 1, 0);
    // Far enough from the edges that one step, under 11 across and 15 down, cannot cause a reset.
    gotas[1].x = itofix(300);
    gotas[1].y = itofix(200);
    fixed dx = gotas[1].dx, dy = gotas[1].dy;
    mover_clima(b);
    EXPECT_EQ(gotas[1].x, itofix(300) + dx);
    EXPECT_EQ(gotas[1].y, itofix(200) + dy);

    // A drop of unknown type leaving the picture switches the weather off at once.
    gotas[1].tipo = 5;
    gotas[1].x = -1;
    // Without speed it stays at -1 after the move, so it is certain to be found outside.
    gotas[1].dx = 0;
    gotas[2].x = itofix(300);
    gotas[2].y = itofix(200);
    // This flake has a sideways speed of at least 4, so an unchanged x can only mean that the loop
    // stopped before it.
    fixed x2 = gotas[2].x;
    mover_clima(b);
    EXPECT_EQ(cant_gotas, 0);
    EXPECT_EQ(gotas[2].x, x2) << "the drops after it are not moved";
}

TEST_F(Clima, DibujoSegunTipoYDetalle)
{
    iniciar_clima(b, 1, 0, 1);
    gota_clima &g = gotas[0];
    g.x = itofix(100);
    g.y = itofix(100);
    g.dx = itofix(10);
    g.dy = itofix(10);

    // Detail 9: a solid streak to where the drop will be.
    nivel_detalle = 9;
    dibujar_clima(b);
    EXPECT_EQ(getpixel(b, 100, 100), g.color);
    EXPECT_EQ(getpixel(b, 105, 105), g.color);
    EXPECT_EQ(getpixel(b, 110, 110), g.color);
    // The diagonal from (100, 100) to (110, 110) has 11 pixels, both ends included.
    EXPECT_EQ(pintados(g.color), 11);
    EXPECT_EQ(pintados(99), 0);

    // Detail 10: a translucent wedge, the third corner 1..4 pixels below the drop.
    nivel_detalle = 10;
    clear_to_color(b, 3);
    dibujar_clima(b);
    // The fixture's translucent drawing shows up as colour 99, which is how a blended pixel is
    // told from a solid one.
    EXPECT_EQ(getpixel(b, 100, 100), 99);
    EXPECT_EQ(getpixel(b, 100, 101), 99);
    EXPECT_EQ(getpixel(b, 110, 110), 99);
    EXPECT_EQ(pintados(g.color), 0);
    // Six rows below the drop is past the third corner, however long it was drawn.
    EXPECT_EQ(getpixel(b, 100, 106), 3);
    // The drawing mode is global in Allegro; left translucent, it would affect whatever is drawn
    // next.
    EXPECT_TRUE(modo_solido());

    // Snow: a flake of its radius, solid at any detail.
    g.tipo = 1;
    g.tam = 3;
    g.color = 120;
    clear_to_color(b, 3);
    dibujar_clima(b);
    // Radius 3 reaches row 103 and not 104. The detail is still 10 here, the level that made the
    // rain translucent.
    EXPECT_EQ(getpixel(b, 100, 103), 120);
    EXPECT_EQ(getpixel(b, 100, 104), 3);
    EXPECT_EQ(pintados(99), 0);

    // Any other type shows nothing.
    g.tipo = 2;
    clear_to_color(b, 3);
    dibujar_clima(b);
    EXPECT_EQ(pintados(3), 640 * 480);
}

}  // namespace

// Particles: adding by detail, life, the view margins, the angle step, the five shapes, translucency.
#include <gtest/gtest.h>
#include <allegro.h>
#include <stdlib.h>
#include <string.h>

#include "startup/config.h"
#include "world/juego.h"
#include "world/particulas.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// View (0, 1000, 600, 480): left 0, right 600, top 1000, bottom 1480.
class Particulas : public ::testing::Test {
protected:
    dibujo_traslucido traslucido;
    BITMAP *b = nullptr;

    void SetUp() override
    {
        // The canvas starts in colour 3 and the shapes are drawn in 5, 6 or 7, so a count of one
        // of those colours counts the pixels a shape painted.
        b = solido(100, 100, 3);
    }

    void TearDown() override
    {
        liberar_mundo();
        destroy_bitmap(b);
    }

    static void tick() { mover_particulas(0, 1000, 600, 480); }

    // Returns the particle just added, because new ones go in at the head of the list. With zero
    // speed and zero size change, a tick leaves its position and size alone. The call needs a
    // positive life and a detail above zero: otherwise nothing is added and the old head comes
    // back.
    static particula *quieta(fixed x, fixed y, int vida = 10)
    {
        agregar_particula(x, y, 0, 0, vida, 5, 2, 0, 0, 0, nullptr);
        return lista_particulas;
    }

    int pintados(int color) { return contar_color(b, color); }
};

TEST_F(Particulas, NadaSinVidaNiADetalleCero)
{
    agregar_particula(0, itofix(1100), 0, 0, 0, 5, 2, 0, 0, 0, nullptr);
    agregar_particula(0, itofix(1100), 0, 0, -4, 5, 2, 0, 0, 0, nullptr);
    EXPECT_EQ(lista_particulas, nullptr);
    // Life is a valid 10 here, so the refusal comes from the detail level alone.
    nivel_detalle = 0;
    agregar_particula(0, itofix(1100), 0, 0, 10, 5, 2, 0, 0, 0, nullptr);
    EXPECT_EQ(lista_particulas, nullptr);

    nivel_detalle = 1;
    // The size goes in as whole pixels and is stored in fixed point, 6 becoming itofix(6), while
    // the speeds and the size change are already fixed point: 7 and 8 are raw units, tiny
    // fractions of a pixel.
    agregar_particula(itofix(3), itofix(1100), 7, 8, 10, 5, 6, 4, -1, ftofix(-0.5), nullptr);
    particula *p = lista_particulas;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tam, itofix(6));
    EXPECT_EQ(p->dtam, ftofix(-0.5));
    EXPECT_EQ(p->tipo, 4);
    EXPECT_EQ(p->transp, -1);
    // The low 16 bits hold the fraction, so zero there means that the starting angle is a whole
    // number of units.
    EXPECT_EQ(p->angulo & 0xffff, 0) << "a whole angle";
    EXPECT_LT(fixtoi(p->angulo), 255);
}

TEST_F(Particulas, VidaNDaNMasUnTicks)
{
    // Life 3 survives three ticks, reaching 0 on the third, and the fourth removes it. By then it
    // has moved three times: x 10 + 3, y 1100 + 3 * 2, size 4 - 3.
    agregar_particula(itofix(10), itofix(1100), itofix(1), itofix(2), 3, 5, 4, 1, 0, itofix(-1),
                      nullptr);
    for (int t = 1; t <= 3; t++) {
        tick();
        ASSERT_NE(lista_particulas, nullptr) << "tick " << t;
    }
    EXPECT_EQ(lista_particulas->x, itofix(13));
    EXPECT_EQ(lista_particulas->y, itofix(1106));
    EXPECT_EQ(lista_particulas->tam, itofix(1));
    tick();
    EXPECT_EQ(lista_particulas, nullptr);
}

TEST_F(Particulas, MargenDeCincoPixelesAlrededorDeLaVista)
{
    // The margin is compared in fixed point and its edge is still inside: 0 - 5 = -5 lives, one
    // raw unit (1/65536 pixel) further left dies. The other limits are 605, 995 and 1485.
    struct caso {
        fixed x, y;
        bool vive;
    } casos[] = {
        {itofix(-5), itofix(1100), true},      {itofix(-5) - 1, itofix(1100), false},
        {itofix(605), itofix(1100), true},     {itofix(605) + 1, itofix(1100), false},
        {itofix(300), itofix(995), true},      {itofix(300), itofix(995) - 1, false},
        {itofix(300), itofix(1485), true},     {itofix(300), itofix(1485) + 1, false},
        {itofix(300), itofix(100), false},  // the view moved on with the scroll
    };
    for (const caso &k : casos) {
        quieta(k.x, k.y);
        tick();
        EXPECT_EQ(lista_particulas != nullptr, k.vive) << k.x / 65536.0 << ", " << k.y / 65536.0;
        liberar_particulas();
    }
}

TEST_F(Particulas, QuitarDelMedioConservaElResto)
{
    // Head insertion gives the order 20, -100, 10. The one at -100 lies beyond the margin, so the
    // removal has to join its two neighbours without changing their order.
    quieta(itofix(10), itofix(1100), 5);
    quieta(itofix(-100), itofix(1100), 5);
    quieta(itofix(20), itofix(1100), 5);
    tick();
    ASSERT_EQ(contar(lista_particulas), 2);
    EXPECT_EQ(lista_particulas->x, itofix(20));
    EXPECT_EQ(lista_particulas->sig->x, itofix(10));
}

TEST_F(Particulas, AnguloVuelveACeroAlRedondearA256)
{
    // The smallest step: a whole 0 plus one raw unit.
    unsigned s = semilla_con([](int r) { return r % 16 == 0; });
    // The sum is wrapped by its rounded value. 255.4 rounds to 255 and is kept; 255.5 rounds to
    // 256, a full turn, and becomes 0.
    struct caso {
        fixed antes, despues;
    } casos[] = {
        {ftofix(255.4) - 1, ftofix(255.4)},
        {itofix(255) + 0x8000 - 1, 0},
        {itofix(200), itofix(200) + 1},
    };
    for (const caso &k : casos) {
        particula *p = quieta(itofix(10), itofix(1100));
        p->angulo = k.antes;
        // Seeded after the particle exists, so draws made while adding it cannot use up the chosen
        // first value.
        srand(s);
        tick();
        EXPECT_EQ(p->angulo, k.despues);
        liberar_particulas();
    }
}

TEST_F(Particulas, LasCincoFormas)
{
    // A puntos of -1 skips the count, as for the triangle. The square has 25 pixels because both
    // corners are included: 20 to 24 is 5 a side. For the same reason a line with dx 5 covers 6
    // pixels.
    struct caso {
        int tipo, tam;
        fixed dx, dy;
        int puntos;        // pixels of the shape's colour
        int x_in, y_in;    // one pixel inside
        int x_out, y_out;  // one pixel outside
    } casos[] = {
        {0, 9, 0, 0, 1, 20, 30, 21, 30},
        {1, 3, 0, 0, 37, 20, 33, 20, 34},             // radius 3 about (20, 30): rows 3, 5, 7, 7, 7, 5, 3
        {2, 4, 0, 0, 25, 24, 34, 25, 30},             // (20, 30) to (24, 34)
        {3, 9, itofix(5), 0, 6, 25, 30, 26, 30},      // to where the next tick takes it
        {3, 9, 0, 0, 1, 20, 30, 20, 31},              // at rest: a point
        {4, 4, 0, 0, -1, 16, 34, 20, 35},             // apex (20, 30), base y 34 from 16 to 24
    };
    for (const caso &k : casos) {
        clear_to_color(b, 3);
        // The camera: world (20, 1030) is (20, 30) on the bitmap.
        agregar_particula(itofix(20), itofix(1030), k.dx, k.dy, 10, 5, k.tam, k.tipo, 0, 0, nullptr);
        dibujar_particulas(b, 0, 1000);
        if (k.puntos >= 0) {
            EXPECT_EQ(pintados(5), k.puntos) << "tipo " << k.tipo;
        }
        EXPECT_EQ(getpixel(b, k.x_in, k.y_in), 5) << "tipo " << k.tipo;
        EXPECT_EQ(getpixel(b, k.x_out, k.y_out), 3) << "tipo " << k.tipo;
        // Drawing a known shape must not age it; life goes down in the tick.
        EXPECT_EQ(lista_particulas->vida, 10);
        liberar_particulas();
    }
    // The triangle: apex and both base corners.
    agregar_particula(itofix(20), itofix(1030), 0, 0, 10, 5, 4, 4, 0, 0, nullptr);
    clear_to_color(b, 3);
    dibujar_particulas(b, 0, 1000);
    EXPECT_EQ(getpixel(b, 20, 30), 5);
    EXPECT_EQ(getpixel(b, 24, 34), 5);
    EXPECT_EQ(getpixel(b, 20, 29), 3);
}

// A shape that is none of the five shows nothing; without a sprite the particle dies in its first
// tick and goes at the next, whether frames were drawn or not (catch-up ticks draw none), and
// drawing it changes nothing. With a sprite it is drawn as the sprite and lives on.
TEST_F(Particulas, FormaDesconocidaSinSpriteMuereEnElTick)
{
    BITMAP *spr = solido(8, 8, 6);
    for (int tipo : {5, 9, -1, 1000}) {
        for (bool con_cuadros : {false, true}) {
            agregar_particula(itofix(40), itofix(1040), 0, 0, 10, 5, 3, tipo, 0, 0, spr);
            agregar_particula(itofix(20), itofix(1020), 0, 0, 10, 5, 3, tipo, 0, 0, nullptr);
            particula *sola = lista_particulas;
            if (con_cuadros) {
                clear_to_color(b, 3);
                dibujar_particulas(b, 0, 1000);
                EXPECT_EQ(pintados(5), 0) << tipo;
                EXPECT_GT(pintados(6), 30) << "drawn as its sprite";
                EXPECT_EQ(getpixel(b, 44, 44), 6) << "top-left corner at the position";
                EXPECT_EQ(sola->vida, 10) << "drawing leaves it as it was";
            }
            tick();
            ASSERT_EQ(contar(lista_particulas), 2) << tipo;
            EXPECT_EQ(sola->vida, 0) << tipo;
            if (con_cuadros)
                dibujar_particulas(b, 0, 1000);
            tick();
            ASSERT_EQ(contar(lista_particulas), 1) << tipo;
            EXPECT_EQ(lista_particulas->spr, spr);
            EXPECT_EQ(lista_particulas->vida, 8);
            liberar_particulas();
        }
    }
    destroy_bitmap(spr);
}

TEST_F(Particulas, TranslucidaSoloADetalle10YLaSiguienteSolida)
{
    for (int detalle : {9, 10}) {
        nivel_detalle = detalle;
        clear_to_color(b, 3);
        // Drawn after the translucent one (older): must be solid.
        agregar_particula(itofix(50), itofix(1050), 0, 0, 10, 7, 4, 2, 0, 0, nullptr);
        // Added last, so it is at the head and is drawn first. If its translucent mode leaked, the
        // square at (50, 50) would be blended instead of a plain 7.
        agregar_particula(itofix(10), itofix(1010), 0, 0, 10, 5, 4, 2, -1, 0, nullptr);
        dibujar_particulas(b, 0, 1000);
        EXPECT_EQ(getpixel(b, 12, 12), detalle == 10 ? 99 : 5) << "detail " << detalle;
        EXPECT_EQ(getpixel(b, 52, 52), 7) << "detail " << detalle;
        EXPECT_TRUE(modo_solido());
        liberar_particulas();
    }
}

}  // namespace

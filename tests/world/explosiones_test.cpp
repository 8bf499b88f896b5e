// Explosions and sparks: size and count caps by detail, spin and shrink to removal, drawing.
#include <gtest/gtest.h>
#include <allegro.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "startup/config.h"
#include "startup/data.h"
#include "world/explosiones.h"
#include "world/juego.h"
#include "world/particulas.h"
#include "tests/arnes/guarda.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// Three explosion sprites of different widths and three spark sprites, each a solid colour.
class Explosiones : public ::testing::Test {
protected:
    // Holds the globals the fixture overwrites, so a test leaves them as it found them.
    guarda_globales guarda;

    void SetUp() override
    {
        // Must run before the assignments below, or the test's own values would be saved as the
        // old ones.
        guarda.guardar(explo_bmp, chispa, nivel_detalle);
        // Different widths make the same requested size need a different scale per sprite, so a
        // cap put on the scale instead of the drawn width would show up.
        static const int anchos[3] = {40, 50, 64};
        for (int i = 0; i < 3; i++) {
            explo_bmp[i] = solido(anchos[i], anchos[i], 10 + i);
            chispa[i] = solido(8, 8, 20 + i);
        }
        nivel_detalle = 10;
    }

    void TearDown() override
    {
        // The lists go before the bitmaps because explosions and sparks point straight at these
        // sprites.
        liberar_mundo();
        for (int i = 0; i < 3; i++) {
            destroy_bitmap(explo_bmp[i]);
            destroy_bitmap(chispa[i]);
        }
        // Restoring comes last: done earlier, the arrays would hold the previous pointers and the
        // loop above would destroy those instead of the test's bitmaps.
        guarda.restaurar();
    }

    static int ancho_dibujado(const explosion *e)
    {
        // fixtoi rounds to nearest, which absorbs the loss in the 16.16 scale. Size 7 on the
        // 50-pixel sprite is a scale of 9175 raw; times 50 that is 458750, just under 7.0
        // (458752), and still reads as 7.
        return fixtoi(fixmul(itofix(e->bmp->w), e->escala));
    }

    static std::vector<particula *> particulas()
    {
        // A snapshot in list order of bare pointers; they dangle once liberar_particulas has run.
        std::vector<particula *> v;
        for (particula *p = lista_particulas; p; p = p->sig)
            v.push_back(p);
        return v;
    }
};

TEST_F(Explosiones, TamanoLimitadoPorDetalle)
{
    // The drawn width is capped at 50 for detail 0 and 1 and at 150 from detail 2 up. Size 51
    // shows the edge: 50 at detail 1, 51 at detail 2. Sizes at or under the cap pass unchanged.
    struct caso {
        int tam, detalle, ancho;
    } casos[] = {{151, 10, 150}, {400, 2, 150}, {51, 0, 50}, {51, 1, 50},
                 {51, 2, 51},   {30, 0, 30},   {150, 10, 150}, {7, 10, 7}};
    for (const caso &k : casos) {
        nivel_detalle = k.detalle;
        for (unsigned s = 1; s <= 6; s++) {  // each sprite gets drawn
            srand(s);
            poner_explosion(&explosiones_suelo, 100, 2000, k.tam, 33, 700);
            // New explosions go in at the head, so this is the one just made even though earlier
            // seeds' explosions are still in the list.
            explosion *e = explosiones_suelo;
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(ancho_dibujado(e), k.ancho) << "tam " << k.tam << " detail " << k.detalle
                                                  << " sprite " << e->bmp->w;
            EXPECT_TRUE(e->bmp == explo_bmp[0] || e->bmp == explo_bmp[1] || e->bmp == explo_bmp[2]);
            EXPECT_EQ(e->x, itofix(100));
            EXPECT_EQ(e->y, itofix(2000));
            EXPECT_EQ(e->dx, 0);
            EXPECT_EQ(e->dy, 0);
            EXPECT_EQ(e->vida, 33);
            EXPECT_EQ(e->dec_escala, 700);
            EXPECT_GE(e->angulo, 0);
            // The angle is a random number modulo 255, so 254 is the highest start.
            EXPECT_LT(e->angulo, 255);
        }
        EXPECT_EQ(explosiones_aire, nullptr);
        liberar_explosiones(&explosiones_suelo);
    }
}

TEST_F(Explosiones, GrandeVaAlAireConVidaDelTamanoPedido)
{
    poner_explosion_grande(300, 1200, 0, 400, 0);
    ASSERT_EQ(contar(explosiones_aire), 1);
    EXPECT_EQ(explosiones_suelo, nullptr);
    EXPECT_EQ(ancho_dibujado(explosiones_aire), 150);
    // Life is twice the requested 400, not twice the capped 150: the cap touches the drawing and
    // leaves the duration alone.
    EXPECT_EQ(explosiones_aire->vida, 800);
    // Raw 16.16 units, about 0.01 of scale lost per tick.
    EXPECT_EQ(explosiones_aire->dec_escala, 655);
    EXPECT_EQ(lista_particulas, nullptr);

    // Its sparks: streaks of 3..4 pixels within 5 pixels a tick, lives tam/2 .. 2*tam - 1.
    liberar_explosiones(&explosiones_aire);
    srand(99);
    poner_explosion_grande(300, 1200, 40, 20, 0);
    std::vector<particula *> v = particulas();
    ASSERT_EQ(v.size(), 40u);
    for (particula *p : v) {
        EXPECT_EQ(p->tipo, 3);
        EXPECT_EQ(p->spr, nullptr);
        EXPECT_EQ(p->transp, 0);
        EXPECT_EQ(p->dtam, 0);
        EXPECT_EQ(p->x, itofix(300));
        EXPECT_EQ(p->y, itofix(1200));
        // The sparks get a life limit of 2 * 20 = 40, and a quarter of the limit is the minimum:
        // 10 + r % 30 gives 10 to 39.
        EXPECT_GE(p->vida, 10);
        EXPECT_LE(p->vida, 39);
        EXPECT_GE(fixtoi(p->tam), 3);
        EXPECT_LE(fixtoi(p->tam), 4);
        EXPECT_GE(p->dx, itofix(-5));
        // Speeds come in hundredths, (-500 + r % 1000) / 100, so the range is lopsided: -5.00 is
        // reachable, 5.00 is not.
        EXPECT_LE(p->dx, ftofix(4.99));
        EXPECT_GE(p->dy, itofix(-5));
        EXPECT_LE(p->dy, ftofix(4.99));
    }
}

TEST_F(Explosiones, RafagasDeChispasSoloGrandesYConDetalleAlto)
{
    // Sprite sparks need both the big flag and detail 8 or more. Each sprite then gets half the
    // count, rounded down: 13 gives 6, and 1 gives none.
    struct caso {
        int detalle, grande, cantidad, por_sprite;
    } casos[] = {{10, 1, 12, 6}, {9, 1, 12, 6}, {8, 1, 13, 6}, {7, 1, 12, 0},
                 {10, 0, 12, 0}, {10, 1, 1, 0}};
    for (const caso &k : casos) {
        nivel_detalle = k.detalle;
        srand(5);
        poner_explosion_grande(100, 100, k.cantidad, 10, k.grande);
        int sin_sprite = 0, con[3] = {0, 0, 0};
        for (particula *p : particulas()) {
            if (!p->spr) {
                sin_sprite++;
                continue;
            }
            for (int i = 0; i < 3; i++)
                if (p->spr == chispa[i])
                    con[i]++;
            // Twice or three times the size bounds the life of the sprite sparks.
            EXPECT_LE(p->vida, 29);
        }
        // The plain sparks keep their full count; sprite sparks come on top, so 12 asked for at
        // detail 10 makes 12 + 3 * 6 = 30.
        EXPECT_EQ(sin_sprite, k.cantidad) << "detail " << k.detalle;
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(con[i], k.por_sprite) << "detail " << k.detalle << " grande " << k.grande
                                            << " sprite " << i;
        // One call fills both lists, so both are emptied before the next case counts.
        liberar_particulas();
        liberar_explosiones(&explosiones_aire);
    }
}

TEST_F(Explosiones, ChispasLimitadasPorDetalle)
{
    // The cap is 10 sparks at detail 2 and 3, 5 at detail 1 and none at 0; from 4 up these counts
    // pass whole. A count below the cap is kept, and zero or negative makes nothing.
    struct caso {
        int detalle, cantidad, hechas;
    } casos[] = {{10, 12, 12}, {4, 12, 12}, {3, 12, 10}, {2, 12, 10}, {1, 12, 5},
                 {0, 12, 0},   {1, 4, 4},   {10, 0, 0},  {10, -3, 0}};
    for (const caso &k : casos) {
        nivel_detalle = k.detalle;
        // Life 20 gives 5 + r % 15, never 0, so no spark is dropped for lack of life and the count
        // does not depend on the seed.
        poner_chispas(50, 60, 2, 2, 20, 7, 4, 1, nullptr, k.cantidad);
        EXPECT_EQ(contar(lista_particulas), k.hechas) << "detail " << k.detalle;
        for (particula *p : particulas()) {
            EXPECT_EQ(p->color, 7);
            EXPECT_EQ(p->tipo, 1);
        }
        liberar_particulas();
    }
}

TEST_F(Explosiones, ChispasSinVidaNoSeHacen)
{
    srand(3);
    // A quarter of 3 is 0 in integers, so life is r % 3. About a third of the 300 draws give 0,
    // leaving some 200 sparks; the bounds below are wide around that.
    poner_chispas(50, 60, 2, 2, 3, 7, 4, 0, nullptr, 300);
    std::vector<particula *> v = particulas();
    EXPECT_GT(v.size(), 150u);
    EXPECT_LT(v.size(), 250u) << "lives drawn 0 make no spark";
    for (particula *p : v) {
        EXPECT_GE(p->vida, 1);
        EXPECT_LE(p->vida, 2);
    }
}

TEST_F(Explosiones, VelocidadCeroNoGastaAzar)
{
    // One spark of a fixed colour draws dy, size, life and the particle's angle: four numbers.
    srand(77);
    // Skips the four numbers the spark should use; the fifth is what rand must return after the
    // call.
    for (int i = 0; i < 4; i++)
        rand();
    int siguiente = rand();
    srand(77);
    // Speed 0 in x must skip its draw, since a modulo by its empty range would divide by zero.
    // Life 8 gives at least 2, so the spark is sure to exist.
    poner_chispas(50, 60, 0, 3, 8, 7, 4, 0, nullptr, 1);
    ASSERT_NE(lista_particulas, nullptr);
    EXPECT_EQ(lista_particulas->dx, 0);
    EXPECT_EQ(rand(), siguiente);

    liberar_particulas();
    poner_chispas(50, 60, 0, 0, 8, 7, 4, 0, nullptr, 50);
    for (particula *p : particulas()) {
        EXPECT_EQ(p->dx, 0);
        EXPECT_EQ(p->dy, 0);
    }
}

// The numbers of a spark in their order: colour, dy, dx, size, life, then the particle's angle;
// of an explosion: sprite, then angle.
TEST_F(Explosiones, AzarEnSuOrden)
{
    // makecol(255, g, 0) gives 100 + g / 8, so the colour tells its number.
    RGB_MAP *rgb_antes = rgb_map;
    static RGB_MAP fuego;
    // Fills the table with 1, so a colour looked up outside the row set below cannot pass for an
    // expected one.
    memset(&fuego, 1, sizeof fuego);
    for (int g = 0; g < 32; g++)
        fuego.data[31][g][0] = (unsigned char)(100 + g);
    // In 8-bit depth makecol looks colours up here by the top five bits of each component: red 255
    // is row 31, and green 100 is column 12, giving 112.
    rgb_map = &fuego;

    srand(11);
    // Six numbers for the spark and a seventh to prove that nothing more was drawn.
    int r[7];
    for (int &v : r)
        v = rand();
    srand(11);
    poner_chispas(50, 60, 3, 1, 40, -1, 9, 1, nullptr, 1);
    // Put back before the first ASSERT, which can leave the test early with the map still pointing
    // at the fake one.
    rgb_map = rgb_antes;
    particula *p = lista_particulas;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->color, 100 + (r[0] % 255) / 8);
    EXPECT_EQ(p->dy, ftofix((-100 + r[1] % 200) / 100.0));
    EXPECT_EQ(p->dx, ftofix((-300 + r[2] % 600) / 100.0));
    // Size 9 gives 4 + r % 5 + 1, so 5 to 9: above half and up to the full size.
    EXPECT_EQ(p->tam, itofix(4 + r[3] % 5 + 1));
    EXPECT_EQ(p->vida, 10 + r[4] % 30);
    EXPECT_EQ(p->angulo, itofix(r[5] % 255));
    EXPECT_EQ(rand(), r[6]);

    srand(11);
    poner_explosion(&explosiones_suelo, 10, 20, 30, 5, 655);
    ASSERT_NE(explosiones_suelo, nullptr);
    EXPECT_EQ(explosiones_suelo->bmp, explo_bmp[r[0] % 3]);
    // An explosion's angle is a plain integer, while a particle's is fixed point.
    EXPECT_EQ(explosiones_suelo->angulo, r[1] % 255);
    EXPECT_EQ(rand(), r[2]);
}

TEST_F(Explosiones, GiroVuelveACeroAlPasarDe255)
{
    // Passing 255 resets the angle to 0 and drops the excess: 250 + 10 is 0, not 4 or 5. Reaching
    // exactly 255 is kept.
    struct caso {
        int paso, antes, despues;
    } casos[] = {{10, 250, 0}, {3, 250, 253}, {6, 250, 0}, {5, 250, 255}, {32, 223, 255}};
    for (const caso &k : casos) {
        // The step is r % 32 + 1, so 1 to 32; the seed is chosen to make the first number give the
        // wanted step.
        unsigned s = semilla_con([&](int r) { return r % 32 + 1 == k.paso; });
        agregar_explosion(&explosiones_aire, 0, 0, 0, 0, 10, itofix(1), 0, k.antes, explo_bmp[0]);
        srand(s);
        mover_explosiones(&explosiones_aire);
        ASSERT_NE(explosiones_aire, nullptr);
        EXPECT_EQ(explosiones_aire->angulo, k.despues) << "step " << k.paso;
        liberar_explosiones(&explosiones_aire);
    }
}

TEST_F(Explosiones, MuerenPorVidaOPorEscala)
{
    // Life 2: ticks 1 and 2 leave 1 and 0, the third removes it.
    agregar_explosion(&explosiones_aire, 0, 0, 0, 0, 2, itofix(1), 0, 0, explo_bmp[0]);
    mover_explosiones(&explosiones_aire);
    mover_explosiones(&explosiones_aire);
    ASSERT_NE(explosiones_aire, nullptr);
    EXPECT_EQ(explosiones_aire->vida, 0);
    mover_explosiones(&explosiones_aire);
    EXPECT_EQ(explosiones_aire, nullptr);

    // Life 0 with a big scale: gone at the first tick.
    agregar_explosion(&explosiones_aire, 0, 0, 0, 0, 0, itofix(5), 0, 0, explo_bmp[0]);
    mover_explosiones(&explosiones_aire);
    EXPECT_EQ(explosiones_aire, nullptr);

    // Scale 1000 raw shrinking 467 a tick: 533 stays, 66 stays, 65 raw goes with life to spare.
    agregar_explosion(&explosiones_aire, 0, 0, 0, 0, 100, 1000, 467, 0, explo_bmp[0]);
    mover_explosiones(&explosiones_aire);
    mover_explosiones(&explosiones_aire);
    ASSERT_NE(explosiones_aire, nullptr);
    EXPECT_EQ(explosiones_aire->escala, 66);
    // Lands exactly one raw unit below the 66 that survived, to pin the limit.
    explosiones_aire->dec_escala = 1;
    mover_explosiones(&explosiones_aire);
    EXPECT_EQ(explosiones_aire, nullptr);
}

TEST_F(Explosiones, MueveYQuitaDelMedioSinRomperLaLista)
{
    agregar_explosion(&explosiones_suelo, 0, 0, itofix(1), itofix(-2), 5, itofix(1), 0, 0,
                      explo_bmp[0]);
    // Life 0 makes this one go at the first tick while it sits between two survivors, so its
    // neighbours must be linked to each other.
    agregar_explosion(&explosiones_suelo, 0, 0, 0, 0, 0, itofix(1), 0, 0, explo_bmp[1]);
    agregar_explosion(&explosiones_suelo, itofix(7), 0, itofix(100), 0, 5, itofix(1), 0, 0,
                      explo_bmp[2]);
    mover_explosiones(&explosiones_suelo);
    ASSERT_EQ(contar(explosiones_suelo), 2);
    EXPECT_EQ(explosiones_suelo->bmp, explo_bmp[2]);
    EXPECT_EQ(explosiones_suelo->x, itofix(107));
    // The list runs from newest to oldest, so the first one added is now right behind the head.
    explosion *vieja = explosiones_suelo->sig;
    EXPECT_EQ(vieja->bmp, explo_bmp[0]);
    EXPECT_EQ(vieja->x, itofix(1));
    EXPECT_EQ(vieja->y, itofix(-2));
    EXPECT_EQ(vieja->vida, 4);
    liberar_explosiones(&explosiones_suelo);
    EXPECT_EQ(explosiones_suelo, nullptr);
}

TEST_F(Explosiones, DibujoCentradoEscaladoYLaMasViejaEncima)
{
    BITMAP *b = create_bitmap(300, 300);
    clear_bitmap(b);
    // A 40-pixel sprite at scale 2 centred on (100, 1100) with the camera at (0, 1000).
    agregar_explosion(&explosiones_aire, itofix(100), itofix(1100), 0, 0, 10, itofix(2), 0, 0,
                      explo_bmp[0]);
    dibujar_explosiones(explosiones_aire, b, 0, 1000);
    // 40 pixels at scale 2 cover 80, about 60 to 139 on both axes. The probes sit a pixel or two
    // inside and outside those edges, leaving room for rounding.
    EXPECT_EQ(getpixel(b, 100, 100), 10);
    EXPECT_EQ(getpixel(b, 61, 100), 10);
    EXPECT_EQ(getpixel(b, 138, 138), 10);
    EXPECT_EQ(getpixel(b, 58, 100), 0);
    EXPECT_EQ(getpixel(b, 142, 100), 0);
    EXPECT_EQ(getpixel(b, 100, 142), 0);

    // The newest is drawn first, so the older one lies over it.
    agregar_explosion(&explosiones_aire, itofix(100), itofix(1100), 0, 0, 10, itofix(1), 0, 0,
                      explo_bmp[1]);
    clear_bitmap(b);
    dibujar_explosiones(explosiones_aire, b, 0, 1000);
    // Colour 10 is the older sprite and 11 the newer; both cover the centre, so the pixel tells
    // which was drawn last.
    EXPECT_EQ(getpixel(b, 100, 100), 10);
    destroy_bitmap(b);
}

}  // namespace

// Enemy shots: the pattern table, start points, the shot tick (ship hits, bomb, band), trails.
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <set>
#include <vector>

#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/mascara.h"
#include "world/bomba.h"
#include "world/disparos_enemigos.h"
#include "world/enemigos.h"
#include "world/explosiones.h"
#include "world/juego.h"
#include "world/particulas.h"
#include "tests/arnes/guarda.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// An enemy of class 0 (30 x 20) at (300, 1200), weapon 0 a 4 x 6 shot; the ship 20 x 20 at
// (500, 1300), right of the enemy.
struct DisparosEnemigos : public ::testing::Test {
    // SetUp hands it the globals the tests overwrite and TearDown puts them back last, so nothing
    // set here leaks into another test.
    guarda_globales guarda;
    explosion_unica explo;  // the explosions family needs its sprites
    BITMAP *cuerpo = nullptr, *nave = nullptr, *bala = nullptr;
    struct mascara *m_cuerpo = nullptr, *m_nave = nullptr, *m_bala = nullptr;
    // Not linked into the enemy list: the tests pass it straight to disparar_enemigo, so it stays
    // where they put it.
    struct enemigo e;
    // Points into the global table, so a change through it is what disparar_enemigo and the tick
    // read for weapon 0.
    struct arma_enemigo *arma = &armas_enemigo[0];

    void SetUp() override
    {
        // Must come before the memsets below, or the zeroed tables would be what gets restored.
        guarda.guardar(jugador, clases_enemigo, armas_enemigo, nivel_detalle, bomba_activa);
        memset(clases_enemigo, 0, sizeof clases_enemigo);
        memset(armas_enemigo, 0, sizeof armas_enemigo);
        memset(&jugador, 0, sizeof jugador);
        liberar_mundo();
        cuerpo = solido(30, 20, 3);
        nave = solido(20, 20, 5);
        bala = solido(4, 6, 6);
        m_cuerpo = crear_mascara_bitmap(cuerpo);
        m_nave = crear_mascara_bitmap(nave);
        m_bala = crear_mascara_bitmap(bala);
        // The four frames share one bitmap and one mask, so the enemy's size does not depend on
        // its frame. TearDown frees each of them once, through the fixture's own pointers.
        for (int j = 0; j < 4; j++) {
            clases_enemigo[0].spr[j] = cuerpo;
            clases_enemigo[0].mascara[j] = m_cuerpo;
        }
        arma->spr = bala;
        arma->mascara = m_bala;
        arma->vx = itofix(2);
        arma->vy = itofix(4);
        arma->vida = 100;
        arma->punch = 7;

        memset(&e, 0, sizeof e);
        e.x = itofix(300);
        e.y = itofix(1200);
        e.vida = 10;
        e.arma = 0;

        jugador.mascara = m_nave;
        jugador.x = itofix(500);
        jugador.y = itofix(1300);
        jugador.energia = 200;
        nivel_detalle = 0;
        bomba_activa = 0;
    }

    void TearDown() override
    {
        liberar_mundo();
        destroy_bitmap(cuerpo);
        destroy_bitmap(nave);
        destroy_bitmap(bala);
        destruir_mascara(m_cuerpo);
        destruir_mascara(m_nave);
        destruir_mascara(m_bala);
        guarda.restaurar();
    }

    // The shots in the order they were made (the list holds the newest first).
    static std::vector<disparo_enemigo> disparos()
    {
        // Copies, not pointers: a result stays readable after the next volley has freed the list
        // it came from.
        std::vector<disparo_enemigo> v;
        for (disparo_enemigo *d = lista_disparos_enemigos; d; d = d->sig) v.push_back(*d);
        std::reverse(v.begin(), v.end());
        return v;
    }

    // One volley; the shots it made.
    std::vector<disparo_enemigo> volea()
    {
        // Emptying the list first makes the result one volley only. Pointers kept from disparo()
        // are dead after this.
        liberar_disparos_enemigos();
        disparar_enemigo(&e);
        return disparos();
    }

    // A shot of weapon 0 at (x, y) with speed (dx, dy), pushed by hand.
    static struct disparo_enemigo *disparo(int x, int y, fixed dx = 0, fixed dy = 0, int vida = 50)
    {
        // calloc leaves arma at 0, which is what ties the shot to weapon 0. The pointer returned
        // is good only until a tick or a release removes the shot.
        struct disparo_enemigo *d = (struct disparo_enemigo *)calloc(1, sizeof *d);
        // Converts the positive number and negates the result: -500 becomes -(500 * 65536), and
        // itofix is not given a negative value.
        d->x = x < 0 ? -itofix(-x) : itofix(x);
        d->y = itofix(y);
        d->dx = dx;
        d->dy = dy;
        d->vida = vida;
        d->sig = lista_disparos_enemigos;
        lista_disparos_enemigos = d;
        return d;
    }

    static int cuantos() { return contar(lista_disparos_enemigos); }
};

// A speed as a whole number of tenths, checking it is one.
int decimas(fixed v)
{
    // 16.16 cannot hold most tenths exactly: -1.2 is stored as -78643 / 65536, about -1.19999, so
    // the product is rounded, not cut, to reach -12. Converting -12 / 10.0 back must then give the
    // very same bits, which a speed between two tenths fails.
    int r = (int)lround(fixtof(v) * 10);
    EXPECT_EQ(v, ftofix(r / 10.0)) << fixtof(v);
    return r;
}

TEST_F(DisparosEnemigos, CantidadPorPatron)
{
    // Pattern, fewest shots, most shots. The last three rows are patterns that make no shots at
    // all.
    struct caso {
        int t, minimo, maximo;
    } casos[] = {{0, 1, 1},   {1, 1, 1},   {2, 3, 3},   {3, 2, 2},  {4, 1, 1},  {5, 5, 5},
                 {6, 4, 4},   {7, 20, 29}, {8, 20, 20}, {9, 20, 29}, {10, 5, 29}, {11, 4, 7},
                 {12, 0, 0},  {-1, 0, 0},  {1000, 0, 0}};
    srand(1);
    for (const auto &c : casos) {
        arma->t = c.t;
        std::set<int> vistas;
        for (int i = 0; i < 400; i++) vistas.insert((int)volea().size());
        // The set is ordered, so its two ends are the smallest and largest volley seen. Both
        // limits must really turn up in the 400 volleys.
        EXPECT_EQ(*vistas.begin(), c.minimo) << "t " << c.t;
        EXPECT_EQ(*vistas.rbegin(), c.maximo) << "t " << c.t;
        // Narrow ranges must also show every count in between: pattern 11 gives 7 - 4 + 1 = 4
        // sizes, pattern 7 gives 10. Only pattern 10, 24 wide, is checked at its ends alone.
        if (c.maximo - c.minimo < 10) {
            EXPECT_EQ((int)vistas.size(), c.maximo - c.minimo + 1) << "t " << c.t;
        }
    }
}

TEST_F(DisparosEnemigos, PuntoDeSalidaVidaYArma)
{
    arma->t = 8;  // 20 shots
    e.arma = 0;
    std::set<int> xs;
    for (int i = 0; i < 20; i++) {
        for (const auto &d : volea()) {
            xs.insert(fixtoi(d.x));
            // The low 16 bits are the fraction: shots start on whole pixels.
            EXPECT_EQ(d.x & 0xFFFF, 0);
            // Half of the body's 20 rows below its top.
            EXPECT_EQ(d.y, itofix(1200 + 10));
            EXPECT_EQ(d.vida, 100);
            EXPECT_EQ(d.arma, 0);
        }
    }
    // Start columns run from x to x + width - 1, so 330 is never used. The 20 volleys of 20 shots
    // give 400 draws, enough to expect all 30 columns without setting a seed.
    EXPECT_EQ(*xs.begin(), 300);
    EXPECT_EQ(*xs.rbegin(), 329);
    EXPECT_EQ(xs.size(), 30u);
}

TEST_F(DisparosEnemigos, RectoYAbanico)
{
    arma->vx = ftofix(2.0);
    arma->vy = ftofix(3.5);
    arma->t = 0;
    auto v = volea();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].dx, ftofix(2.0));
    EXPECT_EQ(v[0].dy, ftofix(3.5));
    arma->t = 3;
    v = volea();
    ASSERT_EQ(v.size(), 2u);
    for (const auto &d : v) {
        EXPECT_EQ(d.dx, ftofix(2.0));
        EXPECT_EQ(d.dy, ftofix(3.5));
    }
    arma->t = 2;
    v = volea();
    ASSERT_EQ(v.size(), 3u);
    // Creation order matters here: +vx, straight, -vx. Pattern 3 above gives both its shots the
    // same speed instead.
    EXPECT_EQ(v[0].dx, ftofix(2.0));
    EXPECT_EQ(v[1].dx, 0);
    EXPECT_EQ(v[2].dx, ftofix(-2.0));
    for (const auto &d : v) EXPECT_EQ(d.dy, ftofix(3.5));
}

TEST_F(DisparosEnemigos, Disperso)
{
    arma->vy = ftofix(1.5);
    for (int t : {1, 6, 7}) {
        arma->t = t;
        // vx 1.25: tenths from -12 to 11, a tenth of them put to 0; dy vy or 2 vy.
        arma->vx = ftofix(1.25);
        std::set<int> dx;
        int ceros = 0, total = 0, dobles = 0;
        srand(4);
        // Counts shots, not volleys, since pattern 1 makes one at a time and pattern 7 at least
        // 20. The last volley may carry the total past 4000.
        while (total < 4000) {
            for (const auto &d : volea()) {
                int r = decimas(d.dx);
                dx.insert(r);
                ceros += r == 0;
                EXPECT_TRUE(d.dy == ftofix(1.5) || d.dy == ftofix(3.0)) << fixtof(d.dy);
                dobles += d.dy == ftofix(3.0);
                total++;
            }
        }
        EXPECT_EQ(*dx.begin(), -12) << t;
        EXPECT_EQ(*dx.rbegin(), 11) << t;
        EXPECT_EQ(dx.size(), 24u) << t;
        // 1/24 + (23/24)/10 of the shots are 0: about 13.75 %.
        EXPECT_NEAR(ceros / (double)total, 0.1375, 0.03) << t;
        EXPECT_NEAR(dobles / (double)total, 0.5, 0.05) << t;
        // vx 0: never sideways.
        arma->vx = 0;
        for (int i = 0; i < 50; i++)
            for (const auto &d : volea()) EXPECT_EQ(d.dx, 0);
    }
}

TEST_F(DisparosEnemigos, ApuntadoHaciaLaNave)
{
    arma->vy = itofix(3);
    struct caso {
        // The enemy is at x 300. A ship at exactly the same x counts as being to the right; 299 is
        // the first column to the left.
        int nave_x;
        int signo;  // +1: towards the right
    } casos[] = {{500, 1}, {300, 1}, {299, -1}, {0, -1}};
    for (int t : {4, 5, 8}) {
        arma->t = t;
        for (const auto &c : casos) {
            jugador.x = itofix(c.nave_x);
            // The starting extremes lie outside any speed expected, so the first shot replaces
            // both.
            int hacia = 0, total = 0, minimo = 1000, maximo = -1000;
            srand(6);
            while (total < 3000) {
                for (const auto &d : volea()) {
                    int r = decimas(d.dx);
                    minimo = std::min(minimo, r);
                    maximo = std::max(maximo, r);
                    // 0 belongs to the right side, which splits the range evenly: 0..149 and
                    // -150..-1, 150 values each.
                    hacia += c.signo > 0 ? r >= 0 : r < 0;
                    // Aimed shots keep vy; only the wild ones may double it.
                    EXPECT_TRUE(d.dy == itofix(3) || d.dy == itofix(6));
                    total++;
                }
            }
            // 85 % aimed, and half of the 15 % wild ones fall on the same side.
            EXPECT_NEAR(hacia / (double)total, 0.925, 0.025) << t << " " << c.nave_x;
            // The weapon's vx is still 2 here, yet speeds reach 15 pixels a tick: these patterns
            // do not take their range from vx. With the ship on the right only the wild shots,
            // about 450 of 3000, can go as low as -150, so the seed set for each case is what
            // makes the ends repeatable.
            EXPECT_EQ(minimo, -150) << t << " " << c.nave_x;
            EXPECT_EQ(maximo, 149) << t << " " << c.nave_x;
        }
    }
}

TEST_F(DisparosEnemigos, Rafaga)
{
    arma->vx = ftofix(2.3);  // whole pixels: 2
    arma->vy = ftofix(4.0);
    for (int t : {9, 10, 11}) {
        arma->t = t;
        std::set<int> dx, dy;
        srand(10);
        // Even pattern 11, with 4 shots at the least, makes 1200 or more here, so every one of the
        // 40 values on each axis can be demanded.
        for (int i = 0; i < 300; i++)
            for (const auto &d : volea()) {
                dx.insert(decimas(d.dx));
                dy.insert(decimas(d.dy));
            }
        std::set<int> dx_esperado, dy_esperado;
        for (int r = -20; r < 20; r++) dx_esperado.insert(r);
        // The speed is between half of vy and all of it, up or down, with the upper end of each
        // half left out: -4.0..-2.1 and 2.0..3.9. Nothing falls between, so no shot of the burst
        // hangs still.
        for (int r = -40; r <= -21; r++) dy_esperado.insert(r);
        for (int r = 20; r <= 39; r++) dy_esperado.insert(r);
        EXPECT_EQ(dx, dx_esperado) << t;
        EXPECT_EQ(dy, dy_esperado) << t;
    }
    // vy 0: no vertical speed at all.
    arma->t = 9;
    arma->vy = 0;
    for (int i = 0; i < 20; i++)
        for (const auto &d : volea()) EXPECT_EQ(d.dy, 0);
}

TEST_F(DisparosEnemigos, SinArmaOSinSpriteNoDispara)
{
    e.arma = -1;
    EXPECT_TRUE(volea().empty());
    // -1 and 100 lie on either side of the table; both must be turned away before the entry is
    // read.
    e.arma = 100;
    EXPECT_TRUE(volea().empty());
    e.arma = 5;  // all defaults: no sprite, no mask
    EXPECT_TRUE(volea().empty());
    e.arma = 0;
    // The mask is still there: a missing sprite is enough to stop the volley.
    arma->spr = nullptr;
    EXPECT_TRUE(volea().empty());
}

TEST_F(DisparosEnemigos, TickMueveYGasta)
{
    // The height is well inside the view band, so only the life can end this shot: 3, 2, 1, 0,
    // gone on the fourth tick.
    struct disparo_enemigo *d = disparo(100, 1100, ftofix(1.5), ftofix(-2.25), 3);
    mover_disparos_enemigos(1000);
    EXPECT_EQ(d->x, itofix(100) + ftofix(1.5));
    EXPECT_EQ(d->y, itofix(1100) - ftofix(2.25));
    EXPECT_EQ(d->vida, 2);
    mover_disparos_enemigos(1000);
    mover_disparos_enemigos(1000);
    ASSERT_EQ(cuantos(), 1);  // vida 0 still lives
    EXPECT_EQ(d->vida, 0);
    // This tick frees the shot, so from here only the count may be looked at, not d.
    mover_disparos_enemigos(1000);
    EXPECT_EQ(cuantos(), 0);
}

TEST_F(DisparosEnemigos, BandaDeLaVista)
{
    // No test on x: far off the side the shot lives on.
    struct caso {
        int y;
        bool vive;
    } casos[] = {{1000, true}, {999, false}, {1480, true}, {1481, false}};
    for (const auto &c : casos) {
        liberar_disparos_enemigos();
        // No speed and a life of 50, so the y given is the y tested. Both ends of the band, top
        // line and top line + 480, are inside it.
        disparo(-500, c.y);
        mover_disparos_enemigos(1000);
        EXPECT_EQ(cuantos(), c.vive ? 1 : 0) << c.y;
    }
}

TEST_F(DisparosEnemigos, GolpeEnLaNave)
{
    // Overlapping the ship's corner after its move: punch taken, shot gone.
    struct disparo_enemigo *fuera = disparo(480, 1300);
    // Moves to (498, 1298) and covers up to (501, 1303), so it overlaps the ship from (500, 1300)
    // on. Being the newest, it is the head of the list, and its removal must leave the list
    // starting at the other shot.
    disparo(497, 1297, itofix(1), itofix(1));
    mover_disparos_enemigos(1000);
    EXPECT_EQ(jugador.energia, 200 - 7);
    ASSERT_EQ(cuantos(), 1);
    EXPECT_EQ(lista_disparos_enemigos, fuera);
    // A shot whose weapon has no life left is still tested once.
    liberar_disparos_enemigos();
    jugador.energia = 200;
    arma->vida = 0;
    // Start row 1290 + 10 = 1300, the ship's top. A shot 4 wide reaches column 500 from x 497 on,
    // so 13 of the 30 possible columns hit.
    e.x = itofix(480);
    e.y = itofix(1290);
    arma->vy = 0;
    arma->vx = 0;
    arma->t = 0;
    disparar_enemigo(&e);
    ASSERT_EQ(cuantos(), 1);
    mover_disparos_enemigos(1000);
    EXPECT_EQ(cuantos(), 0);
    // x 480..509 picks any column; the hit depends on it, the removal does not.
    EXPECT_TRUE(jugador.energia == 200 || jugador.energia == 193);
}

TEST_F(DisparosEnemigos, BombaQuitaTodoPeroGolpea)
{
    disparo(100, 1100);
    disparo(200, 1200);
    // Wholly inside the ship. The bomb takes it with the others, but its punch of 7 still counts.
    disparo(505, 1305);
    bomba_activa = -1;
    mover_disparos_enemigos(1000);
    EXPECT_EQ(cuantos(), 0);
    EXPECT_EQ(jugador.energia, 193);
}

TEST_F(DisparosEnemigos, SinMascaraDeNaveNoGolpea)
{
    jugador.mascara = nullptr;
    disparo(505, 1305);
    mover_disparos_enemigos(1000);
    EXPECT_EQ(jugador.energia, 200);
    // Without a ship mask the hit test is skipped, so the shot also stays in the list.
    EXPECT_EQ(cuantos(), 1);
}

TEST_F(DisparosEnemigos, EstelaDesdeDetalle8)
{
    arma->estela.est_cant_min = arma->estela.est_cant_max = 2;
    arma->estela.est_vida_min = arma->estela.est_vida_max = 20;
    arma->estela.est_rad_min = arma->estela.est_rad_max = 1;
    for (int detalle : {7, 8, 10}) {
        liberar_particulas();
        nivel_detalle = detalle;
        liberar_disparos_enemigos();
        disparo(100, 1100);
        mover_disparos_enemigos(1000);
        int n = 0;
        for (struct particula *p = lista_particulas; p; p = p->sig) {
            // The shot's middle column, 100 + 4 / 2, at some row of its 6.
            EXPECT_EQ(p->x, itofix(102));
            EXPECT_GE(p->y, itofix(1100));
            EXPECT_LT(p->y, itofix(1106));
            n++;
        }
        EXPECT_EQ(n, detalle > 7 ? 2 : 0) << detalle;
    }
    // A shot that hits the ship leaves no trail (its sparks are of another shape).
    arma->estela.est_tipo_min = arma->estela.est_tipo_max = 2;
    liberar_particulas();
    liberar_disparos_enemigos();
    // nivel_detalle is still 10 from the loop's last pass, so a shot that missed would leave a
    // trail.
    disparo(505, 1305);
    mover_disparos_enemigos(1000);
    // Proves the hit took place; without it the loop below could pass on a shot that did nothing.
    EXPECT_EQ(jugador.energia, 193);
    for (struct particula *p = lista_particulas; p; p = p->sig) EXPECT_NE(p->tipo, 2);
}

TEST_F(DisparosEnemigos, ColoresDeEstelaFueraDeRangoSeAcotan)
{
    // makecol reads the RGB table by the components' top bits: 300 or -20 would read past it.
    static RGB_MAP tabla;
    // The table is static because the global rgb_map points at it: its storage outlasts the test
    // body.
    create_rgb_table(&tabla, default_palette, NULL);
    RGB_MAP *antes = rgb_map;
    rgb_map = &tabla;
    arma->estela.est_cant_min = arma->estela.est_cant_max = 1;
    arma->estela.est_vida_min = arma->estela.est_vida_max = 20;
    arma->estela.est_color_r_min = arma->estela.est_color_r_max = 300;
    arma->estela.est_color_g_min = arma->estela.est_color_g_max = -20;
    arma->estela.est_color_b_min = arma->estela.est_color_b_max = 1000;
    nivel_detalle = 10;
    liberar_particulas();
    disparo(100, 1100);
    mover_disparos_enemigos(1000);
    ASSERT_TRUE(lista_particulas);
    // 300 and 1000 are held at 255, -20 at 0.
    EXPECT_EQ(lista_particulas->color, makecol(255, 0, 255));
    rgb_map = antes;
}

}  // namespace

// The ship: speeds in 16.16 steps, bounds, weapon stepping, controls, dying, resets, frames.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "world/bomba.h"
#include "world/disparos_jugador.h"
#include "world/explosiones.h"
#include "world/juego.h"
#include "world/jugador.h"
#include "world/particulas.h"
#include "tests/arnes/guarda.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// A 40 x 30 ship whose three frames have colours 1, 2 and 3, in the middle of a view at 1000.
struct Nave : public ::testing::Test {
    sprites_efectos efectos;
    guarda_globales guarda;

    void SetUp() override
    {
        // The globals are saved before the lines below overwrite them. Anything a test changes
        // outside this list, such as the joystick tables, it has to put back itself.
        guarda.guardar(jugador, teclado, nivel_detalle, quiere_usar_mouse, quiere_usar_joystick,
                       numero_de_joystick, trampa_activa, scroll_mapa, salir_juego, bomba_activa,
                       tiempo_bomba, nave_destruida);

        // Ammunition, bombs, money and speeds all start at zero, so each test sets only the fields
        // it depends on.
        memset(&jugador, 0, sizeof jugador);
        for (int i = 0; i < 3; i++) {
            // Colours start at 1 so that 0 stays free for the empty background that the drawing
            // tests look for.
            jugador.spr[i] = solido(40, 30, i + 1);
        }
        jugador.energia = 200;
        jugador.x = itofix(300);
        jugador.y = itofix(1200);
        // The first four entries are up, down, right and left. The sixth steps the weapon and the
        // seventh sets off the bomb.
        teclado = {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_SPACE, KEY_W, KEY_B};
        nivel_detalle = 0;
        quiere_usar_mouse = 0;
        quiere_usar_joystick = 0;
        trampa_activa = 0;
        scroll_mapa = 1000;
        salir_juego = 0;
        bomba_activa = 0;
        tiempo_bomba = 0;
        // Allegro declares the key table volatile, so memset needs the cast.
        memset((void *)key, 0, KEY_MAX);
    }

    void TearDown() override
    {
        for (int i = 0; i < 3; i++) destroy_bitmap(jugador.spr[i]);
        liberar_mundo();
        memset((void *)key, 0, KEY_MAX);
        guarda.restaurar();
    }

    // The control step with exactly these keys held.
    void controles(std::vector<int> teclas)
    {
        // The whole table is cleared first, so nothing stays held from an earlier call and an
        // empty list means every key is released.
        memset((void *)key, 0, KEY_MAX);
        for (int k : teclas) key[k] = 1;
        controlar_jugador();
    }

    // One ship tick: the control step, then the move.
    void tick(std::vector<int> teclas)
    {
        // Friction belongs to the move, so a speed read after tick() is already 1311 lower than
        // the speed the ship moved with. After controles() alone it is not.
        controles(teclas);
        mover_jugador(scroll_mapa);
    }

    // Finds the frame by its colour: it draws the ship on an empty view and reads the pixel 20
    // right of and 15 below its corner, well inside the 40 x 30 sprite. Colour 2 there means frame
    // 1, and -1 means nothing was drawn.
    int cuadro_dibujado()
    {
        BITMAP *b = solido(640, 480, 0);
        dibujar_jugador(b, 0, scroll_mapa);
        int c = getpixel(b, fixtoi(jugador.x) + 20, fixtoi(jugador.y) - scroll_mapa + 15);
        destroy_bitmap(b);
        return c - 1;
    }
};

TEST_F(Nave, RampaDeVelocidadDesdeElReposoEnLasCuatroDirecciones)
{
    // 2.5, then +2.5 after each 1311/65536 of friction, clamped at 10 before the move.
    const fixed pasos[] = {163840, 326369, 488898, 651427, 655360, 655360, 655360};
    struct caso { int tecla; bool horizontal; int signo; } casos[] = {
        {KEY_RIGHT, true, 1}, {KEY_LEFT, true, -1}, {KEY_DOWN, false, 1}, {KEY_UP, false, -1}};
    for (const caso &c : casos) {
        SCOPED_TRACE(c.tecla);
        // Each direction starts again from the middle. The seven steps add up to about 55 pixels,
        // so no edge cuts a step short.
        jugador.x = itofix(300);
        jugador.y = itofix(1200);
        jugador.dx = jugador.dy = 0;
        // The second step is 163840 - 1311 + 163840 = 326369. The fifth would be 651427 - 1311 +
        // 163840 = 813956, so it is cut to 655360.
        for (fixed paso : pasos) {
            fixed x0 = jugador.x, y0 = jugador.y;
            tick({c.tecla});
            EXPECT_EQ(c.horizontal ? jugador.x - x0 : jugador.y - y0, c.signo * paso);
            EXPECT_EQ(c.horizontal ? jugador.y - y0 : jugador.x - x0, 0);
        }
        // The last move was made at the full 10, and friction came off afterwards.
        EXPECT_EQ(c.horizontal ? jugador.dx : jugador.dy, c.signo * (655360 - 1311));
        // Released: stopped in the very next control step.
        tick({});
        // With energy to spare, the control step zeroes the speed when no direction is held,
        // without waiting for friction.
        EXPECT_EQ(jugador.dx, 0);
        EXPECT_EQ(jugador.dy, 0);
    }
}

TEST_F(Nave, UnaTeclaContraElMovimientoParaPrimero)
{
    jugador.dx = -itofix(5);
    controles({KEY_RIGHT});
    // The opposite key only brakes in this step. Its own push of 2.5 comes with the next one.
    EXPECT_EQ(jugador.dx, 0);
    // Moving at speed 0 must leave it at 0, or the exact value expected after the next tick would
    // be off.
    mover_jugador(scroll_mapa);
    tick({KEY_RIGHT});
    EXPECT_EQ(jugador.dx, 163840 - 1311);

    jugador.dy = itofix(5);
    controles({KEY_UP});
    EXPECT_EQ(jugador.dy, 0);
}

TEST_F(Nave, DosTeclasOpuestasALaVez)
{
    // Right is taken before left, up before down.
    struct caso { fixed antes; int a, b; bool horizontal; fixed despues; } casos[] = {
        {0, KEY_RIGHT, KEY_LEFT, true, 0},
        {itofix(3), KEY_RIGHT, KEY_LEFT, true, 0},
        {-itofix(3), KEY_RIGHT, KEY_LEFT, true, -163840},
        {0, KEY_UP, KEY_DOWN, false, 0},
        {-itofix(3), KEY_UP, KEY_DOWN, false, 0},
        {itofix(3), KEY_UP, KEY_DOWN, false, 163840},
    };
    // From rest, right gives +2.5 and left then finds a ship moving right and stops it, so the
    // result is 0. From -3, right stops the ship first and left then pushes from 0 to -163840. The
    // vertical cases work the same way with up first.
    for (const caso &c : casos) {
        jugador.dx = c.horizontal ? c.antes : 0;
        jugador.dy = c.horizontal ? 0 : c.antes;
        controles({c.a, c.b});
        EXPECT_EQ(c.horizontal ? jugador.dx : jugador.dy, c.despues) << c.antes;
    }
}

TEST_F(Nave, SinEnergiaSobranteLaNaveDeriva)
{
    struct caso { int energia; bool deriva; } casos[] = {{200, false}, {2, false}, {1, true},
                                                         {0, true}, {-50, true}};
    // Braking needs at least 2 energy. At 1 the ship is still alive but keeps its speed when the
    // keys are released.
    for (const caso &c : casos) {
        jugador.energia = c.energia;
        jugador.dx = itofix(5);
        jugador.dy = -itofix(4);
        controles({});
        EXPECT_EQ(jugador.dx, c.deriva ? itofix(5) : 0) << c.energia;
        EXPECT_EQ(jugador.dy, c.deriva ? -itofix(4) : 0) << c.energia;
    }
    // Only friction slows a drifting ship, and never past zero.
    jugador.energia = 1;
    // 2000 drops to 689, which is less than one step of friction, so the second move ends at 0.
    // -1000 is already below one step and stops at once.
    jugador.dx = 2000;
    jugador.dy = -1000;
    mover_jugador(scroll_mapa);
    EXPECT_EQ(jugador.dx, 2000 - 1311);
    EXPECT_EQ(jugador.dy, 0);
    mover_jugador(scroll_mapa);
    EXPECT_EQ(jugador.dx, 0);
}

TEST_F(Nave, LimitesDeLaFranjaVisible)
{
    // View top 1000, ship 40 x 30: x 0..560, y 1000..1450; the tests are on rounded pixels.
    struct caso { fixed x, y, dx; fixed x_fin, y_fin; } casos[] = {
        {-itofix(3), itofix(1200), 0, 0, itofix(1200)},
        {itofix(561), itofix(1200), 0, itofix(560), itofix(1200)},
        {itofix(560) + 0x7FFF, itofix(1200), 0, itofix(560) + 0x7FFF, itofix(1200)},
        {itofix(560) + 0x8000, itofix(1200), 0, itofix(560), itofix(1200)},
        {itofix(300), itofix(999), 0, itofix(300), itofix(1000)},
        {itofix(300), itofix(1000) - 0x8000, 0, itofix(300), itofix(1000) - 0x8000},
        {itofix(300), itofix(1451), 0, itofix(300), itofix(1450)},
        {itofix(300), itofix(1450) + 0x7FFF, 0, itofix(300), itofix(1450) + 0x7FFF},
        // Pressed against the left edge it keeps pushing.
        {itofix(2), itofix(1200), -itofix(8), 0, itofix(1200)},
    };
    // At 1 the ship is alive, so no jolt from the dying sequence can disturb the positions.
    jugador.energia = 1;
    // fixtoi rounds halves up, so 560 + 0x7FFF still counts as pixel 560 and keeps its fraction,
    // while 560 + 0x8000 counts as 561 and is set back to exactly 560. In the same way 1000 -
    // 0x8000 rounds to 1000 and is left alone.
    for (const caso &c : casos) {
        jugador.x = c.x;
        jugador.y = c.y;
        jugador.dx = c.dx;
        jugador.dy = 0;
        mover_jugador(1000);
        EXPECT_EQ(jugador.x, c.x_fin) << c.x << "," << c.y;
        EXPECT_EQ(jugador.y, c.y_fin) << c.x << "," << c.y;
    }
    // This reads the speed left by the last case, so that case has to stay last. The edge
    // corrected the position from -6 to 0 but did not stop the ship.
    EXPECT_EQ(jugador.dx, -itofix(8) + 1311);

    // At the top of the level nothing lies above row 0.
    jugador.y = -itofix(4);
    mover_jugador(0);
    EXPECT_EQ(jugador.y, 0);
}

TEST_F(Nave, SiguienteArmaConMunicion)
{
    struct caso { int actual; std::vector<int> con_municion; int siguiente; } casos[] = {
        {0, {0}, 0},
        {0, {}, 0},
        {3, {3, 7}, 7},
        {7, {3, 7}, 3},
        {14, {0, 14}, 0},
        {5, {5}, 5},
        {2, {1, 2, 9}, 9},
        // A bad selection from a saved game still finds a real slot.
        {20, {2}, 2},
        {-1, {4}, 4},
    };
    // The search goes up from the slot after the current one and wraps from 14 to 0. From 7 with 3
    // and 7 loaded it passes 8 to 14 and then 0 to 2 before it stops at 3. If only the current
    // slot is loaded it comes back to it, and with no ammunition at all it must still end.
    for (const caso &c : casos) {
        memset(jugador.ammo, 0, sizeof jugador.ammo);
        for (int k : c.con_municion) jugador.ammo[k] = 1;
        jugador.arma_actual = c.actual;
        cambiar_arma_jugador();
        EXPECT_EQ(jugador.arma_actual, c.siguiente) << c.actual;
    }
}

TEST_F(Nave, LaTeclaDeArmaAvanzaUnaVezPorPulsacion)
{
    // With slots 0, 2 and 4 loaded, one step gives 2 and two give 4, so an extra step in any tick
    // shows at once.
    jugador.ammo[0] = 9999;
    jugador.ammo[2] = 5;
    jugador.ammo[4] = 5;
    // Held for a second: the keyboard's auto-repeat sets the entry again in every tick.
    for (int t = 0; t < 30; t++) {
        key[KEY_W] = 1;
        controlar_jugador();
        ASSERT_EQ(jugador.arma_actual, 2) << "tick " << t;
    }
    key[KEY_W] = 0;
    // A control step has to see the key up before another press counts.
    controlar_jugador();
    EXPECT_EQ(jugador.arma_actual, 2) << "letting go steps nothing";
    key[KEY_W] = 1;
    controlar_jugador();
    EXPECT_EQ(jugador.arma_actual, 4) << "the next press steps again";
    key[KEY_W] = 0;
    controlar_jugador();
}

TEST_F(Nave, TeclasFueraDeLaTablaNoSeLeen)
{
    // Valid codes run from 0 to KEY_MAX - 1. KEY_MAX itself is the first one past the end, and the
    // negative codes lie before the start.
    teclado = {-5, KEY_MAX, 100000, -1, KEY_MAX + 3, -2, 999};
    jugador.dx = itofix(1);
    controlar_jugador();
    // Unreadable direction keys count as released, so the ship brakes as it does with no key held.
    EXPECT_EQ(jugador.dx, 0);
    EXPECT_EQ(lista_disparos_jugador, nullptr);
}

TEST_F(Nave, BotonesDelMouse)
{
    quiere_usar_mouse = -1;
    mouse_velocidad = 16;
    jugador.ammo[0] = 9999;
    jugador.ammo[2] = 5;
    jugador.ammo[4] = 5;
    // The right button steps in every tick it is held.
    mouse_b = 2;
    controlar_jugador();
    EXPECT_EQ(jugador.arma_actual, 2);
    // Unlike the W key, the button needs no release between two calls to step twice.
    controlar_jugador();
    EXPECT_EQ(jugador.arma_actual, 4);
    // Middle button: the special bomb.
    jugador.bombas = 1;
    mouse_b = 4;
    controlar_jugador();
    EXPECT_EQ(jugador.bombas, 0);
    EXPECT_EQ(bomba_activa, -1);
    // mouse_b is not among the globals the fixture saves, so the button is released here for the
    // tests that follow.
    mouse_b = 0;
}

TEST_F(Nave, Joystick)
{
    // The joystick globals are not saved by the fixture, so the test keeps its own copies. The
    // checks below use EXPECT because a failing ASSERT would return before the copies are put
    // back.
    int n = num_joysticks;
    JOYSTICK_INFO j0 = joy[0];
    quiere_usar_joystick = -1;
    jugador.ammo[0] = 9999;
    jugador.ammo[2] = 5;
    jugador.ammo[4] = 5;

    // A number that names no joystick reads nothing and indexes nothing.
    num_joysticks = 1;
    joy[0].num_buttons = 2;
    joy[0].button[1].b = 1;
    // With one joystick, only number 0 exists, and 1 is the first past the end. Button 1 is held
    // throughout, so reading it by mistake would move the weapon to slot 2.
    for (int numero : {-1, 1, 100000}) {
        numero_de_joystick = numero;
        controlar_jugador();
        EXPECT_EQ(jugador.arma_actual, 0) << numero;
    }

    numero_de_joystick = 0;
    joy[0].stick[0].axis[0].d2 = 1;
    controlar_jugador();
    // No move has run, so the speed is the full 2.5 without friction.
    EXPECT_EQ(jugador.dx, 163840);
    EXPECT_EQ(jugador.arma_actual, 2);
    // Button 1 is cleared when read: without a new poll it does not step again.
    EXPECT_EQ(joy[0].button[1].b, 0);
    controlar_jugador();
    EXPECT_EQ(jugador.arma_actual, 2);
    joy[0].stick[0].axis[0].d2 = 0;

    // With two buttons, both held give the special bomb.
    jugador.bombas = 3;
    joy[0].button[0].b = 1;
    joy[0].button[1].b = 1;
    controlar_jugador();
    EXPECT_EQ(jugador.bombas, 2);
    EXPECT_EQ(bomba_activa, -1);

    // With three buttons only button 2 gives the bomb.
    bomba_activa = 0;
    joy[0].num_buttons = 3;
    joy[0].button[0].b = 1;
    joy[0].button[1].b = 1;
    joy[0].button[2].b = 0;
    // Buttons 0 and 1 together, which fired the bomb on the two-button stick, must leave the count
    // at 2 here.
    controlar_jugador();
    EXPECT_EQ(jugador.bombas, 2);
    joy[0].button[0].b = 0;
    joy[0].button[2].b = 1;
    controlar_jugador();
    EXPECT_EQ(jugador.bombas, 1);
    EXPECT_EQ(bomba_activa, -1);

    joy[0] = j0;
    num_joysticks = n;
}

TEST_F(Nave, BombaEspecial)
{
    jugador.bombas = 2;
    controles({KEY_B});
    EXPECT_EQ(jugador.bombas, 1);
    EXPECT_EQ(bomba_activa, -1);
    EXPECT_EQ(tiempo_bomba, 7);
    // While it works the key does nothing.
    tiempo_bomba = 3;
    controles({KEY_B});
    EXPECT_EQ(jugador.bombas, 1);
    EXPECT_EQ(tiempo_bomba, 3);

    // With the bomb idle again, the empty stock is the only thing left that can refuse the key.
    bomba_activa = 0;
    tiempo_bomba = 0;
    jugador.bombas = 0;
    controles({KEY_B});
    EXPECT_EQ(bomba_activa, 0);
    EXPECT_EQ(jugador.bombas, 0);
}

// The bomb key spends one bomb per press: held for a second under the keyboard's auto-repeat
// (the entry set again every few ticks), long after the first bomb's seven ticks are over, it
// spends no second one; let go and pressed again, it does.
TEST_F(Nave, LaTeclaDeBombaGastaUnaPorPulsacion)
{
    controles({});  // whatever an earlier test held is let go
    jugador.bombas = 5;
    auto tick_bomba = [&](bool pulsada, int t) {
        if (!pulsada)
            key[KEY_B] = 0;
        else if (t % 3 == 0)
            key[KEY_B] = 1;
        controlar_jugador();
        mover_jugador(scroll_mapa);
        mover_bomba();
    };
    for (int t = 0; t < 30; t++) {
        tick_bomba(true, t);
        ASSERT_EQ(jugador.bombas, 4) << "tick " << t;
    }
    EXPECT_EQ(bomba_activa, 0);
    tick_bomba(false, 0);
    EXPECT_EQ(jugador.bombas, 4) << "letting go spends nothing";
    tick_bomba(true, 0);
    EXPECT_EQ(jugador.bombas, 3) << "the next press spends one";
    EXPECT_EQ(bomba_activa, -1);
    // Pressed again while that bomb works: nothing, and nothing either when it has run out and
    // the key is still held.
    tick_bomba(false, 0);
    for (int t = 0; t < 15; t++)
        tick_bomba(true, t);
    EXPECT_EQ(jugador.bombas, 3);
    EXPECT_EQ(bomba_activa, 0);
}

TEST_F(Nave, LaSecuenciaDeMuerteTerminaElJuegoAlLlegarAMenos300)
{
    for (unsigned semilla : {1u, 77u, 4242u}) {
        srand(semilla);
        jugador.energia = 0;
        jugador.x = itofix(300);
        jugador.y = itofix(1200);
        salir_juego = 0;
        int ticks = 0;
        // Each tick costs 1 to 3 energy, so the 300 points last between 100 and 300 ticks. The
        // limit of 1000 only keeps the test from hanging if energy stops falling.
        while (jugador.energia > -300 && ticks < 1000) {
            int e = jugador.energia;
            // Checked before each tick, so the game may end only in the tick that takes energy to
            // -300 or below.
            EXPECT_EQ(salir_juego, 0);
            tick({});
            ticks++;
            EXPECT_GE(e - jugador.energia, 1);
            EXPECT_LE(e - jugador.energia, 3);
        }
        EXPECT_EQ(salir_juego, -1) << semilla;
        EXPECT_GE(ticks, 100);
        EXPECT_LE(ticks, 300);
        // The jolts never throw the ship out of the view.
        EXPECT_GE(fixtoi(jugador.y), 1000);
        EXPECT_LE(fixtoi(jugador.y), 1450);
    }
}

TEST_F(Nave, EnergiaCeroMuereYUnoVive)
{
    jugador.energia = 1;
    mover_jugador(scroll_mapa);
    EXPECT_EQ(jugador.energia, 1);
    jugador.energia = 0;
    mover_jugador(scroll_mapa);
    // One move costs 1 to 3 energy, so the first tick at zero ends between -1 and -3.
    EXPECT_LT(jugador.energia, 0);
    EXPECT_GE(jugador.energia, -3);
}

TEST_F(Nave, ConLaTrampaNuncaMuere)
{
    trampa_activa = -1;
    jugador.energia = 0;
    for (int i = 0; i < 1000; i++) {
        tick({});
        // Any loss from -299 reaches at least -300, so every later tick crosses the point where
        // the game would end. With the cheat on, energy goes back to 200 instead.
        jugador.energia = -299;
    }
    tick({});
    EXPECT_EQ(jugador.energia, 200);
    EXPECT_EQ(salir_juego, 0);
}

TEST_F(Nave, HumoDeDanos)
{
    struct caso { int energia, detalle; int ticks_con_humo_min, ticks_con_humo_max; } casos[] = {
        {29, 9, 200, 200}, {1, 10, 200, 200}, {60, 10, 0, 0}, {29, 8, 0, 0}, {59, 9, 60, 140}};
    srand(5);
    // Smoke needs energy below 60 and detail above 8. At 29 or less it comes in every tick. At 59
    // it depends on a draw, so the limits are wide, and the fixed seed keeps the result the same
    // in every run.
    for (const caso &c : casos) {
        jugador.energia = c.energia;
        nivel_detalle = c.detalle;
        int con_humo = 0;
        for (int i = 0; i < 200; i++) {
            // Emptying the list before each move leaves only that tick's particles to count: two
            // groups of 1 to 3, so 2 to 6.
            liberar_particulas();
            mover_jugador(scroll_mapa);
            int n = contar(lista_particulas);
            if (n) {
                con_humo++;
                EXPECT_GE(n, 2);
                EXPECT_LE(n, 6);
            }
        }
        EXPECT_GE(con_humo, c.ticks_con_humo_min) << c.energia << " " << c.detalle;
        EXPECT_LE(con_humo, c.ticks_con_humo_max) << c.energia << " " << c.detalle;
    }
}

TEST_F(Nave, CuadroSegunLaVelocidad)
{
    EXPECT_EQ(cuadro_dibujado(), 1);
    tick({KEY_RIGHT});
    EXPECT_EQ(cuadro_dibujado(), 1);  // 2.48 after friction
    tick({KEY_RIGHT});
    // The second tick leaves 326369 - 1311 = 325058, about 4.96, which is past the 4.5 where the
    // frame changes.
    EXPECT_EQ(cuadro_dibujado(), 2);
    tick({});
    EXPECT_EQ(cuadro_dibujado(), 1);
    struct caso { fixed dx; int cuadro; } casos[] = {
        {-0x48000, 0}, {-0x48000 + 1, 1}, {0x48000 - 1, 1}, {0x48000, 2}};
    // 0x48000 is 4.5 in 16.16. The limit itself already shows the tilted frame on both sides, and
    // one unit less still shows the middle one.
    for (const caso &c : casos) {
        jugador.dx = c.dx;
        EXPECT_EQ(cuadro_dibujado(), c.cuadro) << c.dx;
    }
}

TEST_F(Nave, Reinicios)
{
    jugador.init_money = 123;
    jugador.init_bombas = 4;
    jugador.max_ammo = 5;
    jugador.energia = 50;
    jugador.dinero = 9;
    jugador.ammo[3] = 7;
    jugador.arma_actual = 3;
    jugador.dx = itofix(2);
    jugador.recarga = 5;

    reiniciar_jugador_nuevo_juego();
    EXPECT_EQ(jugador.x, itofix(280));
    EXPECT_EQ(jugador.y, itofix(3965));
    EXPECT_EQ(jugador.dx, 0);
    EXPECT_EQ(jugador.recarga, 0);
    EXPECT_EQ(jugador.dinero, 123);
    EXPECT_EQ(jugador.bombas, 4);
    EXPECT_EQ(jugador.energia, 200);
    EXPECT_EQ(jugador.ammo[3], 0);
    EXPECT_EQ(jugador.ammo[0], 1);
    EXPECT_EQ(jugador.arma_actual, 0);

    // Energy, bombs and the other ammunition carry over from level to level.
    jugador.energia = 70;
    jugador.bombas = 1;
    jugador.ammo[5] = 12;
    jugador.y = itofix(10);
    jugador.dy = itofix(-3);
    reiniciar_jugador_nivel();
    EXPECT_EQ(jugador.y, itofix(3965));
    EXPECT_EQ(jugador.dy, 0);
    EXPECT_EQ(jugador.ammo[0], 9999);
    EXPECT_EQ(jugador.ammo[5], 12);
    EXPECT_EQ(jugador.energia, 70);
    EXPECT_EQ(jugador.bombas, 1);
    EXPECT_EQ(jugador.dinero, 123);

    trampa_activa = -1;
    reiniciar_jugador_nivel();
    EXPECT_EQ(jugador.dinero, 15123);
    // The cheat's money stops at the top of int.
    jugador.dinero = INT_MAX - 10;
    reiniciar_jugador_nivel();
    EXPECT_EQ(jugador.dinero, INT_MAX);
}

TEST_F(Nave, HumoDeDanosEnElOrdenDeLosSorteos)
{
    // Energy 20 at detail 9: the chance is drawn and always passes, then one grey for the tick,
    // puffs and sparks each with a count drawn again before every pass. Every particle draws
    // its angle as it is added.
    struct esperada { int ox, oy; fixed dx, dy; int vida, color, tam; fixed dtam; int transp; };
    nivel_detalle = 9;
    for (unsigned semilla : {2u, 40u, 901u}) {
        SCOPED_TRACE(semilla);
        liberar_particulas();
        jugador.energia = 20;
        jugador.x = itofix(300);
        jugador.y = itofix(1200);
        jugador.dx = itofix(4);
        jugador.dy = 0;
        // The puffs take their speed from the ship's speed after friction, so the prediction has
        // to start from the same value.
        const fixed dx = itofix(4) - 1311;  // after this tick's friction

        srand(semilla);
        // Uses up the draw for the chance, which cannot fail at this energy but still moves the
        // sequence on.
        rand();
        int c = rand() % 32 + 16;
        std::vector<esperada> e;
        // The limit is drawn again before every pass, including the one that ends the loop. The
        // first pass always happens, the second needs a limit of at least 2 and the third a limit
        // of 3. Drawing the count once would put every later value out of step.
        for (int i = 0; i < rand() % 3 + 1; i++) {
            esperada p;
            p.ox = 20 + azar_entre(10, -10);
            p.oy = 30 + azar_entre(0, -5);
            // Smoke trails behind the ship at up to a quarter of its speed. At about 3.98 a draw
            // of -25 gives about -0.995.
            p.dx = ftofix(fixtof(dx) * azar_entre(0, -25) / 100.0);
            p.dy = ftofix(azar_entre(25, 70) / 10.0);
            p.vida = azar_entre(5, 15);
            p.color = makecol(c, c, c);
            p.tam = azar_entre(3, 5);
            p.dtam = ftofix(azar_entre(5, 15) / 10.0);
            p.transp = -1;
            // Stands for the angle drawn when the particle is added. The value is not compared,
            // but the draw has to be made.
            rand();
            e.push_back(p);
        }
        for (int i = 0; i < rand() % 3 + 1; i++) {
            esperada p;
            p.ox = 20 + azar_entre(10, -10);
            p.oy = 30 + azar_entre(0, -5);
            p.dx = ftofix(azar_entre(25, -25) / 10.0);
            p.dy = ftofix(azar_entre(10, 30) / 10.0);
            p.vida = azar_entre(3, 10);
            p.color = makecol(255, rand() % 255, 0);
            p.tam = 1;
            p.dtam = 0;
            p.transp = 0;
            rand();
            e.push_back(p);
        }
        // The next number after the prediction. If the real code makes one draw more or fewer, its
        // own next number will almost surely differ.
        int siguiente = rand();

        srand(semilla);
        mover_jugador(scroll_mapa);
        EXPECT_EQ(rand(), siguiente) << "random draws out of step";
        std::vector<particula> v;
        for (particula *p = lista_particulas; p; p = p->sig) v.push_back(*p);
        ASSERT_EQ(v.size(), e.size());
        for (size_t i = 0; i < v.size(); i++) {
            // New particles go in at the head of the list, so it is read from the end to match the
            // order of the predictions.
            const particula &p = v[v.size() - 1 - i];
            EXPECT_EQ(p.x, jugador.x + itofix(e[i].ox)) << i;
            EXPECT_EQ(p.y, jugador.y + itofix(e[i].oy)) << i;
            EXPECT_EQ(p.dx, e[i].dx) << i;
            EXPECT_EQ(p.dy, e[i].dy) << i;
            EXPECT_EQ(p.vida, e[i].vida) << i;
            EXPECT_EQ(p.color, e[i].color) << i;
            EXPECT_EQ(p.tam, itofix(e[i].tam)) << i;
            EXPECT_EQ(p.dtam, e[i].dtam) << i;
            EXPECT_EQ(p.tipo, 1) << i;
            EXPECT_EQ(p.transp, e[i].transp) << i;
        }
    }
}

TEST_F(Nave, SecuenciaDeMuerteEnElOrdenDeLosSorteos)
{
    // Energy -60 (no big explosion yet): the loss, the chance by the new energy, one explosion
    // somewhere on the ship and, sometimes, a jolt. The explosion draws its sprite and angle.
    nivel_detalle = 10;
    int explosiones = 0, sacudidas = 0;
    for (unsigned semilla = 1; semilla <= 300; semilla++) {
        SCOPED_TRACE(semilla);
        // Old explosions are removed so that the list holds only what this one move adds.
        liberar_explosiones(&explosiones_aire);
        jugador.energia = -60;
        jugador.x = itofix(300);
        jugador.y = itofix(1200);
        jugador.dx = jugador.dy = 0;

        srand(semilla);
        // Energy becomes -61, -62 or -63. Integer division by 3 then gives a chance of 20 or 21 in
        // 100.
        int energia = -60 - (rand() % 3 + 1);
        bool hay = rand() % 100 < abs(energia / 3);
        int ex = 0, ey = 0, tam = 0, vida = 0, sprite = 0, angulo = 0;
        fixed dx = 0, dy = 0;
        if (hay) {
            ex = 300 + rand() % 40;
            ey = 1200 + rand() % 30;
            // 40 / 3 is 13 in integers, so sizes run from 13 to 52.
            tam = rand() % 40 + 40 / 3;
            vida = rand() % 30 + 10;
            sprite = rand() % 3;
            angulo = rand() % 255;
            // A quarter of the explosions jolt the ship, with the sign drawn separately for each
            // axis.
            if (rand() % 100 < 25) {
                dx = rand() % 100 > 49 ? itofix(10) : -itofix(10);
                dy = rand() % 100 > 49 ? itofix(10) : -itofix(10);
                sacudidas++;
            }
        }
        int siguiente = rand();

        srand(semilla);
        mover_jugador(scroll_mapa);
        EXPECT_EQ(rand(), siguiente) << "random draws out of step";
        EXPECT_EQ(jugador.energia, energia);
        // The expected speed is exactly 10 or -10, so the jolt has to be set after friction has
        // been applied in the same move.
        EXPECT_EQ(jugador.dx, dx);
        EXPECT_EQ(jugador.dy, dy);
        if (!hay) {
            EXPECT_EQ(explosiones_aire, nullptr);
            continue;
        }
        explosiones++;
        ASSERT_NE(explosiones_aire, nullptr);
        const explosion &x = *explosiones_aire;
        EXPECT_EQ(x.sig, nullptr);
        EXPECT_EQ(x.x, itofix(ex));
        EXPECT_EQ(x.y, itofix(ey));
        EXPECT_EQ(x.vida, vida);
        EXPECT_EQ(x.bmp, explo_bmp[sprite]);
        // The scale makes the sprite as wide as the drawn size: size 26 on a sprite 52 wide would
        // give 0.5.
        EXPECT_EQ(x.escala, ftofix((double)tam / explo_bmp[sprite]->w));
        EXPECT_EQ(x.dec_escala, 655);
        EXPECT_EQ(x.angulo, angulo);
    }
    // About a fifth of 300 seeds should explode, near 60, and a quarter of those should jolt, near
    // 15. These minimums make sure that both branches were really compared.
    EXPECT_GT(explosiones, 20);
    EXPECT_GT(sacudidas, 2);
}

}  // namespace

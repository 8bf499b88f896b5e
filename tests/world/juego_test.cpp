// The tick through the harness: scrolling, the climb, the fly-out, determinism.
#include <gtest/gtest.h>
#include <allegro.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "tests/arnes/arnes.h"
#include "tests/arnes/fixtura.h"
#include "tests/arnes/guarda.h"
#include "startup/comun.h"
#include "startup/config.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "menus/tema.h"
#include "startup/data.h"
#include "world/clima.h"
#include "world/enemigos.h"
#include "world/juego.h"
#include "world/jugador.h"
#include "world/particulas.h"
#include "world/premios.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// One fixture game for the whole binary: the game data load once per process.
void cargar_fixtura(void)
{
    // Marked as done before the load is tried, so a load that fails is not repeated for each test
    // that follows.
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    std::string d = crear_juego_fixtura(2);
    ASSERT_EQ(arnes_cargar_juego(d.c_str()), 0);
}

// Gives each test a freshly started level 1 with the same seed. Speed, detail and energy are set
// before the start, so nothing changed by an earlier test reaches the new level.
class Tick : public ::testing::Test {
protected:
    void SetUp() override
    {
        cargar_fixtura();
        // The start-up's bindings: main sets them, the harness does not.
        poner_teclas_defecto();
        velocidad_scroll = 1;
        nivel_detalle = 10;
        jugador.energia = 200;
        ASSERT_EQ(arnes_empezar_nivel(1, 1234), 0);
    }
    void TearDown() override
    {
        arnes_terminar_nivel();
        velocidad_scroll = 1;
    }
    // The top edge of the ship in map pixels, not in view pixels; it gets smaller as the ship
    // climbs.
    int y_nave(void) { return fixtoi(jugador.y); }
};

// The view is 480 high, so a scroll of 3520 shows the map from 3520 to 4000. The ship stands with
// its lower edge at 3995, five pixels above the end of the map.
TEST_F(Tick, NivelEmpiezaAbajo)
{
    EXPECT_EQ(scroll_mapa, 3520);
    EXPECT_EQ(y_nave(), 3995 - jugador.spr[1]->h);
    EXPECT_EQ(nivel_terminado, 0);
    EXPECT_NE(mapa_fondo, nullptr);
}

// Runs the whole climb at four speeds. The view moves by the absolute speed, so -1 behaves as 1,
// and the fly-out starts on the tick after the view reaches 0: 3520 / 5 = 704 ticks of scrolling
// and the fly-out on 705, or 352 and 353 at speed 10.
TEST_F(Tick, ScrollHastaArribaYSalidaDelNivel)
{
    struct caso {
        int velocidad;
        int primer_tick_salida;  // the tick (from 1) whose fly-out step first runs
    } casos[] = {{1, 3521}, {-1, 3521}, {5, 705}, {10, 353}};
    for (const caso &k : casos) {
        // SetUp has already started a level, and each case needs its own from the bottom of the
        // map.
        arnes_terminar_nivel();
        ASSERT_EQ(arnes_empezar_nivel(1, 1234), 0);
        velocidad_scroll = k.velocidad;
        int paso = abs(k.velocidad);
        int y_antes = y_nave();
        for (int t = 1; t < k.primer_tick_salida; t++) {
            arnes_tick(nullptr, 0, 0);
            ASSERT_EQ(scroll_mapa, 3520 - paso * t > 0 ? 3520 - paso * t : 0) << "tick " << t;
            if (scroll_mapa > 0) {
                ASSERT_LE(y_nave(), y_antes - 1) << "the ship climbs with the view, tick " << t;
            } else if (paso == 1) {
                // At speed 1 the tick that brings the view to 0 no longer lifts the ship. For the
                // faster speeds this is left unchecked.
                ASSERT_EQ(y_nave(), y_antes) << "no climb once the view is at the top, tick " << t;
            }
            ASSERT_GE(y_nave(), scroll_mapa) << "the ship stays in the view";
            ASSERT_LE(y_nave(), scroll_mapa + 480 - jugador.spr[1]->h);
            y_antes = y_nave();
        }
        EXPECT_EQ(scroll_mapa, 0);
        // The view stood at 0 before this tick, so the ship now moves on its own, 10 pixels up.
        arnes_tick(nullptr, 0, 0);
        EXPECT_EQ(scroll_mapa, 0);
        EXPECT_EQ(y_nave(), y_antes - 10) << "speed " << k.velocidad << ": fly-out begins";

        // Straight up 10 pixels a tick until the top edge is at 5 or less.
        int ticks = 0;
        // The limit of 1000 ticks makes a level that fails to end show up as a failed check
        // instead of an endless loop.
        while (!nivel_terminado && ticks < 1000) {
            int y = y_nave();
            arnes_tick(nullptr, 0, 0);
            ticks++;
            if (!nivel_terminado)
                ASSERT_EQ(y_nave(), y - 10 > 0 ? y - 10 : 0) << "kept at the top of the view";
            else
                EXPECT_LE(y, 5);
        }
        EXPECT_EQ(nivel_terminado, -1);
        // From the height y after the first fly-out step, it takes (y - 5) / 10 steps rounded up
        // to come to 5 or less, and one more tick to end the level. From 300 that is (300 - 5 + 9)
        // / 10 = 30 steps, then tick 31.
        EXPECT_EQ(ticks, (y_antes - 10 - 5 + 9) / 10 + 1) << "speed " << k.velocidad;
    }
}

// The view is at the top, so the fly-out would begin on the next tick; a node in the enemy list
// must hold it back, and emptying the list must release it at once.
TEST_F(Tick, EnemigoEnLaListaRetieneElNivel)
{
    for (int t = 0; t < 3520; t++)
        arnes_tick(nullptr, 0, 0);
    ASSERT_EQ(scroll_mapa, 0);
    // A standing boss of the fixture's class 0, far from the ship's way out.
    struct enemigo *e = (struct enemigo *)calloc(1, sizeof *e);
    e->x = itofix(0);
    e->y = itofix(100);
    e->vida = 30000;
    e->clase = 0;
    e->ia_paso = -1;
    e->cont_anim = 1000;
    lista_enemigos = e;
    int y = y_nave();
    // Sixty ticks, since a fly-out of 10 pixels a tick would have shown long before.
    for (int t = 0; t < 60; t++)
        arnes_tick(nullptr, 0, 0);
    EXPECT_EQ(y_nave(), y) << "no fly-out while an enemy node remains";
    EXPECT_EQ(scroll_mapa, 0);
    EXPECT_EQ(nivel_terminado, 0);
    liberar_enemigos();
    arnes_tick(nullptr, 0, 0);
    EXPECT_EQ(y_nave(), y - 10) << "the fly-out starts on the first tick with no enemy";
}

// With energy at 0 the ship is dying but not yet destroyed: the fly-out must not start and the
// level must not end.
TEST_F(Tick, NaveMuriendoNoTerminaElNivel)
{
    for (int t = 0; t < 3520; t++)
        arnes_tick(nullptr, 0, 0);
    int y = y_nave();
    jugador.energia = 0;
    trampa_activa = 0;
    arnes_tick(nullptr, 0, 0);
    EXPECT_EQ(y_nave(), y) << "a dying ship does not fly out";
    EXPECT_EQ(nivel_terminado, 0);
    jugador.energia = 200;
}

// Destroyed in the tick that also takes an energy prize: the game is over all the same, and the
// level end says so; a dying ship that is not yet destroyed is no game over.
TEST_F(Tick, NaveDestruidaConPremioDeEnergiaEsFinDelJuego)
{
    struct premio premios_antes[MAX_PREMIOS];
    // The whole table is copied, because entry 0 is replaced by a prize of the test and the other
    // tests need the original.
    memcpy(premios_antes, premios, sizeof premios);
    BITMAP *caja = solido(10, 10, 6);
    premios[0] = {-1, 100, 500, caja, nullptr};
    trampa_activa = 0;
    struct caso {
        int energia;
        int fin;
    } casos[] = {{ENERGIA_DESTRUIDA + 1, -1}, {-100, 0}};
    // The first case starts one unit above the destroyed limit, so the ship's own step reaches it
    // within the tick; the second, at -100, stays clear of it and must not end the game.
    for (const caso &k : casos) {
        arnes_terminar_nivel();
        ASSERT_EQ(arnes_empezar_nivel(1, 77), 0);
        // With no enemies left, nothing but the ship's step and the prize should move the energy.
        liberar_enemigos();
        jugador.energia = k.energia;
        // Under the ship: taken in this tick, after the ship's own step.
        struct nodo_premio *p = agregar_premio(0, jugador.x, jugador.y);
        ASSERT_NE(p, nullptr);
        // The prize must stay where the ship is, so its speed is cleared.
        p->dx = p->dy = 0;
        arnes_tick(nullptr, 0, 0);
        // The prize lifts the energy back above the limit, so by the end of the tick the energy no
        // longer tells that the ship was destroyed; the result has to come from what was noted
        // before.
        EXPECT_GT(jugador.energia, ENERGIA_DESTRUIDA) << "the prize was taken";
        EXPECT_EQ(salir_juego, k.fin) << "energy " << k.energia;
        EXPECT_EQ(arnes_terminar_nivel(), k.fin) << "energy " << k.energia;
        EXPECT_EQ(salir_juego, k.fin);
        // Leaves a running level for the next turn or for TearDown, and shows that the destroyed
        // mark does not carry over.
        ASSERT_EQ(arnes_empezar_nivel(1, 77), 0);
        EXPECT_EQ(nave_destruida, 0) << "a new level starts with a whole ship";
    }
    jugador.energia = 200;
    // The table is put back before the bitmap goes, since entry 0 points to it.
    memcpy(premios, premios_antes, sizeof premios);
    destroy_bitmap(caja);
}

// Fills the array with the keys held in a tick and returns how many, at most three. The choice
// depends on the tick alone, so two runs get the same input. At tick 200 the direction is left
// (200 / 40 = 5, odd), sht is up (200 % 3 = 2), and bmb and arr are held: three keys.
int guion_zigzag(int tick, int *teclas)
{
    int n = 0;
    if ((tick / 40) % 2)
        teclas[n++] = teclado.izq;
    else
        teclas[n++] = teclado.der;
    if (tick % 3 == 0)
        teclas[n++] = teclado.sht;
    if (tick == 200)
        teclas[n++] = teclado.bmb;
    if (tick % 50 < 10)
        teclas[n++] = teclado.arr;
    return n;
}

// Plays the same 700 ticks twice, first without drawing and then with it, and compares the sums of
// the state. Drawing must not change the game, or a replay would depend on how many frames were
// shown.
TEST_F(Tick, MismoEstadoConYSinCuadros)
{
    struct caso {
        int detalle;
        int velocidad;
    } casos[] = {{10, 1}, {5, 5}, {0, 10}};
    for (const caso &k : casos) {
        nivel_detalle = k.detalle;
        velocidad_scroll = k.velocidad;
        uint32_t sumas[2];
        for (int dibujar = 0; dibujar < 2; dibujar++) {
            arnes_terminar_nivel();
            // The ship's state outlives a level, so it is reset before both runs; otherwise the
            // second would start from what the first left.
            reiniciar_jugador_nuevo_juego();
            ASSERT_EQ(arnes_empezar_nivel(1, 99), 0);
            arnes_correr(700, guion_zigzag, dibujar);
            sumas[dibujar] = arnes_suma_estado();
        }
        EXPECT_EQ(sumas[0], sumas[1]) << "detail " << k.detalle;
        // Read after the second run, the one that draws. A draw of random numbers in a frame would
        // shift the sequence the ticks use.
        EXPECT_EQ(arnes_dibujo_uso_azar(), 0) << "a frame drew random numbers at detail " << k.detalle;
    }
}

// Guards the comparison above: a sum that stayed the same from tick to tick would make it pass for
// nothing.
TEST_F(Tick, SumaCambiaConElEstado)
{
    uint32_t a = arnes_suma_estado();
    EXPECT_EQ(a, arnes_suma_estado()) << "reading the sum changes nothing";
    arnes_tick(nullptr, 0, 0);
    EXPECT_NE(a, arnes_suma_estado());
}

// One tick with a key held from rest at x; at the top of the view (fly-out) or below it.
static int paso_con_tecla(int x, int tecla, bool arriba)
{
    scroll_mapa = arriba ? 0 : 200;
    jugador.x = itofix(x);
    jugador.y = itofix(scroll_mapa + 300);
    jugador.dx = jugador.dy = 0;
    arnes_tick(&tecla, 1, 0);
    return fixtoi(jugador.x) - x;
}

// Measures the push as the difference between the same key held with and without the fly-out, so
// the ship's own speed need not be known.
TEST_F(Tick, SalidaEmpujaHaciaElCentro)
{
    int w = jugador.spr[1]->w;
    struct caso {
        const char *que;
        int x;
        int tecla;
        int extra;  // pixels the fly-out adds to what the key alone does
    } casos[] = {
        {"left of the middle, right held", 0, teclado.der, 3},
        {"right of the middle, left held", 600 - w, teclado.izq, -3},
        {"within 2 w of the middle", 300 - w / 2 + 2 * w, teclado.der, 0},
    };
    for (const caso &k : casos) {
        int solo_tecla = paso_con_tecla(k.x, k.tecla, false);
        int con_salida = paso_con_tecla(k.x, k.tecla, true);
        // Both moves are rounded to whole pixels, so the difference may be off by one.
        EXPECT_NEAR(con_salida - solo_tecla, k.extra, 1) << k.que;
    }
    // Right of the middle the push is to the left: holding right cancels both.
    EXPECT_GT(paso_con_tecla(450, teclado.der, false), 0);
    EXPECT_EQ(paso_con_tecla(450, teclado.der, true), 0) << "the key against the push stops the ship";
    // The ship is far left of the middle here, yet without a key there is no push.
    EXPECT_EQ(paso_con_tecla(0, 0, true), 0) << "no key: straight up";
}

// Particles move from detail 1 and weather drops from detail 2; below that they stay in place but
// are not removed.
TEST_F(Tick, ParticulasYClimaSoloSobreSuDetalle)
{
    struct caso {
        int detalle;
        bool particula_se_mueve, gota_se_mueve;
    } casos[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const caso &k : casos) {
        nivel_detalle = k.detalle;
        struct particula *p = (struct particula *)calloc(1, sizeof *p);
        p->x = itofix(100);
        p->y = itofix(scroll_mapa + 100);
        p->dy = itofix(2);
        p->vida = 100;
        // Linked in at the head by hand, so it exists at detail 0 too. From here the list owns it
        // and liberar_particulas frees it.
        p->sig = lista_particulas;
        lista_particulas = p;
        cant_gotas = 1;
        // Reset to default values first, so nothing left in the slot by the level's own weather
        // takes part.
        gotas[0] = gota_clima();
        gotas[0].x = gotas[0].y = itofix(50);
        gotas[0].dy = itofix(3);
        gotas[0].tipo = 1;
        gotas[0].tam = 1;
        fixed y_particula = p->y;
        arnes_tick(nullptr, 0, 0);
        // Checked before p is read again: life 100 must have kept the node alive and at the head.
        ASSERT_EQ(lista_particulas, p);
        EXPECT_EQ(p->y != y_particula, k.particula_se_mueve) << "detail " << k.detalle;
        EXPECT_EQ(gotas[0].y != itofix(50), k.gota_se_mueve) << "detail " << k.detalle;
        liberar_particulas();
        cant_gotas = 0;
    }
}

// Calls the timer functions directly instead of waiting for real time, so the counts are exact.
TEST(Temporizadores, CuentanTicksYCuadros)
{
    contador_velocidad = 0;
    for (int i = 0; i < 3; i++)
        timer_velocidad();
    EXPECT_EQ(contador_velocidad.load(), 3);
    // The counters are shared by the whole program, so they are left at 0 here and after the loop.
    contador_velocidad = 0;

    // fps is the last second's count; fps_med the truncated mean of the old mean and fps.
    struct { int cuadros, fps, med; } segundos[] = {{31, 31, 15}, {20, 20, 17}, {0, 0, 8}, {1, 1, 4}};
    fps_med = 0;
    for (auto k : segundos) {
        contador_cuadros = k.cuadros;
        timer_fps();
        EXPECT_EQ(fps.load(), k.fps);
        // The frame counter must be back at 0 once the second is closed, or its frames would count
        // again in the next one.
        EXPECT_EQ(fps_med.load(), k.med);
        EXPECT_EQ(contador_cuadros.load(), 0);
    }
    fps = 0;
    fps_med = 0;
}

// The game palette with the theme's greys on entries of their own, a grey and a red to dim.
class Paleta : public ::testing::Test {
protected:
    guarda_globales guarda;

    void SetUp() override
    {
        guarda.guardar(color_map, rgb_map, pal_game, tabla_rgb, doble_buffer);
        for (int i = 0; i < 256; i++)
            pal_game[i] = RGB{0, 0, (unsigned char)(10 + i % 40)};
        // Palette components run from 0 to 63, so the 0 to 255 level is divided by 4: 208 is
        // stored as 52.
        auto gris = [&](int i, int v) { pal_game[i].r = pal_game[i].g = pal_game[i].b = v / 4; };
        gris(0, 0);
        gris(1, 208);
        gris(2, 187);
        gris(3, 223);
        gris(4, 156);
        gris(5, 245);
        gris(6, 0);  // makecol never picks entry 0
        gris(50, 128);
        pal_game[51] = RGB{63, 0, 0};
        // Built after the last entry is set, because the table maps colours to the palette as it
        // is at this moment.
        create_rgb_table(&tabla_rgb, pal_game, nullptr);
        // Filled with 77 so that the clearing to 0 can be seen.
        doble_buffer = solido(640, 480, 77);
    }
    void TearDown() override
    {
        // Destroyed while the global still holds the test's buffer; after the restore it would be
        // the saved one.
        destroy_bitmap(doble_buffer);
        guarda.restaurar();
    }
};

TEST_F(Paleta, ReinicioDejaLosColoresDelTemaSinOscurecer)
{
    // Left over from another palette: the dimming must follow the theme installed after it.
    color_cara = color_sombra = color_luz = color_oscuro = color_blanco = color_negro = 50;
    gui_fg_color = gui_mg_color = gui_bg_color = 50;
    restaurar_paleta_juego();

    EXPECT_EQ(color_map, &tabla_transparencia);
    EXPECT_EQ(rgb_map, &tabla_rgb);
    PALETTE actual;
    get_palette(actual);
    EXPECT_EQ(memcmp(actual, pal_game, sizeof(PALETTE)), 0) << "the game palette is set";
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 7)
            ASSERT_EQ(getpixel(doble_buffer, x, y), 0) << "back buffer cleared to 0";

    // Makes sure each theme colour found its own entry; black lands on 6. Without this the next
    // loop could pass on entries the theme does not use.
    int tema[] = {color_negro, color_cara, color_sombra, color_luz, color_oscuro, color_blanco};
    int esperados[] = {6, 1, 2, 3, 4, 5};
    for (int k = 0; k < 6; k++)
        ASSERT_EQ(tema[k], esperados[k]) << "theme colour " << k;
    // The entries used by the theme must come through the dimming unchanged, so that menus stay
    // readable over the darkened game.
    for (int i = 1; i <= 6; i++) {
        EXPECT_EQ(paleta_oscura[i].r, pal_game[i].r) << "entry " << i;
        EXPECT_EQ(paleta_oscura[i].b, pal_game[i].b) << "entry " << i;
    }
    // 128 grey: value 0.502 - 0.25 gives 64, stored as 16. Red 252: 0.988 - 0.25 gives 188, 47.
    EXPECT_EQ(paleta_oscura[50].r, 16);
    EXPECT_EQ(paleta_oscura[50].g, 16);
    EXPECT_EQ(paleta_oscura[51].r, 47);
    EXPECT_EQ(paleta_oscura[51].g, 0);
    EXPECT_EQ(paleta_oscura[51].b, 0);
}

// An amount above the full brightness of 1 must stop at black rather than go below 0 and wrap
// round in the unsigned components.
TEST_F(Paleta, OscurecerNoBajaDeCero)
{
    set_palette(pal_game);
    // With the theme colours at entry 0, none of the entries from 1 to 255 is spared, which is why
    // the loop starts at 1.
    color_cara = color_sombra = color_luz = color_oscuro = color_blanco = color_negro = 0;
    gui_fg_color = gui_mg_color = gui_bg_color = 0;
    oscurecer_paleta(1.5f);
    for (int i = 1; i < 256; i++)
        ASSERT_TRUE(paleta_oscura[i].r == 0 && paleta_oscura[i].g == 0 && paleta_oscura[i].b == 0)
            << "entry " << i;
    // The palette dimmed to black just before must not be the source: the result equals the one
    // set at the top, so each call starts from the current palette.
    oscurecer_paleta(0.0f);
    EXPECT_EQ(memcmp(paleta_oscura, pal_game, sizeof(PALETTE)), 0) << "amount 0 changes nothing";
}

}  // namespace

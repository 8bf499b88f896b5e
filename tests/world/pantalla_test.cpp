// The HUD and the frame's gates, drawn into memory bitmaps with a known palette.
#include <gtest/gtest.h>
#include <allegro.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "world/bomba.h"
#include "world/clima.h"
#include "world/fuego.h"
#include "world/juego.h"
#include "world/particulas.h"
#include "world/pantalla.h"
#include "tests/arnes/guarda.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// Every colour the HUD uses has its own entry; everything else is far from them.
class Tablero : public ::testing::Test {
protected:
    PALETTE pal;
    COLOR_MAP trans;
    BITMAP *b = nullptr;
    int fondo = 0;
    guarda_globales guarda;

    void SetUp() override
    {
        // Kept before anything below overwrites them; restaurar in TearDown puts them back.
        guarda.guardar(color_map, rgb_map, hud_font, nivel_detalle, jugador, armas_jugador[0]);
        for (int i = 0; i < 256; i++) {
            pal[i].r = 0;
            pal[i].g = 40;
            pal[i].b = 20;
        }
        // Palette components run from 0 to 63, so the 8-bit values are divided by 4: 255 becomes
        // 63 and 16 becomes 4.
        auto poner = [&](int i, int r, int g, int b) {
            pal[i].r = r / 4;
            pal[i].g = g / 4;
            pal[i].b = b / 4;
        };
        poner(1, 16, 0, 0);
        poner(2, 128, 0, 0);
        poner(3, 255, 0, 0);
        poner(4, 255, 255, 255);
        poner(5, 32, 32, 32);
        poner(6, 0, 0, 0);
        poner(7, 0, 0, 200);
        set_palette(pal);
        // With no RGB map, makecol and create_trans_table search the palette itself. A map left
        // from another palette would give wrong indices, so this comes before both.
        rgb_map = nullptr;
        create_trans_table(&trans, pal, 128, 128, 128, nullptr);
        color_map = &trans;
        hud_font = font;
        b = create_bitmap(640, 480);
        // In 8-bit colour makecol returns a palette index, so it needs the palette set above.
        fondo = makecol(0, 0, 200);
        clear_to_color(b, fondo);
        jugador.energia = 200;
        jugador.dinero = 100;
        jugador.arma_actual = 0;
        jugador.ammo[0] = 42;
        jugador.bombas = 2;
        strcpy(armas_jugador[0].desc_short, "Laser");
    }
    void TearDown() override
    {
        destroy_bitmap(b);
        guarda.restaurar();
    }
    // Pixels of colour c inside the box, compared with a reference drawing.
    static bool mismos_pixeles(BITMAP *a, BITMAP *r, int x0, int y0, int x1, int y1, int c)
    {
        // Only membership of colour c counts: a pixel fails when it is c in one bitmap and not in
        // the other. Differences between other colours are ignored, so white text can be compared
        // although the reference has no bar or box.
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                if ((getpixel(a, x, y) == c) != (getpixel(r, x, y) == c))
                    return false;
        return true;
    }
};

TEST_F(Tablero, AlturaDeLaBarra)
{
    // The cases fit h - energia * (h - 2) / 200 in integer arithmetic: 150 on 200 gives 200 - 148
    // = 52. Full energy leaves 2 rows at the top, and negative energy gives a row below the
    // bitmap, 599 for -50 on 480.
    struct { int energia, h, tope; } casos[] = {
        {200, 480, 2}, {100, 480, 241}, {1, 480, 478}, {0, 480, 480}, {150, 200, 52}, {-50, 480, 599}};
    for (auto k : casos)
        EXPECT_EQ(tope_barra_energia(k.energia, k.h), k.tope) << k.energia << " on " << k.h;
}

TEST_F(Tablero, BarraDeEnergiaADetalleCero)
{
    nivel_detalle = 0;
    int fondo_barra = makecol(16, 0, 0), relleno = makecol(128, 0, 0), borde = makecol(255, 0, 0);
    // If both colours fell on the same palette entry, the row checks below would pass whatever the
    // height of the bar.
    ASSERT_NE(fondo_barra, relleno);
    // Rows 3 to 477 are inside the border, so a top of 478 or more means that no sampled row is
    // filled. That is why 480 serves for -40 as well as for 0.
    struct { int energia, tope; } casos[] = {{200, 2}, {100, 241}, {1, 478}, {0, 480}, {-40, 480}};
    for (auto k : casos) {
        clear_to_color(b, fondo);
        jugador.energia = k.energia;
        dibujar_tablero(b);
        for (int y = 3; y < 478; y++)
            ASSERT_EQ(getpixel(b, 620, y), y >= k.tope ? relleno : fondo_barra)
                << "energy " << k.energia << " row " << y;
        EXPECT_EQ(getpixel(b, 602, 2), borde);
        EXPECT_EQ(getpixel(b, 638, 478), borde);
        EXPECT_EQ(getpixel(b, 602, 240), borde);
        EXPECT_EQ(getpixel(b, 601, 240), fondo) << "the bar starts at w - 38";
        EXPECT_EQ(getpixel(b, 300, 6), fondo) << "no status line at detail 0";
    }
}

TEST_F(Tablero, PorcentajeDesdeDetalleCuatro)
{
    int blanco = makecol(255, 255, 255);
    // The text sits at the top of the bar, 241 for half energy, but no lower than 472, where 8
    // rows of font still fit in 480. Energy 1 reads "0%" because 1 * 100 / 200 truncates.
    struct { int detalle, energia; const char *texto; int y; } casos[] = {
        {4, 100, "50%", 241}, {10, 200, "100%", 2}, {4, 1, "0%", 472}, {5, 0, "0%", 472},
        {3, 100, nullptr, 0}};
    for (auto k : casos) {
        nivel_detalle = k.detalle;
        jugador.energia = k.energia;
        clear_to_color(b, fondo);
        dibujar_tablero(b);
        // Without a text the reference stays blank, so at detail 3 the comparison demands that the
        // bar holds no white pixel.
        BITMAP *ref = solido(640, 480, fondo);
        if (k.texto)
            textprintf_centre_ex(ref, font, 620, k.y, blanco, -1, "%s", k.texto);
        EXPECT_TRUE(mismos_pixeles(b, ref, 603, 3, 637, 477, blanco))
            << "detail " << k.detalle << " energy " << k.energia;
        destroy_bitmap(ref);
    }
}

TEST_F(Tablero, LineaDeEstadoSombraOCaja)
{
    int blanco = makecol(255, 255, 255), negro = makecol(0, 0, 0), caja = makecol(32, 32, 32);
    const char *linea = "[$000000100][Laser:0042][B:2]";
    int largo = text_length(font, linea);
    // 8 and 9 are the two sides of the switch: the shadow is drawn up to 8 and the translucent box
    // from 9.
    for (int detalle : {1, 8, 9, 10}) {
        nivel_detalle = detalle;
        clear_to_color(b, fondo);
        dibujar_tablero(b);
        BITMAP *ref = solido(640, 480, fondo);
        textprintf_ex(ref, font, 2, 2, blanco, -1, "%s", linea);
        EXPECT_TRUE(mismos_pixeles(b, ref, 0, 0, 400, 20, blanco)) << "detail " << detalle;
        // A pixel past the text inside the box's corner.
        int esquina = getpixel(b, largo + 5, text_height(font) + 1);
        if (detalle > 8) {
            // A translucent pixel is looked up by source colour first and the colour already there
            // second.
            EXPECT_EQ(esquina, trans.data[caja][fondo]) << "translucent box at detail " << detalle;
            EXPECT_EQ(getpixel(b, largo + 7, 3), fondo) << "box ends at text length + 6";
        } else {
            EXPECT_EQ(esquina, fondo);
            // The shadow: the line again at (4, 4) in black, under the white one.
            clear_to_color(ref, fondo);
            textprintf_ex(ref, font, 4, 4, negro, -1, "%s", linea);
            textprintf_ex(ref, font, 2, 2, blanco, -1, "%s", linea);
            EXPECT_TRUE(mismos_pixeles(b, ref, 0, 0, 400, 20, negro)) << "detail " << detalle;
        }
        destroy_bitmap(ref);
    }
}

TEST_F(Tablero, LineaDeEstadoNoEsFormato)
{
    // The name is printed as it is, never read as a format.
    nivel_detalle = 1;
    strcpy(armas_jugador[0].desc_short, "%s%n%d");
    dibujar_tablero(b);
    int blanco = makecol(255, 255, 255);
    BITMAP *ref = solido(640, 480, fondo);
    // textout_ex takes a plain string, so the percent signs reach the reference as they are.
    textout_ex(ref, font, "[$000000100][%s%n%d:0042][B:2]", 2, 2, blanco, -1);
    EXPECT_TRUE(mismos_pixeles(b, ref, 0, 0, 400, 20, blanco));
    destroy_bitmap(ref);
}

// Adds a scrolled background to the HUD fixture and makes its bitmap the back buffer, so that a
// test can call dibujar_juego and read the result from b.
class Cuadro : public Tablero {
protected:
    void SetUp() override
    {
        Tablero::SetUp();
        // Adds to the values the base fixture already keeps; the single restaurar in
        // Tablero::TearDown returns both groups.
        guarda.guardar(mapa_fondo, doble_buffer, scroll_mapa, bomba_activa, quiere_debug);
        mapa_fondo = create_bitmap(600, 4000);
        // A row's colour tells its map row modulo 7. The range 10 to 16 stays clear of entries 1
        // to 7, which the HUD uses.
        for (int y = 0; y < 4000; y++)
            hline(mapa_fondo, 0, y, 599, 10 + (y % 7));
        doble_buffer = b;
        scroll_mapa = 1000;
        bomba_activa = 0;
        quiere_debug = 0;
    }
    void TearDown() override
    {
        // Must come before the base TearDown, which puts the earlier mapa_fondo back; afterwards
        // this pointer would be lost and the earlier bitmap destroyed instead.
        destroy_bitmap(mapa_fondo);
        Tablero::TearDown();
    }
};

TEST_F(Cuadro, FondoBajoLaVistaYTableroAlLado)
{
    nivel_detalle = 0;
    dibujar_juego();
    // Screen row y shows map row 1000 + y. Row 0 has colour 16, since 1000 % 7 is 6.
    for (int y = 0; y < 480; y += 5)
        ASSERT_EQ(getpixel(b, 17, y), 10 + ((1000 + y) % 7)) << "row " << y;
    EXPECT_EQ(getpixel(b, 599, 479), 10 + ((1000 + 479) % 7));
    EXPECT_EQ(getpixel(b, 602, 240), makecol(255, 0, 0));
}

TEST_F(Cuadro, FlashDeLaBombaSoloEnElAreaDeJuego)
{
    nivel_detalle = 0;
    bomba_activa = -1;
    clear_to_color(b, fondo);
    dibujar_juego();
    int blanco = makecol(255, 255, 255);
    EXPECT_EQ(getpixel(b, 0, 0), blanco);
    EXPECT_EQ(getpixel(b, 599, 479), blanco);
    EXPECT_EQ(getpixel(b, 600, 240), fondo) << "the strip right of the play area is untouched";
    // Energy is 200, so the bar is full and its middle has the fill colour.
    EXPECT_EQ(getpixel(b, 620, 240), makecol(128, 0, 0)) << "the HUD is still drawn";
}

TEST_F(Cuadro, LineaDeCuadrosPorSegundo)
{
    nivel_detalle = 0;
    fps = 31;
    fps_max = 60;
    // Ten digits do not fit in %5d, which widens the field rather than cutting the number, so the
    // text after it moves right.
    fps_min = 2147483647;
    fps_med = 29;
    int blanco = makecol(255, 255, 255);
    dibujar_juego();
    // Row 472 is within the text's rows, so the background there shows that no line was drawn.
    EXPECT_EQ(getpixel(b, 3, 472), 10 + ((1000 + 472) % 7)) << "off by default";

    quiere_debug = 1;
    dibujar_juego();
    BITMAP *ref = solido(640, 480, fondo);
    textprintf_ex(ref, font, 0, 470, blanco, 0, "fps:%5d fps_max:%5d fps_min:%5d fps_med:%5d", 31, 60,
                  2147483647, 29);
    // Opaque background of colour 0: the whole text box matches, cut at the play area.
    int ancho = std::min(599, text_length(font, "fps:   31 fps_max:   60 fps_min:2147483647 fps_med:   29") - 1);
    for (int y = 470; y < 478; y++)
        for (int x = 0; x <= ancho; x++)
            ASSERT_EQ(getpixel(b, x, y), getpixel(ref, x, y)) << x << "," << y;
    destroy_bitmap(ref);
    fps = 0;
    fps_med = 0;
}

TEST_F(Cuadro, LineasDeBarrido)
{
    clear_to_color(b, fondo);
    dibujar_lineas_barrido(255, 0, 0);
    int rojo = makecol(255, 0, 0);
    for (int y = 0; y < 480; y++) {
        // Even rows are painted and odd ones left alone, from column 0 to 639, so the lines also
        // cross the HUD strip.
        ASSERT_EQ(getpixel(b, 0, y), y % 2 ? fondo : rojo) << y;
        ASSERT_EQ(getpixel(b, 639, y), y % 2 ? fondo : rojo) << y;
    }
}

TEST_F(Cuadro, EfectosSegunElDetalle)
{
    // A particle, a fire puff and a snow flake, each in a colour of its own.
    const int c_part = 200, c_fuego = 201, c_gota = 202;
    // Each effect has its own threshold: particles from detail 1, drops from 2 and fire from 4.
    // The rows at 1, 2, 3 and 4 pin both sides of the later two.
    struct { int detalle; bool particula, gota, fuego; } casos[] = {
        {0, false, false, false}, {1, true, false, false}, {2, true, true, false},
        {3, true, true, false}, {4, true, true, true}};
    jugador.x = itofix(500);  // the ship away from the three
    jugador.y = itofix(scroll_mapa + 400);
    for (auto k : casos) {
        // Zeroed memory leaves the link null, so the list holds just this node.
        struct particula *p = (struct particula *)calloc(1, sizeof *p);
        p->x = itofix(100);
        // Particles and fire use map coordinates, so adding the scroll puts them on screen row
        // 100. The drop below is given screen coordinates and takes no scroll.
        p->y = itofix(scroll_mapa + 100);
        p->vida = 10;
        p->color = c_part;
        lista_particulas = p;
        struct particula_fuego *f = (struct particula_fuego *)calloc(1, sizeof *f);
        f->x = itofix(200);
        f->y = itofix(scroll_mapa + 100);
        f->vida = 10;
        f->color = c_fuego;
        f->radio = itofix(3);
        lista_particulas_fuego = f;
        cant_gotas = 1;
        gotas[0] = gota_clima();
        gotas[0].x = itofix(300);
        gotas[0].y = itofix(100);
        gotas[0].tipo = 1;
        gotas[0].tam = 2;
        gotas[0].color = c_gota;

        nivel_detalle = k.detalle;
        dibujar_juego();
        // Comparing with the flag checks both ways: the colour must be there when the effect is on
        // and absent when it is off.
        EXPECT_EQ(getpixel(b, 100, 100) == c_part, k.particula) << "detail " << k.detalle;
        EXPECT_EQ(getpixel(b, 200, 100) == c_fuego, k.fuego) << "detail " << k.detalle;
        EXPECT_EQ(getpixel(b, 300, 100) == c_gota, k.gota) << "detail " << k.detalle;
        // Empties the lists before the next case sets their heads again, and leaves nothing behind
        // for other tests.
        liberar_particulas();
        liberar_particulas_fuego();
        cant_gotas = 0;
    }
}

// The screen is a memory bitmap behind a driver record that only carries its size.
class Volcado : public ::testing::Test {
protected:
    // Allegro's SCREEN_W and SCREEN_H read the size from gfx_driver, so w and h are the fields
    // that matter here.
    GFX_DRIVER falso = {};
    BITMAP *buffer_antes = nullptr;
    void SetUp() override { buffer_antes = doble_buffer; }
    void TearDown() override
    {
        if (screen)
            destroy_bitmap(screen);
        screen = nullptr;
        // The driver record is a member of this fixture, so the global must not point to it once
        // the test is over.
        gfx_driver = nullptr;
        if (doble_buffer)
            destroy_bitmap(doble_buffer);
        doble_buffer = buffer_antes;
    }
    // Replaces the screen with one of the given size filled with 255. Block colours run from 1 to
    // 250, so a 255 left after a copy marks a pixel that was not written.
    void pantalla(int w, int h)
    {
        if (screen)
            destroy_bitmap(screen);
        falso.w = w;
        falso.h = h;
        gfx_driver = &falso;
        screen = solido(w, h, 255);
    }
    // 16 x 16 blocks of the buffer, each its own colour.
    static int color_bloque(int x, int y) { return 1 + (x / 16 + (y / 16) * 40) % 250; }
};

TEST_F(Volcado, CopiaOEstiraAlTamanoDeLaPantalla)
{
    doble_buffer = create_bitmap(640, 480);
    // Pixel (100, 50) is in block 6 of row 3, so its colour is 1 + (6 + 120) % 250 = 127.
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            putpixel(doble_buffer, x, y, color_bloque(x, y));
    // One size equal to the buffer, two larger and one smaller; 320 x 200 also scales width and
    // height by different factors.
    struct { int w, h; } pantallas[] = {{640, 480}, {800, 600}, {1024, 768}, {320, 200}};
    for (auto k : pantallas) {
        pantalla(k.w, k.h);
        volcar_buffer();
        // The centre of every block lands where the scale puts it; the corners are covered.
        for (int by = 0; by < 30; by++)
            for (int bx = 0; bx < 40; bx++) {
                int x = bx * 16 + 8, y = by * 16 + 8;
                // On 320 x 200 the centre (8, 8) of the first block lands on (4, 3). Centres are
                // used because rounding at block edges could pick the neighbour.
                ASSERT_EQ(getpixel(screen, x * k.w / 640, y * k.h / 480), color_bloque(x, y))
                    << k.w << "x" << k.h << " block " << bx << "," << by;
            }
        EXPECT_EQ(getpixel(screen, k.w - 1, k.h - 1), color_bloque(639, 479)) << k.w << "x" << k.h;
        EXPECT_EQ(getpixel(screen, 0, 0), color_bloque(0, 0));
    }

    destroy_bitmap(doble_buffer);
    // The null is what volcar_buffer must notice, and it also keeps TearDown from destroying the
    // buffer again.
    doble_buffer = nullptr;
    pantalla(640, 480);
    volcar_buffer();
    EXPECT_EQ(getpixel(screen, 10, 10), 255) << "no back buffer: nothing shown";
}

}  // namespace

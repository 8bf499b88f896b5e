// The commands on a fixture datafile, the waits and the animation player on a virtual clock.
#include <allegro.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinema/cinema.h"
#include "tests/arnes/reloj.h"
#include "startup/config.h"
#include "startup/datafile_memoria.h"
#include "startup/fatal_prueba.h"
#include "world/juego.h"

namespace {

// Runs short scripts against a datafile built in memory, with clock, sound and keyboard faked.
// Commands leave their results in globals, so a test calls correr and then reads doble_buffer,
// cursor_y, paleta_guion or muestras_tocadas. al_pasar_ms, when set, is called as the virtual
// milliseconds pass, which lets a test press keys or sample the buffer while a command is still
// running.
class Comandos : public ::testing::Test {
protected:
    datafile_memoria m;
    DATAFILE *dat = NULL;
    BITMAP *cuadro = NULL, *profundo = NULL, *tablero = NULL, *tablero32 = NULL;
    SAMPLE *pip = NULL, *pop = NULL;
    PALETTE gris;
    // The anim object refers to these bytes and not to a copy: BrokenAnimationIsFatal overwrites
    // two of them after SetUp and expects play_fli to see it. The string must outlive the runs and
    // must not be reallocated.
    std::string flc;

    void SetUp() override
    {
        instalar_reloj_falso();
        instalar_sonido_falso();
        instalar_teclado_falso();
        memset((void *)key, 0, KEY_MAX);
        muestras_tocadas.clear();
        al_pasar_ms = nullptr;
        // Expected colours come from makecol, which at 8 bits picks an entry of the current
        // palette, and the fades and animations of other tests change that palette.
        set_palette(default_palette);
        doble_buffer = create_bitmap(640, 480);
        clear_keybuf();
        cuadro = create_bitmap(4, 2);
        // Colour 9 but for one pixel of 0, the transparent colour of 8-bit sprites: blit copies
        // that pixel and sprite skips it.
        clear_to_color(cuadro, 9);
        putpixel(cuadro, 0, 0, 0);
        pip = create_sample(8, 0, 11025, 10);
        pop = create_sample(8, 0, 11025, 10);
        for (int i = 0; i < 256; i++)
            gris[i].r = gris[i].g = gris[i].b = i / 4;
        // Three 4 by 4 frames of one colour each, 100 ms a frame, so a single pixel tells which
        // frame is on show.
        flc = crear_flc(4, 4, {10, 20, 30}, 100);
        agregar_objeto(m, "cuadro", DAT_BITMAP, cuadro);
        // Every pixel its own colour: a stretch that takes the wrong column or row shows.
        tablero = create_bitmap(13, 7);
        // Values run from 1 at the top left to 1 + 12 + 13 * 6 = 91, so none is 0, the colour a
        // run clears the buffer to.
        for (int y = 0; y < 7; y++)
            for (int x = 0; x < 13; x++)
                putpixel(tablero, x, y, 1 + x + 13 * y);
        agregar_objeto(m, "tablero", DAT_BITMAP, tablero);
        tablero32 = create_bitmap_ex(32, 13, 7);
        for (int y = 0; y < 7; y++)
            for (int x = 0; x < 13; x++)
                putpixel(tablero32, x, y, makecol32(x * 19, y * 36, 200));
        agregar_objeto(m, "tablero32", DAT_BITMAP, tablero32);
        profundo = create_bitmap_ex(24, 4, 4);
        agregar_objeto(m, "profundo", DAT_BITMAP, profundo);
        agregar_objeto(m, "pip", DAT_SAMPLE, pip);
        agregar_objeto(m, "pop", DAT_SAMPLE, pop);
        agregar_objeto(m, "gris", DAT_PALETTE, gris);
        agregar_objeto(m, "anim", DAT_FLI, &flc[0], (long)flc.size());
        // The animation has three frames, so FRAME_4 lies past its end, and the object it names is
        // not in the datafile. Tests that count samples rely on it adding none.
        agregar_texto(m, "sonidos", "[FRAME_2]\nsnd = pip\n[FRAME_3]\nsnd = pop\n[FRAME_4]\nsnd = nothing\n");
        // Found by fuzzing: a 6-byte UTF-8 form in a frame's sound name hung the list's reader.
        agregar_texto(m, "sonidos_rotos", "[FRAME_2]\nsnd = " + std::string(42, '\xba') +
                                              "\xfd\xba\xba\xba\xba\xba\x96\n[FRAME_3]\nsnd = pop\n");
        agregar_objeto(m, "letra", DAT_FONT, font);
        dat = terminar_datafile(m);
        al_pasar_ms = nullptr;
    }
    void TearDown() override
    {
        // Hooks capture the test's locals by reference, and those are gone once the test body has
        // returned, so the hook is dropped first.
        al_pasar_ms = nullptr;
        clear_keybuf();
        memset((void *)key, 0, KEY_MAX);
        destroy_bitmap(doble_buffer);
        doble_buffer = NULL;
        // SetUp made these objects, so they are destroyed one by one. dat refers to the same ones
        // and is not unloaded, since unloading a datafile destroys what it holds.
        destroy_bitmap(tablero);
        destroy_bitmap(tablero32);
        destroy_bitmap(cuadro);
        destroy_bitmap(profundo);
        destroy_sample(pip);
        destroy_sample(pop);
    }
    int correr(const std::string &texto) { return ejecutar_guion(texto.data(), (long)texto.size(), dat); }
};

TEST_F(Comandos, DrawingCommandsUseTheNearestPaletteColour)
{
    correr("cls 0 0 255\nrectfill 10 10 19 19 255 0 0\nrect 30 30 40 40 0 255 0\nline 50 0 50 9 255 255 255");
    EXPECT_EQ(getpixel(doble_buffer, 0, 0), makecol(0, 0, 255));
    EXPECT_EQ(getpixel(doble_buffer, 15, 15), makecol(255, 0, 0));
    EXPECT_EQ(getpixel(doble_buffer, 30, 35), makecol(0, 255, 0));
    EXPECT_EQ(getpixel(doble_buffer, 35, 35), makecol(0, 0, 255));
    EXPECT_EQ(getpixel(doble_buffer, 50, 5), makecol(255, 255, 255));
}

TEST_F(Comandos, BitmapsCopiedDrawnAndStretched)
{
    correr("cls 0 0 255\nblit 0 0 cuadro\nsprite 10 0 cuadro\nstretch_blit 20 0 40 20 cuadro");
    EXPECT_EQ(getpixel(doble_buffer, 0, 0), 0);     // copied with colour 0
    EXPECT_EQ(getpixel(doble_buffer, 1, 0), 9);
    EXPECT_EQ(getpixel(doble_buffer, 10, 0), makecol(0, 0, 255));  // left out
    EXPECT_EQ(getpixel(doble_buffer, 11, 1), 9);
    // The 4 by 2 bitmap grows to 40 by 20 at x 20, so a source pixel covers a 10 by 10 block. The
    // last block ends at (59, 19), the 0 pixel fills x 20 to 29 and y 0 to 9, and x 60 is
    // background again.
    EXPECT_EQ(getpixel(doble_buffer, 59, 19), 9);
    EXPECT_EQ(getpixel(doble_buffer, 25, 5), 0);
    EXPECT_EQ(getpixel(doble_buffer, 60, 0), makecol(0, 0, 255));
}

TEST_F(Comandos, MissingObjectsAreFatal)
{
    // Three ways to fail: a name that is not in the datafile, a sample where a bitmap is wanted,
    // and a 24-bit bitmap for an 8-bit buffer.
    const char *lineas[] = {"blit 0 0 nada", "sprite 0 0 nada", "stretch_blit 0 0 9 9 nada",
                            "set_palette nada", "play_sample nada 255 128 1000", "text_font nada",
                            "blit 0 0 pip", "sprite 0 0 profundo", "stretch_blit 0 0 9 9 profundo"};
    for (const char *l : lineas)
        EXPECT_EXIT(fatal_a_stderr([&] { correr(l); }), ::testing::ExitedWithCode(1), "fallo") << l;
}

TEST_F(Comandos, TextSettingsAndEchoCursor)
{
    // The -1 turns the whole colour into -1, the library's mark for a transparent text background,
    // instead of a palette entry.
    correr("text_back 0 0 -1");
    EXPECT_EQ(color_fondo_texto, -1);
    correr("text_back 0 0 255");
    EXPECT_EQ(color_fondo_texto, makecol(0, 0, 255));
    correr("text_font letra\ntext_color 255 0 0");
    EXPECT_EQ(fuente_guion, font);
    EXPECT_EQ(color_texto, makecol(255, 0, 0));
    correr("text_font letra\ntext_font");
    EXPECT_EQ(fuente_guion, font);

    correr("locate 16 40 100\necho ab\necho\necho cd");
    // Three echoes of one 8-pixel line, the empty one included, take y from 40 to 64, and x
    // returns to locate's 16.
    EXPECT_EQ(cursor_y, 64);
    EXPECT_EQ(cursor_x, 16);
    EXPECT_EQ(getpixel(doble_buffer, 0, 40), 0);

    // A wrap width narrower than X prints nothing and sends the cursor to the top.
    correr("locate 0 100 5\necho hello");
    EXPECT_EQ(cursor_y, 0);

    correr("locate 0 40 640\necho_centre_x abcd");
    EXPECT_EQ(cursor_y, 48);
    // Finds the leftmost column with text colour. Four letters take 32 pixels, so the text starts
    // at 320 - 16 = 304; the first glyph may have blank columns, hence a range of one 8-pixel
    // cell. With no ink the value stays 0 and the check fails.
    int ink = 0;
    for (int x = 0; x < 640; x++)
        for (int y = 40; y < 48; y++)
            if (getpixel(doble_buffer, x, y) == color_texto && (ink == 0 || x < ink))
                ink = x;
    EXPECT_GE(ink, 304);
    EXPECT_LT(ink, 312);

    correr("echo_centre_xy ab");
    EXPECT_EQ(cursor_y, 236 + 8);
}

TEST_F(Comandos, FadesReachTheirColourAndAnySpeedEnds)
{
    // Components are divided by 4 and held to the palette's range of 0 to 63: 128 gives 32 and 3
    // gives 0, while 300 would give 75 and becomes 63, and -8 would give -2 and becomes 0.
    struct { int c, esperado; } comp[] = {{255, 63}, {300, 63}, {-8, 0}, {-3, 0}, {128, 32}, {3, 0}};
    for (auto &c : comp)
        EXPECT_EQ(componente_fundido(c.c), c.esperado) << c.c;
    // The library's fade speeds run from 1 to 64. A step of 0 would make no progress, so it counts
    // as 1.
    EXPECT_EQ(velocidad_fundido(0), 1);
    EXPECT_EQ(velocidad_fundido(-5), 1);
    EXPECT_EQ(velocidad_fundido(64), 64);
    EXPECT_EQ(velocidad_fundido(99), 64);

    ocultar_reloj(true);
    correr("fade_out_color 255 -8 128 0");
    EXPECT_EQ(paleta_guion[7].r, 63);
    EXPECT_EQ(paleta_guion[7].g, 0);
    EXPECT_EQ(paleta_guion[200].b, 32);
    correr("set_palette gris");
    EXPECT_EQ(paleta_guion[200].r, 50);
    correr("fade_out 64");
    EXPECT_EQ(paleta_guion[200].r, 0);
    ocultar_reloj(false);
    correr("set_palette_default");
    EXPECT_EQ(memcmp(paleta_guion, default_palette, sizeof(PALETTE)), 0);
}

TEST_F(Comandos, AnimationSettings)
{
    // What is stored is the remainder by 256 with the sign of the argument: 300 gives 44, -300
    // gives -44 and -256 gives 0. -1 stays -1 and does not wrap to 255.
    struct { int v, esperado; } casos[] = {{-1, -1}, {-256, 0}, {300, 44}, {255, 255}, {-300, -44}};
    for (auto &c : casos) {
        correr("clear_fli_back " + std::to_string(c.v) + " 0 0");
        EXPECT_EQ(fondo_fli_r, c.esperado) << c.v;
    }
    correr("keyboard_cancel_fli 0");
    EXPECT_EQ(tecla_cancela_fli, 0);
}

TEST_F(Comandos, RestWaitsInStepsOfTenUntilAKey)
{
    // Waits of up to 10 ms last as long as asked; longer ones round up to whole steps, so 15 takes
    // 20.
    struct { int t; long ms; } casos[] = {{5, 5}, {10, 10}, {15, 20}, {100, 100}};
    for (auto &c : casos) {
        long antes = reloj_ms;
        correr("rest " + std::to_string(c.t));
        EXPECT_EQ(reloj_ms - antes, c.ms) << c.t;
    }
    // A key at 25 ms ends rest 100 at the next step and is thrown away.
    long antes = reloj_ms;
    al_pasar_ms = [&](long t) {
        // A buffered key is a scancode in the high byte and a character in the low one. This press
        // falls in the third step, from 20 to 30 ms.
        if (t == antes + 25)
            simulate_keypress(KEY_A << 8 | 'a');
    };
    correr("rest 100");
    EXPECT_EQ(reloj_ms - antes, 30);
    EXPECT_FALSE(keypressed());
    // Short rests are not shortened by a key.
    antes = reloj_ms;
    al_pasar_ms = [&](long t) { simulate_keypress(KEY_A << 8 | 'a'); };
    correr("rest 7");
    EXPECT_EQ(reloj_ms - antes, 7);
}

TEST_F(Comandos, PlaySampleIgnoresTheGameSoundSwitch)
{
    int snd = quiere_snd, volumen = volumen_sonido;
    quiere_snd = 0;
    volumen_sonido = 0;
    correr("play_sample pip 255 128 1000\nplay_sample pop 10 0 500");
    // Restored before the first check, because a failing ASSERT_EQ returns from the test and would
    // leave the game's sound off for later ones.
    quiere_snd = snd;
    volumen_sonido = volumen;
    ASSERT_EQ(muestras_tocadas.size(), 2u);
    EXPECT_EQ(muestras_tocadas[0].muestra, pip);
    EXPECT_EQ(muestras_tocadas[0].volumen, 255);
    EXPECT_EQ(muestras_tocadas[0].pan, 128);
    EXPECT_EQ(muestras_tocadas[0].frecuencia, 11025);
    EXPECT_EQ(muestras_tocadas[1].muestra, pop);
    EXPECT_EQ(muestras_tocadas[1].volumen, 10);
    EXPECT_EQ(muestras_tocadas[1].pan, 0);
    EXPECT_EQ(muestras_tocadas[1].frecuencia, 5512);  // 500: half its own rate
}

// Positions and sizes at the ends of int draw what an equivalent in-range line draws (or nothing),
// end in bounded time and leave the cursor where the printer's sums say, held at INT_MAX.
TEST_F(Comandos, ExtremeValuesDrawOnlyWhatLiesOnTheBuffer)
{
    // Marks rows whose cursor is not checked. INT_MIN is free for this, as the lowest cursor a row
    // expects is INT_MIN + 8.
    const int NO_MIRAR = INT_MIN;
    // Pairs an extreme script with an in-range one that must leave the same buffer; an empty one
    // means a cleared buffer. For example, stretch_blit at x 100 agrees for widths 2147483647 and
    // 2160: a quarter of 2160 is 540, so the first of cuadro's four columns already reaches the
    // right edge. The cursor is y after the echo: 2147483640 + 8 would pass INT_MAX and is held
    // there.
    struct { const char *extremo, *igual; int cursor; } casos[] = {
        {"locate 2147483647 0 640\necho hello", "", 8},
        {"locate 0 2147483647 640\necho hello", "", INT_MAX},
        {"locate 0 2147483640 16\necho aa bb cc", "", INT_MAX},
        {"locate 0 -2147483648 640\necho hello", "", INT_MIN + 8},
        {"locate -2147483648 0 2147483647\necho hello world", "", 8},
        {"locate 2147483000 0 2147483647\necho aaaa bbbb", "", 8},
        {"locate -2147483648 -2147483648 -2147483648\necho hello", "", 0},
        {"locate 630 0 2147483647\necho hello", "locate 630 0 640\necho hello", 8},
        {"text_back 255 0 0\nlocate 2147483647 2147483647 640\necho hello", "", INT_MAX},
        {"locate 0 100 2147483647\necho_centre_x hello world", "locate 0 100 640\necho_centre_x hello world", 108},
        {"locate 0 2147483647 640\necho_centre_x hello", "", INT_MAX},
        {"locate 0 0 2147483647\necho_centre_xy hello world", "locate 0 0 640\necho_centre_xy hello world", 244},
        {"line -2147483648 240 2147483647 240 255 255 255", "line -1 240 640 240 255 255 255", NO_MIRAR},
        {"line 320 -2147483648 320 2147483647 255 255 255", "line 320 -1 320 480 255 255 255", NO_MIRAR},
        {"line -2147483648 -2147483648 2147483647 2147483647 255 255 255", "line -5 -5 700 700 255 255 255", NO_MIRAR},
        {"line 2147483647 -2147483647 -2147483647 2147483647 255 255 255", "line 5 -5 -5 5 255 255 255", NO_MIRAR},
        {"line 0 0 2147483647 1073741823 255 255 255", "line 0 0 2001 1000 255 255 255", NO_MIRAR},
        {"line 100 -2147483648 101 2147483647 255 255 255", "line 101 0 101 479 255 255 255", NO_MIRAR},
        {"line 2147483647 2147483647 2147483647 2147483647 255 255 255", "", NO_MIRAR},
        {"line -2147483648 0 -2147483648 479 255 255 255", "", NO_MIRAR},
        {"rect -2147483648 -2147483648 2147483647 2147483647 255 255 255", "", NO_MIRAR},
        {"rect 0 2147483647 10 2147483647 255 255 255", "", NO_MIRAR},
        {"rect 100 -2147483648 200 -2147483648 255 255 255", "", NO_MIRAR},
        {"rect -2147483648 100 2147483647 200 255 255 255", "rect -5 100 700 200 255 255 255", NO_MIRAR},
        {"rect 100 2147483647 200 -2147483648 255 255 255", "rect 100 -5 200 500 255 255 255", NO_MIRAR},
        {"rectfill -2147483648 -2147483648 2147483647 2147483647 255 0 0", "rectfill -5 -5 700 500 255 0 0", NO_MIRAR},
        {"rectfill 2147483647 2147483647 2147483647 2147483647 255 0 0", "", NO_MIRAR},
        {"rectfill -2147483648 100 -2147483648 200 255 0 0", "", NO_MIRAR},
        {"blit 2147483647 2147483647 cuadro", "", NO_MIRAR},
        {"blit -2147483648 -2147483648 cuadro", "", NO_MIRAR},
        {"blit -2147483643 -2147483643 cuadro", "", NO_MIRAR},
        {"blit 2147483645 2147483645 cuadro", "", NO_MIRAR},
        {"sprite 2147483647 2147483647 cuadro", "", NO_MIRAR},
        {"sprite -2147483648 -2147483648 cuadro", "", NO_MIRAR},
        {"sprite -2147483643 -2147483643 cuadro", "", NO_MIRAR},
        {"sprite 2147483645 2147483645 cuadro", "", NO_MIRAR},
        {"stretch_blit 100 0 2147483647 100 cuadro", "stretch_blit 100 0 2160 100 cuadro", NO_MIRAR},
        {"stretch_blit 10 10 2147483647 2147483647 tablero", "stretch_blit 10 10 100000 100000 tablero", NO_MIRAR},
        {"stretch_blit -2147483648 -2147483648 2147483647 2147483647 cuadro", "", NO_MIRAR},
        {"stretch_blit -1073741824 0 2147483647 480 tablero", "stretch_blit -50000 0 100000 480 tablero", NO_MIRAR},
        {"stretch_blit 2147483647 2147483647 10 10 cuadro", "", NO_MIRAR},
        {"stretch_blit 0 0 -2147483648 10 cuadro", "", NO_MIRAR},
        {"clear_fli_back 0 0 255\nplay_fli 2147483647 0 640 480 1 anim none", "clear_fli_back 0 0 255\nplay_fli 700 0 640 480 1 anim none", NO_MIRAR},
        {"play_fli 100 100 2147483647 2147483647 1 anim none", "play_fli 100 100 4000 4000 1 anim none", NO_MIRAR},
        {"clear_fli_back 0 0 255\nplay_fli -2147483648 -2147483648 2147483647 2147483647 1 anim none", "clear_fli_back 0 0 255\nplay_fli 700 0 10 10 1 anim none", NO_MIRAR},
        {"play_fli -2147483648 0 2147483647 480 1 anim none", "play_fli 700 0 10 480 1 anim none", NO_MIRAR},
    };
    BITMAP *esperado = create_bitmap(640, 480);
    for (auto &c : casos) {
        correr(c.igual);
        blit(doble_buffer, esperado, 0, 0, 0, 0, 640, 480);
        // The run clears the buffer before its first line, so nothing of the in-range picture is
        // left to hide a missing stroke.
        correr(c.extremo);
        int diferentes = 0;
        for (int y = 0; y < 480; y++)
            diferentes += memcmp(doble_buffer->line[y], esperado->line[y], 640) != 0;
        EXPECT_EQ(diferentes, 0) << c.extremo;
        if (c.cursor != NO_MIRAR) {
            EXPECT_EQ(cursor_y, c.cursor) << c.extremo;
        }
    }
    destroy_bitmap(esperado);
}

// On ordinary values the commands draw the library's own pixels: lines of every slope, outlines
// and stretches, inside the buffer and across its edges.
TEST_F(Comandos, OrdinaryValuesDrawTheLibrarysOwnPixels)
{
    BITMAP *libreria = create_bitmap(640, 480);
    srand(11);
    auto azar = [](int a, int b) { return a + rand() % (b - a + 1); };
    // Reports the first row that differs and returns, while the loop goes on to the next shape. It
    // compares 640 bytes a row, one a pixel, so the 32-bit part below needs its own comparison.
    auto igual = [&](const std::string &linea) {
        for (int y = 0; y < 480; y++)
            if (memcmp(doble_buffer->line[y], libreria->line[y], 640) != 0) {
                ADD_FAILURE() << linea << " differs on row " << y;
                return;
            }
    };
    const int blanco = makecol(255, 255, 255);
    for (int i = 0; i < 400; i++) {
        int x1 = azar(-300, 940), y1 = azar(-300, 780), x2 = azar(-300, 940), y2 = azar(-300, 780);
        // Short lines too, where rounding ties are common, and every direction from one point.
        if (i % 4 == 0) {
            x2 = x1 + azar(-6, 6);
            y2 = y1 + azar(-6, 6);
        }
        std::string n = std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " + std::to_string(y2);
        for (const char *orden : {"line", "rect"}) {
            std::string linea = std::string(orden) + " " + n + " 255 255 255";
            correr(linea);
            clear_bitmap(libreria);
            if (orden[0] == 'l')
                line(libreria, x1, y1, x2, y2, blanco);
            else
                rect(libreria, x1, y1, x2, y2, blanco);
            igual(linea);
        }
        int w = azar(1, 900), h = azar(1, 700);
        // Near the source's own 13 by 7 a stretch drops or repeats single columns and rows, and
        // there a different rounding shows best.
        if (i % 3 == 0) {
            w = azar(1, 30);
            h = azar(1, 30);
        }
        std::string linea = "stretch_blit " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(w) +
                            " " + std::to_string(h) + " tablero";
        correr(linea);
        clear_bitmap(libreria);
        stretch_blit(tablero, libreria, 0, 0, 13, 7, x1, y1, w, h);
        igual(linea);
    }
    destroy_bitmap(libreria);

    // A buffer of another depth: whole pixels copied, as the library's.
    BITMAP *buffer = doble_buffer;
    doble_buffer = create_bitmap_ex(32, 640, 480);
    libreria = create_bitmap_ex(32, 640, 480);
    for (int i = 0; i < 40; i++) {
        int x = azar(-300, 900), y = azar(-300, 700), w = azar(1, 900), h = azar(1, 700);
        std::string linea = "stretch_blit " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) +
                            " " + std::to_string(h) + " tablero32";
        correr(linea);
        clear_bitmap(libreria);
        stretch_blit(tablero32, libreria, 0, 0, 13, 7, x, y, w, h);
        for (int f = 0; f < 480; f++)
            if (memcmp(doble_buffer->line[f], libreria->line[f], 640 * 4) != 0) {
                ADD_FAILURE() << linea << " differs on row " << f;
                break;
            }
    }
    destroy_bitmap(libreria);
    // The 32-bit buffer is destroyed here and the fixture's own put back, since TearDown destroys
    // whatever doble_buffer points to.
    destroy_bitmap(doble_buffer);
    doble_buffer = buffer;
}

// Keys on the virtual clock as the X server sends them: a press puts the key in the table and the
// buffer, and while it is held it repeats into the buffer every 33 ms.
struct tecla_tenida {
    int tecla;
    long desde, hasta;  // ms after the start; desde -1: held before it; hasta -1: never let go
};

TEST_F(Comandos, HeldKeysDoNotEndWaitsNewPressesDo)
{
    const int Z = KEY_Z, X = KEY_X;
    // Says that the keys must make no difference: the script first runs without them, and its
    // length becomes both limits.
    const long COMO_SIN_TECLAS = -1;
    // desde and hasta bound the script's length in virtual ms. In the row of rest 5000 and rest
    // 3000 the key goes down at 1000 and ends the first wait; its repeats must not touch the
    // second, which runs its full 3000, so the total is 4000 with a little slack.
    struct { const char *guion; std::vector<tecla_tenida> teclas; long desde, hasta; } casos[] = {
        // Fire held from play into the cut-scene.
        {"rest 8000", {{Z, -1, -1}}, COMO_SIN_TECLAS, 0},
        {"locate 0 0 640\necho held\nrest 3000", {{Z, -1, -1}}, COMO_SIN_TECLAS, 0},
        {"play_fli 0 0 64 64 3 anim none", {{Z, -1, -1}}, COMO_SIN_TECLAS, 0},
        // Let go and pressed again: a new press.
        {"rest 8000", {{Z, -1, 1000}, {Z, 1500, -1}}, 1500, 1510},
        {"rest 0", {{Z, -1, 1000}, {Z, 1500, -1}}, 1500, 1502},
        // Pressed during one wait and held into the next: it ends only the first.
        {"rest 5000\nrest 3000", {{Z, 1000, -1}}, 4000, 4012},
        // Another key pressed while fire is held.
        {"rest 8000", {{Z, -1, -1}, {X, 2000, 2100}}, 2000, 2010},
        {"play_fli 0 0 64 64 3 anim none", {{Z, -1, -1}, {X, 350, 400}}, 350, 360},
        // Esc, Enter or Space held skips the script: their repeats end every wait at once.
        {"rest 8000\nrest 8000\nplay_fli 0 0 64 64 3 anim none", {{KEY_ESC, -1, -1}}, 0, 120},
        {"rest 8000\nrest 8000", {{KEY_ENTER, -1, -1}, {Z, -1, -1}}, 0, 80},
        {"rest 8000\nrest 8000", {{KEY_SPACE, 500, -1}}, 500, 580},
    };
    for (auto &c : casos) {
        SCOPED_TRACE(c.guion);
        long desde = c.desde, hasta = c.hasta;
        if (desde == COMO_SIN_TECLAS) {
            long antes = reloj_ms;
            correr(c.guion);
            desde = hasta = reloj_ms - antes;
            // A script that did not wait at all would pass the comparison whatever the keys did.
            ASSERT_GT(desde, 200);
        }
        memset((void *)key, 0, KEY_MAX);
        // Keys held from before the start go in the table with nothing in the buffer, since their
        // press came earlier.
        for (auto &t : c.teclas)
            if (t.desde < 0)
                key[t.tecla] = -1;
        const long inicio = reloj_ms;
        // Repeats count from desde: a key pressed at 1500 repeats at 1533 and 1566, and one with
        // desde -1 first repeats at 32. Two entries for one key make a release and a new press,
        // each acting in its own span. A limit of -1 matches neither equality, as ms is not
        // negative.
        al_pasar_ms = [&](long ahora) {
            long ms = ahora - inicio;
            for (auto &t : c.teclas) {
                if (ms == t.desde) {
                    key[t.tecla] = -1;
                    simulate_keypress(t.tecla << 8);
                } else if (ms == t.hasta) {
                    key[t.tecla] = 0;
                } else if (ms > t.desde && (t.hasta < 0 || ms < t.hasta) && (ms - t.desde) % 33 == 0) {
                    simulate_keypress(t.tecla << 8);
                }
            }
        };
        correr(c.guion);
        al_pasar_ms = nullptr;
        long duro = reloj_ms - inicio;
        EXPECT_GE(duro, desde);
        EXPECT_LE(duro, hasta);
        memset((void *)key, 0, KEY_MAX);
        clear_keybuf();
    }
}

// What the screen shows, sampled every virtual millisecond: (time, colour) at each change.
struct cambio { long ms; int color; };

TEST_F(Comandos, AnimationPacedWithItsFrameSounds)
{
    // Stores the watched pixel when it changes, so an entry is the moment a frame came up. The
    // first sample already shows frame 1: the expected list has no background colour in front.
    std::vector<cambio> vistos;
    al_pasar_ms = [&](long t) {
        int c = getpixel(doble_buffer, 100, 100);
        if (vistos.empty() || vistos.back().color != c)
            vistos.push_back({t, c});
    };
    correr("clear_fli_back 0 0 255\nplay_fli 80 60 40 80 2 anim sonidos");
    // Frames in order, twice, stretched into the box on the cleared background.
    std::vector<int> colores;
    for (auto &v : vistos)
        colores.push_back(v.color);
    EXPECT_EQ(colores, (std::vector<int>{10, 20, 30, 10, 20, 30}));
    for (size_t i = 1; i < vistos.size(); i++) {
        long paso = vistos[i].ms - vistos[i - 1].ms;
        EXPECT_GE(paso, 99) << i;
        EXPECT_LE(paso, 102) << i;
    }
    // The box starts at (80, 60) and measures 40 by 80, so its last pixel is (119, 139) and x 120
    // is outside. The last frame, colour 30, stays after the end.
    EXPECT_EQ(getpixel(doble_buffer, 79, 100), makecol(0, 0, 255));
    EXPECT_EQ(getpixel(doble_buffer, 80, 60), 30);
    EXPECT_EQ(getpixel(doble_buffer, 119, 139), 30);
    EXPECT_EQ(getpixel(doble_buffer, 120, 100), makecol(0, 0, 255));
    // Frame 1 has no sound; frames 2 and 3 start theirs before they are shown; the end of the
    // animation repeats no sound.
    ASSERT_EQ(muestras_tocadas.size(), 4u);
    // Two sounds in each of two passes make the four. vistos[1] and vistos[2] are when frames 2
    // and 3 first came up.
    EXPECT_EQ(muestras_tocadas[0].muestra, pip);
    EXPECT_EQ(muestras_tocadas[1].muestra, pop);
    EXPECT_LE(muestras_tocadas[0].ms, vistos[1].ms);
    EXPECT_LE(muestras_tocadas[1].ms, vistos[2].ms);
    EXPECT_GE(muestras_tocadas[1].ms, vistos[1].ms - 1);
    // The animation's palette reached the screen.
    PALETTE p;
    get_palette(p);
    EXPECT_EQ(p[20].g, 43);
}

TEST_F(Comandos, AnimationWithoutSoundsMissingOrNoPasses)
{
    correr("play_fli 0 0 640 480 2 anim none");
    EXPECT_TRUE(muestras_tocadas.empty());
    EXPECT_EQ(getpixel(doble_buffer, 5, 5), 30);
    // A sound-list name that is a sample is no list.
    correr("play_fli 0 0 640 480 1 anim pip");
    EXPECT_TRUE(muestras_tocadas.empty());
    // An absent animation and a count of 0 passes both take no time and raise no error, unlike a
    // missing bitmap. The fill with 1 makes the run's clear to 0 visible.
    long antes = reloj_ms;
    clear_to_color(doble_buffer, 1);
    correr("play_fli 0 0 640 480 2 nothing none\nplay_fli 0 0 640 480 0 anim sonidos");
    EXPECT_EQ(reloj_ms, antes);
    EXPECT_EQ(getpixel(doble_buffer, 5, 5), 0);   // only the run's own clear
    EXPECT_EXIT(fatal_a_stderr([&] { correr("play_fli 0 0 640 480 2 anim"); }),
                ::testing::ExitedWithCode(1), "requiere 7");
}

TEST_F(Comandos, MalformedSoundListPlaysTheFramesItCanRead)
{
    correr("play_fli 0 0 640 480 1 anim sonidos_rotos");
    // The name in FRAME_2 matches no object, so the pop of frame 3 is the one sound, and the
    // animation still reaches its last frame.
    ASSERT_EQ(muestras_tocadas.size(), 1u);
    EXPECT_EQ(muestras_tocadas[0].muestra, pop);
    EXPECT_EQ(getpixel(doble_buffer, 5, 5), 30);
}

TEST_F(Comandos, KeyEndsTheAnimationOnlyWhenAllowed)
{
    // A key in the second of three passes ends all of them; the script goes on.
    int mostrados = 0, ultimo = -1;
    long inicio = reloj_ms;
    // Counts frames by watching one pixel; -1 is no palette colour, so the first frame counts too.
    // The variables are captured by reference, so resetting them further down starts a new count
    // with this same hook.
    al_pasar_ms = [&](long t) {
        int c = getpixel(doble_buffer, 1, 1);
        if (c != ultimo) {
            mostrados++;
            ultimo = c;
        }
        if (t == inicio + 350)
            simulate_keypress(KEY_A << 8 | 'a');
    };
    correr("play_fli 0 0 640 480 3 anim none\nlocate 7 0 0");
    // Three frames of the first pass and the first of the second, which is up when the key comes
    // at 350 ms.
    EXPECT_EQ(mostrados, 4);
    EXPECT_LT(reloj_ms - inicio, 360);
    // A waiting key aborts the script only together with Esc, Enter or Space held, so locate still
    // runs.
    EXPECT_EQ(cursor_x, 7);
    EXPECT_FALSE(keypressed());

    mostrados = 0;
    ultimo = -1;
    inicio = reloj_ms;
    correr("keyboard_cancel_fli 0\nplay_fli 0 0 640 480 3 anim none");
    EXPECT_EQ(mostrados, 9);
    EXPECT_FALSE(keypressed());
}

TEST_F(Comandos, BrokenAnimationIsFatal)
{
    // Bytes 4 and 5 of an FLC header mark the file type. The replacement has the same length, so
    // the datafile's pointer into flc stays valid.
    flc.replace(4, 2, "xx");
    EXPECT_EXIT(fatal_a_stderr([&] { correr("play_fli 0 0 64 64 1 anim none"); }),
                ::testing::ExitedWithCode(1), "El comando 'play_fli' fallo");
}

}  // namespace

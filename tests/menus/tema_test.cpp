// The theme's colours, primitives and dialog procedures drawn on a memory screen and compared
// with pictures made from the theme's rules.
#include <gtest/gtest.h>
#include <allegro.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "menus/menu_principal.h"
#include "menus/tema.h"
#include "tests/menus/tema_ayuda.h"

namespace {

// Builds one dialog row by value, for tests that call its procedure directly instead of running a
// dialog. Zeroing first leaves the fields without a parameter, such as key and dp3, at zero. The
// theme must already be installed, because fg copies color_negro at the moment of the call. bg is
// 77, neither a theme entry nor the 99 of FONDO_PRUEBA, so a fill with bg can be told from the
// face colour and from an untouched screen.
DIALOG fila(DIALOG_PROC proc, int x, int y, int w, int h, int flags = 0, int d1 = 0, int d2 = 0,
            const void *dp = nullptr, const void *dp2 = nullptr)
{
    DIALOG d;
    memset(&d, 0, sizeof(d));
    d.proc = proc;
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
    d.fg = color_negro;
    d.bg = 77;
    d.flags = flags;
    d.d1 = d1;
    d.d2 = d2;
    d.dp = (void *)dp;
    d.dp2 = (void *)dp2;
    return d;
}

// ------------------------------------------------------------------ colours and primitives

TEST_F(PantallaTema, ColoresGlobalesYGanchos)
{
    // Both arrays keep the same order, so index i names one colour in each.
    int colores[] = {color_cara, color_sombra, color_luz, color_oscuro, color_blanco, color_negro};
    int entradas[] = {ENTRADA_CARA, ENTRADA_SOMBRA, ENTRADA_LUZ, ENTRADA_OSCURO, ENTRADA_BLANCO,
                      ENTRADA_NEGRO};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(colores[i], entradas[i]) << "colour " << i;
        // Compares each pair once. Two theme colours on one entry would let a picture drawn with
        // the wrong one still compare equal.
        for (int j = 0; j < i; j++)
            EXPECT_NE(colores[i], colores[j]) << "colours " << i << " and " << j;
    }
    EXPECT_EQ(gui_fg_color, ENTRADA_NEGRO);
    EXPECT_EQ(gui_mg_color, ENTRADA_SOMBRA);
    EXPECT_EQ(gui_bg_color, ENTRADA_CARA);
    EXPECT_EQ(gui_font_baseline, 0);
    EXPECT_EQ(gui_mouse_focus, 1);
    EXPECT_EQ(gui_shadow_box_proc, tema_shadow_box_proc);
    EXPECT_EQ(gui_ctext_proc, tema_ctext_proc);
    EXPECT_EQ(gui_button_proc, tema_button_proc);
    EXPECT_EQ(gui_edit_proc, tema_edit_proc);
    EXPECT_EQ(gui_list_proc, tema_list_proc);
    EXPECT_EQ(gui_text_list_proc, tema_text_list_proc);
    EXPECT_EQ(gui_menu_draw_menu, tema_dibujar_menu);
    EXPECT_EQ(gui_menu_draw_menu_item, tema_dibujar_item_menu);
}

TEST_F(PantallaTema, LosColoresSiguenALaPaletaAlReinstalar)
{
    PALETTE pal;
    get_palette(pal);
    // The greys move to other entries: until the theme is installed again its colours are stale.
    pal[40] = pal[ENTRADA_CARA];
    pal[41] = pal[ENTRADA_NEGRO];
    // The old entries turn red, so the reinstalled theme can't find its greys there and has to
    // pick 40 and 41.
    pal[ENTRADA_CARA] = RGB{63, 0, 0, 0};
    pal[ENTRADA_NEGRO] = RGB{63, 1, 0, 0};
    set_palette(pal);
    EXPECT_EQ(color_cara, ENTRADA_CARA);
    instalar_tema_gui();
    EXPECT_EQ(color_cara, 40);
    EXPECT_EQ(color_negro, 41);
    EXPECT_EQ(gui_bg_color, 40);
    EXPECT_EQ(gui_fg_color, 41);

    // With an rgb_map the nearest entry comes from the map.
    RGB_MAP mapa;
    create_rgb_table(&mapa, pal, nullptr);
    // The map is a local, so rgb_map dangles from the end of this body until TearDown puts the old
    // pointer back; no colour lookup may happen in between.
    rgb_map = &mapa;
    instalar_tema_gui();
    // The map has 32 steps per component, so an 8-bit grey drops its low three bits to become an
    // index: 208 >> 3 is 26.
    EXPECT_EQ(color_cara, mapa.data[208 >> 3][208 >> 3][208 >> 3]);
}

// The game's own palettes, as the game sets them before it installs the theme: the game palette
// with its RGB table during play, the menu palette without one on the title screen.
TEST_F(PantallaTema, GrisesDeLasPaletasDelJuego)
{
    struct caso {
        const char *datafile, *objeto;
        bool con_tabla;
    } casos[] = {{"solvmain.dat", "pal_game", true}, {"solvmnu.dat", "main_menu_pal", false}};
    int grises[] = {208, 187, 223, 156, 245, 0};
    for (auto &c : casos) {
        std::string ruta = std::string(SOLVANE_DIR_JUEGO) + "/" + c.datafile;
        DATAFILE *d = load_datafile_object(ruta.c_str(), c.objeto);
        // A failed load returns null, which the next line would read through, so the test stops
        // here.
        ASSERT_TRUE(d) << c.objeto;
        RGB *pal = (RGB *)d->dat;
        set_palette(pal);
        RGB_MAP tabla;
        if (c.con_tabla) {
            create_rgb_table(&tabla, pal, nullptr);
            rgb_map = &tabla;
        }
        instalar_tema_gui();
        int colores[] = {color_cara, color_sombra, color_luz, color_oscuro, color_blanco, color_negro};
        for (int i = 0; i < 6; i++) {
            RGB e = pal[colores[i]];
            // Asks for an exact grey, not the nearest: the six must be stored as 52, 46, 55, 39,
            // 61 and 0 in all three components.
            EXPECT_TRUE(e.r == grises[i] / 4 && e.g == grises[i] / 4 && e.b == grises[i] / 4)
                << c.objeto << ": theme colour " << i << " is entry " << colores[i] << " ("
                << (int)e.r << "," << (int)e.g << "," << (int)e.b << ")";
            for (int j = 0; j < i; j++)
                EXPECT_NE(colores[i], colores[j]) << c.objeto << ": colours " << i << ", " << j;
        }
        // `tabla` dies with this pass of the loop, so the pointer is cleared first, which also
        // leaves the menu palette to run without a map. The object is unloaded last because `pal`
        // points into it.
        rgb_map = nullptr;
        unload_datafile_object(d);
    }
}

TEST_F(PantallaTema, BiselEnSusCuatroEstilos)
{
    // The 2 x 3 and 3 x 2 frames are the tight cases: with two columns the top and bottom rows are
    // all corners, with two rows the left and right columns are.
    struct { int w, h; } medidas[] = {{6, 5}, {2, 3}, {3, 2}, {40, 20}};
    for (auto m : medidas)
        for (int estilo = 0; estilo < 4; estilo++) {
            clear_to_color(pantalla, FONDO_PRUEBA);
            BITMAP *ref = referencia();
            tema_marco_3d(pantalla, 10, 20, m.w, m.h, estilo);
            dibujar_bisel_esperado(ref, 10, 20, m.w, m.h, estilo);
            // The rectangle reaches well past the largest frame, which ends at (49,39), so stray
            // pixels outside count as a difference. The inside must still hold the background,
            // since the frame doesn't fill.
            EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 80, 60), "")
                << m.w << "x" << m.h << " style " << estilo;
            destroy_bitmap(ref);
        }
    clear_to_color(pantalla, FONDO_PRUEBA);
    tema_marco_3d(pantalla, 10, 20, 0, 5, 0);
    tema_marco_3d(pantalla, 10, 20, 5, -1, 0);
    // Both corners are inclusive, so 0 to 40 is 41 pixels each way, 1681 in all.
    EXPECT_EQ(contar_en(pantalla, FONDO_PRUEBA, 0, 0, 40, 40), 41 * 41) << "empty frames draw nothing";
}

TEST_F(PantallaTema, RectanguloPunteadoAlternaDesdeLaEsquina)
{
    // An even and an odd left edge: a pattern tied to the screen's own parity instead of the
    // corner would pass for one of them and fail for the other.
    for (int x1 : {10, 11}) {
        clear_to_color(pantalla, FONDO_PRUEBA);
        tema_rect_punteado(pantalla, x1, 10, x1 + 5, 13, 1, 2);
        // Walks one pixel beyond the rectangle on each side, so drawing outside it is caught too.
        for (int y = 9; y <= 14; y++)
            for (int x = x1 - 1; x <= x1 + 6; x++) {
                bool borde = (y == 10 || y == 13) ? (x >= x1 && x <= x1 + 5)
                                                  : (y > 10 && y < 13 && (x == x1 || x == x1 + 5));
                // A border pixel takes the first colour when its x + y has the parity of the
                // corner's. From corner (11,10), sum 21, the pixel (12,10) has sum 22 and takes
                // colour 2.
                int esperado = !borde ? FONDO_PRUEBA : ((x + y) % 2 == (x1 + 10) % 2 ? 1 : 2);
                ASSERT_EQ(getpixel(pantalla, x, y), esperado) << x << "," << y << " from x1 " << x1;
            }
    }
}

// ------------------------------------------------------------------ panels, buttons, labels

TEST_F(PantallaTema, PanelesConSuEstiloYRelleno)
{
    for (int estilo = 0; estilo < 4; estilo++) {
        clear_to_color(pantalla, FONDO_PRUEBA);
        // d1 carries the bevel style for the shadow box, so the loop counter goes there.
        DIALOG d = fila(tema_shadow_box_proc, 5, 6, 50, 30, 0, estilo);
        EXPECT_EQ(d.proc(MSG_DRAW, &d, 0), D_O_K);
        BITMAP *ref = referencia();
        dibujar_bisel_esperado(ref, 5, 6, 50, 30, estilo);
        // A 50 x 30 panel at (5,6) ends at (54,35); the fill covers what lies inside its one-pixel
        // frame, (6,7) to (53,34).
        rectfill(ref, 6, 7, 53, 34, color_cara);
        EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 100, 100), "") << "shadow box, style " << estilo;
        destroy_bitmap(ref);
    }
    clear_to_color(pantalla, FONDO_PRUEBA);
    // d1 is 2 here, yet the expected frame is the plain sunken one: this procedure takes no style
    // from d1.
    DIALOG caja = fila(tema_box_proc, 5, 6, 50, 30, 0, 2);
    caja.bg = 77;
    caja.proc(MSG_DRAW, &caja, 0);
    BITMAP *ref = referencia();
    dibujar_bisel_esperado(ref, 5, 6, 50, 30, BISEL_HUNDIDO);
    rectfill(ref, 6, 7, 53, 34, 77);
    EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 100, 100), "") << "box: sunken, filled with bg";
    destroy_bitmap(ref);

    DIALOG d = fila(tema_shadow_box_proc, 5, 6, 50, 30);
    // Messages other than drawing get a neutral answer, so a panel neither reacts to a click nor
    // asks for the focus.
    EXPECT_EQ(d.proc(MSG_CLICK, &d, 0), D_O_K);
    EXPECT_EQ(d.proc(MSG_WANTFOCUS, &d, 0), D_O_K);
}

TEST_F(PantallaTema, BotonEnSusEstados)
{
    // Each row maps widget flags to the bevel style, the fill, the text colour and the shift p of
    // the label. Pressing sinks the frame and moves the label, focus lightens the fill and
    // highlights the frame, and the two combine. Disabling changes the text colour alone.
    struct caso {
        int flags, estilo, relleno, texto, p;
    } casos[] = {
        {0, 0, color_cara, color_negro, 0},
        {D_GOTFOCUS, BISEL_RESALTADO, color_luz, color_negro, 0},
        {D_SELECTED, BISEL_HUNDIDO, color_cara, color_negro, 1},
        {D_SELECTED | D_GOTFOCUS, BISEL_HUNDIDO | BISEL_RESALTADO, color_luz, color_negro, 1},
        {D_DISABLED, 0, color_cara, color_sombra, 0},
    };
    const char *etiqueta = "&Sí, ¡más!";
    for (auto &c : casos) {
        clear_to_color(pantalla, FONDO_PRUEBA);
        // D_EXIT is added in every case and must leave no trace in the picture.
        DIALOG d = fila(tema_button_proc, 20, 30, 120, 24, c.flags | D_EXIT, 0, 0, etiqueta);
        EXPECT_EQ(d.proc(MSG_DRAW, &d, 0), D_O_K);
        BITMAP *ref = referencia();
        dibujar_bisel_esperado(ref, 20, 30, 120, 24, c.estilo);
        rectfill(ref, 21, 31, 138, 52, c.relleno);
        // Centred on x + w / 2 = 80, with the 8-pixel font starting at 30 + (24 - 8) / 2 = 38. A
        // pressed button moves both by one, to 81 and 39. Background -1 lets the fill show through
        // the letters.
        gui_textout_ex(ref, etiqueta, 20 + 60 + c.p, 30 + (24 - 8) / 2 + c.p, c.texto, -1, TRUE);
        EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 200, 100), "") << "flags " << c.flags;
        destroy_bitmap(ref);
    }
}

int llamadas = 0;
// The two callbacks count their calls and differ in their answer, which shows whose value the
// button returns.
int responder_redibujar(void) { llamadas++; return D_REDRAW; }
int responder_cerrar(void) { llamadas++; return D_CLOSE; }

TEST_F(PantallaTema, BotonConLlamadaEnDp2)
{
    // With no callback the button's D_CLOSE comes back untouched. With one, the callback's answer
    // takes its place and D_REDRAWME is added, so a button can stay in the dialog by answering
    // something other than D_CLOSE.
    struct caso {
        int (*llamada)(void);
        int esperado, veces;
    } casos[] = {
        {nullptr, D_CLOSE, 0},
        {responder_redibujar, D_REDRAW | D_REDRAWME, 1},
        {responder_cerrar, D_CLOSE | D_REDRAWME, 1},
    };
    for (auto &c : casos) {
        llamadas = 0;
        DIALOG d = fila(tema_button_proc, 20, 30, 120, 24, D_EXIT, 0, 0, "OK", (void *)c.llamada);
        // The stock button closes an exit button on its shortcut key.
        EXPECT_EQ(d.proc(MSG_KEY, &d, 0), c.esperado);
        EXPECT_EQ(llamadas, c.veces);
    }
    llamadas = 0;
    DIALOG d = fila(tema_button_proc, 20, 30, 120, 24, D_EXIT, 0, 0, "OK",
                    (void *)responder_redibujar);
    // Asking about focus gets an answer that isn't D_CLOSE, so it must pass through without
    // running the callback.
    EXPECT_EQ(d.proc(MSG_WANTFOCUS, &d, 0), D_WANTFOCUS);
    EXPECT_EQ(llamadas, 0) << "only a closing answer runs the callback";
}

TEST_F(PantallaTema, TablaDeAlineacionDeEtiquetas)
{
    const char *s = "Precio: 1.000 €";
    // Measured in the current font, the same one the label will use, since this label has no font
    // of its own in dp2.
    int ancho = gui_strlen(s);
    // Values of d1: 0 starts at x, 1 centres on x, 2 centres within x to x + w, 3 ends at x + w,
    // and 7 and -1 fall back to 0. For a text 40 wide these give 100, 80, 120 and 140. The
    // procedures for right-aligned and centred labels reach positions 3 and 2 with d1 at 0.
    struct caso {
        DIALOG_PROC proc;
        int d1, izquierda;
    } casos[] = {
        {tema_text_proc, 0, 100},
        {tema_text_proc, 1, 100 - ancho / 2},
        {tema_text_proc, 2, 100 + 80 / 2 - ancho / 2},
        {tema_text_proc, 3, 100 + 80 - ancho},
        {tema_text_proc, 7, 100},
        {tema_text_proc, -1, 100},
        {tema_rtext_proc, 0, 100 + 80 - ancho},
        // The library's alert lays its lines out as rows centred in their width.
        {tema_ctext_proc, 0, 100 + 80 / 2 - ancho / 2},
    };
    for (auto &c : casos)
        for (int desactivado : {0, D_DISABLED}) {
            clear_to_color(pantalla, FONDO_PRUEBA);
            DIALOG d = fila(c.proc, 100, 50, 80, 12, desactivado, c.d1, 0, s);
            // fg now equals the bg that `fila` set. The expected text stands on the face colour,
            // so a label drawn on bg would be invisible and fail.
            d.fg = 77;
            EXPECT_EQ(d.proc(MSG_DRAW, &d, 0), D_O_K);
            BITMAP *ref = referencia();
            gui_textout_ex(ref, s, c.izquierda, 50, desactivado ? color_sombra : 77, color_cara,
                           FALSE);
            EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 319, 100), "")
                << "alignment " << c.d1 << (desactivado ? " disabled" : "");
            destroy_bitmap(ref);
            // A label ignores clicks, enabled or not.
            EXPECT_EQ(d.proc(MSG_CLICK, &d, 0), D_O_K);
        }

    // A label with its own font ends exactly at x + w in that font; the current font comes back.
    DATAFILE *f = load_datafile_object(SOLVANE_DIR_JUEGO "/solvmain.dat", "hud_font");
    ASSERT_TRUE(f) << "the game's HUD font";
    FONT *hud = (FONT *)f->dat;
    FONT *antes = font;
    clear_to_color(pantalla, FONDO_PRUEBA);
    // dp2 carries the label's own font, and d1 is 3, the alignment that depends on the full text
    // width.
    DIALOG d = fila(tema_text_proc, 100, 50, 80, 12, 0, 3, 0, "Amount", hud);
    d.proc(MSG_DRAW, &d, 0);
    EXPECT_EQ(font, antes);
    BITMAP *ref = referencia();
    // gui_strlen and gui_textout_ex work with the global font, so the reference needs it switched
    // by hand. Should the next check end the test early, TearDown puts the font back.
    font = hud;
    // If both fonts gave the same width, a label measured in the wrong font would still land in
    // the right place.
    ASSERT_NE(gui_strlen("Amount"), text_length(antes, "Amount")) << "a font of another width";
    gui_textout_ex(ref, "Amount", 180 - gui_strlen("Amount"), 50, color_negro, color_cara, FALSE);
    font = antes;
    EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 319, 100), "");
    destroy_bitmap(ref);
    // The font belongs to the data file object, so it is unloaded after the last drawing with it.
    unload_datafile_object(f);

    // `fila` leaves dp null when no text is given. The label then draws nothing, not even a
    // background, and all 76800 pixels stay as they were.
    d = fila(tema_text_proc, 100, 50, 80, 12);
    clear_to_color(pantalla, FONDO_PRUEBA);
    d.proc(MSG_DRAW, &d, 0);
    EXPECT_EQ(contar_en(pantalla, FONDO_PRUEBA, 0, 0, 319, 239), 320 * 240) << "NULL text";
}

TEST_F(PantallaTema, CasillaDeVerificacion)
{
    struct caso {
        int flags;
    } casos[] = {{0}, {D_SELECTED}, {D_SELECTED | D_GOTFOCUS}, {D_GOTFOCUS}, {D_DISABLED | D_SELECTED}};
    for (auto &c : casos) {
        clear_to_color(pantalla, FONDO_PRUEBA);
        DIALOG d = fila(tema_check_proc, 20, 30, 140, 12, c.flags, 1, 0, "Música");
        EXPECT_EQ(d.proc(MSG_DRAW, &d, 0), D_O_K);
        // The two flags act on different parts: disabling changes the square's fill and the
        // label's colour, while focus changes only the tick's fill and bevel.
        bool desactivado = c.flags & D_DISABLED, foco = c.flags & D_GOTFOCUS;
        BITMAP *ref = referencia();
        // A 12 x 12 sunken square; ticked, a raised 8 x 8 square inside.
        dibujar_bisel_esperado(ref, 20, 30, 12, 12, BISEL_HUNDIDO);
        rectfill(ref, 21, 31, 30, 40, desactivado ? color_luz : color_blanco);
        if (c.flags & D_SELECTED) {
            // The tick's 8 x 8 square starts two pixels in, at (22,32), and ends at (29,39); this
            // is the part inside its frame.
            rectfill(ref, 23, 33, 28, 38, foco ? color_luz : color_cara);
            dibujar_bisel_esperado(ref, 22, 32, 8, 8, foco ? BISEL_RESALTADO : 0);
        }
        // The label starts th/2 + 11 pixels right of x.
        gui_textout_ex(ref, "Música", 20 + 8 / 2 + 11, 32, desactivado ? color_sombra : color_negro,
                       color_cara, FALSE);
        EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 200, 100), "") << "flags " << c.flags;
        destroy_bitmap(ref);
    }
}

// ------------------------------------------------------------------ slider

TEST(PosicionSlider, TablaDeValores)
{
    // The handle can travel largo - 20 pixels, and the position is valor times that over maximo,
    // rounded to the nearest. With 140 and 255 one step is 120 / 255, about 0.47 pixels, so 1
    // gives 0, 2 gives 1 and 128 gives 60.
    struct caso {
        int largo, maximo, valor, p;
    } casos[] = {
        {140, 255, 0, 0},    {140, 255, 128, 60}, {140, 255, 255, 120},
        {140, 255, 1, 0},    {140, 255, 2, 1},  // 61680 has bit 15 set: rounded up
        {140, 10, 5, 60},    {140, 10, 10, 120},  {132, 32, 32, 112}, {132, 32, 0, 0},
        // Maximum 0 would divide by zero: drawn as at 0 whatever the value.
        {140, 0, 0, 0},      {140, 0, 7, 0},      {140, -3, 7, 0},
        // Values outside 0..maximum stay on the track.
        {140, 255, 300, 120}, {140, 255, -5, 0},
    };
    for (auto &c : casos)
        EXPECT_EQ(tema_posicion_slider(c.largo, c.maximo, c.valor), c.p)
            << c.largo << " " << c.maximo << " " << c.valor;
}

TEST_F(PantallaTema, SliderHorizontalYVertical)
{
    // Positions come from the table of the previous test: with w at 140 and a maximum of 255 the
    // handle moves 0, 60 and 120 pixels.
    struct caso {
        int valor, flags, p;
    } casos[] = {{0, 0, 0}, {128, 0, 60}, {255, 0, 120}, {128, D_GOTFOCUS, 60}};
    for (auto &c : casos) {
        clear_to_color(pantalla, FONDO_PRUEBA);
        DIALOG d = fila(tema_slider_proc, 10, 20, 140, 12, c.flags, 255, c.valor);
        EXPECT_EQ(d.proc(MSG_DRAW, &d, 0), D_O_K);
        BITMAP *ref = referencia();
        // The track is one pixel smaller than the row each way, 139 x 11, so it ends at (148,30).
        // It is painted whole first, then the frame and the handle go over it.
        rectfill(ref, 10, 20, 148, 30, color_blanco);
        dibujar_bisel_esperado(ref, 10, 20, 139, 11, BISEL_HUNDIDO);
        bool foco = c.flags & D_GOTFOCUS;
        // The handle is 15 x 7 and starts two pixels inside the track. Focus highlights the handle
        // and leaves the track's frame alone.
        dibujar_bisel_esperado(ref, 12 + c.p, 22, 15, 7, foco ? BISEL_RESALTADO : 0);
        rectfill(ref, 13 + c.p, 23, 25 + c.p, 27, foco ? color_luz : color_cara);
        EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 200, 60), "") << "value " << c.valor;
        destroy_bitmap(ref);
    }
    // At 0 one white column is left at x+1; at the maximum the handle ends at x+w-4.
    clear_to_color(pantalla, FONDO_PRUEBA);
    DIALOG d = fila(tema_slider_proc, 10, 20, 140, 12, 0, 255, 0);
    d.proc(MSG_DRAW, &d, 0);
    EXPECT_EQ(getpixel(pantalla, 11, 25), color_blanco);
    // Changing d2 and drawing again without clearing also shows that the old handle is painted
    // over.
    d.d2 = 255;
    d.proc(MSG_DRAW, &d, 0);
    EXPECT_EQ(getpixel(pantalla, 146, 25), color_sombra) << "handle's right edge";
    EXPECT_EQ(getpixel(pantalla, 147, 25), color_blanco);

    // As high as wide: vertical, rising with the value.
    clear_to_color(pantalla, FONDO_PRUEBA);
    // The value is half the maximum, so the handle sits near the middle: 23 x 17 pixels, rows 105
    // to 121 of a track that spans 100 to 128.
    DIALOG v = fila(tema_slider_proc, 200, 100, 30, 30, 0, 10, 5);
    v.proc(MSG_DRAW, &v, 0);
    BITMAP *ref = referencia();
    rectfill(ref, 200, 100, 228, 128, color_blanco);
    dibujar_bisel_esperado(ref, 200, 100, 29, 29, BISEL_HUNDIDO);
    dibujar_bisel_esperado(ref, 203, 105, 23, 17, 0);
    rectfill(ref, 204, 106, 224, 120, color_cara);
    EXPECT_EQ(diferencia(pantalla, ref, 150, 80, 319, 160), "") << "vertical";
    destroy_bitmap(ref);

    // Maximum 0: the same picture as value 0.
    BITMAP *a_cero = referencia();
    DIALOG h = fila(tema_slider_proc, 10, 20, 140, 12, 0, 255, 0);
    h.proc(MSG_DRAW, &h, 0);
    // Keeps the picture for value 0. The next drawing goes on top of the same screen, so a handle
    // placed anywhere else would show.
    blit(pantalla, a_cero, 0, 0, 0, 0, 320, 240);
    h.d1 = 0;
    // A value above the maximum of 0, so a position computed from it would not be 0.
    h.d2 = 9;
    h.proc(MSG_DRAW, &h, 0);
    EXPECT_EQ(diferencia(pantalla, a_cero, 0, 0, 319, 239), "") << "maximum 0 drawn as at 0";
    destroy_bitmap(a_cero);
    // The stock slider would divide by the maximum: such a row stays still.
    for (int msg : {MSG_START, MSG_CLICK, MSG_WHEEL, MSG_END})
        EXPECT_EQ(h.proc(msg, &h, 1), D_O_K) << "message " << msg;
    // Dialog key messages carry the scan code in the high byte and the character in the low one,
    // hence the shift.
    for (int k : {KEY_RIGHT, KEY_LEFT, KEY_PGUP, KEY_END})
        EXPECT_EQ(h.proc(MSG_CHAR, &h, k << 8), D_O_K) << "key " << k;
    EXPECT_EQ(h.d2, 9);

    // With a range, keys reach the stock slider.
    DIALOG s = fila(tema_slider_proc, 10, 20, 140, 12, 0, 10, 4);
    // The handle has 120 pixels for 10 values, 12 for each, so a key press moves the value one
    // whole step, from 4 to 5.
    s.proc(MSG_CHAR, &s, KEY_RIGHT << 8);
    EXPECT_EQ(s.d2, 5);
}

// The pointer and button the library's dialog code reads, faked: the button is held for one
// pass of a drag loop.
int raton_x = 0, raton_y = 0, pasadas_boton = 0;
int leer_raton_x(void) { return raton_x; }
int leer_raton_y(void) { return raton_y; }
int leer_boton(void) { return pasadas_boton-- > 0 ? 1 : 0; }
int cambios_slider = 0, ultimo_valor_slider = -1;
int al_cambiar_slider(void *, int valor)
{
    cambios_slider++;
    ultimo_valor_slider = valor;
    return D_O_K;
}

struct raton_falso {
    int (*x)(void) = gui_mouse_x, (*y)(void) = gui_mouse_y, (*b)(void) = gui_mouse_b;
    raton_falso()
    {
        gui_mouse_x = leer_raton_x;
        gui_mouse_y = leer_raton_y;
        gui_mouse_b = leer_boton;
    }
    ~raton_falso()
    {
        gui_mouse_x = x;
        gui_mouse_y = y;
        gui_mouse_b = b;
    }
};

// Dragged, the handle stays under the pointer: the value is the one whose handle's middle lies
// nearest it, anywhere along the track and beyond its ends. The game's three sliders and a
// vertical one.
TEST_F(PantallaTema, SliderArrastradoBajoElPuntero)
{
    raton_falso raton;
    struct caso {
        int w, h, maximo;
    } casos[] = {{140, 12, 255}, {140, 14, 10}, {132, 16, 32}, {20, 76, 10}};
    for (auto &c : casos) {
        bool horizontal = c.h < c.w;
        int largo = horizontal ? c.w : c.h;
        DIALOG d = fila(tema_slider_proc, 40, 30, c.w, c.h, 0, c.maximo, 0, nullptr,
                        (void *)al_cambiar_slider);
        // The middle of the handle's frame: 15 wide from x+p+2, or 17 high from y+h-p-20.
        auto medio = [&](int valor) {
            int p = tema_posicion_slider(largo, c.maximo, valor);
            return horizontal ? d.x + p + 9 : d.y + d.h - p - 12;
        };
        int inicio = horizontal ? d.x : d.y;
        for (int puntero = inicio - 5; puntero <= inicio + largo + 5; puntero++) {
            raton_x = horizontal ? puntero : d.x + d.w / 2;
            raton_y = horizontal ? d.y + d.h / 2 : puntero;
            pasadas_boton = 1;
            d.proc(MSG_CLICK, &d, 0);
            int mejor = 1 << 20;
            for (int v = 0; v <= c.maximo; v++)
                mejor = std::min(mejor, abs(medio(v) - puntero));
            ASSERT_EQ(abs(medio(d.d2) - puntero), mejor)
                << c.w << "x" << c.h << " max " << c.maximo << ": pointer at " << puntero
                << ", value " << d.d2 << " puts the handle's middle at " << medio(d.d2);
        }
        EXPECT_EQ(d.d2, horizontal ? c.maximo : 0) << "the last pointer is past the track's end";
    }
    // A change calls the row's callback with the new value and redraws the handle there.
    DIALOG d =
        fila(tema_slider_proc, 40, 30, 140, 12, 0, 255, 0, nullptr, (void *)al_cambiar_slider);
    cambios_slider = 0;
    raton_x = 40 + 69;
    raton_y = 36;
    pasadas_boton = 1;
    d.proc(MSG_CLICK, &d, 0);
    EXPECT_EQ(cambios_slider, 1);
    EXPECT_EQ(ultimo_valor_slider, d.d2);
    EXPECT_EQ(getpixel(pantalla, 40 + tema_posicion_slider(140, 255, d.d2) + 2, 32), color_blanco)
        << "the handle's corner, redrawn";
}

// ------------------------------------------------------------------ lists and scroll bars

char elementos[20][48];
// Follows Allegro's convention for list functions: a negative index asks for the item count
// through n and returns null, any other index returns that item's text. n may be null in the
// second case, so it is left untouched there.
char *lista_veinte(int i, int *n)
{
    if (i < 0) {
        *n = 20;
        return nullptr;
    }
    return elementos[i];
}
char *lista_vacia(int i, int *n)
{
    if (i < 0)
        *n = 0;
    return nullptr;
}

TEST_F(PantallaTema, ListaConBarraDeDesplazamiento)
{
    for (int i = 0; i < 20; i++)
        snprintf(elementos[i], sizeof(elementos[i]), "Elemento %d", i);
    snprintf(elementos[9], sizeof(elementos[9]), "Un texto demasiado largo para la fila");

    // 20 items in a row 100 high with an 8-pixel font: 12 rows, a 58-pixel thumb.
    DIALOG d = fila(tema_list_proc, 10, 10, 120, 100, 0, 9, 8, (void *)lista_veinte);
    EXPECT_EQ(d.proc(MSG_DRAW, &d, 0), D_O_K);
    // Scrolled to item 8: position 38, the thumb ends on the last track row, no white under it.
    EXPECT_EQ(getpixel(pantalla, 120, 50), color_blanco) << "thumb corner";
    EXPECT_EQ(getpixel(pantalla, 121, 50), color_luz) << "thumb top edge";
    EXPECT_EQ(getpixel(pantalla, 127, 107), color_oscuro) << "thumb bottom-right, on y+h-3";
    EXPECT_EQ(getpixel(pantalla, 121, 107), color_sombra);
    EXPECT_EQ(contar_en(pantalla, color_blanco, 121, 12, 127, 49), 7 * 38) << "white above";
    EXPECT_EQ(getpixel(pantalla, 124, 80), color_cara) << "thumb face";
    // Frames: the item area and the bar, both sunken.
    EXPECT_EQ(getpixel(pantalla, 10, 10), color_oscuro);
    EXPECT_EQ(getpixel(pantalla, 117, 109), color_blanco);
    EXPECT_EQ(getpixel(pantalla, 118, 10), color_oscuro);
    // The current item (9, second row) is marked by the dotted rectangle only.
    EXPECT_EQ(getpixel(pantalla, 12, 20), color_sombra);
    EXPECT_EQ(getpixel(pantalla, 13, 20), color_blanco);
    EXPECT_EQ(getpixel(pantalla, 115, 27), color_sombra);
    // The long item is cut before the bar: no text right of x + w - 15, width below w - 23.
    EXPECT_EQ(contar_en(pantalla, color_negro, 116, 12, 119, 107), 0);
    EXPECT_GT(contar_en(pantalla, color_negro, 20, 20, 104, 27), 0);
    // Item rows: text on white from x+10.
    BITMAP *ref = referencia();
    rectfill(ref, 12, 12, 115, 19, color_blanco);
    textout_ex(ref, font, "Elemento 8", 20, 12, color_negro, color_blanco);
    EXPECT_EQ(diferencia(pantalla, ref, 12, 12, 115, 18), "") << "first row";
    destroy_bitmap(ref);

    // Scrolled to the top: no white above the thumb, white below it to y+h-3.
    clear_to_color(pantalla, FONDO_PRUEBA);
    d.d2 = 0;
    d.flags = D_GOTFOCUS;
    d.proc(MSG_DRAW, &d, 0);
    EXPECT_EQ(getpixel(pantalla, 120, 12), color_blanco);
    EXPECT_EQ(getpixel(pantalla, 121, 12), color_blanco) << "focused: highlighted thumb";
    EXPECT_EQ(getpixel(pantalla, 124, 30), color_luz) << "focused: light thumb face";
    EXPECT_EQ(getpixel(pantalla, 127, 69), color_oscuro) << "thumb ends at y+2+58-1";
    EXPECT_EQ(contar_en(pantalla, color_blanco, 120, 70, 128, 107), 9 * 38);
    // The focused frame's dotted rectangle alternates white and face.
    EXPECT_EQ(getpixel(pantalla, 11, 11), color_blanco);
    EXPECT_EQ(getpixel(pantalla, 12, 11), color_cara);
}

char *lista_modos(int i, int *n)
{
    static const char *modos[] = {"Automático", "Pantalla completa", "En ventana", "320x200",
                                  "640x480",    "800x600",           "1024x768"};
    if (i < 0) {
        *n = 7;
        return nullptr;
    }
    return (char *)modos[i];
}

// The mode selector's lists: the current item's dotted mark keeps to the item's own row and
// lies under its text, so the rows around it and the item's own letters are as unmarked.
TEST_F(PantallaTema, MarcaDelItemActualEnSuFila)
{
    // 7 rows of 8 pixels in 60: every item shows, no bar; the rows run from x+2 to x+w-3.
    const int x = 10, y = 10, w = 150, h = 60, der = x + w - 3;
    DIALOG d = fila(tema_list_proc, x, y, w, h, 0, -1, 0, (void *)lista_modos);
    d.proc(MSG_DRAW, &d, 0);
    BITMAP *sin_marca = referencia();
    blit(pantalla, sin_marca, 0, 0, 0, 0, pantalla->w, pantalla->h);
    for (int actual : {0, 1, 5, 6}) {
        d.d1 = actual;
        d.proc(MSG_DRAW, &d, 0);
        int ry = y + 2 + actual * 8, abajo = ry + 7;
        BITMAP *ref = referencia();
        blit(sin_marca, ref, 0, 0, 0, 0, pantalla->w, pantalla->h);
        for (int py = ry; py <= abajo; py++)
            for (int px = x + 2; px <= der; px++) {
                bool borde = py == ry || py == abajo || px == x + 2 || px == der;
                int par = (px + py) % 2 == (x + 2 + ry) % 2;
                if (borde && getpixel(sin_marca, px, py) != color_negro)
                    putpixel(ref, px, py, par ? color_sombra : color_blanco);
            }
        EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 319, 239), "") << "item " << actual;
        destroy_bitmap(ref);
    }
    destroy_bitmap(sin_marca);
}

TEST_F(PantallaTema, ListaVaciaSinBarra)
{
    DIALOG d = fila(tema_list_proc, 10, 10, 100, 60, 0, 0, 0, (void *)lista_vacia);
    d.proc(MSG_DRAW, &d, 0);
    BITMAP *ref = referencia();
    rectfill(ref, 12, 12, 107, 67, color_blanco);
    dibujar_bisel_esperado(ref, 10, 10, 100, 60, BISEL_HUNDIDO);
    rect(ref, 11, 11, 108, 68, color_blanco);
    // The dotted mark round the first, empty row, inside it.
    for (int x = 12; x <= 107; x++)
        for (int y : {12, 19})
            putpixel(ref, x, y, (x + y) % 2 == (12 + 12) % 2 ? color_sombra : color_blanco);
    for (int y = 13; y <= 18; y++)
        for (int x : {12, 107})
            putpixel(ref, x, y, (x + y) % 2 == (12 + 12) % 2 ? color_sombra : color_blanco);
    EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 200, 100), "");
    // No list function at all: drawn as an empty list.
    clear_to_color(pantalla, FONDO_PRUEBA);
    DIALOG sin = fila(tema_list_proc, 10, 10, 100, 60);
    sin.proc(MSG_DRAW, &sin, 0);
    EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 200, 100), "") << "no list function";
    destroy_bitmap(ref);
}

TEST_F(PantallaTema, CajaDeTextoConYSinBarra)
{
    // Fits: no bar, shown from its first line whatever d2 held.
    char corto[] = "Hola\nmundo\n";
    // Two lines fit in the six available, so the offset of 3 must be brought back to 0; drawing
    // writes it into d2.
    DIALOG d = fila(tema_textbox_proc, 10, 10, 120, 60, 0, 0, 3, corto);
    EXPECT_EQ(d.proc(MSG_DRAW, &d, 0), D_O_K);
    EXPECT_EQ(d.d2, 0);
    EXPECT_EQ(getpixel(pantalla, 129, 69), color_blanco) << "one sunken frame";
    // This pixel tells the two layouts apart: it is part of the top edge when there is one frame,
    // and the dark corner of the bar's frame when there is a bar.
    EXPECT_EQ(getpixel(pantalla, 118, 10), color_sombra) << "no bar frame";
    EXPECT_GT(contar_en(pantalla, color_negro, 10, 10, 129, 69), 0);

    // Longer than its (60 - 8) / 8 = 6 lines: a bar, the text kept off it.
    char largo[400] = "";
    // Twenty lines of 7 bytes in UTF-8 take 140 bytes, well within the 400 of the buffer.
    for (int i = 0; i < 20; i++)
        strcat(largo, "Línea\n");
    clear_to_color(pantalla, FONDO_PRUEBA);
    d = fila(tema_textbox_proc, 10, 10, 120, 60, 0, 0, 3, largo);
    d.proc(MSG_DRAW, &d, 0);
    // Drawing also stores the number of lines in d1. The offset of 3 stays as it is, because 20
    // lines leave room to scroll.
    EXPECT_EQ(d.d1, 20) << "line count";
    EXPECT_EQ(d.d2, 3);
    EXPECT_EQ(getpixel(pantalla, 118, 10), color_oscuro) << "bar frame";
    EXPECT_EQ(contar_en(pantalla, color_negro, 118, 10, 129, 69), 0);

    clear_to_color(pantalla, FONDO_PRUEBA);
    d.flags = D_DISABLED;
    d.proc(MSG_DRAW, &d, 0);
    // Disabled text has no black at all, so the black count must fall to 0 over the entire box.
    EXPECT_EQ(contar_en(pantalla, color_negro, 10, 10, 129, 69), 0);
    // Frames use the shadow colour too, so this rectangle stays inside them and counts text alone.
    EXPECT_GT(contar_en(pantalla, color_sombra, 12, 12, 115, 60), 20) << "grey text";
}

// ------------------------------------------------------------------ menus

TEST_F(PantallaTema, ItemsDeMenu)
{
    struct caso {
        int flags, sel, fondo, texto;
    } casos[] = {
        {0, 0, color_cara, color_negro},
        {0, 1, color_luz, color_negro},
        {D_DISABLED, 1, color_cara, color_sombra},
        {D_DISABLED, 0, color_cara, color_sombra},
    };
    char texto[] = "Nueva partida\tF2";
    for (auto &c : casos) {
        clear_to_color(pantalla, FONDO_PRUEBA);
        MENU m = {texto, nullptr, nullptr, c.flags, nullptr};
        tema_dibujar_item_menu(&m, 50, 50, 200, 12, 0, c.sel);
        BITMAP *ref = referencia();
        rectfill(ref, 50, 50, 249, 61, c.fondo);
        gui_textout_ex(ref, "Nueva partida", 58, 51, c.texto, c.fondo, FALSE);
        gui_textout_ex(ref, "F2", 50 + 200 - 10 - gui_strlen("F2"), 51, c.texto, c.fondo, FALSE);
        EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 319, 100), "")
            << "flags " << c.flags << " sel " << c.sel;
        destroy_bitmap(ref);
    }

    // A separator: a groove that meets the frame on both sides.
    clear_to_color(pantalla, FONDO_PRUEBA);
    char vacio[] = "";
    MENU sep = {vacio, nullptr, nullptr, 0, nullptr};
    tema_dibujar_item_menu(&sep, 50, 50, 200, 12, 0, 0);
    for (int x = 50; x < 250; x++) {
        ASSERT_EQ(getpixel(pantalla, x, 55), color_sombra) << x;
        ASSERT_EQ(getpixel(pantalla, x, 56), color_luz) << x;
    }
    EXPECT_EQ(getpixel(pantalla, 49, 55), color_cara);
    EXPECT_EQ(getpixel(pantalla, 49, 56), color_blanco);
    EXPECT_EQ(getpixel(pantalla, 250, 55), color_oscuro);
    EXPECT_EQ(getpixel(pantalla, 250, 56), color_cara);

    // Arrow for a child in a pop-up; a ticked bar item gets the tick but never the arrow.
    MENU hijo[] = {{vacio, nullptr, nullptr, 0, nullptr}, {nullptr, nullptr, nullptr, 0, nullptr}};
    char juego[] = "Juego";
    for (int bar : {0, 1}) {
        clear_to_color(pantalla, FONDO_PRUEBA);
        MENU m = {juego, nullptr, hijo, D_SELECTED, nullptr};
        tema_dibujar_item_menu(&m, 50, 50, 100, 12, bar, 0);
        BITMAP *ref = referencia();
        rectfill(ref, 50, 50, 149, 61, color_cara);
        gui_textout_ex(ref, juego, 58, 51, color_negro, color_cara, FALSE);
        if (!bar) {
            vline(ref, 139, 51, 58, color_luz);
            line(ref, 140, 51, 147, 54, color_luz);
            line(ref, 140, 58, 147, 55, color_sombra);
        }
        line(ref, 51, 55, 53, 59, color_negro);
        line(ref, 53, 59, 56, 52, color_negro);
        EXPECT_EQ(diferencia(pantalla, ref, 0, 0, 319, 100), "") << "bar " << bar;
        destroy_bitmap(ref);
    }
}

// A menu as the library lays it out and draws it through the theme's hooks, at (x, y) with the
// library's w and h: a raised frame one pixel narrower and lower than that rectangle, whose last
// column and row the library keeps for a drop shadow, every pixel inside the frame painted by the
// items, each separator's groove running into both edges, and nothing drawn beyond the frame.
// The first pixel that breaks this, or "".
std::string defecto_de_menu(BITMAP *b, const MENU *menu, int x, int y, int w, int h)
{
    int th = text_height(font);
    int der = x + w - 2, abajo = y + h - 2;
    BITMAP *ref = create_bitmap(b->w, b->h);
    clear_to_color(ref, FONDO_PRUEBA);
    dibujar_bisel_esperado(ref, x, y, w - 1, h - 1, 0);
    for (int i = 0; menu[i].text; i++)
        if (!menu[i].text[0]) {
            int fila = y + 1 + i * (th + 4) + th / 2 + 1;
            hline(ref, x + 1, fila, der - 1, color_sombra);
            hline(ref, x + 1, fila + 1, der - 1, color_luz);
            putpixel(ref, x, fila, color_cara);
            putpixel(ref, x, fila + 1, color_blanco);
            putpixel(ref, der, fila, color_oscuro);
            putpixel(ref, der, fila + 1, color_cara);
        }
    std::string r;
    char s[80];
    for (int py = y; py <= y + h && r.empty(); py++)
        for (int px = x; px <= x + w && r.empty(); px++) {
            int visto = getpixel(b, px, py), esperado = getpixel(ref, px, py);
            if (px > x && px < der && py > y && py < abajo && esperado == FONDO_PRUEBA) {
                if (visto == FONDO_PRUEBA) {
                    snprintf(s, sizeof(s), "(%d,%d) unpainted inside the frame", px, py);
                    r = s;
                }
            }
            else if (visto != esperado) {
                snprintf(s, sizeof(s), "(%d,%d) %d, not %d", px, py, visto, esperado);
                r = s;
            }
        }
    destroy_bitmap(ref);
    return r;
}

TEST_F(PantallaTema, MenusComoLosDisponeLaBiblioteca)
{
    menus_titulo titulo;
    construir_menus_titulo(&titulo);
    // The title's bar as its dialog row: the library sizes it when the dialog starts.
    DIALOG barra = fila(d_menu_proc, 12, 10, 0, 0, 0, 0, 0, titulo.barra);
    barra.proc(MSG_START, &barra, 0);
    ASSERT_GT(barra.w, 100);
    barra.proc(MSG_DRAW, &barra, 0);
    EXPECT_EQ(defecto_de_menu(pantalla, titulo.barra, barra.x, barra.y, barra.w, barra.h), "")
        << "the bar";

    // Pop-ups: the library lays each out and draws it on the first pass of its player. With no
    // video mode it puts them at the screen's corner.
    MENU hijo[] = {{(char *)"Uno", nullptr, nullptr, 0, nullptr},
                   {nullptr, nullptr, nullptr, 0, nullptr}};
    MENU variado[] = {{(char *)"Salir\tEsc", nullptr, nullptr, D_SELECTED, nullptr},
                      {(char *)"", nullptr, nullptr, 0, nullptr},
                      {(char *)"Idioma", nullptr, hijo, 0, nullptr},
                      {(char *)"Cargar", nullptr, nullptr, D_DISABLED, nullptr},
                      {nullptr, nullptr, nullptr, 0, nullptr}};
    struct {
        MENU *menu;
        const char *cual;
    } emergentes[] = {{titulo.juego, "Game"},
                      {titulo.configuracion, "Configuration"},
                      {titulo.ayuda, "Help"},
                      {variado, "tab, tick, child, disabled"}};
    for (auto &e : emergentes) {
        clear_to_color(pantalla, FONDO_PRUEBA);
        MENU_PLAYER *m = init_menu(e.menu, 0, 0);
        ASSERT_TRUE(m);
        update_menu(m);
        BITMAP *visto = referencia();
        blit(pantalla, visto, 0, 0, 0, 0, pantalla->w, pantalla->h);
        int x = m->x, y = m->y, w = m->w, h = m->h;
        shutdown_menu(m);
        EXPECT_EQ(defecto_de_menu(visto, e.menu, x, y, w, h), "") << e.cual;
        destroy_bitmap(visto);
    }
}

// ------------------------------------------------------------------ picture, edit box, palette

TEST_F(PantallaTema, ImagenEstiradaONada)
{
    // dp is null at first, the case of a picture not set yet.
    DIALOG d = fila(tema_bitmap_proc, 10, 10, 20, 20);
    EXPECT_EQ(d.proc(MSG_DRAW, &d, 0), D_O_K);
    EXPECT_EQ(contar_en(pantalla, FONDO_PRUEBA, 0, 0, 319, 239), 320 * 240) << "NULL: nothing";

    BITMAP *b = create_bitmap(2, 2);
    putpixel(b, 0, 0, 1);
    putpixel(b, 1, 0, 2);
    putpixel(b, 0, 1, 3);
    putpixel(b, 1, 1, 4);
    d.dp = b;
    d.proc(MSG_DRAW, &d, 0);
    // Stretching 2 x 2 to 20 x 20 turns each source pixel into a 10 x 10 block of 100 pixels. The
    // colours differ, so a swapped or shifted block would change the counts.
    EXPECT_EQ(contar_en(pantalla, 1, 10, 10, 19, 19), 100);
    EXPECT_EQ(contar_en(pantalla, 4, 20, 20, 29, 29), 100);
    EXPECT_EQ(getpixel(pantalla, 30, 30), FONDO_PRUEBA);
    destroy_bitmap(b);
}

int llamadas_edicion = 0;
// Answers D_O_K on purpose of the checks: a D_REDRAWME seen by the test must then come from the
// edit procedure, not from here.
int abrir_lista(DIALOG *d)
{
    llamadas_edicion++;
    return D_O_K;
}

TEST_F(PantallaTema, CampoDeEdicion)
{
    char texto[32] = "Hola";
    // 10 high with an 8-pixel font: made 12 high, one pixel up; the cursor goes to the end.
    DIALOG d = fila(tema_edit_proc, 10, 20, 120, 10, 0, 31, 0, texto, (void *)abrir_lista);
    // The height becomes font height plus 4, so 10 grows to 12, and y moves up by half the growth
    // to keep the text centred. Drawing and input below rely on these new values.
    d.proc(MSG_START, &d, 0);
    EXPECT_EQ(d.h, 12);
    EXPECT_EQ(d.y, 19);
    EXPECT_EQ(d.d2, 4);
    EXPECT_EQ(d.d1, 31);

    EXPECT_EQ(d.proc(MSG_DRAW, &d, 0), D_O_K);
    EXPECT_EQ(getpixel(pantalla, 10, 19), color_oscuro) << "sunken field";
    // With h at 12 the field stops at 10 + 120 - 12 = 118, and the button takes columns 119 to
    // 128.
    EXPECT_EQ(getpixel(pantalla, 118, 21), color_blanco) << "field fill ends at x + w - h";
    EXPECT_EQ(getpixel(pantalla, 119, 20), color_blanco) << "the button's raised corner";
    EXPECT_EQ(getpixel(pantalla, 120, 20), color_luz) << "the button's top edge";
    EXPECT_GT(contar_en(pantalla, color_negro, 119, 20, 128, 29), 0) << "the button's \"_\"";
    EXPECT_GT(contar_en(pantalla, color_negro, 14, 21, 60, 28), 0) << "the text";

    // Page Down opens the callback and still reaches the edit row.
    llamadas_edicion = 0;
    int r = d.proc(MSG_CHAR, &d, KEY_PGDN << 8);
    EXPECT_EQ(llamadas_edicion, 1);
    EXPECT_TRUE(r & D_REDRAWME);
    // Another key moves the cursor of the inner row, copied back into the widget's d2.
    r = d.proc(MSG_CHAR, &d, KEY_LEFT << 8);
    // The count stays at 1, so only Page Down opens the callback from the keyboard here.
    EXPECT_EQ(llamadas_edicion, 1);
    EXPECT_EQ(d.d2, 3);

    // A click released on the "..." button opens the callback; one on the text does not.
    int mx = mouse_x, my = mouse_y;
    int (*boton_antes)(void) = gui_mouse_b;
    // Static so that the lambda can use it without a capture; a lambda with captures could not be
    // stored in a plain function pointer.
    static int pulsaciones;
    // Reports the button as held for as many queries as `pulsaciones` says and as released from
    // then on, so a loop that waits for the release ends. TearDown doesn't restore this hook, so a
    // fatal assertion between here and the restoring lines would leave it set for later tests.
    gui_mouse_b = [] { return pulsaciones-- > 0 ? 1 : 0; };
    // The point (124,24) lies inside the button's columns 119 to 128.
    mouse_x = 124;
    mouse_y = 24;
    pulsaciones = 1;
    r = d.proc(MSG_CLICK, &d, 0);
    EXPECT_EQ(llamadas_edicion, 2);
    EXPECT_TRUE(r & D_REDRAWME);
    mouse_x = 30;
    // The earlier click used up the count, so it is set again before each click.
    pulsaciones = 1;
    d.proc(MSG_CLICK, &d, 0);
    EXPECT_EQ(llamadas_edicion, 2) << "a click on the text goes to the edit row";
    gui_mouse_b = boton_antes;
    mouse_x = mx;
    mouse_y = my;

    // Without a callback: no button, the field runs to x + w - 2, Page Down opens nothing.
    clear_to_color(pantalla, FONDO_PRUEBA);
    DIALOG e = fila(tema_edit_proc, 10, 20, 120, 12, 0, 31, 0, texto);
    e.proc(MSG_DRAW, &e, 0);
    // The strip that held the button is now field: 10 columns by 8 rows, all 80 pixels white.
    EXPECT_EQ(contar_en(pantalla, color_blanco, 119, 22, 128, 29), 80);
    e.proc(MSG_CHAR, &e, KEY_PGDN << 8);
    EXPECT_EQ(llamadas_edicion, 2);
}

TEST_F(PantallaTema, CuadriculaDePaleta)
{
    // The library fills palette_color when it sets a video mode; headless it is all zero.
    int identidad[256];
    for (int i = 0; i < 256; i++)
        identidad[i] = i;
    int *palette_color_antes = palette_color;
    // The table is a local array, so the old pointer must be back before the test ends. The checks
    // up to that point are non-fatal ones for this reason.
    palette_color = identidad;
    DIALOG d = fila(tema_paleta_proc, 20, 20, 10, 10, 0, 35);
    EXPECT_EQ(d.proc(MSG_START, &d, 0), D_O_K);
    // The size given in the row is ignored: 16 cells of 8 pixels plus a one-pixel frame on each
    // side make 130.
    EXPECT_EQ(d.w, 130);
    EXPECT_EQ(d.h, 130);
    d.proc(MSG_DRAW, &d, 0);
    EXPECT_EQ(getpixel(pantalla, 21 + 8 * 5, 21 + 8 * 6), 5 + 16 * 6);
    EXPECT_EQ(getpixel(pantalla, 28 + 8 * 15, 28 + 8 * 15), 255);
    // Index 35: column 3, line 2.
    int cx = 20 + 24, cy = 20 + 16;
    // The mark starts on the pixel before the cell, at (44,36), and its black outline reaches
    // (52,44). One pixel further, at (53,45), comes a line in the face colour.
    EXPECT_EQ(getpixel(pantalla, cx, cy), color_negro);
    EXPECT_EQ(getpixel(pantalla, cx + 8, cy + 8), color_negro);
    EXPECT_EQ(getpixel(pantalla, cx + 9, cy + 9), color_cara);
    EXPECT_EQ(getpixel(pantalla, 20, 20), color_oscuro) << "sunken frame last";
    palette_color = palette_color_antes;

    int mx = mouse_x, my = mouse_y;
    mouse_x = 20 + 1 + 8 * 5 + 3;
    mouse_y = 20 + 1 + 8 * 1 + 3;
    EXPECT_EQ(d.proc(MSG_CLICK, &d, 0), D_REDRAWME | D_WANTFOCUS);
    EXPECT_EQ(d.d1, 21);
    // A second click changes nothing and so asks for no redraw.
    EXPECT_EQ(d.proc(MSG_CLICK, &d, 0), D_O_K) << "the same cell";
    EXPECT_EQ(d.proc(MSG_DCLICK, &d, 0), D_CLOSE) << "double click on the chosen cell";
    mouse_y = 20 + 1 + 8 * 16 + 3;
    EXPECT_EQ(d.proc(MSG_CLICK, &d, 0), D_O_K) << "below the grid: index above 255";
    EXPECT_EQ(d.d1, 21);
    mouse_x = mx;
    mouse_y = my;
    EXPECT_EQ(d.proc(MSG_WANTFOCUS, &d, 0), D_WANTFOCUS);
    EXPECT_EQ(d.proc(MSG_IDLE, &d, 0), D_O_K);
}

}  // namespace

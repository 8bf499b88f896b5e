// The settings dialogs: what they store, from which rows, in which range; the key names and the
// key-binding button's capture.
#include <allegro.h>
#include <stdio.h>
#include <string.h>

#include <gtest/gtest.h>

#include "menus/configuracion.h"
#include "startup/config.h"
#include "tests/menus/falsos.h"


namespace {

// The library's own key names are what scancode_to_name gives when the keyboard driver has
// none of its own: a driver record without that entry stands in for the missing keyboard.
const char *nombre_libreria(int codigo)
{
    static KEYBOARD_DRIVER sin_nombres;
    KEYBOARD_DRIVER *antes = keyboard_driver;
    memset(&sin_nombres, 0, sizeof(sin_nombres));
    keyboard_driver = &sin_nombres;
    const char *n = scancode_to_name(codigo);
    // The real driver goes back before returning, so the swap covers a single lookup. The returned
    // name stays usable because it lies in the library's own table, not in the record.
    keyboard_driver = antes;
    return n;
}

TEST(NombresTeclas, CadaCodigoConElNombreDeLaLibreria)
{
    // Our names differ from the library's only here (its "KEYnn" are codes it has no name for).
    struct distinto {
        int codigo;
        const char *nuestro;
    } distintos[] = {
        {KEY_BACKSLASH, "\\"}, {KEY_ASTERISK, "*"}, {KEY_PRTSCR, "Prtscr"},
    };
    // Counts the names really compared, because the skips below could otherwise let the loop pass
    // without checking anything.
    int con_nombre = 0;
    for (int c = 0; c < KEY_MAX; c++) {
        const char *nuestro = nombre_tecla(c);
        const char *suyo = nombre_libreria(c);
        char sin_nombre[16];
        snprintf(sin_nombre, sizeof(sin_nombre), "KEY%d", c);
        bool especial = false;
        for (const distinto &d : distintos)
            if (d.codigo == c) {
                EXPECT_STREQ(nuestro, d.nuestro);
                especial = true;
            }
        if (especial)
            continue;
        // A code that either side leaves unnamed is no mismatch here. For code 5, say, the
        // library's placeholder would be "KEY5".
        if (strcmp(suyo, sin_nombre) == 0 || strcmp(nuestro, "Unknown") == 0)
            continue;
        con_nombre++;
        // Case is ignored, so "Lshift" matches the library's name however that is capitalised.
        EXPECT_EQ(strcasecmp(nuestro, suyo), 0) << "code " << c << ": " << nuestro << " / " << suyo;
    }
    EXPECT_GT(con_nombre, 90);
}

TEST(NombresTeclas, TablaYCodigosSinNombre)
{
    const struct {
        int codigo;
        const char *nombre;
    } casos[] = {
        {0, "(None)"},         {KEY_A, "A"},          {KEY_Z, "Z"},           {KEY_0, "0"},
        {KEY_9_PAD, "9 Pad"},  {KEY_F12, "F12"},      {KEY_TILDE, "`"},       {KEY_ENTER, "Enter"},
        {KEY_COLON, ":"},      {KEY_QUOTE, "'"},      {KEY_BACKSLASH2, "\\"}, {KEY_SPACE, "Space"},
        {KEY_PGDN, "Pgdn"},    {KEY_PAUSE, "Pause"},  {KEY_ABNT_C1, "Abnt_C1"}, {KEY_KANJI, "Kanji"},
        {KEY_LSHIFT, "Lshift"}, {KEY_ALTGR, "Altgr"}, {KEY_MENU, "Menu"},     {KEY_NUMLOCK, "Numlock"},
        // Codes the table does not name.
        {KEY_EQUALS_PAD, "Unknown"}, {KEY_COMMAND, "Unknown"}, {KEY_UNKNOWN8, "Unknown"},
        {KEY_CAPSLOCK, "Unknown"},   {KEY_MAX, "Unknown"},     {-1, "Unknown"},
        {1000, "Unknown"},
    };
    // KEY_MAX, -1 and 1000 lie outside the scancode range, so the lookup has to answer "Unknown"
    // for them instead of indexing a table.
    for (const auto &c : casos)
        EXPECT_STREQ(nombre_tecla(c.codigo), c.nombre) << "code " << c.codigo;
}

// The capture draws straight on the screen: a memory bitmap serves as one.
struct pantalla_falsa {
    BITMAP *antes;
    // The initialiser runs before the body, so the old screen is saved before the new bitmap
    // replaces it.
    pantalla_falsa() : antes(screen) { screen = create_bitmap(640, 480); }
    ~pantalla_falsa()
    {
        destroy_bitmap(screen);
        screen = antes;
    }
};

DIALOG boton_tecla(int *campo)
{
    // The last field, dp3, holds the address of the int to bind. With NULL there the same
    // procedure acts as the Default button. "Shoot" is just a starting label, which drawing
    // replaces when dp3 is set.
    DIALOG d = {tecla_button_proc, 10, 10, 88, 24, 0, 0, 0, 0, 0, 0, (void *)"Shoot", NULL, campo};
    return d;
}

TEST(TeclaButton, CapturaLaSiguienteTeclaSeaCualSea)
{
    pantalla_falsa p;
    // A mouse click and the keyboard must both start a capture. Each pass gets fresh fakes and a
    // fresh field, so the log counts start from zero.
    for (int msg : {MSG_CLICK, MSG_KEY}) {
        dialogos_falsos f;
        int campo = KEY_Z;
        DIALOG d = boton_tecla(&campo);
        // A key waiting before the capture is dropped: the Enter that started it.
        simulate_keypress((KEY_ENTER << 8) | 13);
        ASSERT_TRUE(keypressed());
        // A key without a scancode binds nothing; Esc is taken like any other.
        f.teclas = {27, KEY_ESC << 8};
        EXPECT_EQ(tecla_button_proc(msg, &d, 0), D_REDRAWME);
        EXPECT_EQ(campo, KEY_ESC);
        // One entry per key awaited: 27 has a zero scancode byte and is passed over, then KEY_ESC
        // << 8 is accepted.
        ASSERT_EQ(f.registro.size(), 2u);
        // The fake logs "tecla con buffer" if a key is still waiting, so plain "tecla" proves that
        // the Enter was dropped before the wait began.
        EXPECT_EQ(f.registro[0], "tecla");
        f.teclas = {KEY_Q << 8 | 'q'};
        EXPECT_EQ(tecla_button_proc(msg, &d, 0), D_REDRAWME);
        EXPECT_EQ(campo, KEY_Q);
    }
}

TEST(TeclaButton, DibujaElNombreDeLaTeclaAtada)
{
    pantalla_falsa p;
    int campo = KEY_LSHIFT;
    DIALOG d = boton_tecla(&campo);
    tecla_button_proc(MSG_DRAW, &d, 0);
    EXPECT_STREQ((const char *)d.dp, "Lshift");
    // No key has code 500, so drawing must fall back to "Unknown" and not keep the previous label.
    campo = 500;
    tecla_button_proc(MSG_DRAW, &d, 0);
    EXPECT_STREQ((const char *)d.dp, "Unknown");
    // Without dp3 the label stays.
    DIALOG def = boton_tecla(NULL);
    def.dp = (void *)"Default";
    tecla_button_proc(MSG_DRAW, &def, 0);
    EXPECT_STREQ((const char *)def.dp, "Default");
}

TEST(TeclaButton, DefaultRestauraLasSiete)
{
    pantalla_falsa p;
    dialogos_falsos f;
    // None of these equals its field's default, so each check below proves a write. KEY_C is
    // skipped because it is the default of bmb.
    teclado = {KEY_A, KEY_B, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H};
    DIALOG d = boton_tecla(NULL);
    // The whole dialog is redrawn, not just this button as after a capture, since the other
    // buttons' labels come from the fields just reset.
    EXPECT_EQ(tecla_button_proc(MSG_CLICK, &d, 0), D_REDRAW);
    EXPECT_EQ(teclado.arr, KEY_UP);
    EXPECT_EQ(teclado.abj, KEY_DOWN);
    EXPECT_EQ(teclado.der, KEY_RIGHT);
    EXPECT_EQ(teclado.izq, KEY_LEFT);
    EXPECT_EQ(teclado.sht, KEY_Z);
    EXPECT_EQ(teclado.wpn, KEY_X);
    EXPECT_EQ(teclado.bmb, KEY_C);
    ASSERT_EQ(f.registro.size(), 1u);
    EXPECT_EQ(f.registro[0], "alerta Default keyboard|-|OK|-");
}

// An answer that sets row n's d2 and the selected bit of the listed rows, then closes by Esc.
std::function<int(DIALOG *)> mover(std::vector<std::pair<int, int>> d2, std::vector<int> marcar,
                                   std::vector<int> desmarcar)
{
    // Captured by value: the answer sits in the queue and runs after mover's arguments are gone.
    return [=](DIALOG *d) {
        for (auto &p : d2)
            d[p.first].d2 = p.second;
        for (int i : marcar)
            d[i].flags |= D_SELECTED;
        for (int i : desmarcar)
            d[i].flags &= ~D_SELECTED;
        return -1;
    };
}

TEST(DialogosAjustes, SonidoDesdeSusFilasYEnRango)
{
    dialogos_falsos f;
    quiere_snd = -1;
    quiere_musica = 0;
    volumen_sonido = 200;
    volumen_musica = 50;
    // This answer only looks at the rows, so any value that differs afterwards was altered by the
    // dialog's own storing.
    f.respuestas.push_back([](DIALOG *d) {
        EXPECT_TRUE(d[1].flags & D_SELECTED);
        EXPECT_EQ(d[2].d2, 200);
        EXPECT_FALSE(d[3].flags & D_SELECTED);
        EXPECT_EQ(d[4].d2, 50);
        return -1;
    });
    configurar_sonido();
    // Esc keeps what the dialog held, like OK.
    EXPECT_EQ(quiere_snd, -1);
    EXPECT_EQ(quiere_musica, 0);
    // Row 2 is the sound volume and row 4 the music volume, both pushed out of range: 300 must be
    // stored as 255 and -4 as 0. The two check boxes swap at the same time.
    f.respuestas.push_back(mover({{2, 300}, {4, -4}}, {3}, {1}));
    configurar_sonido();
    EXPECT_EQ(volumen_sonido, 255);
    EXPECT_EQ(volumen_musica, 0);
    EXPECT_EQ(quiere_snd, 0);
    EXPECT_EQ(quiere_musica, -1);
    EXPECT_EQ(f.registro[0], "popup Sound|Music|OK");
}

TEST(DialogosAjustes, DetallesYRaton)
{
    dialogos_falsos f;
    nivel_detalle = 4;
    detalle_automatico = 0;
    quiere_videos = -1;
    f.respuestas.push_back([](DIALOG *d) {
        EXPECT_EQ(d[2].d2, 4);
        EXPECT_FALSE(d[4].flags & D_SELECTED);
        EXPECT_TRUE(d[5].flags & D_SELECTED);
        // One past the top of the range, to be stored as 10.
        d[2].d2 = 11;
        d[4].flags |= D_SELECTED;
        d[5].flags &= ~D_SELECTED;
        return 3;
    });
    configurar_detalles();
    EXPECT_EQ(nivel_detalle, 10);
    EXPECT_EQ(detalle_automatico, -1);
    EXPECT_EQ(quiere_videos, 0);

    // The mouse dialog, from the Controls dialog: Esc there shows it again, OK leaves.
    quiere_usar_mouse = 0;
    mouse_velocidad = 16;
    f.registro.clear();
    // Seven answers for seven dialogs: Controls closed by Esc, Controls to row 3, Mouse, then the
    // same three again, and finally Controls left by row 5. Mouse is therefore at log entries 2
    // and 5.
    f.respuestas = {fila(-1), fila(3), mover({{4, 40}}, {2}, {}), fila(-1), fila(3),
                    mover({{4, -1}}, {}, {2}), fila(5)};
    EXPECT_EQ(configurar_controles(), D_REDRAW);
    // The second visit decides the final values: its -1 is raised to 0 and its cleared box turns
    // the mouse off.
    EXPECT_EQ(mouse_velocidad, 0);
    EXPECT_EQ(quiere_usar_mouse, 0);
    ASSERT_EQ(f.registro.size(), 7u);
    EXPECT_EQ(f.registro[0], "popup Controls|Keyboard config|Mouse config|Joystick config|OK");
    EXPECT_EQ(f.registro[2], "popup Mouse|Enable|Speed|OK");
    for (int i : {1, 3, 4, 6})
        EXPECT_EQ(f.registro[i], f.registro[0]);
}

// The sliders run over the settings' ranges: 0..255 for the volumes, 0..10 for the detail,
// 0..32 for the mouse speed.
TEST(DialogosAjustes, DeslizadoresHastaElMaximoDelAjuste)
{
    dialogos_falsos f;
    std::vector<int> maximos;
    auto deslizadores = [&maximos](DIALOG *d) {
        for (int i = 0; d[i].proc; i++)
            if (d[i].proc == tema_slider_proc)
                maximos.push_back(d[i].d1);
        return -1;
    };
    f.respuestas = {deslizadores};
    configurar_sonido();
    f.respuestas = {deslizadores};
    configurar_detalles();
    f.respuestas = {fila(FILA_CONTROLES_RATON), deslizadores, fila(FILA_CONTROLES_OK)};
    configurar_controles();
    EXPECT_EQ(maximos, (std::vector<int>{255, 255, 10, 32}));
}

TEST(DialogosAjustes, TecladoAtaCadaBotonASuCampo)
{
    dialogos_falsos f;
    // Row 2 of Controls opens the keyboard dialog, whose rows 3 to 9 must point at the fields in
    // this order, matching the labels Up, Left, Down, Right, Shoot, Weapon, Special.
    f.respuestas = {fila(2), [](DIALOG *d) {
                        const int *esperados[] = {&teclado.arr, &teclado.izq, &teclado.abj,
                                                  &teclado.der, &teclado.sht, &teclado.wpn,
                                                  &teclado.bmb};
                        for (int i = 0; i < 7; i++)
                            EXPECT_EQ(d[3 + i].dp3, esperados[i]) << "row " << 3 + i;
                        // The Default button is recognised by its null dp3, so a pointer here
                        // would turn it into a key binding.
                        EXPECT_EQ(d[10].dp3, nullptr);
                        return 2;
                    },
                    fila(5)};
    configurar_controles();
    EXPECT_EQ(f.registro[1], "popup Controls|OK|Up|Left|Down|Right|Shoot|Weapon|Special|Default");
}

TEST(DialogosAjustes, ConfiguracionDelJuegoLlamaASusDialogos)
{
    dialogos_falsos f;
    f.respuestas.push_back([](DIALOG *d) {
        // dp2 carries the function a button calls. Comparing pointers checks the wiring without
        // opening the inner dialogs, and OK has none.
        EXPECT_EQ(d[2].dp2, (void *)configurar_sonido);
        EXPECT_EQ(d[3].dp2, (void *)configurar_controles);
        EXPECT_EQ(d[4].dp2, (void *)configurar_detalles);
        EXPECT_EQ(d[5].dp2, nullptr);
        return 5;
    });
    EXPECT_EQ(configurar_juego(), D_REDRAW);
    EXPECT_EQ(f.registro[0], "popup Configuration|Sound|Controls|Details|OK");
    // The dialog must be started with the focus on row 0.
    EXPECT_EQ(f.focos[0], 0);
}

}  // namespace

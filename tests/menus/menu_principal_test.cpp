// The title menu: its tree, what each handler returns and sets, the skill and exit answers and
// the language switch.
#include <allegro.h>
#include <string.h>

#include <gtest/gtest.h>

#include "menus/configuracion.h"
#include "menus/menu_principal.h"
#include "startup/comun.h"
#include "startup/data.h"
#include "tests/menus/falsos.h"
#include "world/juego.h"

namespace {

// One expected entry of a menu array. A NULL texto is the closing entry and an empty one a
// separator, so the two must not be mixed up.
struct fila_menu {
    const MENU *menu;
    int indice;
    const char *texto;
    int (*proc)(void);
    const MENU *hijo;
};

// The tree is built into a struct the caller owns, and the bar's children are compared with arrays
// of that same struct. The links therefore point inside m, and a plain copy of the struct would
// still point at the original's arrays.
TEST(MenuTitulo, ArbolDeMenus)
{
    menus_titulo m;
    construir_menus_titulo(&m);
    const fila_menu filas[] = {
        {m.barra, 0, "&Game", NULL, m.juego},
        {m.barra, 1, "&Configuration", NULL, m.configuracion},
        {m.barra, 2, "&Help", NULL, m.ayuda},
        {m.barra, 3, NULL, NULL, NULL},
        {m.juego, 0, "New game", menu_juego_nuevo, NULL},
        {m.juego, 1, "Load game", menu_cargar_juego, NULL},
        {m.juego, 2, "", NULL, NULL},
        {m.juego, 3, "Exit game", menu_salir, NULL},
        {m.juego, 4, NULL, NULL, NULL},
        {m.configuracion, 0, "Sound", configurar_sonido, NULL},
        {m.configuracion, 1, "Controls", configurar_controles, NULL},
        {m.configuracion, 2, "Details", configurar_detalles, NULL},
        {m.configuracion, 3, "", NULL, NULL},
        {m.configuracion, 4, "Video", menu_video, NULL},
        {m.configuracion, 5, "", NULL, NULL},
        {m.configuracion, 6, "Spanish", menu_espanol, NULL},
        {m.configuracion, 7, "English", menu_ingles, NULL},
        {m.configuracion, 8, NULL, NULL, NULL},
        {m.ayuda, 0, "Help", mostrar_ayuda, NULL},
        {m.ayuda, 1, "About", menu_acerca_de, NULL},
        {m.ayuda, 2, NULL, NULL, NULL},
    };
    for (const fila_menu &f : filas) {
        // The closing rows are read as well, so indice must stay inside the array: juego is read
        // up to 4 and configuracion up to 8.
        const MENU &it = f.menu[f.indice];
        SCOPED_TRACE(f.texto ? f.texto : "(end)");
        // The two cases need different checks: juego row 2 must hold an empty string, while row 4
        // must hold a null pointer, which ends the list for Allegro.
        if (f.texto)
            EXPECT_STREQ(it.text, f.texto);
        else
            EXPECT_EQ(it.text, nullptr);
        EXPECT_EQ(it.proc, f.proc);
        EXPECT_EQ(it.child, f.hijo);
        // No entry starts disabled or ticked, and dp is unused in the whole tree.
        EXPECT_EQ(it.flags, 0);
        EXPECT_EQ(it.dp, nullptr);
    }
}

// What a handler must give back to the menu, and the value it must leave in opcion_menu for the
// code that runs once the menu has closed.
struct codigo_manejador {
    int (*proc)(void);
    int codigo;
    int opcion;  // -1: left as it was
};

// Handlers that leave the title menu answer D_CLOSE and store their code; those that come back to
// it answer D_REDRAW and leave opcion_menu alone.
TEST(MenuTitulo, CodigoDeCadaManejador)
{
    dialogos_falsos f;
    char texto[] = "about";
    BITMAP *dibujo = create_bitmap(8, 8);
    char *ayuda_antes = help_txt, *acerca_antes = about_txt;
    BITMAP *dibujo_antes = about_bmp;
    // With both texts and the picture present, the help and about handlers take their normal path
    // instead of the alert checked in AcercaDeYAyuda.
    help_txt = texto;
    about_txt = texto;
    about_bmp = dibujo;
    const codigo_manejador casos[] = {
        {menu_juego_nuevo, D_CLOSE, 1},      {menu_cargar_juego, D_CLOSE, 2},
        {menu_salir, D_CLOSE, 3},            {menu_espanol, D_CLOSE, 8},
        {menu_ingles, D_CLOSE, 9},           {configurar_sonido, D_REDRAW, -1},
        {configurar_controles, D_REDRAW, -1}, {configurar_detalles, D_REDRAW, -1},
        {mostrar_ayuda, D_REDRAW, -1},       {menu_acerca_de, D_REDRAW, -1},
    };
    for (const codigo_manejador &c : casos) {
        // No handler in the table stores 77, so the value tells "left alone" from "set": after
        // menu_salir it must be 3, after mostrar_ayuda still 77.
        opcion_menu = 77;
        EXPECT_EQ(c.proc(), c.codigo);
        EXPECT_EQ(opcion_menu, c.opcion == -1 ? 77 : c.opcion);
    }
    // The globals point at a local array and a local bitmap, so they are put back before the
    // bitmap is destroyed and the array goes out of scope.
    help_txt = ayuda_antes;
    about_txt = acerca_antes;
    about_bmp = dibujo_antes;
    destroy_bitmap(dibujo);
}

// Each pair is the row the dialog returns and the difficulty that must follow: row 3 gives 2,
// while row 5 falls back to 1.
TEST(MenuTitulo, ResultadoDelDialogoDeDificultad)
{
    // Easy, Medium, Hard by their rows; Esc (-1) and anything else: medium.
    const int casos[][2] = {{1, 0}, {2, 1}, {3, 2}, {-1, 1}, {0, 1}, {4, 1}, {5, 1}};
    for (const auto &c : casos) {
        // A new fake for each pair, so that registro and focos hold just this pass's dialog.
        dialogos_falsos f;
        // Esc closes the dialog and is still down as play starts.
        f.respuestas.push_back([c](DIALOG *) {
            // The key goes down inside the answer, while the dialog is running, so it has to be
            // menu_juego_nuevo that releases it afterwards. A key set before the call could have
            // been cleared too early to prove that.
            key[KEY_ESC] = 1;
            return c[0];
        });
        // 7 is not a valid difficulty, so the check on dificultad fails if the handler forgets to
        // store one.
        dificultad = 7;
        opcion_menu = 0;
        EXPECT_EQ(menu_juego_nuevo(), D_CLOSE);
        EXPECT_EQ(dificultad, c[1]) << "result " << c[0];
        EXPECT_EQ(opcion_menu, 1);
        EXPECT_EQ(key[KEY_ESC], 0);
        // Not a popup, with the focus on Medium.
        ASSERT_EQ(f.registro.size(), 1u);
        EXPECT_EQ(f.registro[0], "dialogo Easy|Medium|Hard|Skill");
        // The focus is a row number, not a difficulty: row 2 is the one that gives 1 in the table
        // above.
        EXPECT_EQ(f.focos[0], 2);
    }
}

// Each pair is the answer to the alert and the opcion_menu left behind. Answer 1 keeps the exit
// code 3; No (2), 0 and -1 all turn it into 0, so a closed alert does not end the game.
TEST(MenuTitulo, SoloSiSaleConSi)
{
    const int casos[][2] = {{1, 3}, {2, 0}, {0, 0}, {-1, 0}};
    for (const auto &c : casos) {
        dialogos_falsos f;
        f.respuestas_alerta.push_back(c[0]);
        // 3 is the code menu_salir stores; here it is set by hand to test the question apart from
        // the menu.
        opcion_menu = 3;
        atender_opcion_menu();
        EXPECT_EQ(opcion_menu, c[1]) << "answer " << c[0];
        ASSERT_EQ(f.registro.size(), 1u);
        EXPECT_EQ(f.registro[0], "alerta Exit game|-|Yes|No");
    }
}

// Codes 8 and 9, stored by menu_espanol and menu_ingles, change idioma but must leave the loaded
// configuration as it was.
TEST(MenuTitulo, IdiomaSinTocarLaConfiguracion)
{
    // The configuration holds one known key and no language key, so both a lost setting and an
    // added one would show.
    static char cfg[] = "[solvane_snd]\nquiere_snd = -1\n";
    set_config_data(cfg, strlen(cfg));
    opcion_menu = 8;
    atender_opcion_menu();
    EXPECT_STREQ(idioma, "es");
    // "none" is the default handed to the lookup. It comes back because the key is absent; a
    // stored language would come back instead.
    EXPECT_STREQ(get_config_string("system", "language", "none"), "none");
    EXPECT_EQ(get_config_int("solvane_snd", "quiere_snd", 0), -1);
    opcion_menu = 9;
    atender_opcion_menu();
    EXPECT_STREQ(idioma, "en");
    EXPECT_STREQ(get_config_string("system", "language", "none"), "none");
    // Codes that do nothing.
    for (int o : {0, 4, 7, 10}) {
        dialogos_falsos f;
        opcion_menu = o;
        atender_opcion_menu();
        // These codes are kept, unlike a refused exit, which is reset to 0. Code 7 lies just below
        // the two language codes and 10 just above them.
        EXPECT_EQ(opcion_menu, o);
        EXPECT_TRUE(f.registro.empty());
    }
}

// Both handlers return D_REDRAW whether they show their dialog or the alert, so the difference is
// read from registro.
TEST(MenuTitulo, AcercaDeYAyuda)
{
    char *ayuda_antes = help_txt, *acerca_antes = about_txt;
    BITMAP *dibujo_antes = about_bmp;
    {
        // Without their text or picture: a Spanish alert, as it stands.
        dialogos_falsos f;
        help_txt = NULL;
        about_txt = NULL;
        about_bmp = NULL;
        EXPECT_EQ(menu_acerca_de(), D_REDRAW);
        EXPECT_EQ(mostrar_ayuda(), D_REDRAW);
        BITMAP *b = create_bitmap(4, 4);
        char t[] = "texto";
        // One half is not enough for the about dialog: the picture without the text, then the text
        // without the picture, must both give the same alert as having neither.
        about_bmp = b;
        EXPECT_EQ(menu_acerca_de(), D_REDRAW);
        about_bmp = NULL;
        about_txt = t;
        EXPECT_EQ(menu_acerca_de(), D_REDRAW);
        about_txt = NULL;
        destroy_bitmap(b);
        ASSERT_EQ(f.registro.size(), 4u);
        EXPECT_EQ(f.registro[0], "alerta ERROR:|No hay informacion disponible!|Aceptar|-");
        EXPECT_EQ(f.registro[1], "alerta ERROR:|No hay ayuda disponible!|Aceptar|-");
        EXPECT_EQ(f.registro[2], f.registro[0]);
        EXPECT_EQ(f.registro[3], f.registro[0]);
    }
    {
        dialogos_falsos f;
        char acerca[] = "credits", ayuda[] = "how to play";
        BITMAP *b = create_bitmap(4, 4);
        about_txt = acerca;
        about_bmp = b;
        help_txt = ayuda;
        // A pointer is captured rather than acerca itself: capturing the array by value would copy
        // it, and the address compared below would be the copy's.
        char *texto = acerca;
        f.respuestas.push_back([b, texto](DIALOG *d) {
            // Identity is checked, not content: row 1 must carry the global text and row 5 the
            // global bitmap themselves.
            EXPECT_EQ(d[1].dp, (void *)texto);
            EXPECT_EQ(d[5].dp, (void *)b);
            return 2;
        });
        EXPECT_EQ(menu_acerca_de(), D_REDRAW);
        EXPECT_EQ(mostrar_ayuda(), D_REDRAW);
        ASSERT_EQ(f.registro.size(), 2u);
        EXPECT_EQ(f.registro[0], "popup X|About|1.0.2");
        // Just one answer was queued, and it was used by the about dialog, whose rows it inspects;
        // the help dialog runs without one.
        EXPECT_EQ(f.registro[1], "popup X|Help");
        EXPECT_EQ(f.focos[0], 0);
        destroy_bitmap(b);
    }
    // Both blocks left the globals changed, the second one pointing at arrays that are gone and a
    // destroyed bitmap, so the saved pointers go back here.
    help_txt = ayuda_antes;
    about_txt = acerca_antes;
    about_bmp = dibujo_antes;
}

}  // namespace

// Translation of dialog and menu copies, and the language tables the build ships.
#include <gtest/gtest.h>
#include <allegro.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <string>

#include "menus/tema.h"
#include "menus/traduccion.h"
#include "tests/menus/traduccion_ayuda.h"

namespace {

// Stands in as a procedure because the walk ends at the first row whose procedure is NULL; the
// dialogs here are never run.
int nada(int, DIALOG *, int) { return D_O_K; }

TEST(TraducirDialogo, RecorreLaCopiaHastaLaFilaFinal)
{
    // "zz" has no table, so every text must come back as its key; "es" then shows that the same
    // walk really translates.
    for (const char *lengua : {"zz", "es"}) {
        idioma_cargado idioma(lengua);
        bool es = strcmp(lengua, "es") == 0;
        // Has a Spanish entry and is kept as a pointer, so a walk that went past the final row
        // would replace it and the address check below would fail.
        const char *tras_final = "Exit game";
        DIALOG d[] = {
            {nada, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, (void *)"OK", (void *)"Yes", (void *)"No"},
            {nada, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
            {nada, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, (void *)"A key nobody wrote", NULL, NULL},
            {NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, (void *)tras_final, NULL, NULL},
        };
        traducir_dialogo(d);
        EXPECT_STREQ((const char *)d[0].dp, es ? "Aceptar" : "OK") << lengua;
        EXPECT_STREQ((const char *)d[2].dp, "A key nobody wrote") << "a missing key shows the key";
        EXPECT_EQ(d[1].dp, nullptr) << "NULL stays NULL";
        EXPECT_EQ(d[3].dp, tras_final) << "the walk stops at the first row without a procedure";
        // Nothing but dp changes.
        EXPECT_STREQ((const char *)d[0].dp2, "Yes");
        EXPECT_STREQ((const char *)d[0].dp3, "No");
        // The first row holds 1 to 10 in its ten numeric fields, and 1 + 2 + ... + 10 = 55.
        EXPECT_EQ(d[0].x + d[0].y + d[0].w + d[0].h + d[0].fg + d[0].bg + d[0].key + d[0].flags +
                      d[0].d1 + d[0].d2,
                  55);
        if (es) {
            // A second pass looks the Spanish text up as a key: callers translate a copy once.
            traducir_dialogo(d);
            // "Aceptar" is not a key of the table, so the lookup gives it back unchanged. A
            // translation that happened to be a key as well would be replaced by that key's text.
            EXPECT_STREQ((const char *)d[0].dp, "Aceptar");
        }
    }
}

TEST(TraducirMenu, RecorreHastaElItemFinal)
{
    for (const char *lengua : {"zz", "es"}) {
        idioma_cargado idioma(lengua);
        bool es = strcmp(lengua, "es") == 0;
        char tras_final[] = "Exit game";
        // MENU holds its text as char *, hence the casts on literals. A literal must not be
        // written to, so translating means pointing the item at another text and never editing it
        // in place.
        MENU m[] = {{(char *)"&Game", NULL, NULL, 0, NULL},
                    {(char *)"", NULL, NULL, 0, NULL},
                    {(char *)"Exit game", NULL, NULL, D_SELECTED, NULL},
                    {NULL, NULL, NULL, 0, NULL},
                    {tras_final, NULL, NULL, 0, NULL}};
        traducir_menu(m);
        EXPECT_STREQ(m[0].text, es ? "&Juego" : "&Game") << lengua;
        EXPECT_STREQ(m[1].text, "") << "a separator stays a separator";
        EXPECT_STREQ(m[2].text, es ? "Salir del juego" : "Exit game");
        // The flag marks the item as checked, and it must survive the change of text.
        EXPECT_EQ(m[2].flags, D_SELECTED);
        EXPECT_EQ(m[4].text, tras_final) << "the walk stops at the first item without text";
    }
}

// ------------------------------------------------------------------ the shipped tables

TEST(TablasDeTextos, LaBibliotecaLasEncuentraYLasLee)
{
    {
        idioma_cargado es("es");
        EXPECT_STREQ(get_config_text("Exit game"), "Salir del juego");
        // The two bytes are the UTF-8 form of the accented i.
        EXPECT_STREQ(get_config_text("Yes"), "S\xc3\xad");
        EXPECT_STREQ(get_config_text("You need more money"), "Necesitas más dinero");
        EXPECT_STREQ(get_config_text("0 Pad"), "0 Num") << "blanks in keys are written as _";
        EXPECT_STREQ(get_config_text("Error calibrating joystick!"),
                     "¡Error al calibrar el joystick!");
    }
    {
        idioma_cargado en("en");
        EXPECT_STREQ(get_config_text("Pgup"), "Pg Up");
        EXPECT_STREQ(get_config_text("Exit game"), "Exit game") << "English keys read as they are";
        EXPECT_STREQ(get_config_text("&Game"), "&Game");
    }
    // Has to stand outside both blocks: the destructor of idioma_cargado unloads the table when
    // its block ends, and the key must then read as itself.
    EXPECT_STREQ(get_config_text("Exit game"), "Exit game") << "no table once unloaded";
}

// Every "key = text" line of a shipped table.
std::vector<std::pair<std::string, std::string>> lineas_tabla(const char *lengua)
{
    // Reads the file as plain text and not through the library, so keys come as they are written,
    // with their underscores, and lines that the library would pass over are seen too.
    std::vector<std::pair<std::string, std::string>> r;
    std::ifstream f(ruta_textos(lengua));
    std::string linea;
    bool seccion = false;
    while (std::getline(f, linea)) {
        if (linea.empty() || linea[0] == '#')
            continue;
        if (linea == "[language]") {
            seccion = true;
            continue;
        }
        // Splits at the first " = ", three characters long, so a text may contain another one: "a
        // = b = c" gives the key "a" and the text "b = c". A line without it, or one before
        // [language], fails the running test, but the reading goes on.
        size_t p = linea.find(" = ");
        if (seccion && p != std::string::npos)
            r.push_back({linea.substr(0, p), linea.substr(p + 3)});
        else
            ADD_FAILURE() << lengua << ": stray line \"" << linea << "\"";
    }
    return r;
}

TEST(TablasDeTextos, CadaCaracterTieneGlifoEnLaFuenteDeLosDialogos)
{
    // The tables are UTF-8, the library's text format in this game (it never changes it).
    ASSERT_EQ(get_uformat(), U_UTF8);
    // Every dialog draws in the library's built-in font (the game never changes `font`).
    FONT *f = font;
    int rangos = get_font_ranges(f);
    ASSERT_GT(rangos, 0);
    for (const char *lengua : {"es", "en"}) {
        auto lineas = lineas_tabla(lengua);
        // A table that is missing or empty would give no lines, and the loop below would then pass
        // without checking anything.
        EXPECT_GT(lineas.size(), 10u) << lengua;
        for (auto &l : lineas) {
            EXPECT_FALSE(l.second.empty()) << l.first;
            const char *s = l.second.c_str();
            while (*s) {
                // A byte that is no UTF-8 (a Latin-1 "á") reads as '^', which has a glyph: each
                // character must take the very bytes that encode it.
                const char *antes = s;
                // ugetxc moves `s` past the character it reads, so s - antes is the number of
                // bytes it took.
                int c = ugetxc(&s);
                char bytes[8];
                // Writing the character again must give the same bytes. The two bytes C3 A1 read
                // as U+00E1 and are written back as C3 A1; a lone E1 reads as '^' and is written
                // as 5E, which differs.
                int n = usetc(bytes, c);
                EXPECT_TRUE(n == s - antes && memcmp(bytes, antes, n) == 0)
                    << lengua << ": \"" << l.second << "\" is not UTF-8 at byte "
                    << antes - l.second.c_str();
                // A font is a set of character ranges, both ends included, so a character has a
                // glyph when it falls inside any of them.
                bool hay = false;
                for (int i = 0; i < rangos; i++)
                    hay = hay || (c >= get_font_range_begin(f, i) && c <= get_font_range_end(f, i));
                EXPECT_TRUE(hay) << lengua << ": \"" << l.second << "\" has U+" << std::hex << c
                                 << " without a glyph";
            }
        }
    }
}

TEST(TablasDeTextos, TextosDelJuego)
{
    // The level loop's alerts.
    const char *nivel[] = {"This is the end of the game", "Game Over", "OK"};
    comprobar_textos(nivel, 3, "level loop");

    // Words the title menu, the settings and joystick dialogs, the shop, the saved games and the
    // in-game menu show; their own tests walk their templates as they are written.
    const char *resto[] = {
        "&Game", "&Configuration", "&Help", "New game", "Load game", "Exit game", "Sound",
        "Controls", "Details", "Video", "Spanish", "English", "Help", "About", "Skill", "Easy",
        "Medium", "Hard", "Yes", "No", "Music", "Detail level", "Auto adjust", "Play videos",
        "Keyboard config", "Mouse config", "Joystick config", "Up", "Left", "Down", "Right",
        "Shoot", "Weapon", "Special", "Default", "Default keyboard", "Mouse", "Enable", "Speed",
        "Configuration", "(None)", "Unknown", "Joystick", "Test", "Calibrate", "No joystick found",
        "Center the joystick", "Error initialising joystick", "and press ENTER", "ENTER",
        "Error calibrating joystick!", "Buy", "Sell", "Save", "Money", "Amount", "Price",
        "You need more money", "You have the maximum", "You reached the maximum capacity of load",
        "Buy this weapon", "Sell this weapon", "Save game", "Free slot", "Game saved",
        "Is not a saved game", "Pause", "Continue", "Abort Game", "Resume game", "Graphics Mode",
        "Cancel"};
    comprobar_textos(resto, sizeof(resto) / sizeof(resto[0]), "dialogs and alerts");

    EXPECT_FALSE(necesita_traduccion(""));
    EXPECT_FALSE(necesita_traduccion("X"));
    EXPECT_FALSE(necesita_traduccion("<<"));
    EXPECT_FALSE(necesita_traduccion("1.0.2"));
    // A letter and more than one character are enough to need an entry, even if the name reads the
    // same in Spanish.
    EXPECT_TRUE(necesita_traduccion("F1"));
    // An absent key gives an empty text, which is how the checks of dialogs, menus and alerts
    // notice a missing entry.
    EXPECT_EQ(texto_de_tabla("es", "A key nobody wrote"), "");
}

// ------------------------------------------------------------------ the joining script

int unir(const std::string &salida, const std::string &contenido)
{
    std::string entrada = salida + ".es";
    FILE *f = fopen(entrada.c_str(), "w");
    fputs(contenido.c_str(), f);
    // The file is closed before the script runs, since text still in the buffer would not be there
    // for it to read.
    fclose(f);
    std::string orden = std::string(SOLVANE_DIR_FUENTES) + "/content/textos/unir_textos.sh " +
                        salida + " " + entrada + " 2>/dev/null";
    // The result is the shell's status, 0 only when the script succeeds. Its error output is
    // discarded because several cases are meant to fail.
    return system(orden.c_str());
}

TEST(UnirTextos, RechazaClavesRepetidasYLineasSinIgual)
{
    // mkdtemp writes the chosen name over the X's, so this has to be an array and not a pointer to
    // a literal.
    char dir[] = "/tmp/solv_textos_XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    std::string s = std::string(dir) + "/t.cfg";
    EXPECT_EQ(unir(s, "# comment\n\nOK = Aceptar\nExit_game = Salir\n"), 0);
    std::ifstream f(s);
    std::string todo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(todo.find("[language]\nOK = Aceptar\nExit_game = Salir\n"), std::string::npos) << todo;

    // The library finds keys without regard to case, so "OK" and "ok" would be the same entry.
    // Each rejected case has an output name of its own, so the check below cannot find the table
    // written by the first, valid one.
    EXPECT_NE(unir(s + "2", "OK = Aceptar\nok = Vale\n"), 0) << "keys differ only in case";
    EXPECT_NE(unir(s + "3", "OK Aceptar\n"), 0);
    EXPECT_NE(unir(s + "4", "Exit game = Salir\n"), 0) << "a blank in a key";
    std::ifstream no(s + "2");
    EXPECT_FALSE(no.good()) << "no table is left behind on an error";
    // Removes the inputs and outputs together. The checks above are EXPECTs, which do not leave
    // the test, so this runs even after one fails.
    system((std::string("rm -rf ") + dir).c_str());
}

}  // namespace

// Every text the title menu, the settings and joystick dialogs and the in-game menu show has a
// Spanish entry.
#include <allegro.h>

#include <gtest/gtest.h>

#include "menus/configuracion.h"
#include "menus/joystick.h"
#include "menus/menu_principal.h"
#include "tests/menus/traduccion_ayuda.h"
#include "world/teclas.h"

namespace {

TEST(TextosMenus, PlantillasMenusYAvisos)
{
    // The templates are walked untranslated, so dp still holds the English keys. The second field
    // only labels a failure, telling which dialog the missing entry belongs to.
    const struct {
        const DIALOG *plantilla;
        const char *nombre;
    } plantillas[] = {
        {dialogo_dificultad, "skill"},         {dialogo_acerca_de, "about"},
        {dialogo_sonido, "sound"},             {dialogo_detalles, "details"},
        {dialogo_controles, "controls"},       {dialogo_teclado, "keyboard"},
        {dialogo_raton, "mouse"},              {dialogo_configuracion, "in-game configuration"},
        {dialogo_ayuda, "help"},               {dialogo_joystick, "joystick"},
        {dialogo_menu_juego, "in-game menu"},
    };
    for (const auto &p : plantillas)
        comprobar_textos_dialogo(p.plantilla, p.nombre);

    // These menus have no constant template: construir_menus_titulo has to fill the struct before
    // the walks. The walk also goes down into child menus.
    menus_titulo m;
    construir_menus_titulo(&m);
    comprobar_textos_menu(m.barra, "the bar");
    comprobar_textos_menu(m.juego, "the Game menu");
    comprobar_textos_menu(m.configuracion, "the Configuration menu");
    comprobar_textos_menu(m.ayuda, "the Help menu");

    // Alerts, the titles set at run time and the test dialog's rows.
    const char *avisos[] = {"Exit game", "Yes", "No", "Default keyboard", "OK",
                            "No joystick found", "Center the joystick",
                            "Error initialising joystick", "and press ENTER", "ENTER",
                            "Error calibrating joystick!", "Pause", "Continue", "About", "Help",
                            "Joystick", "Test"};
    comprobar_textos(avisos, sizeof(avisos) / sizeof(avisos[0]), "alerts and titles");
}

TEST(TextosMenus, NombresDeTeclas)
{
    // Names that read the same in Spanish.
    const char *iguales[] = {"Esc", "Tab", "Alt", "Altgr", "Yen", "Kana", "Kanji", "Abnt_C1"};
    // The bound takes in KEY_MAX itself, so nombre_tecla must return a readable string for that
    // code too.
    for (int c = 0; c < KEY_MAX + 1; c++) {
        const char *n = nombre_tecla(c);
        // One digit is enough to recognise a function key: "F1" and "F12" both match on their '1'.
        // The plain letter "F" has the terminator at n[1] and does not match.
        bool igual = n[0] == 'F' && n[1] >= '1' && n[1] <= '9';
        for (const char *i : iguales)
            igual = igual || strcmp(n, i) == 0;
        // Names of one character, or without letters, still reach the helper, which skips them by
        // its own rule. Only longer names are really looked up.
        if (!igual)
            comprobar_textos(&n, 1, "key names");
    }
}

}  // namespace

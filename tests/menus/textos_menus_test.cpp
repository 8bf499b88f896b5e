// Every text the title menu, the settings and joystick dialogs and the in-game menu show has a
// Spanish entry, and every key name fits its button.
#include <allegro.h>

#include <gtest/gtest.h>
#include <string.h>

#include "menus/configuracion.h"
#include "menus/joystick.h"
#include "menus/menu_principal.h"
#include "menus/tema.h"
#include "tests/menus/tema_ayuda.h"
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

// Any key may be bound to any button, so every name is drawn on the narrowest binding button
// (72 pixels): inside it, clear of its bevel by a pixel of face. The shipped names fit whole; in
// a language the game does not ship, the English keys are cut to fit.
TEST_F(PantallaTema, CadaNombreDeTeclaCabeEnSuBoton)
{
    const int x = 100, y = 100, w = 72, h = 24;
    BITMAP *ref = referencia();
    dibujar_bisel_esperado(ref, x, y, w, h, 0);
    rectfill(ref, x + 1, y + 1, x + w - 2, y + h - 2, color_cara);
    for (const char *lengua : {"en", "es", "zz"}) {
        idioma_cargado idioma(lengua);
        bool enviada = strcmp(lengua, "zz") != 0;
        for (int c = -1; c <= KEY_MAX; c++) {
            clear_to_color(pantalla, FONDO_PRUEBA);
            int campo = c;
            DIALOG d = {tecla_button_proc, x, y, w, h, 0, 0, 0, 0, 0, 0, (void *)"Shoot", NULL,
                        &campo};
            d.proc(MSG_DRAW, &d, 0);
            const char *nombre = (const char *)d.dp;
            // The text may only touch the pixels clear of the bevel's margin.
            bool cabe = true;
            for (int py = 0; py < pantalla->h && cabe; py++)
                for (int px = 0; px < pantalla->w && cabe; px++) {
                    bool texto = px >= x + 2 && px <= x + w - 3 && py >= y + 2 && py <= y + h - 3;
                    cabe = texto || getpixel(pantalla, px, py) == getpixel(ref, px, py);
                }
            EXPECT_TRUE(cabe) << lengua << ": \"" << nombre << "\" (code " << c
                              << ") reaches the bevel of a " << w << "-pixel button";
            // What is drawn: the whole name, or its start as far as it fits.
            BITMAP *entero = referencia();
            blit(ref, entero, 0, 0, 0, 0, ref->w, ref->h);
            char s[64];
            ustrzcpy(s, sizeof(s), nombre);
            while (ugetc(s) && gui_strlen(s) > w - 6)
                usetat(s, -1, 0);
            gui_textout_ex(entero, s, x + w / 2, y + (h - 8) / 2, color_negro, -1, TRUE);
            EXPECT_EQ(diferencia(pantalla, entero, 0, 0, pantalla->w - 1, pantalla->h - 1), "")
                << lengua << ": \"" << nombre << "\" drawn as \"" << s << "\"";
            destroy_bitmap(entero);
            if (enviada) {
                EXPECT_STREQ(s, nombre) << lengua << ": the shipped name is cut";
            }
        }
    }
    destroy_bitmap(ref);
}

}  // namespace

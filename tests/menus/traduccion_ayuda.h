// Checks of the language tables that the build ships beside the game (build/game/<xx>text.cfg),
// for the tests of every area that shows dialogs, menus or alerts.
//
//   comprobar_textos_dialogo(plantilla, "the shop");      // a DIALOG template
//   comprobar_textos_menu(menu_juego, "the Game menu");   // a MENU array
//   const char *avisos[] = {"Game saved", "OK"};
//   comprobar_textos(avisos, 2, "saved-game alerts");     // alert texts
//
// Each fails the running test, naming `donde` and the key, for every key without a Spanish
// entry. Keys that read the same in every language are not asked for: the empty text (a menu
// separator), one character ("X", a key name such as "A" or "["), or no letter at all ("<<",
// "1.0.2"). A template's dp must hold only keys or NULL, as it does before the copy is translated.
#ifndef PRUEBAS_MENUS_TRADUCCION_AYUDA_H
#define PRUEBAS_MENUS_TRADUCCION_AYUDA_H

#include <allegro.h>

#include <string>

// Path of the shipped table of the language ("es", "en").
std::string ruta_textos(const char *lengua);

// The table's text for the key as the library looks it up (blanks, '=' and '#' as '_'), or ""
// when the table has no entry.
std::string texto_de_tabla(const char *lengua, const char *clave);

// Whether the key needs an entry (see above).
bool necesita_traduccion(const char *clave);

void comprobar_textos_dialogo(const DIALOG *plantilla, const char *donde);
void comprobar_textos_menu(const MENU *menu, const char *donde);
void comprobar_textos(const char *const *claves, int cuantas, const char *donde);

// The shipped table of the language loaded through the library's own lookup, as the game
// loads it (reload_config_texts); while it lives get_config_text answers in that language.
// When it goes, no table is loaded and every key reads as itself.
struct idioma_cargado {
    explicit idioma_cargado(const char *lengua);
    ~idioma_cargado();
};

#endif

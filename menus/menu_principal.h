// The title loop between start-up and exit: the menu bar and its handlers.
#ifndef SOLVANE_MENU_PRINCIPAL_H
#define SOLVANE_MENU_PRINCIPAL_H

#include <allegro.h>

// Result of the last run of the bar: 0 nothing, 1 new game, 2 load game, 3 exit, 8 Spanish,
// 9 English.
extern int opcion_menu;

extern const DIALOG dialogo_dificultad[];
extern const DIALOG dialogo_acerca_de[];

// The bar's menus as ejecutar_barra_menu builds them, untranslated.
struct menus_titulo {
    MENU juego[5];
    MENU configuracion[9];
    MENU ayuda[3];
    MENU barra[4];
};
void construir_menus_titulo(struct menus_titulo *m);

// Runs until the player confirms the exit; returns 3.
int ejecutar_menu_principal(void);
// Builds, translates and runs the bar once; returns do_dialog's result.
int ejecutar_barra_menu(void);

// Menu handlers: dialog-manager codes.
int menu_juego_nuevo(void);
int menu_cargar_juego(void);
int menu_salir(void);
int menu_video(void);
int menu_espanol(void);
int menu_ingles(void);
int menu_acerca_de(void);

// The skill for the skill dialog's result: Easy 0, Medium 1, Hard 2; anything else medium.
int dificultad_elegida(int resultado);
// Acts on opcion_menu once the bar has closed; only a confirmed exit leaves it at 3.
void atender_opcion_menu(void);
// Translation texts of the language ("es", "en") and idioma; the library's configuration
// keeps no trace of it.
void cambiar_idioma(const char *codigo);

#endif

// The title loop between start-up and exit: the menu bar and its handlers.
#ifndef SOLVANE_MENU_PRINCIPAL_H
#define SOLVANE_MENU_PRINCIPAL_H

#include <allegro.h>

// Result of the last run of the bar: what the title loop does once the bar has closed. No item
// gives 4 to 7.
enum {
    OPCION_NINGUNA = 0, OPCION_JUEGO_NUEVO = 1, OPCION_CARGAR_JUEGO = 2, OPCION_SALIR = 3,
    OPCION_ESPANOL = 8, OPCION_INGLES = 9
};
extern int opcion_menu;

// The rows of each template, in order; FILAS_DIALOGO_* counts them without the end row. The skill
// dialog's result is the row that closed it.
enum {
    FILA_DIFICULTAD_PANEL, FILA_DIFICULTAD_FACIL, FILA_DIFICULTAD_MEDIA, FILA_DIFICULTAD_DIFICIL,
    FILA_DIFICULTAD_TITULO, FILAS_DIALOGO_DIFICULTAD
};
enum {
    FILA_ACERCA_PANEL, FILA_ACERCA_TEXTO, FILA_ACERCA_CERRAR, FILA_ACERCA_MARCO,
    FILA_ACERCA_TITULO, FILA_ACERCA_IMAGEN, FILA_ACERCA_VERSION, FILAS_DIALOGO_ACERCA
};

extern const DIALOG dialogo_dificultad[FILAS_DIALOGO_DIFICULTAD + 1];
extern const DIALOG dialogo_acerca_de[FILAS_DIALOGO_ACERCA + 1];

// The bar's menus as ejecutar_barra_menu builds them, untranslated.
struct menus_titulo {
    MENU juego[5];
    MENU configuracion[9];
    MENU ayuda[3];
    MENU barra[4];
};
void construir_menus_titulo(struct menus_titulo *m);

// Runs until the player confirms the exit; returns OPCION_SALIR.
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
// Acts on opcion_menu once the bar has closed; only a confirmed exit leaves it at OPCION_SALIR.
void atender_opcion_menu(void);
// Translation texts of the language ("es", "en") and idioma; the library's configuration
// keeps no trace of it.
void cambiar_idioma(const char *codigo);

#endif

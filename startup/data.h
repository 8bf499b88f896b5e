// Everything loaded once at start-up from "solvmain.dat", "solvmnu.dat" and "ia.dat".
#ifndef SOLVANE_DATA_H
#define SOLVANE_DATA_H

#include <allegro.h>

#define TAM_NOMBRE_CINE 1024

extern DATAFILE *datafile_principal;
extern DATAFILE *datafile_menu;
extern int bytes_cargados;

extern PALETTE pal_game;
extern COLOR_MAP tabla_transparencia;
extern RGB_MAP tabla_rgb;
extern COLOR_MAP tabla_quemadura;

extern char game_intro[TAM_NOMBRE_CINE];
extern char game_over[TAM_NOMBRE_CINE];

extern FONT *hud_font;
extern BITMAP *explo_bmp[3];
extern SAMPLE *explo_snd[3];
extern BITMAP *chispa[3];
extern BITMAP *burn[3];
extern BITMAP *humo;       // or NULL
extern BITMAP *shop_bmp;   // or NULL

extern PALETTE main_menu_pal;
extern char *help_txt;     // or NULL
extern char *about_txt;    // or NULL
extern BITMAP *about_bmp;  // or NULL
extern BITMAP *main_menu_bmp;

// Loads it all or ends the program through levantar_error.
void cargar_datos_juego(void);

// Progress box while a datafile loads; reset bytes_cargados to 0 to start a new box.
void callback_carga(DATAFILE *d);

// Blend for create_color_table: burns ground colour y under crater colour x.
void mezclar_quemadura(AL_CONST PALETTE pal, int x, int y, RGB *rgb);

// The burn table of the palette: mezclar_quemadura through create_color_table, with the row of the
// transparent colour 0 left as the identity (8-bit translucent sprites blend their transparent
// pixels too, and the RGB map would shift the ground under them).
void crear_tabla_quemadura(COLOR_MAP *tabla, AL_CONST PALETTE pal);

// The effect objects of the main datafile in their fixed order; returns the fatal text of the
// first missing one, or NULL when all are there.
const char *cargar_objetos_efectos(DATAFILE *dat);

#endif

// Cut-scenes: a script text of a datafile run line by line into the back buffer.
#ifndef SOLVANE_CINEMA_H
#define SOLVANE_CINEMA_H

#include <allegro.h>

#define TAM_LINEA_GUION 2048   // 2047 characters and the terminator
#define TAM_COMANDO_GUION 32
#define MAX_PARAMETROS 99
#define TAM_PARAMETRO 256      // 255 characters and the terminator

struct comando_cinema {
    const char *nombre;  // keyword, compared case-sensitively
    int (*proc)(void);   // 0 success
    int min_params;
};
extern const comando_cinema comandos_cinema[];

// The script state: reset by ejecutar_guion at the start of every run.
extern DATAFILE *datafile_cinema;
extern char linea_guion[TAM_LINEA_GUION];
extern int numero_linea;
extern char comando_guion[TAM_COMANDO_GUION];
extern char param_str[MAX_PARAMETROS][TAM_PARAMETRO];
extern int param_int[MAX_PARAMETROS];
extern int cant_parametros;
extern char texto_parametro[TAM_LINEA_GUION];
extern FONT *fuente_guion;
extern int color_texto;
extern int color_fondo_texto;   // -1: transparent
extern int cursor_x, cursor_y;
extern int ancho_texto;
extern PALETTE paleta_guion;
extern int tecla_cancela_fli;
extern int fondo_fli_r, fondo_fli_g, fondo_fli_b;

// Plays the cut-scene datafile of that name; nothing when videos are off or it cannot be loaded.
void reproducir_cinema(const char *nombre);
// Runs length bytes of script text whose objects lie in dat: 0 at its end, -1 when the player
// aborted it. A malformed line is fatal.
int ejecutar_guion(const char *texto, long longitud, DATAFILE *dat);
// The trimmed linea_guion: 0 to go on, -1 to end the script.
int interpretar_linea_guion(void);
// src without its leading and trailing blanks (character 32 only) into dst.
char *recortar_espacios(char *dst, const char *src);

// Prints text word-wrapped within ancho pixels from (x, y); returns the y below the last line,
// 0 when ancho is narrower than the letter X, INT_MAX when that y lies past the end of int.
int imprimir_texto_ajustado(BITMAP *bmp, FONT *f, int x, int y, int color, int ancho,
                            const char *texto);

// Non-zero when the box of w x h pixels at (x, y) covers any pixel of bmp. Sums in 64 bits: a
// script may give any int, and the library's own clipping adds corner and size in int.
int caja_en_bitmap(const BITMAP *bmp, long long x, long long y, long long w, long long h);

// The script asks to be skipped: a key is waiting and Esc, Enter or Space is held.
int pide_saltar_guion(void);

// The handlers, in table order.
int cmd_cls(void);
int cmd_fade_out(void);
int cmd_fade_out_color(void);
int cmd_rect(void);
int cmd_rectfill(void);
int cmd_line(void);
int cmd_locate(void);
int cmd_text_color(void);
int cmd_text_back(void);
int cmd_text_font(void);
int cmd_echo(void);
int cmd_echo_centre_x(void);
int cmd_echo_centre_xy(void);
int cmd_rest(void);
int cmd_set_palette(void);
int cmd_set_palette_default(void);
int cmd_blit(void);
int cmd_sprite(void);
int cmd_stretch_blit(void);
int cmd_play_sample(void);
int cmd_play_fli(void);
int cmd_clear_fli_back(void);
int cmd_keyboard_cancel_fli(void);

// Fade speeds outside 1..64 brought into it (0 or less would never finish).
int velocidad_fundido(int v);
// A 0..255 script component as a 6-bit palette component, held to 0..63.
int componente_fundido(int c);

#endif

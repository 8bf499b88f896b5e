// The cut-scene runner: picks the script of the player's language, cuts it into lines, splits
// each line into a command word and argument slots and calls the command's handler.
#include "cinema/cinema.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/datafile.h"
#include "world/juego.h"

// text_mode is the library's old name for the background of textprintf; the printer keeps to it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

const comando_cinema comandos_cinema[] = {
    {"cls", cmd_cls, 3},
    {"fade_out", cmd_fade_out, 1},
    {"fade_out_color", cmd_fade_out_color, 4},
    {"rect", cmd_rect, 7},
    {"rectfill", cmd_rectfill, 7},
    {"line", cmd_line, 7},
    {"locate", cmd_locate, 3},
    {"text_color", cmd_text_color, 3},
    {"text_back", cmd_text_back, 3},
    {"text_font", cmd_text_font, 0},
    {"echo", cmd_echo, 0},
    {"echo_centre_x", cmd_echo_centre_x, 0},
    {"echo_centre_xy", cmd_echo_centre_xy, 0},
    {"rest", cmd_rest, 1},
    {"set_palette", cmd_set_palette, 1},
    {"set_palette_default", cmd_set_palette_default, 0},
    {"blit", cmd_blit, 3},
    {"sprite", cmd_sprite, 3},
    {"stretch_blit", cmd_stretch_blit, 5},
    {"play_sample", cmd_play_sample, 4},
    {"play_fli", cmd_play_fli, 7},
    {"clear_fli_back", cmd_clear_fli_back, 3},
    {"keyboard_cancel_fli", cmd_keyboard_cancel_fli, 1},
    {NULL, NULL, 0},
};

// Borrowed, not owned: ejecutar_guion sets it and the handlers look their objects up through it,
// so it holds only while that datafile is loaded.
DATAFILE *datafile_cinema = NULL;
char linea_guion[TAM_LINEA_GUION];
int numero_linea = 0;
char comando_guion[TAM_COMANDO_GUION];
char param_str[MAX_PARAMETROS][TAM_PARAMETRO];
int param_int[MAX_PARAMETROS];
int cant_parametros = 0;
char texto_parametro[TAM_LINEA_GUION];
FONT *fuente_guion = NULL;
int color_texto = 0;
int color_fondo_texto = -1;
int cursor_x = 0, cursor_y = 0;
int ancho_texto = 640;
PALETTE paleta_guion;
// Non-zero lets a key press end an animation; the -1 set at each start means yes.
int tecla_cancela_fli = -1;
int fondo_fli_r = 0, fondo_fli_g = 0, fondo_fli_b = 0;

// Two indices close in from both ends, and fin never passes ini, so a string of blanks gives an
// empty one. memmove lets dst and src overlap.
char *recortar_espacios(char *dst, const char *src)
{
    size_t ini = 0, fin = strlen(src);
    while (ini < fin && src[ini] == ' ')
        ini++;
    while (fin > ini && src[fin - 1] == ' ')
        fin--;
    memmove(dst, src + ini, fin - ini);
    dst[fin - ini] = '\0';
    return dst;
}

// The messages quote a line of up to 2047 characters: bounded, and the line is data, not format.
[[noreturn]] static void fallo_guion(const char *formato_cola, const char *extra, int valor)
{
    static char mensaje[TAM_LINEA_GUION + 512];
    int n = snprintf(mensaje, sizeof mensaje, "ERROR:\ncinema:\nscript:linea(%d)='%s'\n", numero_linea,
                     linea_guion);
    // snprintf returns the length it wanted, so n is brought back inside the buffer; otherwise
    // sizeof mensaje - n would wrap to a huge size.
    if (n < 0 || (size_t)n >= sizeof mensaje)
        n = (int)strlen(mensaje);
    // The tail takes one argument: formato_cola must use %s when extra is given, and %d or nothing
    // when it is NULL.
    if (extra)
        snprintf(mensaje + n, sizeof mensaje - n, formato_cola, extra);
    else
        snprintf(mensaje + n, sizeof mensaje - n, formato_cola, valor);
    levantar_error(mensaje);
}

int pide_saltar_guion(void)
{
    return keypressed() && (key[KEY_ESC] || key[KEY_ENTER] || key[KEY_SPACE]);
}

int interpretar_linea_guion(void)
{
    if (linea_guion[0] == '\0' || linea_guion[0] == '#')
        return 0;

    // Cleared so that a shorter line cannot see arguments left by the one before.
    memset(param_str, 0, sizeof param_str);
    memset(param_int, 0, sizeof param_int);
    comando_guion[0] = '\0';
    cant_parametros = 0;

    // strtok writes terminators into its input; linea_guion must stay whole for the error message
    // and for texto_parametro.
    static char copia[TAM_LINEA_GUION];
    snprintf(copia, sizeof copia, "%s", linea_guion);
    size_t largo_comando = 0;
    char *tok = strtok(copia, " ");
    if (tok) {
        largo_comando = strlen(tok);
        snprintf(comando_guion, sizeof comando_guion, "%s", tok);
        // Each word is kept both as text and as a number, and the handler picks the form it needs:
        // "sprite 10 20 logo" gives the numbers 10, 20 and 0.
        while ((tok = strtok(NULL, " ")) != NULL && cant_parametros < MAX_PARAMETROS) {
            snprintf(param_str[cant_parametros], TAM_PARAMETRO, "%s", tok);
            param_int[cant_parametros] = atoi(tok);
            cant_parametros++;
        }
    }
    // The line is already trimmed, so the command starts at 0 and its length is where the rest
    // begins. Blanks between words survive here, unlike in the slots, which is why the echo
    // commands print this text.
    recortar_espacios(texto_parametro, linea_guion + largo_comando);

    const comando_cinema *c = comandos_cinema;
    while (c->nombre && c->proc && strcmp(c->nombre, comando_guion) != 0)
        c++;
    if (!c->nombre || !c->proc)
        fallo_guion("Comando no reconocido!\n", NULL, 0);
    if (cant_parametros < c->min_params)
        fallo_guion("Insuficientes parametros (requiere %d)!\n", NULL, c->min_params);
    if (c->proc() != 0)
        fallo_guion("El comando '%s' fallo\nPosibles parametros incorrectos o falta de objetos...\n",
                    c->nombre, 0);

    // Asked after each command, so a script without waits can be skipped too.
    if (pide_saltar_guion())
        return -1;
    return 0;
}

static int correr_linea(const char *buffer)
{
    recortar_espacios(linea_guion, buffer);
    // Counted before the line runs, so that an error quotes the right number. Blank and comment
    // lines count as well.
    numero_linea++;
    return interpretar_linea_guion();
}

int ejecutar_guion(const char *texto, long longitud, DATAFILE *dat)
{
    // Back to the library's font first: cmd_text_font may have left a pointer into the datafile of
    // an earlier run.
    fuente_guion = font;
    cursor_x = 0;
    cursor_y = 0;
    ancho_texto = 640;
    color_texto = makecol(255, 255, 255);
    color_fondo_texto = -1;
    text_mode(-1);
    tecla_cancela_fli = -1;
    fondo_fli_r = fondo_fli_g = fondo_fli_b = 0;
    get_palette(paleta_guion);
    rgb_map = NULL;
    if (doble_buffer) {
        set_clip_rect(doble_buffer, 0, 0, doble_buffer->w - 1, doble_buffer->h - 1);
        clear_bitmap(doble_buffer);
    }
    datafile_cinema = dat;
    numero_linea = 0;
    linea_guion[0] = '\0';

    static char buffer[TAM_LINEA_GUION];
    int n = 0;
    for (long i = 0; i < longitud; i++) {
        // Signed whatever the platform's char is: bytes from 128 up turn negative and, like tabs,
        // become blanks below. Byte 241 is -15 here.
        signed char c = (signed char)texto[i];
        if (c == 13 || c == 10 || n == TAM_LINEA_GUION - 1) {
            buffer[n] = '\0';
            int r = correr_linea(buffer);
            if (r != 0)
                return r;
            n = 0;
            continue;
        }
        buffer[n++] = c < 32 ? ' ' : (char)c;
    }
    // Text after the last line end still has to run; when there is none, this is an empty line and
    // returns 0.
    buffer[n] = '\0';
    return correr_linea(buffer);
}

void reproducir_cinema(const char *nombre)
{
    if (quiere_videos == 0)
        return;
    DATAFILE *dat = cargar_datafile(nombre);
    if (!dat)
        return;
    // The player's language comes first, then the script without a language, then the English one.
    // With none of them nothing plays, but the datafile is still unloaded.
    char clave[64];
    snprintf(clave, sizeof clave, "guion_txt_%s", idioma);
    // An empty script is a script (of one empty line), not a missing one.
    DATAFILE *guion = buscar_objeto_texto_o_vacio(dat, clave);
    if (!guion)
        guion = buscar_objeto_texto_o_vacio(dat, "guion_txt");
    if (!guion)
        guion = buscar_objeto_texto_o_vacio(dat, "guion_txt_en");
    if (guion)
        ejecutar_guion((const char *)guion->dat, guion->size, dat);
    datafile_cinema = NULL;
    unload_datafile(dat);
}

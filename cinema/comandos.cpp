// The 23 commands of the cut-scene scripts; they read their arguments from the script state.
#include "cinema/cinema.h"

#include <stdio.h>
#include <string.h>

#include "startup/comun.h"
#include "startup/datafile.h"
#include "startup/verificar.h"
#include "world/juego.h"
#include "world/pantalla.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

static void esperar_retrazo(void)
{
    // No screen, no retrace (the library's vsync needs a graphics driver).
    if (gfx_driver)
        vsync();
}

static int color_parametros(int primero)
{
    return makecol(param_int[primero], param_int[primero + 1], param_int[primero + 2]);
}

static void *objeto(int slot, int tipo)
{
    DATAFILE *d = buscar_objeto_tipo(datafile_cinema, param_str[slot], tipo);
    return d ? d->dat : NULL;
}

int velocidad_fundido(int v)
{
    return limitar(v, 1, 64);
}

int componente_fundido(int c)
{
    return limitar(c / 4, 0, 63);
}

int cmd_cls(void)
{
    clear_to_color(doble_buffer, color_parametros(0));
    volcar_buffer();
    return 0;
}

int cmd_fade_out(void)
{
    fade_out(velocidad_fundido(param_int[0]));
    get_palette(paleta_guion);
    return 0;
}

int cmd_fade_out_color(void)
{
    PALETTE destino, actual;
    RGB c;
    c.r = componente_fundido(param_int[0]);
    c.g = componente_fundido(param_int[1]);
    c.b = componente_fundido(param_int[2]);
    c.filler = 0;
    for (int i = 0; i < PAL_SIZE; i++)
        destino[i] = c;
    get_palette(actual);
    fade_from(actual, destino, velocidad_fundido(param_int[3]));
    get_palette(paleta_guion);
    return 0;
}

int cmd_rect(void)
{
    rect(doble_buffer, param_int[0], param_int[1], param_int[2], param_int[3], color_parametros(4));
    volcar_buffer();
    return 0;
}

int cmd_rectfill(void)
{
    rectfill(doble_buffer, param_int[0], param_int[1], param_int[2], param_int[3], color_parametros(4));
    volcar_buffer();
    return 0;
}

int cmd_line(void)
{
    line(doble_buffer, param_int[0], param_int[1], param_int[2], param_int[3], color_parametros(4));
    volcar_buffer();
    return 0;
}

int cmd_locate(void)
{
    cursor_x = param_int[0];
    cursor_y = param_int[1];
    ancho_texto = param_int[2];
    return 0;
}

int cmd_text_color(void)
{
    color_texto = color_parametros(0);
    return 0;
}

int cmd_text_back(void)
{
    if (param_int[0] >= 0 && param_int[1] >= 0 && param_int[2] >= 0)
        color_fondo_texto = color_parametros(0);
    else
        color_fondo_texto = -1;
    text_mode(color_fondo_texto);
    return 0;
}

int cmd_text_font(void)
{
    if (cant_parametros == 0) {
        fuente_guion = font;
        return 0;
    }
    FONT *f = (FONT *)objeto(0, DAT_FONT);
    if (!f)
        return -1;
    fuente_guion = f;
    return 0;
}

static int imprimir_eco(int x)
{
    text_mode(color_fondo_texto);
    cursor_y = imprimir_texto_ajustado(doble_buffer, fuente_guion, x, cursor_y, color_texto, ancho_texto,
                                       texto_parametro);
    volcar_buffer();
    return 0;
}

int cmd_echo(void)
{
    return imprimir_eco(cursor_x);
}

int cmd_echo_centre_x(void)
{
    return imprimir_eco((doble_buffer->w - text_length(fuente_guion, texto_parametro)) / 2);
}

int cmd_echo_centre_xy(void)
{
    cursor_y = (doble_buffer->h - text_height(fuente_guion)) / 2;
    return imprimir_eco((doble_buffer->w - text_length(fuente_guion, texto_parametro)) / 2);
}

int cmd_rest(void)
{
    int t = param_int[0];
    clear_keybuf();
    if (t <= 0) {
        leer_tecla();
    } else if (t <= 10) {
        rest(t);
    } else {
        for (int esperado = 0; esperado < t && !keypressed(); esperado += 10) {
            atender_fin_pedido();
            rest(10);
        }
    }
    clear_keybuf();
    return 0;
}

static void poner_paleta(const RGB *p)
{
    memcpy(paleta_guion, p, sizeof(PALETTE));
    esperar_retrazo();
    set_palette(paleta_guion);
}

int cmd_set_palette(void)
{
    RGB *p = (RGB *)objeto(0, DAT_PALETTE);
    if (!p)
        return -1;
    poner_paleta(p);
    return 0;
}

int cmd_set_palette_default(void)
{
    poner_paleta(default_palette);
    return 0;
}

int cmd_blit(void)
{
    BITMAP *b = (BITMAP *)objeto(2, DAT_BITMAP);
    if (!b)
        return -1;
    blit(b, doble_buffer, 0, 0, param_int[0], param_int[1], b->w, b->h);
    volcar_buffer();
    return 0;
}

// The library draws and stretches only between bitmaps of one colour depth (blit converts).
static BITMAP *bitmap_mismo_formato(int slot)
{
    BITMAP *b = (BITMAP *)objeto(slot, DAT_BITMAP);
    if (b && bitmap_color_depth(b) != bitmap_color_depth(doble_buffer))
        return NULL;
    return b;
}

int cmd_sprite(void)
{
    BITMAP *b = bitmap_mismo_formato(2);
    if (!b)
        return -1;
    draw_sprite(doble_buffer, b, param_int[0], param_int[1]);
    volcar_buffer();
    return 0;
}

int cmd_stretch_blit(void)
{
    BITMAP *b = bitmap_mismo_formato(4);
    if (!b)
        return -1;
    stretch_blit(b, doble_buffer, 0, 0, b->w, b->h, param_int[0], param_int[1], param_int[2], param_int[3]);
    volcar_buffer();
    return 0;
}

int cmd_play_sample(void)
{
    SAMPLE *s = (SAMPLE *)objeto(0, DAT_SAMPLE);
    if (!s)
        return -1;
    play_sample(s, param_int[1], param_int[2], param_int[3], 0);
    return 0;
}

int cmd_clear_fli_back(void)
{
    // C's remainder keeps the dividend's sign: -1 stays -1 (off), -256 gives 0.
    fondo_fli_r = param_int[0] % 256;
    fondo_fli_g = param_int[1] % 256;
    fondo_fli_b = param_int[2] % 256;
    return 0;
}

int cmd_keyboard_cancel_fli(void)
{
    tecla_cancela_fli = param_int[0];
    return 0;
}

// The frame just read, into the box of the back buffer.
static void mostrar_cuadro_fli(int x, int y, int w, int h)
{
    if (fli_pal_dirty_from <= fli_pal_dirty_to)
        set_palette_range(fli_palette, fli_pal_dirty_from, fli_pal_dirty_to, gfx_driver != NULL);
    if (fli_bmp_dirty_from <= fli_bmp_dirty_to) {
        if (fondo_fli_r >= 0 && fondo_fli_g >= 0 && fondo_fli_b >= 0)
            clear_to_color(doble_buffer, makecol(fondo_fli_r, fondo_fli_g, fondo_fli_b));
        stretch_blit(fli_bitmap, doble_buffer, 0, 0, fli_bitmap->w, fli_bitmap->h, x, y, w, h);
        esperar_retrazo();
        volcar_buffer();
    }
    reset_fli_variables();
}

static void sonar_cuadro_fli(void)
{
    char seccion[32];
    snprintf(seccion, sizeof seccion, "FRAME_%d", fli_frame);
    const char *nombre = get_config_string(seccion, "snd", "null");
    DATAFILE *d = buscar_objeto_tipo(datafile_cinema, nombre, DAT_SAMPLE);
    if (d)
        play_sample((SAMPLE *)d->dat, 255, 128, 1000, 0);
}

int cmd_play_fli(void)
{
    int x = param_int[0], y = param_int[1], w = param_int[2], h = param_int[3];
    DATAFILE *anim = buscar_objeto_tipo(datafile_cinema, param_str[5], DAT_FLI);
    if (!anim)
        return 0;
    // Only a text can be a sound list: an object the library loads as a structure is none.
    DATAFILE *lista = buscar_objeto_texto(datafile_cinema, param_str[6]);
    int con_sonidos = 0;
    if (lista) {
        // Some malformed UTF-8 forms hang the library's parser: cleaned where it lies, once.
        limpiar_texto_config((char *)lista->dat, lista->size);
        set_config_data((const char *)lista->dat, (int)lista->size);
        con_sonidos = -1;
    }
    clear_keybuf();
    rgb_map = NULL;

    int cancelado = 0;
    for (int pasada = 0; pasada < param_int[4] && !cancelado; pasada++) {
        if (open_memory_fli(anim->dat) != FLI_OK)
            return -1;
        int r = next_fli_frame(0);
        if (r == FLI_ERROR) {
            close_fli();
            return -1;
        }
        if (r != FLI_OK) {
            close_fli();
            continue;
        }
        for (;;) {
            atender_fin_pedido();
            mostrar_cuadro_fli(x, y, w, h);
            r = next_fli_frame(0);
            if (r == FLI_ERROR) {
                close_fli();
                return -1;
            }
            // At the end the frame number stays on the last frame: its sound must not play twice.
            if (con_sonidos && r == FLI_OK)
                sonar_cuadro_fli();
            while (fli_timer <= 0) {
                if (tecla_cancela_fli && keypressed()) {
                    cancelado = -1;
                    break;
                }
                rest(1);
            }
            if (r != FLI_OK || cancelado)
                break;
        }
        close_fli();
    }
    clear_keybuf();
    return 0;
}

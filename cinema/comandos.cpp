// The 23 commands of the cut-scene scripts; they read their arguments from the script state.
#include "cinema/cinema.h"

#include <stdio.h>
#include <string.h>

#include <vector>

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

// Makes a colour of three consecutive slots starting at primero; cmd_rect passes 4 for slots 4 to
// 6, after its four coordinates.
static int color_parametros(int primero)
{
    return makecol(param_int[primero], param_int[primero + 1], param_int[primero + 2]);
}

// Finds the object named in a slot, of the given type only. The data still belongs to the
// datafile. Handlers turn NULL into -1, which interpretar_linea_guion makes a fatal error.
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
    // The fade has changed the palette in force, so the script's copy is read back to match it.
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
    // With the same colour in all entries, the whole screen ends in one flat colour whatever the
    // picture. The picture itself stays, and setting a palette shows it again.
    for (int i = 0; i < PAL_SIZE; i++)
        destino[i] = c;
    get_palette(actual);
    fade_from(actual, destino, velocidad_fundido(param_int[3]));
    get_palette(paleta_guion);
    return 0;
}

int cmd_rect(void)
{
    // Corners held to one pixel off the buffer: an edge off it stays off it, and the library's
    // y1 + 1 and y2 - 1 between the side edges cannot wrap around int.
    int w = doble_buffer->w, h = doble_buffer->h;
    rect(doble_buffer, limitar(param_int[0], -1, w), limitar(param_int[1], -1, h), limitar(param_int[2], -1, w),
         limitar(param_int[3], -1, h), color_parametros(4));
    volcar_buffer();
    return 0;
}

int cmd_rectfill(void)
{
    rectfill(doble_buffer, param_int[0], param_int[1], param_int[2], param_int[3], color_parametros(4));
    volcar_buffer();
    return 0;
}

// Step k of the library's line across its shorter axis: a line of p steps along its longer axis
// and q across it is at floor((2kq + p) / 2p) there, halves going on. 128 bits: k, p and q may
// each be near 2^32.
static long long paso_transversal(long long k, long long p, long long q)
{
    return (long long)(((__int128)2 * k * q + p) / ((__int128)2 * p));
}

// The library's line, pixel for pixel, walked only where it crosses the clipping rectangle: the
// library walks every point of the line, billions between the ends of int, and its differences
// of int overflow there.
static void dibujar_linea(BITMAP *bmp, int x1, int y1, int x2, int y2, int color)
{
    long long dx = (long long)x2 - x1, dy = (long long)y2 - y1;
    int en_x = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);   // the longer axis; x on a tie
    long long p = en_x ? dx : dy, q = en_x ? dy : dx;
    int sp = p < 0 ? -1 : 1, sq = q < 0 ? -1 : 1;
    p *= sp;
    q *= sq;
    long long p0 = en_x ? x1 : y1, q0 = en_x ? y1 : x1;
    long long x_min = bmp->clip ? bmp->cl : 0, x_max = (bmp->clip ? bmp->cr : bmp->w) - 1;
    long long y_min = bmp->clip ? bmp->ct : 0, y_max = (bmp->clip ? bmp->cb : bmp->h) - 1;
    long long p_min = en_x ? x_min : y_min, p_max = en_x ? x_max : y_max;
    long long q_min = en_x ? y_min : x_min, q_max = en_x ? y_max : x_max;
    if (p == 0) {
        if (p0 >= p_min && p0 <= p_max && q0 >= q_min && q0 <= q_max)
            putpixel(bmp, x1, y1, color);
        return;
    }
    // Steps inside the rectangle along the longer axis...
    long long desde = sp > 0 ? p_min - p0 : p0 - p_max, hasta = sp > 0 ? p_max - p0 : p0 - p_min;
    if (desde < 0)
        desde = 0;
    if (hasta > p)
        hasta = p;
    // ...and across it, where the offset grows with the step: the first and last steps in range.
    long long bajo = sq > 0 ? q_min - q0 : q0 - q_max, alto = sq > 0 ? q_max - q0 : q0 - q_min;
    long long a = desde, b = hasta + 1;
    while (a < b) {
        long long m = a + (b - a) / 2;
        if (paso_transversal(m, p, q) < bajo)
            a = m + 1;
        else
            b = m;
    }
    desde = a;
    a = desde;
    b = hasta + 1;
    while (a < b) {
        long long m = a + (b - a) / 2;
        if (paso_transversal(m, p, q) <= alto)
            a = m + 1;
        else
            b = m;
    }
    hasta = a - 1;
    for (long long k = desde; k <= hasta; k++) {
        long long u = p0 + sp * k, v = q0 + sq * paso_transversal(k, p, q);
        putpixel(bmp, (int)(en_x ? u : v), (int)(en_x ? v : u), color);
    }
}

int cmd_line(void)
{
    dibujar_linea(doble_buffer, param_int[0], param_int[1], param_int[2], param_int[3], color_parametros(4));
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
    // Resolved to a pixel value now: in 8-bit modes it is matched against the current palette, and
    // a later palette change does not match it again.
    color_texto = color_parametros(0);
    return 0;
}

int cmd_text_back(void)
{
    // One negative component is enough to select the transparent background.
    if (param_int[0] >= 0 && param_int[1] >= 0 && param_int[2] >= 0)
        color_fondo_texto = color_parametros(0);
    else
        color_fondo_texto = -1;
    text_mode(color_fondo_texto);
    return 0;
}

int cmd_text_font(void)
{
    // Without an argument it goes back to the library's own font; a font name that is not in the
    // datafile is an error.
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
    // The text mode is one setting for the whole library, so it is set again before each print.
    text_mode(color_fondo_texto);
    // The cursor drops below the last printed line, so successive echoes stack up; cursor_x stays
    // where locate put it. An empty text moves it down one line, which makes a bare echo a blank
    // line.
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
    // The whole text is measured as a single line, and the result replaces cursor_x for this print
    // only.
    return imprimir_eco((doble_buffer->w - text_length(fuente_guion, texto_parametro)) / 2);
}

int cmd_echo_centre_xy(void)
{
    // Centres one line of the current font; the row given by an earlier locate is overwritten.
    cursor_y = (doble_buffer->h - text_height(fuente_guion)) / 2;
    return imprimir_eco((doble_buffer->w - text_length(fuente_guion, texto_parametro)) / 2);
}

// Keys held since a wait began, and not let go since. A held key repeats into the key buffer (the
// X server's auto-repeat), so fire held from play into a cut-scene would end every wait of it;
// such a key ends a wait only once released and pressed again. A list: the animation player asks
// every millisecond, and hardly a key or two is ever on it.
static int teclas_retenidas[KEY_MAX];
static int num_retenidas = 0;

static void empezar_espera(void)
{
    clear_keybuf();
    num_retenidas = 0;
    for (int k = 0; k < KEY_MAX; k++)
        if (key[k])
            teclas_retenidas[num_retenidas++] = k;
}

static int retenida(int k)
{
    for (int i = 0; i < num_retenidas; i++)
        if (teclas_retenidas[i] == k)
            return 1;
    return 0;
}

// Non-zero when the key buffer ends a wait: a new press, or any key while the script is being
// skipped. The repeats of a key held since the wait began are taken out of the buffer.
static int tecla_fin_espera(void)
{
    for (int i = 0; i < num_retenidas;)
        if (!key[teclas_retenidas[i]])
            teclas_retenidas[i] = teclas_retenidas[--num_retenidas];
        else
            i++;
    if (pide_saltar_guion())
        return -1;
    while (keypressed()) {
        int k = readkey() >> 8;
        if (k <= 0 || k >= KEY_MAX || !retenida(k))
            return -1;
    }
    return 0;
}

int cmd_rest(void)
{
    int t = param_int[0];
    empezar_espera();
    if (t <= 0) {
        // Without a keyboard driver readkey answers at once, and so does this wait.
        while (keyboard_driver && !tecla_fin_espera()) {
            atender_fin_pedido();
            rest(1);
        }
    } else if (t <= 10) {
        rest(t);
    } else {
        for (int esperado = 0; esperado < t && !tecla_fin_espera(); esperado += 10) {
            atender_fin_pedido();
            rest(10);
        }
    }
    clear_keybuf();
    return 0;
}

static void poner_paleta(const RGB *p)
{
    // Copied out of the datafile, so the script's palette does not depend on the object it came
    // from.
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
    if (caja_en_bitmap(doble_buffer, param_int[0], param_int[1], b->w, b->h))
        blit(b, doble_buffer, 0, 0, param_int[0], param_int[1], b->w, b->h);
    volcar_buffer();
    return 0;
}

// The library's stretch_blit of the whole of src into the box, pixel for pixel: box column i shows
// source column i * src->w / w, rows alike. The library adds the box's corner and size in int and
// steps one by one through every column and row left of and above the clip; here only the
// clipped part of the box is counted, in 64 bits. Both bitmaps of one depth, as the library's.
static void estirar_en_caja(BITMAP *src, BITMAP *dst, int x, int y, int w, int h)
{
    if (src->w <= 0 || src->h <= 0 || w <= 0 || h <= 0)
        return;
    long long x0 = x > dst->cl ? x : dst->cl, x1 = (long long)x + w < dst->cr ? (long long)x + w : dst->cr;
    long long y0 = y > dst->ct ? y : dst->ct, y1 = (long long)y + h < dst->cb ? (long long)y + h : dst->cb;
    if (x0 >= x1 || y0 >= y1)
        return;
    int bpp = (bitmap_color_depth(dst) + 7) / 8;
    // Kept from call to call: an animation stretches every frame, always to the same box.
    static std::vector<long> columnas;
    columnas.resize((size_t)(x1 - x0));
    for (long long c = x0; c < x1; c++)
        columnas[(size_t)(c - x0)] = (long)((c - x) * src->w / w) * bpp;
    bmp_select(dst);
    for (long long f = y0; f < y1; f++) {
        const unsigned char *s = src->line[(f - y) * src->h / h];
        unsigned char *d = (unsigned char *)bmp_write_line(dst, (int)f) + x0 * bpp;
        // The game's 8-bit buffer a byte at a time: a copy of bpp bytes per pixel costs five times as much.
        if (bpp == 1)
            for (size_t c = 0; c < columnas.size(); c++)
                d[c] = s[columnas[c]];
        else
            for (size_t c = 0; c < columnas.size(); c++, d += bpp)
                memcpy(d, s + columnas[c], (size_t)bpp);
    }
    bmp_unwrite_line(dst);
}

// The library draws and stretches only between bitmaps of one colour depth (blit converts).
static BITMAP *bitmap_mismo_formato(int slot)
{
    // NULL covers both a missing bitmap and one of another depth, so either ends as the same
    // failed command.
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
    // Near INT_MIN the library's clipping of a sprite wraps into a width and reads far off it.
    if (caja_en_bitmap(doble_buffer, param_int[0], param_int[1], b->w, b->h))
        draw_sprite(doble_buffer, b, param_int[0], param_int[1]);
    volcar_buffer();
    return 0;
}

int cmd_stretch_blit(void)
{
    BITMAP *b = bitmap_mismo_formato(4);
    if (!b)
        return -1;
    estirar_en_caja(b, doble_buffer, param_int[0], param_int[1], param_int[2], param_int[3]);
    volcar_buffer();
    return 0;
}

int cmd_play_sample(void)
{
    SAMPLE *s = (SAMPLE *)objeto(0, DAT_SAMPLE);
    if (!s)
        return -1;
    // Slots 1 to 3 are volume, pan (128 is the centre) and frequency, where 1000 is the recorded
    // speed. The call returns at once and the sample plays on under the following commands.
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
        estirar_en_caja(fli_bitmap, doble_buffer, x, y, w, h);
        esperar_retrazo();
        volcar_buffer();
    }
    reset_fli_variables();
}

static void sonar_cuadro_fli(void)
{
    char seccion[32];
    // The sound list is config text: when fli_frame is 12, the key snd of section FRAME_12 names
    // the sample. Without an entry the name looked up is "null", and nothing plays if no sample is
    // called that.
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
    empezar_espera();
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
                if (tecla_cancela_fli && tecla_fin_espera()) {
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

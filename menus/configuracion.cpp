// The settings dialogs. Each runs on a copy of its template; the globals are written when the
// dialog closes, by OK and by Esc alike, except the key bindings, written as they are captured.
#include "menus/configuracion.h"

#include <string.h>

#include "menus/dialogos.h"
#include "menus/joystick.h"
#include "menus/tema.h"
#include "startup/comun.h"
#include "startup/config.h"
#include "startup/data.h"

// The cast drops const so that a literal fits the void * dp field of DIALOG; nothing may write
// through the result.
#define TEXTO(t) ((void *)(t))
// Allegro finds the end of a dialog by a row whose proc is NULL, which is why each array is one
// longer than its FILAS_DIALOGO_* count.
#define FIN_DIALOGO {NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL}

// Rows are addressed by the FILA_SONIDO_* indexes, so a row moved here must move in the enum too.
// The sliders carry zeros until poner_deslizador fills d1 and d2 in the copy.
const DIALOG dialogo_sonido[FILAS_DIALOGO_SONIDO + 1] = {
    {tema_shadow_box_proc, 0, 0, 150, 92, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_check_proc, 4, 4, 140, 12, 0, 0, 0, 0, 1, 0, TEXTO("Sound"), NULL, NULL},
    {tema_slider_proc, 4, 20, 140, 12, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_check_proc, 4, 36, 140, 12, 0, 0, 0, 0, 1, 0, TEXTO("Music"), NULL, NULL},
    {tema_slider_proc, 4, 52, 140, 12, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_button_proc, 35, 72, 80, 16, 0, 0, 0, D_EXIT, 0, 0, TEXTO("OK"), NULL, NULL},
    FIN_DIALOGO,
};

// Array order follows the enum, not the screen: OK is row 3 although it stands lowest, at y 76,
// below the two check boxes of rows 4 and 5.
const DIALOG dialogo_detalles[FILAS_DIALOGO_DETALLES + 1] = {
    {tema_shadow_box_proc, 0, 0, 150, 96, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 4, 4, 140, 12, 0, 0, 0, 0, 0, 0, TEXTO("Detail level"), NULL, NULL},
    {tema_slider_proc, 4, 18, 140, 14, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_button_proc, 32, 76, 80, 16, 0, 0, 0, D_EXIT, 0, 0, TEXTO("OK"), NULL, NULL},
    {tema_check_proc, 4, 36, 140, 12, 0, 0, 0, 0, 1, 0, TEXTO("Auto adjust"), NULL, NULL},
    {tema_check_proc, 4, 56, 140, 12, 0, 0, 0, 0, 1, 0, TEXTO("Play videos"), NULL, NULL},
    FIN_DIALOGO,
};

// These buttons have no callback in dp2, so a click closes the popup and its row index tells
// configurar_controles which dialog to run next.
const DIALOG dialogo_controles[FILAS_DIALOGO_CONTROLES + 1] = {
    {tema_shadow_box_proc, 0, 0, 200, 168, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 8, 4, 184, 16, 0, 0, 0, 0, 0, 0, TEXTO("Controls"), NULL, NULL},
    {tema_button_proc, 8, 24, 184, 32, 0, 0, 0, D_EXIT, 0, 0, TEXTO("Keyboard config"), NULL, NULL},
    {tema_button_proc, 8, 60, 184, 32, 0, 0, 0, D_EXIT, 0, 0, TEXTO("Mouse config"), NULL, NULL},
    {tema_button_proc, 8, 96, 184, 32, 0, 0, 0, D_EXIT, 0, 0, TEXTO("Joystick config"), NULL, NULL},
    {tema_button_proc, 50, 136, 100, 24, 0, 0, 0, D_EXIT, 0, 0, TEXTO("OK"), NULL, NULL},
    FIN_DIALOGO,
};

// The binding buttons stand where their control points: a cross for the four directions, a row
// of three for fire, next weapon and special bomb.
const DIALOG dialogo_teclado[FILAS_DIALOGO_TECLADO + 1] = {
    {tema_shadow_box_proc, 0, 0, 248, 184, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 8, 8, 188, 12, 0, 0, 0, 0, 0, 0, TEXTO("Controls"), NULL, NULL},
    {tema_button_proc, 8, 152, 72, 24, 0, 0, 0, D_EXIT, 0, 0, TEXTO("OK"), NULL, NULL},
    {tecla_button_proc, 80, 24, 88, 24, 0, 0, 0, 0, 0, 0, TEXTO("Up"), NULL, NULL},
    {tecla_button_proc, 8, 56, 88, 24, 0, 0, 0, 0, 0, 0, TEXTO("Left"), NULL, NULL},
    {tecla_button_proc, 80, 88, 88, 24, 0, 0, 0, 0, 0, 0, TEXTO("Down"), NULL, NULL},
    {tecla_button_proc, 152, 56, 88, 24, 0, 0, 0, 0, 0, 0, TEXTO("Right"), NULL, NULL},
    {tecla_button_proc, 8, 120, 72, 24, 0, 0, 0, 0, 0, 0, TEXTO("Shoot"), NULL, NULL},
    {tecla_button_proc, 88, 120, 72, 24, 0, 0, 0, 0, 0, 0, TEXTO("Weapon"), NULL, NULL},
    {tecla_button_proc, 168, 120, 72, 24, 0, 0, 0, 0, 0, 0, TEXTO("Special"), NULL, NULL},
    {tecla_button_proc, 168, 152, 72, 24, 0, 0, 0, 0, 0, 0, TEXTO("Default"), NULL, NULL},
    FIN_DIALOGO,
};

const DIALOG dialogo_raton[FILAS_DIALOGO_RATON + 1] = {
    {tema_shadow_box_proc, 0, 0, 140, 128, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 4, 4, 132, 16, 0, 0, 0, 0, 0, 0, TEXTO("Mouse"), NULL, NULL},
    {tema_check_proc, 4, 28, 132, 16, 0, 0, 0, 0, 1, 0, TEXTO("Enable"), NULL, NULL},
    {tema_text_proc, 4, 56, 128, 16, 0, 0, 0, 0, 0, 0, TEXTO("Speed"), NULL, NULL},
    {tema_slider_proc, 4, 72, 132, 16, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_button_proc, 20, 100, 100, 20, 0, 0, 0, D_EXIT, 0, 0, TEXTO("OK"), NULL, NULL},
    FIN_DIALOGO,
};

// The buttons run their dialog instead of closing this one.
const DIALOG dialogo_configuracion[FILAS_DIALOGO_CONFIGURACION + 1] = {
    {tema_shadow_box_proc, 0, 0, 128, 152, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 8, 8, 112, 8, 0, 0, 0, 0, 0, 0, TEXTO("Configuration"), NULL, NULL},
    {tema_button_proc, 8, 24, 112, 24, 0, 0, 0, D_EXIT, 0, 0, TEXTO("Sound"), (void *)configurar_sonido, NULL},
    {tema_button_proc, 8, 56, 112, 24, 0, 0, 0, D_EXIT, 0, 0, TEXTO("Controls"), (void *)configurar_controles, NULL},
    {tema_button_proc, 8, 88, 112, 24, 0, 0, 0, D_EXIT, 0, 0, TEXTO("Details"), (void *)configurar_detalles, NULL},
    {tema_button_proc, 8, 128, 112, 16, 0, 0, 0, D_EXIT, 0, 0, TEXTO("OK"), NULL, NULL},
    FIN_DIALOGO,
};

// The text and the title are NULL here because both are known only at run time; mostrar_ayuda sets
// them in its copy.
const DIALOG dialogo_ayuda[FILAS_DIALOGO_AYUDA + 1] = {
    {tema_shadow_box_proc, 0, 0, 320, 200, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_textbox_proc, 4, 20, 312, 176, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_button_proc, 300, 4, 16, 12, 0, 0, 0, D_EXIT, 0, 0, TEXTO("X"), NULL, NULL},
    {tema_text_proc, 4, 4, 100, 12, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    FIN_DIALOGO,
};

// Indexed through the library's own constants: its numbering above 102 is not the old one.
struct nombre_de_tecla {
    // An Allegro scancode, with 0 standing for no key bound.
    int codigo;
    // The English name, which also serves as the key for get_config_text when a button is drawn.
    const char *nombre;
};
// Order carries no meaning, since the table is searched and not indexed. Two codes may share a
// name, as the two backslash keys do.
static const struct nombre_de_tecla nombres_teclas[] = {
    {0, "(None)"},
    {KEY_A, "A"},
    {KEY_B, "B"},
    {KEY_C, "C"},
    {KEY_D, "D"},
    {KEY_E, "E"},
    {KEY_F, "F"},
    {KEY_G, "G"},
    {KEY_H, "H"},
    {KEY_I, "I"},
    {KEY_J, "J"},
    {KEY_K, "K"},
    {KEY_L, "L"},
    {KEY_M, "M"},
    {KEY_N, "N"},
    {KEY_O, "O"},
    {KEY_P, "P"},
    {KEY_Q, "Q"},
    {KEY_R, "R"},
    {KEY_S, "S"},
    {KEY_T, "T"},
    {KEY_U, "U"},
    {KEY_V, "V"},
    {KEY_W, "W"},
    {KEY_X, "X"},
    {KEY_Y, "Y"},
    {KEY_Z, "Z"},
    {KEY_0, "0"},
    {KEY_1, "1"},
    {KEY_2, "2"},
    {KEY_3, "3"},
    {KEY_4, "4"},
    {KEY_5, "5"},
    {KEY_6, "6"},
    {KEY_7, "7"},
    {KEY_8, "8"},
    {KEY_9, "9"},
    {KEY_0_PAD, "0 Pad"},
    {KEY_1_PAD, "1 Pad"},
    {KEY_2_PAD, "2 Pad"},
    {KEY_3_PAD, "3 Pad"},
    {KEY_4_PAD, "4 Pad"},
    {KEY_5_PAD, "5 Pad"},
    {KEY_6_PAD, "6 Pad"},
    {KEY_7_PAD, "7 Pad"},
    {KEY_8_PAD, "8 Pad"},
    {KEY_9_PAD, "9 Pad"},
    {KEY_F1, "F1"},
    {KEY_F2, "F2"},
    {KEY_F3, "F3"},
    {KEY_F4, "F4"},
    {KEY_F5, "F5"},
    {KEY_F6, "F6"},
    {KEY_F7, "F7"},
    {KEY_F8, "F8"},
    {KEY_F9, "F9"},
    {KEY_F10, "F10"},
    {KEY_F11, "F11"},
    {KEY_F12, "F12"},
    {KEY_ESC, "Esc"},
    {KEY_TILDE, "`"},
    {KEY_MINUS, "-"},
    {KEY_EQUALS, "="},
    {KEY_BACKSPACE, "Backspace"},
    {KEY_TAB, "Tab"},
    {KEY_OPENBRACE, "["},
    {KEY_CLOSEBRACE, "]"},
    {KEY_ENTER, "Enter"},
    {KEY_COLON, ":"},
    {KEY_QUOTE, "'"},
    {KEY_BACKSLASH, "\\"},
    {KEY_BACKSLASH2, "\\"},
    {KEY_COMMA, ","},
    {KEY_STOP, "."},
    {KEY_SLASH, "/"},
    {KEY_SPACE, "Space"},
    {KEY_INSERT, "Insert"},
    {KEY_DEL, "Del"},
    {KEY_HOME, "Home"},
    {KEY_END, "End"},
    {KEY_PGUP, "Pgup"},
    {KEY_PGDN, "Pgdn"},
    {KEY_LEFT, "Left"},
    {KEY_RIGHT, "Right"},
    {KEY_UP, "Up"},
    {KEY_DOWN, "Down"},
    {KEY_SLASH_PAD, "/ Pad"},
    {KEY_ASTERISK, "*"},
    {KEY_MINUS_PAD, "- Pad"},
    {KEY_PLUS_PAD, "+ Pad"},
    {KEY_DEL_PAD, "Del Pad"},
    {KEY_ENTER_PAD, "Enter Pad"},
    {KEY_PRTSCR, "Prtscr"},
    {KEY_PAUSE, "Pause"},
    {KEY_ABNT_C1, "Abnt_C1"},
    {KEY_YEN, "Yen"},
    {KEY_KANA, "Kana"},
    {KEY_CONVERT, "Convert"},
    {KEY_NOCONVERT, "Noconvert"},
    {KEY_AT, "At"},
    {KEY_CIRCUMFLEX, "Circumflex"},
    {KEY_COLON2, "Colon2"},
    {KEY_KANJI, "Kanji"},
    {KEY_LSHIFT, "Lshift"},
    {KEY_RSHIFT, "Rshift"},
    {KEY_LCONTROL, "Lcontrol"},
    {KEY_RCONTROL, "Rcontrol"},
    {KEY_ALT, "Alt"},
    {KEY_ALTGR, "Altgr"},
    {KEY_LWIN, "Lwin"},
    {KEY_RWIN, "Rwin"},
    {KEY_MENU, "Menu"},
    {KEY_SCRLOCK, "Scrlock"},
    {KEY_NUMLOCK, "Numlock"},
};

// The result is a string literal, so it is never NULL and must not be freed or changed.
const char *nombre_tecla(int codigo)
{
    // Comparing codes instead of indexing by them means that no value of codigo, however large or
    // negative, reads outside the table.
    for (const struct nombre_de_tecla &n : nombres_teclas)
        if (n.codigo == codigo)
            return n.nombre;
    return "Unknown";
}

static int bandera(const DIALOG *d)
{
    // A ticked box gives -1, the value of Allegro's TRUE, so code that uses these globals should
    // test for nonzero and not for 1.
    return (d->flags & D_SELECTED) ? -1 : 0;
}

static void marcar(DIALOG *d, int valor)
{
    // Any nonzero value ticks the box, and only the D_SELECTED bit changes, so D_EXIT and other
    // flags of the row survive.
    if (valor)
        d->flags |= D_SELECTED;
    else
        d->flags &= ~D_SELECTED;
}

// A slider over the global's range in the settings table, and the value it leaves, kept to it.
static void poner_deslizador(DIALOG *d, const int *variable)
{
    // The pointer tells the settings table which setting is meant, so callers must pass the global
    // itself and not the address of a copy.
    d->d1 = maximo_ajuste(variable);
    // The value is brought into range before it becomes the slider's position, so a global holding
    // an excessive number cannot put d2 beyond d1.
    d->d2 = ajuste_en_rango(variable, *variable);
}

static void leer_deslizador(const DIALOG *d, int *variable)
{
    *variable = ajuste_en_rango(variable, d->d2);
}

int configurar_sonido(void)
{
    // A local copy keeps ticks and slider positions out of the const template; each opening starts
    // again from the globals.
    DIALOG d[FILAS_DIALOGO_SONIDO + 1];
    COPIAR_PLANTILLA(d, dialogo_sonido);
    preparar_dialogo(d, 1);
    marcar(&d[FILA_SONIDO_EFECTOS], quiere_snd);
    poner_deslizador(&d[FILA_SONIDO_VOLUMEN_EFECTOS], &volumen_sonido);
    marcar(&d[FILA_SONIDO_MUSICA], quiere_musica);
    poner_deslizador(&d[FILA_SONIDO_VOLUMEN_MUSICA], &volumen_musica);
    // Blocks until the dialog closes. The returned row is ignored, because the way of closing does
    // not affect what is stored below.
    correr_popup(d, 0);
    // The copy d is the only place where the edits exist up to here; the globals keep their old
    // values while the dialog is open.
    leer_deslizador(&d[FILA_SONIDO_VOLUMEN_EFECTOS], &volumen_sonido);
    leer_deslizador(&d[FILA_SONIDO_VOLUMEN_MUSICA], &volumen_musica);
    quiere_snd = bandera(&d[FILA_SONIDO_EFECTOS]);
    quiere_musica = bandera(&d[FILA_SONIDO_MUSICA]);
    // The popup covered part of what lay beneath, so the dialog that called this one is asked to
    // draw itself again.
    return D_REDRAW;
}

int configurar_detalles(void)
{
    DIALOG d[FILAS_DIALOGO_DETALLES + 1];
    COPIAR_PLANTILLA(d, dialogo_detalles);
    preparar_dialogo(d, 1);
    // The slider and both ticks are loaded before the popup runs; a row left out here would open
    // at its template value, and that value would then be written over the setting.
    poner_deslizador(&d[FILA_DETALLES_NIVEL], &nivel_detalle);
    marcar(&d[FILA_DETALLES_AUTOMATICO], detalle_automatico);
    marcar(&d[FILA_DETALLES_VIDEOS], quiere_videos);
    correr_popup(d, 0);
    leer_deslizador(&d[FILA_DETALLES_NIVEL], &nivel_detalle);
    detalle_automatico = bandera(&d[FILA_DETALLES_AUTOMATICO]);
    quiere_videos = bandera(&d[FILA_DETALLES_VIDEOS]);
    return D_REDRAW;
}

static void configurar_teclado(void)
{
    DIALOG d[FILAS_DIALOGO_TECLADO + 1];
    COPIAR_PLANTILLA(d, dialogo_teclado);
    // In the order of the rows: up, left, down, right, fire, next weapon, special bomb.
    int *campos[FILA_TECLADO_BOMBA - FILA_TECLADO_ARRIBA + 1] = {
        &teclado.arr, &teclado.izq, &teclado.abj, &teclado.der, &teclado.sht, &teclado.wpn,
        &teclado.bmb};
    // Row 3 (up) takes campos[0] and row 9 (special bomb) takes campos[6]. The Default row lies
    // just past the range and keeps dp3 NULL, which is how tecla_button_proc recognises it.
    for (int i = FILA_TECLADO_ARRIBA; i <= FILA_TECLADO_BOMBA; i++)
        d[i].dp3 = campos[i - FILA_TECLADO_ARRIBA];
    preparar_dialogo(d, 1);
    // Nothing is read back afterwards: the buttons write straight into teclado through dp3.
    correr_popup(d, 0);
}

static void configurar_raton(void)
{
    DIALOG d[FILAS_DIALOGO_RATON + 1];
    COPIAR_PLANTILLA(d, dialogo_raton);
    preparar_dialogo(d, 1);
    marcar(&d[FILA_RATON_ACTIVO], quiere_usar_mouse);
    poner_deslizador(&d[FILA_RATON_VELOCIDAD], &mouse_velocidad);
    correr_popup(d, 0);
    leer_deslizador(&d[FILA_RATON_VELOCIDAD], &mouse_velocidad);
    quiere_usar_mouse = bandera(&d[FILA_RATON_ACTIVO]);
}

int configurar_controles(void)
{
    // One copy, prepared once, serves every pass of the loop below.
    DIALOG d[FILAS_DIALOGO_CONTROLES + 1];
    COPIAR_PLANTILLA(d, dialogo_controles);
    preparar_dialogo(d, 1);
    // Only OK leaves; Esc shows it again.
    for (;;) {
        // The popup has closed by the time a case runs, so the chosen dialog does not open on top
        // of it; when that dialog returns, the loop shows this one again.
        switch (correr_popup(d, 0)) {
        case FILA_CONTROLES_TECLADO:
            configurar_teclado();
            break;
        case FILA_CONTROLES_RATON:
            configurar_raton();
            break;
        case FILA_CONTROLES_JOYSTICK:
            configurar_joystick();
            break;
        case FILA_CONTROLES_OK:
            return D_REDRAW;
        default:
            break;
        }
    }
}

int configurar_juego(void)
{
    DIALOG d[FILAS_DIALOGO_CONFIGURACION + 1];
    COPIAR_PLANTILLA(d, dialogo_configuracion);
    preparar_dialogo(d, 1);
    // This dialog has no values of its own to load or store. The functions in dp2 do that while it
    // stays open, and OK, having none, closes it.
    correr_popup(d, 0);
    return D_REDRAW;
}

int mostrar_ayuda(void)
{
    // Without a help text the box would have nothing to show, so an alert takes its place and the
    // dialog is not built.
    if (!help_txt) {
        correr_alerta("ERROR:", "No hay ayuda disponible!", NULL, "Aceptar", NULL, 0, 0);
        return D_REDRAW;
    }
    DIALOG d[FILAS_DIALOGO_AYUDA + 1];
    COPIAR_PLANTILLA(d, dialogo_ayuda);
    // The row points at help_txt itself, so that buffer must stay allocated until the popup
    // returns.
    d[FILA_AYUDA_TEXTO].dp = help_txt;
    d[FILA_AYUDA_TITULO].dp = (void *)get_config_text("Help");
    preparar_dialogo(d, 0);
    correr_popup(d, 0);
    return D_REDRAW;
}

// The button as tema_button_proc draws it, labelled "???", while a key is awaited.
static void dibujar_espera(DIALOG *d)
{
    // A pressed button is drawn sunken, and s also moves its label one pixel right and down.
    int s = (d->flags & D_SELECTED) ? 1 : 0;
    int foco = (d->flags & D_GOTFOCUS) != 0;
    // Drawing goes straight to the screen, so the mouse pointer is hidden first; otherwise it
    // could be left smeared into the button. Each scare_mouse needs its unscare_mouse.
    scare_mouse();
    tema_marco_3d(screen, d->x, d->y, d->w, d->h, (s ? BISEL_HUNDIDO : 0) | (foco ? BISEL_RESALTADO : 0));
    // rectfill includes both corners, hence the -2: a button at x 80 with w 88 covers 80 to 167,
    // and the fill runs from 81 to 166, leaving the one-pixel frame.
    rectfill(screen, d->x + 1, d->y + 1, d->x + d->w - 2, d->y + d->h - 2, foco ? color_luz : color_cara);
    // The x given is the middle of the button, because the last argument asks for centred text;
    // the background of -1 leaves the face just painted visible behind the letters.
    gui_textout_ex(screen, "???", d->x + s + d->w / 2, d->y + s + (d->h - text_height(font)) / 2,
                   (d->flags & D_DISABLED) ? color_sombra : color_negro, -1, TRUE);
    unscare_mouse();
}

// Any key may stand on the narrowest button. The shipped names fit it; in a language the game
// does not ship, a name is drawn as far as it fits, a pixel of face clear of the bevel on either
// side (pressed or not).
static int dibujar_nombre_tecla(DIALOG *d, int c)
{
    const char *nombre = (const char *)d->dp;
    // gui_strlen measures pixels, not characters. A button 72 wide leaves 66 for the name, three
    // on either side.
    if (!nombre || gui_strlen(nombre) <= d->w - 6)
        return tema_button_proc(MSG_DRAW, d, c);
    // The size passed to ustrzcpy is in bytes; a longer name is cut to fit and still terminated.
    char corto[64];
    ustrzcpy(corto, sizeof(corto), nombre);
    // Drops the last character until the rest fits. With a font 8 pixels wide and a limit of 66,
    // nine characters (72) become eight (64). The Unicode calls remove whole characters, never
    // half of a multibyte one, and the ugetc test ends the loop on an empty string.
    while (ugetc(corto) && gui_strlen(corto) > d->w - 6)
        usetat(corto, -1, 0);
    // The shortened name lives on this stack frame, so it goes into a copy of the row; stored in
    // d->dp it would dangle after the return.
    DIALOG copia = *d;
    copia.dp = corto;
    return tema_button_proc(MSG_DRAW, &copia, c);
}

int tecla_button_proc(int msg, DIALOG *d, int c)
{
    // Points at the bound key code in teclado, or is NULL on the Default button.
    int *campo = (int *)d->dp3;
    switch (msg) {
    case MSG_DRAW:
        // The name is looked up at every draw, so a new binding or restored defaults appear with
        // the next redraw. It replaces the template's label, so the "Up" button shows its key and
        // not the word.
        if (campo)
            d->dp = (void *)get_config_text(nombre_tecla(*campo));
        return dibujar_nombre_tecla(d, c);
    // A mouse click and a key press on the focused button start the same action.
    case MSG_CLICK:
    case MSG_KEY:
        dibujar_espera(d);
        // The Enter or Space that started the capture is not taken.
        clear_keybuf();
        if (campo) {
            // Any key, Esc included; one the keyboard gives no scancode for would bind nothing.
            int k;
            // The scancode is in the high byte and the character in the low one: 'a' with KEY_A
            // (1) arrives as 0x0161, and shifting by 8 leaves 1. Zero and codes from KEY_MAX up
            // are refused and the wait goes on, so a capture cannot store "(None)".
            do
                k = esperar_tecla() >> 8;
            while (k <= 0 || k >= KEY_MAX);
            *campo = k;
            // Only this button's name has changed, so it alone is redrawn.
            return D_REDRAWME;
        }
        // The defaults are in force before the alert appears; the alert only reports them and
        // offers no way to cancel.
        poner_teclas_defecto();
        alerta_traducida("Default keyboard", NULL, "OK", NULL);
        // Restoring the defaults can change the name on every binding button, so the whole dialog
        // is redrawn.
        return D_REDRAW;
    default:
        // Focus, idle and all other messages get the ordinary button's behaviour.
        return tema_button_proc(msg, d, c);
    }
}

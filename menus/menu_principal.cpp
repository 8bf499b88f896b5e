// The title screen: the background picture under a menu bar of three menus.
#include "menus/menu_principal.h"

#include <stdio.h>
#include <string.h>

#include "menus/configuracion.h"
#include "menus/dialogos.h"
#include "menus/partidas.h"
#include "menus/tema.h"
#include "menus/traduccion.h"
#include "startup/comun.h"
#include "startup/data.h"
#include "startup/inicio.h"
#include "world/juego.h"

// Shows the title picture with a menu bar over it, again and again until the player confirms the
// exit. Handlers whose work must wait for the bar to close record a choice in opcion_menu and
// return D_CLOSE; atender_opcion_menu then acts on it. The skill, video and about dialogs run
// inside their handlers, while the bar is still active. Each pass repaints the title and rebuilds
// the menus, which is how a new language or screen size takes effect.
int opcion_menu = OPCION_NINGUNA;

static const char VERSION[] = "1.0.2";

#define TEXTO(t) ((void *)(t))

// The three skill buttons must stay together and in this order: dificultad_elegida turns a row
// into a skill by subtraction.
const DIALOG dialogo_dificultad[FILAS_DIALOGO_DIFICULTAD + 1] = {
    {tema_shadow_box_proc, 0, 0, 160, 128, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_button_proc, 8, 32, 144, 24, 0, 0, 0, D_EXIT, 0, 0, TEXTO("Easy"), NULL, NULL},
    {tema_button_proc, 8, 64, 144, 24, 0, 0, 0, D_EXIT, 0, 0, TEXTO("Medium"), NULL, NULL},
    {tema_button_proc, 8, 96, 144, 24, 0, 0, 0, D_EXIT, 0, 0, TEXTO("Hard"), NULL, NULL},
    {tema_text_proc, 8, 8, 144, 16, 0, 0, 0, 0, 0, 0, TEXTO("Skill"), NULL, NULL},
    {NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
};

// The text, title, picture and version rows have no data here; menu_acerca_de fills them in its
// copy.
const DIALOG dialogo_acerca_de[FILAS_DIALOGO_ACERCA + 1] = {
    {tema_shadow_box_proc, 0, 0, 320, 200, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_textbox_proc, 4, 20, 152, 160, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_button_proc, 300, 4, 16, 12, 0, 0, 0, D_EXIT, 0, 0, TEXTO("X"), NULL, NULL},
    {tema_shadow_box_proc, 164, 20, 152, 176, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 4, 4, 100, 12, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_bitmap_proc, 168, 24, 144, 168, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 4, 184, 100, 12, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
};

// MENU takes a plain char pointer, hence the cast; the literals behind it must not be written to.
static MENU item(const char *texto, int (*proc)(void), MENU *hijo)
{
    MENU m = {const_cast<char *>(texto), proc, hijo, 0, NULL};
    return m;
}

// The bar's entries point at the other arrays of the same struct, so m must stay in place while
// the bar is in use; a copy would still point into the original. Each array has exactly one place
// for its closing NULL entry.
void construir_menus_titulo(struct menus_titulo *m)
{
    MENU *j = m->juego;
    j[0] = item("New game", menu_juego_nuevo, NULL);
    j[1] = item("Load game", menu_cargar_juego, NULL);
    j[2] = item("", NULL, NULL);
    j[3] = item("Exit game", menu_salir, NULL);
    j[4] = item(NULL, NULL, NULL);

    MENU *c = m->configuracion;
    c[0] = item("Sound", configurar_sonido, NULL);
    c[1] = item("Controls", configurar_controles, NULL);
    c[2] = item("Details", configurar_detalles, NULL);
    c[3] = item("", NULL, NULL);
    c[4] = item("Video", menu_video, NULL);
    c[5] = item("", NULL, NULL);
    c[6] = item("Spanish", menu_espanol, NULL);
    c[7] = item("English", menu_ingles, NULL);
    c[8] = item(NULL, NULL, NULL);

    MENU *a = m->ayuda;
    a[0] = item("Help", mostrar_ayuda, NULL);
    a[1] = item("About", menu_acerca_de, NULL);
    a[2] = item(NULL, NULL, NULL);

    MENU *b = m->barra;
    b[0] = item("&Game", NULL, m->juego);
    b[1] = item("&Configuration", NULL, m->configuracion);
    b[2] = item("&Help", NULL, m->ayuda);
    b[3] = item(NULL, NULL, NULL);
}

int ejecutar_barra_menu(void)
{
    // Built afresh every time, so a language change shows at once.
    struct menus_titulo m;
    construir_menus_titulo(&m);
    traducir_menu(m.juego);
    traducir_menu(m.configuracion);
    traducir_menu(m.ayuda);
    traducir_menu(m.barra);

    DIALOG barra[] = {
        {d_menu_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, m.barra, NULL, NULL},
        {NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    };
    // Cleared before the run, so that a bar closed by Esc or by menu_video leaves nothing for
    // atender_opcion_menu to do.
    opcion_menu = OPCION_NINGUNA;
    return correr_dialogo(barra, -1);
}

// The Hard button is row 3 and gives 3 - 1 = 2. Esc gives -1, outside the range, and so 1.
int dificultad_elegida(int resultado)
{
    if (resultado >= FILA_DIFICULTAD_FACIL && resultado <= FILA_DIFICULTAD_DIFICIL)
        return resultado - FILA_DIFICULTAD_FACIL;
    return 1;
}

int menu_juego_nuevo(void)
{
    // The game starts however the dialog ends.
    opcion_menu = OPCION_JUEGO_NUEVO;
    DIALOG d[FILAS_DIALOGO_DIFICULTAD + 1];
    COPIAR_PLANTILLA(d, dialogo_dificultad);
    preparar_dialogo(d, 1);
    // Not a popup: the game takes the screen next.
    dificultad = dificultad_elegida(correr_dialogo(d, FILA_DIFICULTAD_MEDIA));
    // The Esc that closed it is still down when play begins: it would open the in-game menu.
    key[KEY_ESC] = 0;
    return D_CLOSE;
}

// The load dialog, the exit confirmation and the language change run once the bar has closed.
static int cerrar_con(int opcion)
{
    opcion_menu = opcion;
    return D_CLOSE;
}

int menu_cargar_juego(void) { return cerrar_con(OPCION_CARGAR_JUEGO); }
int menu_salir(void) { return cerrar_con(OPCION_SALIR); }
int menu_espanol(void) { return cerrar_con(OPCION_ESPANOL); }
int menu_ingles(void) { return cerrar_con(OPCION_INGLES); }

// Cancelling changes nothing and keeps the bar open. After a mode change the bar closes with
// opcion_menu still at OPCION_NINGUNA, so the title loop paints the picture again at the new size.
int menu_video(void)
{
    int tarjeta = GFX_AUTODETECT;
    int ancho = SCREEN_W;
    int alto = SCREEN_H;
    if (!gfx_mode_select(&tarjeta, &ancho, &alto))
        return D_REDRAW;
    // The size chosen here is not tried again with the safe driver.
    poner_modo_8bpp(tarjeta, ancho, alto, 0);
    return D_CLOSE;
}

int menu_acerca_de(void)
{
    if (!about_txt || !about_bmp) {
        // Calls the alert directly, so these lines are shown as written, without the translation
        // table.
        correr_alerta("ERROR:", "No hay informacion disponible!", NULL, "Aceptar", NULL, 0, 0);
        return D_REDRAW;
    }
    // Only the title follows the language.
    DIALOG d[FILAS_DIALOGO_ACERCA + 1];
    COPIAR_PLANTILLA(d, dialogo_acerca_de);
    d[FILA_ACERCA_TEXTO].dp = about_txt;
    d[FILA_ACERCA_TITULO].dp = (void *)get_config_text("About");
    d[FILA_ACERCA_IMAGEN].dp = about_bmp;
    d[FILA_ACERCA_VERSION].dp = (void *)VERSION;
    // The 0 skips translation of the rows, which is why the title was looked up by hand above.
    preparar_dialogo(d, 0);
    correr_popup(d, 0);
    return D_REDRAW;
}

void cambiar_idioma(const char *codigo)
{
    // reload_config_texts writes the language into the configuration in force: the settings
    // file, here.
    push_config_state();
    set_config_data("", 0);
    reload_config_texts(codigo);
    pop_config_state();
    // A code too long for idioma is cut to fit. codigo must not point into idioma itself, since
    // snprintf does not allow overlapping buffers.
    snprintf(idioma, sizeof(idioma), "%s", codigo);
}

void atender_opcion_menu(void)
{
    switch (opcion_menu) {
    case OPCION_JUEGO_NUEVO:
        jugar(0);
        break;
    case OPCION_CARGAR_JUEGO:
        // cargar_juego answers nonzero only after restoring a slot into the player's state;
        // leaving its dialog with OK gives 0 and play does not start.
        if (cargar_juego())
            jugar(-1);
        break;
    case OPCION_SALIR:
        // Esc counts as the second button.
        if (alerta_traducida("Exit game", NULL, "Yes", "No") != ALERTA_PRIMER_BOTON)
            opcion_menu = OPCION_NINGUNA;
        break;
    case OPCION_ESPANOL:
        cambiar_idioma("es");
        break;
    case OPCION_INGLES:
        cambiar_idioma("en");
        break;
    default:
        break;
    }
}

static void mostrar_titulo(void)
{
    set_palette(main_menu_pal);
    // Play leaves the game's colour tables behind.
    color_map = NULL;
    // In 8-bit modes makecol uses rgb_map when there is one and otherwise searches the current
    // palette. A map left from another palette could give the dialogs a wrong black and white.
    rgb_map = NULL;
    instalar_tema_gui();
    // Keys still waiting from play or a dialog would otherwise reach the new menu bar.
    clear_keybuf();
    // NULL brings back the library's own arrow pointer.
    set_mouse_sprite(NULL);
    // Without a picture the bar still runs, over whatever the screen holds.
    if (screen && main_menu_bmp)
        stretch_blit(main_menu_bmp, screen, 0, 0, main_menu_bmp->w, main_menu_bmp->h, 0, 0,
                     SCREEN_W, SCREEN_H);
}

// The body runs before the test, so the bar is shown at least once. A declined exit, a finished
// game or a language change all lead to another pass.
int ejecutar_menu_principal(void)
{
    opcion_menu = OPCION_NINGUNA;
    do {
        mostrar_titulo();
        ejecutar_barra_menu();
        atender_opcion_menu();
    } while (opcion_menu != OPCION_SALIR);
    return OPCION_SALIR;
}

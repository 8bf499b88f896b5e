// Test-only window for the theme's whole-program test: the title background and palette of a
// game folder, then one themed alert, dialog, the library's mode selector or a menu bar in the
// given language. Prints the
// result of the alert or dialog on stdout.
//   muestra_tema GAME_FOLDER LANGUAGE alerta|dialogo|modos|menu
#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "menus/tema.h"
#include "menus/traduccion.h"

// Callback of the list row, following Allegro's list protocol: a negative index asks for the
// number of rows, any other index for the text of that row.
static char *lista_modos(int indice, int *cuantos)
{
    static char *modos[] = {(char *)"Autodetect", (char *)"Auto fullscreen",
                            (char *)"Auto windowed", (char *)"X11 fullscreen",
                            (char *)"X11 window", (char *)"320x200", (char *)"640x480",
                            (char *)"800x600", (char *)"1024x768", (char *)"1280x1024"};
    // The count must match the entries of modos, as the list asks for indices up to count - 1 and
    // nothing here checks them.
    if (indice < 0) {
        *cuantos = 10;
        return NULL;
    }
    // The entries are keys looked up at each call, so the list follows the loaded language; a key
    // without a translation comes back as it is.
    return (char *)get_config_text(modos[indice]);
}

// Shown as it stands, not used as a key. Its lines outnumber what fits in the 60 pixels of the
// text box row, which is what brings out the scroll bar.
static char texto_caja[] =
    "Pruebas del tema: acentos áéíóú, eñe ñ, diéresis ü, signos ¿? ¡!\n"
    "Esta caja tiene más líneas de las que caben, así que muestra su barra de desplazamiento.\n"
    "Línea 3\nLínea 4\nLínea 5\nLínea 6\nLínea 7\nLínea 8\nLínea 9\nLínea 10\n";
// The edit row changes its text in place, so this is a writable array and not a pointer to a
// literal.
static char texto_edicion[64] = "Partida ñandú";

// Goes into dp2 of the edit row. D_O_K lets the dialog carry on.
static int abrir_edicion(DIALOG *d)
{
    return D_O_K;
}

// Keys of the game's own tables, so that the window reads as the game would.
static const DIALOG plantilla[] = {
    {tema_shadow_box_proc, 0, 0, 300, 284, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 8, 6, 200, 12, 0, 0, 0, 0, 0, 0, (void *)"Configuration", NULL, NULL},
    {tema_check_proc, 8, 22, 140, 12, 0, 0, 0, D_SELECTED, 1, 0, (void *)"Sound", NULL, NULL},
    {tema_slider_proc, 8, 38, 140, 12, 0, 0, 0, 0, 255, 128, NULL, NULL, NULL},
    {tema_check_proc, 8, 54, 140, 12, 0, 0, 0, 0, 1, 0, (void *)"Music", NULL, NULL},
    {tema_slider_proc, 8, 70, 140, 12, 0, 0, 0, 0, 255, 255, NULL, NULL, NULL},
    {tema_check_proc, 8, 86, 140, 12, 0, 0, 0, D_DISABLED | D_SELECTED, 1, 0,
     (void *)"Play videos", NULL, NULL},
    {tema_slider_proc, 156, 22, 20, 76, 0, 0, 0, 0, 10, 3, NULL, NULL, NULL},
    {tema_list_proc, 184, 22, 108, 76, 0, 0, 0, 0, 2, 0, NULL, NULL, NULL},
    {tema_textbox_proc, 8, 104, 284, 60, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_edit_proc, 8, 170, 200, 14, 0, 0, 0, 0, 63, 0, NULL, NULL, NULL},
    {tema_text_proc, 216, 172, 76, 12, 0, 0, 0, 0, 3, 0, (void *)"Price", NULL, NULL},
    {tema_button_proc, 8, 192, 136, 24, 0, 0, 0, D_EXIT, 0, 0, (void *)"Easy", NULL, NULL},
    {tema_button_proc, 156, 192, 136, 24, 0, 0, 0, D_EXIT | D_DISABLED, 0, 0, (void *)"Hard",
     NULL, NULL},
    {tema_button_proc, 8, 224, 136, 24, 0, 0, 0, D_EXIT | D_SELECTED, 0, 0, (void *)"Sell",
     NULL, NULL},
    {tema_button_proc, 156, 224, 136, 24, 0, 0, 0, D_EXIT, 0, 0, (void *)"Abort Game", NULL,
     NULL},
    {tema_shadow_box_proc, 8, 254, 284, 24, 0, 0, 0, 0, 1, 0, NULL, NULL, NULL},
    {tema_text_proc, 150, 260, 0, 12, 0, 0, 0, 0, 1, 0, (void *)"You need more money", NULL,
     NULL},
    {NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL}};

// Works on a copy of plantilla, since the translation, the centring and the colours all write to
// the rows. Returns the row that closed the dialog, or -1 for Esc.
static int mostrar_dialogo(void)
{
    // The size includes the closing row with its NULL proc, which is how the dialog functions find
    // the end.
    DIALOG d[sizeof(plantilla) / sizeof(plantilla[0])];
    memcpy(d, plantilla, sizeof(plantilla));
    traducir_dialogo(d);
    // Not texts: stored after the translation, which would take them for keys.
    d[8].dp = (void *)lista_modos;
    // The indices follow the order of plantilla: 8 is the list, 9 the text box, 10 the edit line.
    // A row inserted above them shifts these numbers and the 12 given to do_dialog.
    d[9].dp = texto_caja;
    d[10].dp = texto_edicion;
    d[10].dp2 = (void *)abrir_edicion;
    // The rows are placed relative to a 300 by 284 box at 0,0 and move together: on the 640 by 480
    // screen the box lands at 170,98.
    centre_dialog(d);
    // In an 8-bit mode makecol picks the nearest entry of the current palette, so this must run
    // after main has set it.
    set_dialog_color(d, makecol(0, 0, 0), makecol(255, 255, 255));
    // Focus on "Easy": Return closes the dialog with it.
    return do_dialog(d, 12);
}

// Handler shared by the menu entries. D_CLOSE ends do_dialog, so picking any enabled entry that
// uses it closes the window.
static int elegir(void)
{
    return D_CLOSE;
}

// The menus live on this stack frame, which is enough because do_dialog returns before they go.
// The submenus are declared before the bar that points at them.
static int mostrar_menu(void)
{
    // One entry of each kind to be drawn: normal, disabled, separator, and ticked with a shortcut
    // text after the tab.
    MENU juego[] = {{(char *)"New game", elegir, NULL, 0, NULL},
                    {(char *)"Load game", elegir, NULL, D_DISABLED, NULL},
                    {(char *)"", NULL, NULL, 0, NULL},
                    {(char *)"Exit game\tEsc", elegir, NULL, D_SELECTED, NULL},
                    {NULL, NULL, NULL, 0, NULL}};
    MENU config[] = {{(char *)"Sound", elegir, NULL, 0, NULL},
                     {(char *)"Video", elegir, NULL, 0, NULL},
                     {NULL, NULL, NULL, 0, NULL}};
    // About opens config as a submenu of a submenu, the same array that hangs from the bar.
    MENU ayuda[] = {{(char *)"Help", elegir, NULL, 0, NULL},
                    {(char *)"About", NULL, config, 0, NULL},
                    {NULL, NULL, NULL, 0, NULL}};
    MENU barra[] = {{(char *)"&Game", NULL, juego, 0, NULL},
                    {(char *)"&Configuration", NULL, config, 0, NULL},
                    {(char *)"&Help", NULL, ayuda, 0, NULL},
                    {NULL, NULL, NULL, 0, NULL}};
    // The texts are still keys until here, so all four arrays are translated before do_dialog
    // draws them.
    traducir_menu(juego);
    traducir_menu(config);
    traducir_menu(ayuda);
    traducir_menu(barra);
    DIALOG d[] = {{d_menu_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, barra, NULL, NULL},
                  {NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL}};
    return do_dialog(d, -1);
}

// Exit status 2 means wrong arguments or a failed setup, 3 a missing palette or background, and 0
// that a result was printed.
int main(int argc, char **argv)
{
    if (argc < 4 || install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
        return 2;
    // The language files are looked up beside the executable, or in $ALLEGRO.
    push_config_state();
    // The language is loaded over an empty temporary configuration, so the user's own settings
    // play no part. The texts outlive the pop, as the later get_config_text calls rely on them.
    set_config_data("", 0);
    reload_config_texts(argv[2]);
    pop_config_state();
    if (install_timer() != 0 || install_keyboard() != 0)
        return 2;
    install_mouse();
    // Takes effect at the next mode set, so it comes before set_gfx_mode. The window needs 8 bits
    // because its colours come from the palette loaded below.
    set_color_depth(8);
    // The whole-program tests find the window by this name.
    set_window_title("solvane");
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0)
        return 2;

    char ruta[1024];
    snprintf(ruta, sizeof(ruta), "%s/solvmnu.dat", argv[1]);
    DATAFILE *pal = load_datafile_object(ruta, "main_menu_pal");
    DATAFILE *fondo = load_datafile_object(ruta, "main_menu_bmp");
    if (!pal || !fondo)
        return 3;
    // The palette goes in before the theme is installed and before anything is drawn with makecol.
    set_palette((RGB *)pal->dat);
    // Without an rgb_map, 8-bit colour matching searches the current palette itself, so no table
    // built for another palette can give wrong colours.
    rgb_map = NULL;
    color_map = NULL;
    instalar_tema_gui();
    BITMAP *b = (BITMAP *)fondo->dat;
    // Stretched from the bitmap's own size, so the picture fills the screen whatever that size is.
    stretch_blit(b, screen, 0, 0, b->w, b->h, 0, 0, SCREEN_W, SCREEN_H);
    show_mouse(screen);

    int r;
    // Any word other than these three opens the menu bar. The alert gives 1 for its first button
    // and 2 for the second.
    if (strcmp(argv[3], "alerta") == 0)
        r = alert(get_config_text("This is the end of the game"),
                  get_config_text("You need more money"), NULL,
                  get_config_text("OK"), get_config_text("Cancel"), 0, 0);
    else if (strcmp(argv[3], "dialogo") == 0)
        r = mostrar_dialogo();
    else if (strcmp(argv[3], "modos") == 0) {
        // The selector stores the choice in these locals and does not switch the mode, so the
        // window stays as it is and just the return value is printed.
        int tarjeta = GFX_AUTODETECT, w = SCREEN_W, h = SCREEN_H;
        r = gfx_mode_select(&tarjeta, &w, &h);
    }
    else
        r = mostrar_menu();
    show_mouse(NULL);
    // Printed once the dialog has closed, and flushed at once so that a caller reading a pipe has
    // it before the clean-up.
    printf("%d\n", r);
    fflush(stdout);
    unload_datafile_object(pal);
    unload_datafile_object(fondo);
    return 0;
}
// Allegro needs this after main on the platforms where it supplies its own entry point.
END_OF_MAIN()

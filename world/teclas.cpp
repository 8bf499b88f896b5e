// Hot keys during play. Dialogs open over the last frame shown, with the music paused and the
// game palette dimmed under the theme's bright colours.
#include "world/teclas.h"

#include "menus/configuracion.h"
#include "menus/dialogos.h"
#include "menus/tema.h"
#include "startup/config.h"
#include "startup/data.h"
#include "startup/nivel.h"
#include "world/captura.h"
#include "world/juego.h"
#include "world/sonido.h"

const DIALOG dialogo_menu_juego[FILAS_DIALOGO_MENU_JUEGO + 1] = {
    {tema_shadow_box_proc, 0, 0, 200, 128, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_button_proc, 8, 8, 184, 32, 0, 0, 0, D_EXIT, 0, 0, (void *)"Configuration", NULL, NULL},
    {tema_button_proc, 8, 48, 184, 32, 0, 0, 0, D_EXIT, 0, 0, (void *)"Abort Game", NULL, NULL},
    {tema_button_proc, 8, 88, 184, 32, 0, 0, 0, D_EXIT, 0, 0, (void *)"Resume game", NULL, NULL},
    {NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
};

static void reiniciar_contadores(void)
{
    contador_velocidad = 0;
    fps = 0;
    contador_cuadros = 0;
}

// Set by the in-game menu's Configuration: the configuration test that follows opens it in this
// same tick, as F5 would.
static int pedir_configuracion = 0;

// Runs a dialog during play, with the music paused and the game dimmed under it when pausar is
// non-zero, then puts them back and zeroes the counters. An Esc that closes the dialog is still
// down when it returns, and would open the in-game menu at the next test: its entry is put back
// as it was before the dialog.
static void en_dialogo(int (*dialogo)(void), int pausar)
{
    if (pausar) {
        pausar_musica();
        set_palette(paleta_oscura);
    }
    clear_keybuf();
    int esc_antes = key[KEY_ESC];
    dialogo();
    clear_keybuf();
    key[KEY_ESC] = esc_antes;
    reiniciar_contadores();
    if (pausar) {
        // The configuration may have changed the volume.
        ajustar_volumen_musica();
        reanudar_musica();
        set_palette(pal_game);
    }
}

static int alerta_pausa(void)
{
    return alerta_traducida("Pause", NULL, "Continue", NULL);
}

static int menu_juego(void)
{
    DIALOG d[FILAS_DIALOGO_MENU_JUEGO + 1];
    COPIAR_PLANTILLA(d, dialogo_menu_juego);
    preparar_dialogo(d, 1);
    switch (correr_popup(d, 0)) {
    case FILA_MENU_JUEGO_CONFIGURACION:
        pedir_configuracion = 1;
        break;
    case FILA_MENU_JUEGO_ABORTAR:
        if (alerta_traducida("Exit game", NULL, "Yes", "No") == ALERTA_PRIMER_BOTON)
            salir_juego = -1;
        break;
    default:
        break;
    }
    return D_O_K;
}

// The screen as last shown, saved before the alert covers it.
static int captura(void)
{
    int r = capturar_pantalla("solv");
    const char *aviso = r == CAPTURA_HECHA        ? "Screen captured!"
                        : r == CAPTURA_SIN_NOMBRE ? "No free name for the screenshot!"
                                                  : "The screenshot could not be saved!";
    return correr_alerta(aviso, NULL, NULL, "OK", NULL, 0, 0);
}

static void pausa(void)
{
    key[KEY_PAUSE] = 0;
    key[KEY_P] = 0;
    en_dialogo(alerta_pausa, 1);
    key[KEY_PAUSE] = 0;
    key[KEY_P] = 0;
}

static void configuracion(void)
{
    int musica_antes = quiere_musica;
    key[KEY_F5] = 0;
    pedir_configuracion = 0;
    en_dialogo(configurar_juego, 1);
    // Switched off it stays off; switched on it starts the level's module from the beginning. On
    // and off compare as such: the file may hold 1 where the dialog stores -1.
    if (!quiere_musica != !musica_antes) {
        detener_musica();
        reproducir_musica(info_nivel.musica);
    }
}

void procesar_teclas_calientes(void)
{
    if (key[KEY_PAUSE] || key[KEY_P])
        pausa();
    if (key[KEY_ESC]) {
        key[KEY_ESC] = 0;
        en_dialogo(menu_juego, 1);
    }
    if (key[KEY_F5] || pedir_configuracion)
        configuracion();
    if (key[KEY_F1]) {
        key[KEY_F1] = 0;
        en_dialogo(mostrar_ayuda, 1);
    }
    if (key[KEY_F11]) {
        // 1, not -1: the settings file keeps it so.
        quiere_debug = quiere_debug == 0 ? 1 : 0;
        key[KEY_F11] = 0;
    }
    if (key[KEY_F12]) {
        key[KEY_F12] = 0;
        // Music and palette untouched: the picture is the game as shown.
        en_dialogo(captura, 0);
    }
}

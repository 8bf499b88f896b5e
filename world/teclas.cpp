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

const DIALOG dialogo_menu_juego[] = {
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

// An Esc that closes a dialog is still down when the dialog returns, and would open the in-game
// menu at the next test: its entry is put back as it was before the dialog.
static int esc_antes = 0;

static void antes_del_dialogo(void)
{
    esc_antes = key[KEY_ESC];
}

static void despues_del_dialogo(void)
{
    clear_keybuf();
    key[KEY_ESC] = esc_antes;
}

// Back to play after a dialog.
static void volver_al_juego(void)
{
    reiniciar_contadores();
    reanudar_musica();
    set_palette(pal_game);
}

static void pausa(void)
{
    pausar_musica();
    key[KEY_PAUSE] = 0;
    key[KEY_P] = 0;
    clear_keybuf();
    set_palette(paleta_oscura);
    antes_del_dialogo();
    alerta_traducida("Pause", NULL, "Continue", NULL);
    despues_del_dialogo();
    key[KEY_PAUSE] = 0;
    key[KEY_P] = 0;
    volver_al_juego();
}

static void menu_juego(void)
{
    DIALOG d[5];
    COPIAR_PLANTILLA(d, dialogo_menu_juego);
    pausar_musica();
    preparar_dialogo(d, 1);
    key[KEY_ESC] = 0;
    clear_keybuf();
    set_palette(paleta_oscura);
    antes_del_dialogo();
    switch (correr_popup(d, 0)) {
    case 1:
        // The configuration test below picks it up in this same tick.
        key[KEY_F5] = 255;
        break;
    case 2:
        if (alerta_traducida("Exit game", NULL, "Yes", "No") == 1)
            salir_juego = -1;
        break;
    default:
        break;
    }
    despues_del_dialogo();
    volver_al_juego();
}

static void configuracion(void)
{
    int musica_antes = quiere_musica;
    pausar_musica();
    set_palette(paleta_oscura);
    key[KEY_F5] = 0;
    clear_keybuf();
    antes_del_dialogo();
    configurar_juego();
    despues_del_dialogo();
    reiniciar_contadores();
    ajustar_volumen_musica();
    reanudar_musica();
    set_palette(pal_game);
    // Switched off it stays off; switched on it starts the level's module from the beginning.
    if (quiere_musica != musica_antes) {
        detener_musica();
        reproducir_musica(info_nivel.musica);
    }
}

static void ayuda(void)
{
    pausar_musica();
    set_palette(paleta_oscura);
    key[KEY_F1] = 0;
    clear_keybuf();
    antes_del_dialogo();
    mostrar_ayuda();
    despues_del_dialogo();
    volver_al_juego();
}

void procesar_teclas_calientes(void)
{
    if (key[KEY_PAUSE] || key[KEY_P])
        pausa();
    if (key[KEY_ESC])
        menu_juego();
    if (key[KEY_F5])
        configuracion();
    if (key[KEY_F1])
        ayuda();
    if (key[KEY_F11]) {
        // 1, not -1: the settings file keeps it so.
        quiere_debug = quiere_debug == 0 ? 1 : 0;
        key[KEY_F11] = 0;
    }
    if (key[KEY_F12]) {
        key[KEY_F12] = 0;
        clear_keybuf();
        // The screen as last shown, before the alert covers it; music and palette untouched.
        capturar_pantalla("solv");
        correr_alerta("Screen captured!", NULL, NULL, "OK", NULL, 0, 0);
        reiniciar_contadores();
    }
}

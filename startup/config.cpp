// Settings globals and the settings file "solvane.cfg".
#include "startup/config.h"

#include <allegro.h>

struct teclado teclado;

int nivel_detalle = 10;
int detalle_automatico = 0;
int quiere_videos = -1;
int quiere_snd = -1;
int volumen_sonido = 255;
int quiere_musica = -1;
int volumen_musica = 255;
int quiere_debug = 0;
int quiere_usar_joystick = 0;
int numero_de_joystick = 0;
int quiere_usar_mouse = 0;
int mouse_velocidad = 16;

static const char ARCHIVO_CONFIG[] = "solvane.cfg";

void poner_teclas_defecto(void)
{
    teclado.arr = KEY_UP;
    teclado.abj = KEY_DOWN;
    teclado.der = KEY_RIGHT;
    teclado.izq = KEY_LEFT;
    teclado.sht = KEY_Z;
    teclado.wpn = KEY_X;
    teclado.bmb = KEY_C;
}

// An edited file could hold a scancode that indexes past key[].
static int leer_tecla(const char *nombre, int actual, int defecto)
{
    int v = get_config_int("solvane_keyboard", nombre, actual);
    return (v >= 1 && v < KEY_MAX) ? v : defecto;
}

static int limitar(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

void cargar_configuracion(void)
{
    set_config_file(ARCHIVO_CONFIG);

    teclado.arr = leer_tecla("arr", teclado.arr, KEY_UP);
    teclado.abj = leer_tecla("abj", teclado.abj, KEY_DOWN);
    teclado.izq = leer_tecla("izq", teclado.izq, KEY_LEFT);
    teclado.der = leer_tecla("der", teclado.der, KEY_RIGHT);
    teclado.sht = leer_tecla("sht", teclado.sht, KEY_Z);
    teclado.wpn = leer_tecla("wpn", teclado.wpn, KEY_X);
    teclado.bmb = leer_tecla("bmb", teclado.bmb, KEY_C);

    nivel_detalle = get_config_int("solvane_detalle", "nivel_detalle", nivel_detalle);
    detalle_automatico = get_config_int("solvane_detalle", "detalle_automatico", detalle_automatico);
    quiere_videos = get_config_int("solvane_detalle", "quiere_videos", quiere_videos);

    quiere_snd = get_config_int("solvane_snd", "quiere_snd", quiere_snd);
    volumen_sonido = get_config_int("solvane_snd", "volumen_sonido", volumen_sonido);
    quiere_musica = get_config_int("solvane_snd", "quiere_musica", quiere_musica);
    volumen_musica = get_config_int("solvane_snd", "volumen_musica", volumen_musica);

    quiere_debug = get_config_int("MELDA_QUIERE_DEBUG", "MELDA_QUIERE_DEBUG", quiere_debug);

    quiere_usar_joystick = get_config_int("solvane_joystick", "quiere_usar_joystick", quiere_usar_joystick);
    numero_de_joystick = get_config_int("solvane_joystick", "numero_de_joystick", numero_de_joystick);

    quiere_usar_mouse = get_config_int("solvane_mouse", "quiere_usar_mouse", quiere_usar_mouse);
    mouse_velocidad = get_config_int("solvane_mouse", "mouse_velocidad", mouse_velocidad);

    // Values that index tables or reach the sound library must stay in their ranges.
    nivel_detalle = limitar(nivel_detalle, 0, 10);
    volumen_sonido = limitar(volumen_sonido, 0, 255);
    volumen_musica = limitar(volumen_musica, 0, 255);
    mouse_velocidad = limitar(mouse_velocidad, 0, 32);
    if (numero_de_joystick < 0 || numero_de_joystick >= num_joysticks) numero_de_joystick = 0;
}

void salvar_configuracion(void)
{
    set_config_file(ARCHIVO_CONFIG);

    set_config_int("solvane_keyboard", "arr", teclado.arr);
    set_config_int("solvane_keyboard", "abj", teclado.abj);
    set_config_int("solvane_keyboard", "izq", teclado.izq);
    set_config_int("solvane_keyboard", "der", teclado.der);
    set_config_int("solvane_keyboard", "sht", teclado.sht);
    set_config_int("solvane_keyboard", "wpn", teclado.wpn);
    set_config_int("solvane_keyboard", "bmb", teclado.bmb);

    set_config_int("solvane_detalle", "nivel_detalle", nivel_detalle);
    set_config_int("solvane_detalle", "quiere_videos", quiere_videos);
    set_config_int("solvane_detalle", "detalle_automatico", detalle_automatico);

    set_config_int("solvane_snd", "quiere_snd", quiere_snd);
    set_config_int("solvane_snd", "volumen_sonido", volumen_sonido);
    set_config_int("solvane_snd", "quiere_musica", quiere_musica);
    set_config_int("solvane_snd", "volumen_musica", volumen_musica);

    set_config_int("MELDA_QUIERE_DEBUG", "MELDA_QUIERE_DEBUG", quiere_debug);

    set_config_int("solvane_joystick", "quiere_usar_joystick", quiere_usar_joystick);
    set_config_int("solvane_joystick", "numero_de_joystick", numero_de_joystick);

    set_config_int("solvane_mouse", "quiere_usar_mouse", quiere_usar_mouse);
    set_config_int("solvane_mouse", "mouse_velocidad", mouse_velocidad);

    // Write it now rather than at library shutdown, so a later crash cannot lose it.
    flush_config_file();
}

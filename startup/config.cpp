// Settings globals and the settings file "solvane.cfg".
#include "startup/config.h"

#include <allegro.h>
#include <limits.h>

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

#define LIMITAR INT_MIN  // si_fuera: a value out of range is brought to the nearer bound
#define SIN_LIMITE INT_MIN, INT_MAX

// One row per key of the file, in the order the keys are read. Values that index tables or reach
// the sound library are kept in range; an edited file could hold anything.
struct ajuste {
    const char *seccion;
    const char *clave;
    int *variable;
    int minimo, maximo;
    int si_fuera;  // taken when the value is out of range (key bindings: their default), or LIMITAR
};

static const char TECLADO[] = "solvane_keyboard";

static const struct ajuste ajustes[] = {
    {TECLADO, "arr", &teclado.arr, 1, KEY_MAX - 1, KEY_UP},
    {TECLADO, "abj", &teclado.abj, 1, KEY_MAX - 1, KEY_DOWN},
    {TECLADO, "izq", &teclado.izq, 1, KEY_MAX - 1, KEY_LEFT},
    {TECLADO, "der", &teclado.der, 1, KEY_MAX - 1, KEY_RIGHT},
    {TECLADO, "sht", &teclado.sht, 1, KEY_MAX - 1, KEY_Z},
    {TECLADO, "wpn", &teclado.wpn, 1, KEY_MAX - 1, KEY_X},
    {TECLADO, "bmb", &teclado.bmb, 1, KEY_MAX - 1, KEY_C},
    {"solvane_detalle", "nivel_detalle", &nivel_detalle, 0, 10, LIMITAR},
    {"solvane_detalle", "detalle_automatico", &detalle_automatico, SIN_LIMITE, LIMITAR},
    {"solvane_detalle", "quiere_videos", &quiere_videos, SIN_LIMITE, LIMITAR},
    {"solvane_snd", "quiere_snd", &quiere_snd, SIN_LIMITE, LIMITAR},
    {"solvane_snd", "volumen_sonido", &volumen_sonido, 0, 255, LIMITAR},
    {"solvane_snd", "quiere_musica", &quiere_musica, SIN_LIMITE, LIMITAR},
    {"solvane_snd", "volumen_musica", &volumen_musica, 0, 255, LIMITAR},
    {"MELDA_QUIERE_DEBUG", "MELDA_QUIERE_DEBUG", &quiere_debug, SIN_LIMITE, LIMITAR},
    {"solvane_joystick", "quiere_usar_joystick", &quiere_usar_joystick, SIN_LIMITE, LIMITAR},
    // Kept while the stick is unplugged; the ship and the set-up check it against num_joysticks.
    {"solvane_joystick", "numero_de_joystick", &numero_de_joystick, 0, MAX_JOYSTICKS - 1, 0},
    {"solvane_mouse", "quiere_usar_mouse", &quiere_usar_mouse, SIN_LIMITE, LIMITAR},
    {"solvane_mouse", "mouse_velocidad", &mouse_velocidad, 0, 32, LIMITAR},
};
#define NUM_AJUSTES ((int)(sizeof ajustes / sizeof ajustes[0]))

// The order the keys are written in (and stand in a file written from scratch): the detail
// section's differs from its read order.
static const int orden_escritura[NUM_AJUSTES] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 8,
                                                 10, 11, 12, 13, 14, 15, 16, 17, 18};

void poner_teclas_defecto(void)
{
    for (int i = 0; i < NUM_AJUSTES; i++)
        if (ajustes[i].seccion == TECLADO)
            *ajustes[i].variable = ajustes[i].si_fuera;
}

static int en_rango(const struct ajuste *a, int v)
{
    if (v >= a->minimo && v <= a->maximo)
        return v;
    if (a->si_fuera != LIMITAR)
        return a->si_fuera;
    return v < a->minimo ? a->minimo : a->maximo;
}

void cargar_configuracion(void)
{
    set_config_file(ARCHIVO_CONFIG);
    for (int i = 0; i < NUM_AJUSTES; i++) {
        const struct ajuste *a = &ajustes[i];
        *a->variable = en_rango(a, get_config_int(a->seccion, a->clave, *a->variable));
    }
}

void salvar_configuracion(void)
{
    set_config_file(ARCHIVO_CONFIG);
    for (int i = 0; i < NUM_AJUSTES; i++) {
        const struct ajuste *a = &ajustes[orden_escritura[i]];
        set_config_int(a->seccion, a->clave, *a->variable);
    }
    // Write it now rather than at library shutdown, so a later crash cannot lose it.
    flush_config_file();
}

// Joystick set-up.
#include "menus/joystick.h"

#include "menus/dialogos.h"
#include "menus/tema.h"
#include "startup/config.h"

// Switches the joystick on or off, tests its direction live and calibrates it. configurar_joystick
// runs the main popup in a loop and hands the stored joystick number to the test or the
// calibration. The test leaves that number in joystick_probado, and its indicator polls while the
// dialog idles, repainting when the direction code changes. Driver calls go through
// driver_joystick, while flags and positions are read straight from joy[].
#define TEXTO(t) ((void *)(t))
#define FIN_DIALOGO {NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL}

// Row order must match the FILA_JOYSTICK_ constants, because the popup's result is compared with
// them.
const DIALOG dialogo_joystick[FILAS_DIALOGO_JOYSTICK + 1] = {
    {tema_shadow_box_proc, 0, 0, 200, 136, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 8, 4, 180, 12, 0, 0, 0, 0, 0, 0, TEXTO("Joystick"), NULL, NULL},
    {tema_check_proc, 8, 24, 184, 16, 0, 0, 0, 0, 1, 0, TEXTO("Enable"), NULL, NULL},
    {tema_button_proc, 8, 44, 184, 24, 0, 0, 0, D_EXIT, 0, 0, TEXTO("Test"), NULL, NULL},
    {tema_button_proc, 8, 72, 184, 24, 0, 0, 0, D_EXIT, 0, 0, TEXTO("Calibrate"), NULL, NULL},
    {tema_button_proc, 46, 104, 100, 24, 0, 0, 0, D_EXIT, 0, 0, TEXTO("OK"), NULL, NULL},
    FIN_DIALOGO,
};

struct driver_joystick driver_joystick = {install_joystick, remove_joystick,
                                          calibrate_joystick_name, calibrate_joystick,
                                          poll_joystick};

// The joystick under test: the dialog procedure has only the library's arguments.
static int joystick_probado = 0;

// A stored number may name a joystick that is no longer there.
static void corregir_numero_joystick(void)
{
    // With two joysticks a stored 2 is greater than 1 and becomes 0. Calibrating reinstalls the
    // driver and can change num_joysticks, so this runs before each use.
    if (numero_de_joystick < 0 || numero_de_joystick > num_joysticks - 1)
        numero_de_joystick = 0;
}

// The copy is made once, outside the loop, so an unsaved tick survives the test, the calibration
// and Esc.
void configurar_joystick(void)
{
    if (num_joysticks == 0) {
        alerta_traducida("No joystick found", NULL, "OK", NULL);
        quiere_usar_joystick = 0;
        return;
    }
    DIALOG d[FILAS_DIALOGO_JOYSTICK + 1];
    COPIAR_PLANTILLA(d, dialogo_joystick);
    preparar_dialogo(d, 1);
    d[FILA_JOYSTICK_ACTIVO].flags = quiere_usar_joystick ? D_SELECTED : 0;
    for (;;) {
        switch (correr_popup(d, 0)) {
        case FILA_JOYSTICK_PROBAR:
            corregir_numero_joystick();
            probar_joystick(numero_de_joystick);
            break;
        case FILA_JOYSTICK_CALIBRAR:
            corregir_numero_joystick();
            calibrar_joystick(numero_de_joystick);
            break;
        case FILA_JOYSTICK_OK:
            quiere_usar_joystick = (d[FILA_JOYSTICK_ACTIVO].flags & D_SELECTED) ? -1 : 0;
            return;
        default:
            break;
        }
    }
}

int probar_joystick(int n)
{
    DIALOG d[] = {
        {tema_shadow_box_proc, 0, 0, 160, 160, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
        {tema_text_proc, 4, 4, 152, 16, 0, 0, 0, 0, 0, 0, TEXTO("Joystick"), NULL, NULL},
        {tema_text_proc, 4, 16, 152, 16, 0, 0, 0, 0, 0, 0, TEXTO("Test"), NULL, NULL},
        {joystick_direccion_proc, 35, 40, 90, 90, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
        {tema_button_proc, 28, 140, 104, 16, 0, 0, 0, D_EXIT, 0, 0, TEXTO("OK"), NULL, NULL},
        FIN_DIALOGO,
    };
    joystick_probado = n;
    // The range check comes first because it guards joy[n].
    if (n >= 0 && n < num_joysticks && (joy[n].flags & JOYFLAG_CALIBRATE))
        calibrar_joystick(n);
    preparar_dialogo(d, 1);
    return correr_popup(d, 0);
}

void calibrar_joystick(int n)
{
    // install_joystick does nothing while a driver is installed, so the old one has to go first.
    // The alert comes before the new install because the library expects a centred stick at that
    // moment.
    driver_joystick.quitar();
    alerta_traducida("Center the joystick", NULL, "OK", NULL);
    if (driver_joystick.instalar(JOY_TYPE_AUTODETECT) != 0) {
        alerta_traducida("Error initialising joystick", allegro_error, "OK", NULL);
        return;
    }
    if (num_joysticks == 0) {
        alerta_traducida("No joystick found", NULL, "OK", NULL);
        return;
    }
    // A number past the joysticks found now would index joy[] beyond them.
    if (n < 0 || n >= num_joysticks)
        return;
    // Each pass takes one calibration step; the library clears the flag when none is left. A
    // failed step leaves at once, otherwise the flag could keep the loop running.
    while (joy[n].flags & JOYFLAG_CALIBRATE) {
        alerta_traducida(driver_joystick.nombre_paso(n), "and press ENTER", "ENTER", NULL);
        if (driver_joystick.calibrar_paso(n) != 0) {
            alerta_traducida("Error calibrating joystick!", NULL, "OK", NULL);
            return;
        }
    }
}

int direccion_joystick(int n)
{
    // The limit is the size of joy[], not num_joysticks, so a missing joystick still reads inside
    // the array. The 5 is the centre.
    if (n < 0 || n >= MAX_JOYSTICKS)
        return 5;
    const JOYSTICK_STICK_INFO &s = joy[n].stick[0];
    int h = s.axis[0].d2 ? 1 : (s.axis[0].d1 ? -1 : 0);
    int v = s.axis[1].d1 ? 1 : (s.axis[1].d2 ? -1 : 0);
    // Right and up give 5 + 1 + 3 = 9; left and down give 5 - 1 - 3 = 1.
    return 5 + h + 3 * v;
}

// joy[] changes only when the driver is polled, so the poll precedes the reading. Asking for a
// redraw only on a new code avoids repainting on every idle pass.
static int paso_direccion(DIALOG *d)
{
    driver_joystick.leer();
    int codigo = direccion_joystick(joystick_probado);
    if (codigo != d->d2) {
        d->d2 = codigo;
        return D_REDRAWME;
    }
    return D_O_K;
}

int joystick_direccion_proc(int msg, DIALOG *d, int c)
{
    switch (msg) {
    case MSG_START:
        d->d2 = -1;
        return D_O_K;
    case MSG_IDLE:
        return paso_direccion(d);
    case MSG_DRAW: {
        rectfill(screen, d->x, d->y, d->x + d->w - 2, d->y + d->h - 2, color_blanco);
        tema_marco_3d(screen, d->x, d->y, d->w - 1, d->h - 1, BISEL_HUNDIDO);
        // A draw can arrive before the first idle message, with d2 still -1; the stick is read
        // then, and the changed code asks for another draw.
        if (d->d2 < 1 || d->d2 > 9)
            return paso_direccion(d);
        int cw = d->w / 3;
        int ch = d->h / 3;
        // Code 9 gives col 8 % 3 = 2 and fila 2 - 8 / 3 = 0, the top right cell.
        int col = (d->d2 - 1) % 3;        // 0 left, 1 middle, 2 right
        int fila = 2 - (d->d2 - 1) / 3;   // 0 top (7 8 9), 2 bottom (1 2 3)
        int x0 = d->x + col * cw;
        int y0 = fila == 0 ? d->y : d->y + fila * ch - 1;
        // The last column and row end at the frame, not at a multiple of the cell size. With w at
        // 92, cw is 30 and three cells would end at 88, short of 90.
        int x1 = col == 2 ? d->x + d->w - 2 : d->x + (col + 1) * cw - 2;
        int y1 = fila == 2 ? d->y + d->h - 2 : d->y + (fila + 1) * ch - 2;
        rectfill(screen, x0, y0, x1, y1, color_luz);
        tema_marco_3d(screen, x0, y0, cw, ch, BISEL_RESALTADO);
        return D_O_K;
    }
    default:
        return D_O_K;
    }
}

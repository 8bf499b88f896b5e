// Running the game's dialog copies.
#include "menus/dialogos.h"

#include "menus/traduccion.h"

// Readies a dialog array for display and sends alerts through replaceable function pointers, which
// start out as Allegro's own routines.
int (*correr_popup)(DIALOG *dialogo, int foco) = popup_dialog;
int (*correr_dialogo)(DIALOG *dialogo, int foco) = do_dialog;
int (*correr_alerta)(const char *s1, const char *s2, const char *s3, const char *b1,
                     const char *b2, int c1, int c2) = alert;
int (*esperar_tecla)(void) = readkey;

void preparar_dialogo(DIALOG *dialogo, int traducir)
{
    if (traducir)
        traducir_dialogo(dialogo);
    centre_dialog(dialogo);
    set_dialog_color(dialogo, makecol(0, 0, 0), makecol(255, 255, 255));
}

static const char *traducir(const char *texto)
{
    // NULL stays NULL, so an absent line or button is never looked up.
    return texto ? get_config_text(texto) : NULL;
}

int alerta_traducida(const char *s1, const char *s2, const char *b1, const char *b2)
{
    return correr_alerta(traducir(s1), traducir(s2), NULL, traducir(b1), traducir(b2), 0, 0);
}

int filas_dialogo(const DIALOG *plantilla)
{
    int n = 0;
    // The row with a NULL proc ends the count: five rows before it give 6.
    while (plantilla[n].proc)
        n++;
    return n + 1;
}

// Hot keys during play. For now only the screenshot; the others follow.
#include "world/teclas.h"

#include <allegro.h>

#include "world/captura.h"
#include "world/juego.h"

// The time a dialog stood open is not caught up.
static void reiniciar_contadores(void)
{
    contador_velocidad = 0;
    fps = 0;
    contador_cuadros = 0;
}

void procesar_teclas_calientes(void)
{
    if (key[KEY_F12]) {
        key[KEY_F12] = 0;
        clear_keybuf();
        // The screen as last shown, before the alert covers it.
        int r = capturar_pantalla("solv");
        const char *aviso = r == CAPTURA_HECHA        ? "Screen captured!"
                            : r == CAPTURA_SIN_NOMBRE ? "No free name for the screenshot!"
                                                      : "The screenshot could not be saved!";
        alert(aviso, NULL, NULL, "OK", NULL, 0, 0);
        reiniciar_contadores();
    }
}

// Start-up steps shared by the program entry and whoever else needs them.
#include "startup/inicio.h"

#include <aldumb.h>
#include <allegro.h>

#include "startup/comun.h"

// Registers the module readers for datafile objects and sets an 8-bit screen mode, trying
// fallbacks in order until one succeeds. Registration has to come before loading a datafile whose
// modules are to be played.
void registrar_lectores_modulos(void)
{
    dumb_register_dat_it(DUMB_ID('I', 'T', ' ', ' '));
    dumb_register_dat_xm(DUMB_ID('X', 'M', ' ', ' '));
    dumb_register_dat_s3m(DUMB_ID('S', '3', 'M', ' '));
}

void poner_modo_8bpp(int tarjeta, int ancho, int alto, int seguro_mismo_tamano)
{
    // The depth applies to the next mode set, so it precedes the attempts.
    set_color_depth(8);
    if (set_gfx_mode(tarjeta, ancho, alto, 0, 0) == 0)
        return;
    if (seguro_mismo_tamano && set_gfx_mode(GFX_SAFE, ancho, alto, 0, 0) == 0)
        return;
    if (set_gfx_mode(GFX_SAFE, 640, 480, 0, 0) == 0)
        return;
    if (set_gfx_mode(GFX_SAFE, 320, 200, 0, 0) == 0)
        return;
    levantar_error("ERROR: imposible utilizar algun modo grafico de 8bpp!");
}

// Stand-in: the theme colours and the library's GUI colours; the hooks come with the theme.
#include "menus/tema.h"

#include <allegro.h>

int color_cara = 0;
int color_sombra = 0;
int color_luz = 0;
int color_oscuro = 0;
int color_blanco = 0;
int color_negro = 0;

void instalar_tema_gui(void)
{
    color_negro = makecol(0, 0, 0);
    color_cara = makecol(208, 208, 208);
    color_blanco = makecol(245, 245, 245);
    color_luz = makecol(223, 223, 223);
    color_sombra = makecol(187, 187, 187);
    color_oscuro = makecol(156, 156, 156);
    gui_fg_color = makecol(0, 0, 0);
    gui_mg_color = makecol(187, 187, 187);
    gui_bg_color = makecol(208, 208, 208);
    gui_font_baseline = 0;
    gui_mouse_focus = 1;
}

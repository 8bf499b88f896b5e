// Stand-in until the menu bar is written: the title picture; Enter plays a game at medium
// skill, Esc leaves.
#include "menus/menu_principal.h"

#include <allegro.h>

#include "menus/tema.h"
#include "startup/data.h"
#include "world/juego.h"

static void mostrar_titulo(void)
{
    set_palette(main_menu_pal);
    color_map = NULL;
    rgb_map = NULL;
    instalar_tema_gui();
    clear_keybuf();
    set_mouse_sprite(NULL);
    if (screen && main_menu_bmp)
        stretch_blit(main_menu_bmp, screen, 0, 0, main_menu_bmp->w, main_menu_bmp->h, 0, 0,
                     SCREEN_W, SCREEN_H);
}

int ejecutar_menu_principal(void)
{
    mostrar_titulo();
    for (;;) {
        int k = readkey() >> 8;
        if (k == KEY_ESC)
            break;
        if (k == KEY_ENTER || k == KEY_ENTER_PAD) {
            dificultad = 1;
            jugar(0);
            mostrar_titulo();
        }
    }
    return 3;
}

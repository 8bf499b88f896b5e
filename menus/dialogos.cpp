// Running the game's dialog copies.
#include "menus/dialogos.h"

#include "menus/traduccion.h"
#include "startup/allegro_interno.h"
#include "startup/comun.h"

// do_dialog as the library writes it (4.4: the pointer shown on the dialog's bitmap meanwhile,
// put back unless the mode changed), with the safe point and the library's yield on every pass:
// do_dialog yields only while a menu of a bar is open, so the title and the game's own dialogs
// would take a whole core while they wait.
static int ejecutar_dialogo(DIALOG *dialogo, int foco)
{
    BITMAP *raton_antes = _mouse_screen;
    BITMAP *pantalla = gui_get_screen();
    int modo = _gfx_mode_set_count;
    if (!is_same_bitmap(_mouse_screen, pantalla) && !(gfx_capabilities & GFX_HW_CURSOR))
        show_mouse(pantalla);
    DIALOG_PLAYER *jugador_dialogo = init_dialog(dialogo, foco);
    while (update_dialog(jugador_dialogo)) {
        atender_fin_pedido();
        rest(1);
    }
    if (_gfx_mode_set_count == modo && !(gfx_capabilities & GFX_HW_CURSOR))
        show_mouse(raton_antes);
    return shutdown_dialog(jugador_dialogo);
}

// popup_dialog over the same loop: the screen under the first row is kept and put back.
static int ejecutar_popup(DIALOG *dialogo, int foco)
{
    BITMAP *pantalla = gui_get_screen();
    BITMAP *debajo = create_bitmap(dialogo->w, dialogo->h);
    if (debajo) {
        scare_mouse_area(dialogo->x, dialogo->y, dialogo->w, dialogo->h);
        blit(pantalla, debajo, dialogo->x, dialogo->y, 0, 0, dialogo->w, dialogo->h);
        unscare_mouse();
    }
    int r = ejecutar_dialogo(dialogo, foco);
    if (debajo) {
        scare_mouse_area(dialogo->x, dialogo->y, dialogo->w, dialogo->h);
        blit(debajo, pantalla, 0, 0, dialogo->x, dialogo->y, dialogo->w, dialogo->h);
        unscare_mouse();
        destroy_bitmap(debajo);
    }
    return r;
}

int (*correr_popup)(DIALOG *dialogo, int foco) = ejecutar_popup;
int (*correr_dialogo)(DIALOG *dialogo, int foco) = ejecutar_dialogo;
int (*correr_alerta)(const char *s1, const char *s2, const char *s3, const char *b1,
                     const char *b2, int c1, int c2) = alert;
int (*esperar_tecla)(void) = leer_tecla;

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

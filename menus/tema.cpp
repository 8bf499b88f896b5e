// Stand-in: the theme colours and the library's GUI colours; the procedures forward to the
// library's own until the themed drawing is written.
#include "menus/tema.h"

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

void tema_marco_3d(BITMAP *bmp, int x, int y, int w, int h, int estilo)
{
    rect(bmp, x, y, x + w - 1, y + h - 1, (estilo & BISEL_HUNDIDO) ? color_sombra : color_luz);
}

void tema_rect_punteado(BITMAP *bmp, int x1, int y1, int x2, int y2, int c1, int c2)
{
    rect(bmp, x1, y1, x2, y2, c1);
}

void tema_dibujar_menu(int x, int y, int w, int h) {}
void tema_dibujar_item_menu(MENU *item, int x, int y, int w, int h, int bar, int sel) {}
void tema_dibujar_scroll(DIALOG *d, int total, int primero, int visibles) {}
void tema_dibujar_lista(DIALOG *d) {}

void tema_dibujar_texto(BITMAP *bmp, DIALOG *d, int alineacion)
{
    if (d->dp)
        gui_textout_ex(screen, (const char *)d->dp, d->x, d->y, d->fg, -1, alineacion == 1);
}

static int boton_con_llamada(int msg, DIALOG *d, int c)
{
    int r = d_button_proc(msg, d, c);
    if (r == D_CLOSE && d->dp2)
        r = ((int (*)(void))d->dp2)() | D_REDRAWME;
    return r;
}

int tema_shadow_box_proc(int msg, DIALOG *d, int c) { return d_shadow_box_proc(msg, d, c); }
int tema_box_proc(int msg, DIALOG *d, int c) { return d_box_proc(msg, d, c); }
int tema_text_proc(int msg, DIALOG *d, int c) { return d_text_proc(msg, d, c); }
int tema_ctext_proc(int msg, DIALOG *d, int c) { return d_ctext_proc(msg, d, c); }
int tema_rtext_proc(int msg, DIALOG *d, int c) { return d_rtext_proc(msg, d, c); }
int tema_button_proc(int msg, DIALOG *d, int c) { return boton_con_llamada(msg, d, c); }
int tema_check_proc(int msg, DIALOG *d, int c) { return d_check_proc(msg, d, c); }
int tema_slider_proc(int msg, DIALOG *d, int c) { return d_slider_proc(msg, d, c); }
int tema_edit_proc(int msg, DIALOG *d, int c) { return d_edit_proc(msg, d, c); }
int tema_list_proc(int msg, DIALOG *d, int c) { return d_list_proc(msg, d, c); }
int tema_text_list_proc(int msg, DIALOG *d, int c) { return d_text_list_proc(msg, d, c); }
int tema_textbox_proc(int msg, DIALOG *d, int c) { return d_textbox_proc(msg, d, c); }
int tema_bitmap_proc(int msg, DIALOG *d, int c)
{
    if (msg == MSG_DRAW && d->dp)
        stretch_blit((BITMAP *)d->dp, screen, 0, 0, ((BITMAP *)d->dp)->w, ((BITMAP *)d->dp)->h,
                     d->x, d->y, d->w, d->h);
    return D_O_K;
}
int tema_paleta_proc(int msg, DIALOG *d, int c) { return D_O_K; }

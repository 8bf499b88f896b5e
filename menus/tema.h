// The game's look for every dialog and menu: light grey bevelled panels, drawn through the
// library's GUI hooks so that alerts, menus and the mode selector share it.
#ifndef SOLVANE_TEMA_H
#define SOLVANE_TEMA_H

#include <allegro.h>

// Palette indexes of the theme's greys; set by instalar_tema_gui for the palette in force.
extern int color_cara;
extern int color_sombra;
extern int color_luz;
extern int color_oscuro;
extern int color_blanco;
extern int color_negro;

// Bevel styles: bit 0 sunken (else raised), bit 1 highlighted.
#define BISEL_HUNDIDO 1
#define BISEL_RESALTADO 2

// Run after every change of palette or rgb_map: the colours are palette indexes.
void instalar_tema_gui(void);

// The one-pixel bevel of a w x h rectangle; fills nothing.
void tema_marco_3d(BITMAP *bmp, int x, int y, int w, int h, int estilo);
// Outline between the corners (inclusive), c1 on the pixels of (x1, y1)'s parity, else c2.
void tema_rect_punteado(BITMAP *bmp, int x1, int y1, int x2, int y2, int c1, int c2);
// The library's menu hooks: the frame of a menu (round its items, leaving the last column and
// row of the library's rectangle to what is under it), and one item (bar: the menu is a menu
// bar; sel: the item is selected). Both draw on screen.
void tema_dibujar_menu(int x, int y, int w, int h);
void tema_dibujar_item_menu(MENU *item, int x, int y, int w, int h, int bar, int sel);
// The sunken frame of a list or text box row, with a 12-pixel scroll bar when total > visibles.
void tema_dibujar_scroll(DIALOG *d, int total, int primero, int visibles);
// A list row whole: items (dp the library's list function, d1 current, d2 first shown, dp2 NULL
// or the marked items), blank rows, frame, scroll bar and the dotted mark of the current item
// (inside its row, under its text).
void tema_dibujar_lista(DIALOG *d);
// The row's dp on a face-grey background, in dp2's font when set, fg (grey when disabled);
// always on screen, whatever bmp is.
void tema_dibujar_texto(BITMAP *bmp, DIALOG *d, int alineacion);

// Pixels from the track's start to a slider handle: track length, maximum d1, value d2. A
// maximum below 1 gives 0: such a slider is drawn as at value 0 and ignores every other message.
int tema_posicion_slider(int largo, int maximo, int valor);
// The value whose handle lies nearest the given pixel of the track (0 at value 0), beyond its
// ends too: where a drag with the pointer at the handle's middle puts it.
int tema_valor_slider(int largo, int maximo, int pixel);

// Dialog procedures; every message but MSG_DRAW goes to the library's stock procedure.
// A button's dp2 is NULL or an int (*)(void) callback run instead of closing;
// a text's d1 is its alignment (0 left, 1 centred on x, 2 centred in the row, 3 right; the
// centred-text procedure, which the library's alert and mode selector use, centres in the row);
// a shadow box's d1 is its bevel style; an edit box's dp2 is NULL or an int (*)(DIALOG *)
// callback opened by its "..." button and by Page Down.
int tema_shadow_box_proc(int msg, DIALOG *d, int c);
int tema_box_proc(int msg, DIALOG *d, int c);
int tema_text_proc(int msg, DIALOG *d, int c);
int tema_ctext_proc(int msg, DIALOG *d, int c);
int tema_rtext_proc(int msg, DIALOG *d, int c);
int tema_button_proc(int msg, DIALOG *d, int c);
int tema_check_proc(int msg, DIALOG *d, int c);
int tema_slider_proc(int msg, DIALOG *d, int c);
int tema_edit_proc(int msg, DIALOG *d, int c);
int tema_list_proc(int msg, DIALOG *d, int c);
int tema_text_list_proc(int msg, DIALOG *d, int c);
int tema_textbox_proc(int msg, DIALOG *d, int c);
int tema_bitmap_proc(int msg, DIALOG *d, int c);
int tema_paleta_proc(int msg, DIALOG *d, int c);

#endif

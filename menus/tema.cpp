// The dialog theme: six greys, the bevel, and the procedures that draw the library's dialog
// objects in them. Only MSG_DRAW is the theme's; every other message keeps the stock behaviour.
#include "menus/tema.h"

#include "startup/allegro_interno.h"

#include "startup/comun.h"

// Paints Allegro's dialog objects, menus and lists in a bevelled look. instalar_tema_gui has to
// run before the rest: it turns the RGB values into pixel values, which the drawing routines share
// through these globals, and hangs the routines on the library's GUI hooks. From then on the
// library sends messages to the procedures, and a draw message is built up from tema_marco_3d for
// the one-pixel edge and rellenar for the inside. Lists and text boxes add tema_dibujar_scroll for
// the bar. The edit box works through two temporary rows, rebuilt from the real one on each
// message.
int color_cara = 0;
int color_sombra = 0;
int color_luz = 0;
int color_oscuro = 0;
int color_blanco = 0;
int color_negro = 0;

// The library's own 8x8 font is not exported by name; it is what `font` points at before anyone
// changes it.
static FONT *const fuente_incorporada = font;

// The gui_ colours get the same RGB values as color_negro, color_sombra and color_cara, so that
// whatever the library still draws by itself matches the theme. The hooks after them reach objects
// the library creates on its own, such as those of alerts.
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
    // Focus follows the mouse pointer instead of waiting for a click, so the focus highlight drawn
    // by the procedures below also works as a hover effect.
    gui_mouse_focus = 1;
    gui_shadow_box_proc = tema_shadow_box_proc;
    gui_ctext_proc = tema_ctext_proc;
    gui_button_proc = tema_button_proc;
    gui_edit_proc = tema_edit_proc;
    gui_list_proc = tema_list_proc;
    gui_text_list_proc = tema_text_list_proc;
    gui_menu_draw_menu = tema_dibujar_menu;
    gui_menu_draw_menu_item = tema_dibujar_item_menu;
}

// hline and vline swap reversed ends: an edge shorter than one pixel must draw nothing.
static void linea_h(BITMAP *bmp, int x1, int y, int x2, int c)
{
    if (x1 <= x2)
        hline(bmp, x1, y, x2, c);
}

static void linea_v(BITMAP *bmp, int x, int y1, int y2, int c)
{
    if (y1 <= y2)
        vline(bmp, x, y1, y2, c);
}

// Both spans must be in order, because rectfill swaps reversed ends too. The inside of a box 2
// pixels wide at x = 10 runs from 11 to 10: nothing may be painted there, or the fill would cover
// the bevel.
static void rellenar(BITMAP *bmp, int x1, int y1, int x2, int y2, int c)
{
    if (x1 <= x2 && y1 <= y2)
        rectfill(bmp, x1, y1, x2, y2, c);
}

// Sunken and raised differ in which side gets the light: the top and left edges swap colours with
// the bottom and right ones. The two corners where a light edge meets a dark one take the face
// colour, and the other two get the strongest contrast.
void tema_marco_3d(BITMAP *bmp, int x, int y, int w, int h, int estilo)
{
    // With a width of 0 the right edge would fall at x - 1, and the corner pixels would land
    // outside the rectangle.
    if (w <= 0 || h <= 0)
        return;
    int der = x + w - 1, abajo = y + h - 1;
    int hundido = estilo & BISEL_HUNDIDO;
    // The highlight changes just the lit edges: top and left when raised, bottom and right when
    // sunken.
    int brillo = (estilo & BISEL_RESALTADO) ? color_blanco : color_luz;
    int arriba_izq = hundido ? color_sombra : brillo;
    int abajo_der = hundido ? brillo : color_sombra;

    putpixel(bmp, x, y, hundido ? color_oscuro : color_blanco);
    linea_h(bmp, x + 1, y, der - 1, arriba_izq);
    linea_v(bmp, x, y + 1, abajo - 1, arriba_izq);
    putpixel(bmp, der, y, color_cara);
    putpixel(bmp, x, abajo, color_cara);
    linea_h(bmp, x + 1, abajo, der - 1, abajo_der);
    linea_v(bmp, der, y + 1, abajo - 1, abajo_der);
    putpixel(bmp, der, abajo, hundido ? color_blanco : color_oscuro);
}

// The colour depends on the parity of px + py compared with that of the first corner. From (10,
// 5), sum 15, the pixel (11, 5) has sum 16 and gets c2, while (11, 6) has sum 17 and gets c1, so
// the dots go on alternating around the corners.
void tema_rect_punteado(BITMAP *bmp, int x1, int y1, int x2, int y2, int c1, int c2)
{
    int par = (x1 + y1) & 1;
    auto punto = [&](int px, int py) { putpixel(bmp, px, py, ((px + py) & 1) == par ? c1 : c2); };
    for (int px = x1; px <= x2; px++) {
        punto(px, y1);
        punto(px, y2);
    }
    // The corners were already painted by the horizontal loop, so the sides start one pixel in.
    for (int py = y1 + 1; py <= y2 - 1; py++) {
        punto(x1, py);
        punto(x2, py);
    }
}

// The library's menu rectangle ends with a column and a row for a drop shadow, and lays the
// items out one pixel inside the rest: the frame goes round the items, the shadow's column and
// row keep what lies under the menu.
void tema_dibujar_menu(int x, int y, int w, int h)
{
    tema_marco_3d(screen, x, y, w - 1, h - 1, 0);
}

// The whole item is filled first, which wipes the look it had before the selection moved. An item
// without text is drawn as a separator, and the tick of a checked item goes on last, over the
// fill.
void tema_dibujar_item_menu(MENU *item, int x, int y, int w, int h, int bar, int sel)
{
    int th = text_height(font), mitad = th / 2;
    int color_texto, fondo;
    // A disabled item ignores sel, so moving over it shows no selection bar.
    if (item->flags & D_DISABLED) {
        color_texto = color_sombra;
        fondo = color_cara;
    }
    else {
        color_texto = color_negro;
        fondo = sel ? color_luz : color_cara;
    }
    rellenar(screen, x, y, x + w - 1, y + h - 1, fondo);
    _textmode = fondo;

    if (item->text && ugetc(item->text)) {
        // The label is the text before the first tab; the rest is the key name on the right.
        char etiqueta[256];
        // Working on a copy lets the label be ended at the tab without touching the menu's own
        // string. A long text is cut to the buffer here, but the key name below is read from the
        // original and survives the cut.
        ustrzcpy(etiqueta, sizeof(etiqueta), item->text);
        char *tab = ustrchr(etiqueta, '\t');
        if (tab)
            usetc(tab, 0);
        gui_textout_ex(screen, etiqueta, x + 8, y + 1, color_texto, fondo, FALSE);
        const char *tras_tab = ustrchr(item->text, '\t');
        if (tras_tab) {
            // uwidth gives the byte size of the tab in the current text encoding, so this lands on
            // the first character after it.
            tras_tab += uwidth(tras_tab);
            gui_textout_ex(screen, tras_tab, x + w - 10 - gui_strlen(tras_tab), y + 1, color_texto,
                           fondo, FALSE);
        }
        // A right-pointing arrow marks an item that opens a submenu. On a menu bar it is left out.
        if (item->child && !bar) {
            int c = sel ? color_blanco : color_luz;
            vline(screen, x + w - 11, y + 1, y + th, c);
            line(screen, x + w - 10, y + 1, x + w - 3, y + mitad, c);
            line(screen, x + w - 10, y + th, x + w - 3, y + mitad + 1, color_sombra);
        }
    }
    else {
        // An engraved groove that runs into the menu frame on both sides.
        hline(screen, x, y + mitad + 1, x + w - 1, color_sombra);
        hline(screen, x, y + mitad + 2, x + w - 1, color_luz);
        putpixel(screen, x - 1, y + mitad + 1, color_cara);
        putpixel(screen, x - 1, y + mitad + 2, color_blanco);
        putpixel(screen, x + w, y + mitad + 1, color_oscuro);
        putpixel(screen, x + w, y + mitad + 2, color_cara);
    }

    // The tick spans x + 1 to x + 6, inside the 8-pixel margin kept free before the label.
    if (item->flags & D_SELECTED) {
        line(screen, x + 1, y + mitad + 1, x + 3, y + th + 1, color_texto);
        line(screen, x + 3, y + th + 1, x + 6, y + 2, color_texto);
    }
}

void tema_dibujar_scroll(DIALOG *d, int total, int primero, int visibles)
{
    int x = d->x, y = d->y, w = d->w, h = d->h;
    // Without focus both dot colours are white, so the dotted outline turns into a plain white
    // line; with focus every second pixel takes the face colour.
    int punteado2 = (d->flags & D_GOTFOCUS) ? color_cara : color_blanco;

    // total > 0 also keeps the thumb arithmetic from dividing by zero when visibles < 0.
    if (total <= visibles || total <= 0) {
        tema_marco_3d(screen, x, y, w, h, BISEL_HUNDIDO);
        tema_rect_punteado(screen, x + 1, y + 1, x + w - 2, y + h - 2, color_blanco, punteado2);
        return;
    }

    // The track is h - 4 pixels long, and adding total / 2 rounds to the nearest pixel. With h =
    // 104, total = 50, visibles = 10 and primero = 20 the thumb is 1025 / 50 = 20 pixels long and
    // starts 2025 / 50 = 40 pixels down.
    int largo = (visibles * (h - 4) + total / 2) / total;
    int pos = (primero * (h - 4) + total / 2) / total;
    int foco = d->flags & D_GOTFOCUS;

    tema_marco_3d(screen, x, y, w - 12, h, BISEL_HUNDIDO);
    tema_marco_3d(screen, x + w - 12, y, 12, h, BISEL_HUNDIDO);
    rect(screen, x + w - 11, y + 1, x + w - 2, y + h - 2, color_blanco);
    tema_rect_punteado(screen, x + 1, y + 1, x + w - 14, y + h - 2, color_blanco, punteado2);
    if (pos > 0)
        rectfill(screen, x + w - 10, y + 2, x + w - 2, y + pos + 1, color_blanco);
    tema_marco_3d(screen, x + w - 10, y + pos + 2, 8, largo, foco ? BISEL_RESALTADO : 0);
    rellenar(screen, x + w - 9, y + pos + 3, x + w - 4, y + pos + largo, foco ? color_luz : color_cara);
    if (pos + largo < h - 4)
        rectfill(screen, x + w - 10, y + pos + largo + 2, x + w - 2, y + h - 3, color_blanco);
}

// Allegro's list callback: a negative index asks for the number of items, stored through the
// pointer, and any other index asks for the text of that item.
typedef char *(*funcion_lista)(int indice, int *cuantos);

void tema_dibujar_lista(DIALOG *d)
{
    int x = d->x, y = d->y, w = d->w, h = d->h;
    int th = text_height(font);
    int cuantos = 0;
    if (d->dp)
        ((funcion_lista)d->dp)(-1, &cuantos);
    int filas = th > 0 ? (h - 4) / th : 0;
    int barra = cuantos > filas;
    int der = barra ? x + w - 15 : x + w - 3;
    int limite = barra ? w - 23 : w - 11;
    int color_texto = (d->flags & D_DISABLED) ? color_sombra : color_negro;
    const char *marcados = (const char *)d->dp2;

    for (int i = 0; i < filas; i++) {
        int item = d->d2 + i;
        int ry = y + 2 + i * th;
        int con_texto = item < cuantos && item >= 0;
        int fondo = (con_texto && marcados && marcados[item]) ? color_luz : color_blanco;
        rellenar(screen, x + 2, ry, der, ry + th - 1, fondo);
        // The current item's mark: rows of text touch, so it keeps to the item's own row and
        // goes under the letters, which would lose their top or bottom row under it.
        if (item == d->d1)
            tema_rect_punteado(screen, x + 2, ry, der, ry + th - 1, color_sombra, color_blanco);
        if (con_texto) {
            char s[512];
            const char *texto = ((funcion_lista)d->dp)(item, NULL);
            ustrzcpy(s, sizeof(s), texto ? texto : "");
            while (ugetc(s) && (limite <= 1 || text_length(font, s) >= limite))
                usetat(s, -1, 0);
            textout_ex(screen, font, s, x + 10, ry, color_texto, -1);
            _textmode = fondo;
        }
    }
    if (y + 2 + filas * th <= y + h - 3)
        rellenar(screen, x + 2, y + 2 + filas * th, der, y + h - 3, color_blanco);

    tema_dibujar_scroll(d, cuantos, d->d2, filas);
}

void tema_dibujar_texto(BITMAP *bmp, DIALOG *d, int alineacion)
{
    if (!d->dp)
        return;
    const char *s = (const char *)d->dp;
    int color = (d->flags & D_DISABLED) ? color_sombra : d->fg;
    FONT *antes = font;
    // gui_strlen and gui_textout_ex both work with the global font, so it has to be switched
    // before the right-aligned case measures the text, and put back at the end for the other
    // objects.
    if (d->dp2)
        font = (FONT *)d->dp2;

    int x = d->x, centrado = FALSE;
    switch (alineacion) {
    case 1: centrado = TRUE; break;
    case 2: x = d->x + d->w / 2; centrado = TRUE; break;
    case 3: x = d->x + d->w - gui_strlen(s); break;
    default: break;
    }
    // Explicit background: the library's text background is left as it was.
    gui_textout_ex(screen, s, x, d->y, color, color_cara, centrado);
    font = antes;
}

int tema_shadow_box_proc(int msg, DIALOG *d, int c)
{
    // The library's own alerts and mode selector run their loop themselves; this panel is in each.
    if (msg == MSG_IDLE)
        atender_fin_pedido();
    if (msg == MSG_DRAW) {
        tema_marco_3d(screen, d->x, d->y, d->w, d->h, d->d1);
        rellenar(screen, d->x + 1, d->y + 1, d->x + d->w - 2, d->y + d->h - 2, color_cara);
    }
    return D_O_K;
}

// Unlike the shadow box, the inside takes the row's own bg colour, so that field must be set.
int tema_box_proc(int msg, DIALOG *d, int c)
{
    if (msg == MSG_DRAW) {
        tema_marco_3d(screen, d->x, d->y, d->w, d->h, BISEL_HUNDIDO);
        rellenar(screen, d->x + 1, d->y + 1, d->x + d->w - 2, d->y + d->h - 2, d->bg);
    }
    return D_O_K;
}

int tema_text_proc(int msg, DIALOG *d, int c)
{
    if (msg == MSG_DRAW)
        tema_dibujar_texto(screen, d, d->d1);
    return D_O_K;
}

// The library's alert and mode selector lay their centred lines out as rows whose text is
// centred on x + w/2 (its own centred-text object does so): centred on x, the alert's lines
// would stand half their width left of the box. Rows of width 0 are centred on x either way.
int tema_ctext_proc(int msg, DIALOG *d, int c)
{
    if (msg == MSG_DRAW)
        tema_dibujar_texto(screen, d, 2);
    return D_O_K;
}

int tema_rtext_proc(int msg, DIALOG *d, int c)
{
    if (msg == MSG_DRAW)
        tema_dibujar_texto(screen, d, 3);
    return D_O_K;
}

// A pressed button is sunken and its text moves one pixel right and down.
int tema_button_proc(int msg, DIALOG *d, int c)
{
    if (msg == MSG_DRAW) {
        int p = (d->flags & D_SELECTED) ? 1 : 0;
        int foco = d->flags & D_GOTFOCUS;
        tema_marco_3d(screen, d->x, d->y, d->w, d->h,
                      (p ? BISEL_HUNDIDO : 0) | (foco ? BISEL_RESALTADO : 0));
        rellenar(screen, d->x + 1, d->y + 1, d->x + d->w - 2, d->y + d->h - 2,
                 foco ? color_luz : color_cara);
        _textmode = -1;
        if (d->dp)
            gui_textout_ex(screen, (const char *)d->dp, d->x + d->w / 2 + p,
                           d->y + (d->h - text_height(font)) / 2 + p,
                           (d->flags & D_DISABLED) ? color_sombra : color_negro, -1, TRUE);
        return D_O_K;
    }
    int r = d_button_proc(msg, d, c);
    // The stock procedure answers D_CLOSE only for a button with D_EXIT, so a callback needs that
    // flag to run. Its return value replaces D_CLOSE: the dialog stays open unless the callback
    // itself returns D_CLOSE.
    if (r == D_CLOSE && d->dp2)
        r = ((int (*)(void))d->dp2)() | D_REDRAWME;
    return r;
}

// The box is a square as high as the row, with the text to its right. With h = 12, an 8-pixel font
// and a baseline of 0 the text starts at x + 15, y + 2.
int tema_check_proc(int msg, DIALOG *d, int c)
{
    if (msg != MSG_DRAW)
        return d_check_proc(msg, d, c);

    int x = d->x, y = d->y, h = d->h, th = text_height(font);
    int desactivado = d->flags & D_DISABLED, foco = d->flags & D_GOTFOCUS;
    int color_texto = desactivado ? color_sombra : color_negro;
    int cuadro = desactivado ? color_luz : color_blanco;

    tema_marco_3d(screen, x, y, h, h, BISEL_HUNDIDO);
    rellenar(screen, x + 1, y + 1, x + h - 2, y + h - 2, cuadro);
    if (d->flags & D_SELECTED) {
        rellenar(screen, x + 3, y + 3, x + h - 4, y + h - 4, foco ? color_luz : color_cara);
        tema_marco_3d(screen, x + 2, y + 2, h - 4, h - 4, foco ? BISEL_RESALTADO : 0);
    }
    _textmode = color_cara;
    if (d->dp)
        gui_textout_ex(screen, (const char *)d->dp, x + h + th / 2 - 1,
                       y + (h - (th - gui_font_baseline)) / 2, color_texto, color_cara, FALSE);
    return D_O_K;
}

// Scales in 16.16 fixed point and rounds by the top fraction bit. With largo = 120, maximo = 3 and
// valor = 2 the slope is 2184533 and the product 4369066, which is 66 and a fraction over one
// half, so 67. The clamps keep the handle within the largo - 20 pixels it can travel, and keep the
// product within an int.
int tema_posicion_slider(int largo, int maximo, int valor)
{
    // A maximum below 1 would divide by zero: such a slider is drawn as at 0.
    if (maximo < 1)
        return 0;
    if (valor < 0)
        valor = 0;
    if (valor > maximo)
        valor = maximo;
    int pendiente = (int)(((long long)(largo - 20) * 65536) / maximo);
    int producto = (int)((long long)pendiente * valor);
    return (producto >> 16) + ((producto & 0x8000) ? 1 : 0);
}

int tema_valor_slider(int largo, int maximo, int pixel)
{
    if (maximo < 1 || largo <= 20)
        return 0;
    // The positions grow with the value: the first value at or past the pixel, or the one before.
    int bajo = 0, alto = maximo;
    while (bajo < alto) {
        int medio = bajo + (alto - bajo) / 2;
        if (tema_posicion_slider(largo, maximo, medio) >= pixel)
            alto = medio;
        else
            bajo = medio + 1;
    }
    if (bajo > 0 && pixel - tema_posicion_slider(largo, maximo, bajo - 1) <=
                        tema_posicion_slider(largo, maximo, bajo) - pixel)
        bajo--;
    return bajo;
}

// The stock slider's drag maps the pointer for its own 7-pixel handle, which would leave the
// theme's wider one ahead of the pointer or behind it. Otherwise the same loop: the callback on
// every change, a redraw, and idle messages for the rest of the dialog.
static int arrastrar_slider(DIALOG *d)
{
    int horizontal = d->h < d->w;
    int largo = horizontal ? d->w : d->h;
    int r = D_O_K;
    while (gui_mouse_b()) {
        // The pixel of the track under the handle's middle: x+p+2 plus half of 15 across, or
        // y+h-p-20 plus half of 17 up.
        int pixel = horizontal ? gui_mouse_x() - (d->x + 9) : (d->y + d->h - 12) - gui_mouse_y();
        int valor = tema_valor_slider(largo, d->d1, pixel);
        if (valor != d->d2) {
            d->d2 = valor;
            if (d->dp2)
                r |= ((int (*)(void *, int))d->dp2)(d->dp3, d->d2);
            object_message(d, MSG_DRAW, 0);
        }
        broadcast_dialog_message(MSG_IDLE, 0);
    }
    return r;
}

int tema_slider_proc(int msg, DIALOG *d, int c)
{
    if (msg != MSG_DRAW) {
        // The stock slider divides by its maximum from MSG_START on: a slider without a range
        // stays still.
        if (d->d1 < 1)
            return D_O_K;
        if (msg == MSG_CLICK)
            return arrastrar_slider(d);
        return d_slider_proc(msg, d, c);
    }

    int x = d->x, y = d->y, w = d->w, h = d->h;
    int horizontal = h < w;
    int p = tema_posicion_slider(horizontal ? w : h, d->d1, d->d2);
    int foco = d->flags & D_GOTFOCUS;
    int relleno = foco ? color_luz : color_cara;
    int estilo = foco ? BISEL_RESALTADO : 0;

    rellenar(screen, x, y, x + w - 2, y + h - 2, color_blanco);
    tema_marco_3d(screen, x, y, w - 1, h - 1, BISEL_HUNDIDO);
    if (horizontal) {
        tema_marco_3d(screen, x + p + 2, y + 2, 15, h - 5, estilo);
        rellenar(screen, x + p + 3, y + 3, x + p + 15, y + h - 5, relleno);
    }
    else {
        int arriba = y + h - p - 20;
        tema_marco_3d(screen, x + 3, arriba, w - 7, 17, estilo);
        rellenar(screen, x + 4, arriba + 1, x + w - 6, arriba + 15, relleno);
    }
    return D_O_K;
}

// The edit box is a sunken white field around a stock edit row, with an optional "..." button.
static void filas_edicion(DIALOG *d, DIALOG *edicion, DIALOG *boton)
{
    int th = text_height(font);
    // Half the spare height is the margin on all four sides. With d->h = 16 and an 8-pixel font
    // the margin is 4 and the text row loses 8 pixels of width, plus another 14 when there is a
    // button.
    int margen = (d->h - th) / 2;
    *edicion = *d;
    edicion->proc = d_edit_proc;
    edicion->x = d->x + margen;
    edicion->y = d->y + margen;
    edicion->w = d->w - (d->h - th) - (d->dp2 ? d->h - 2 : 0);
    edicion->h = th;
    edicion->bg = color_blanco;
    edicion->key = 0;
    edicion->dp2 = NULL;
    edicion->dp3 = NULL;

    *boton = *d;
    boton->proc = tema_button_proc;
    boton->x = d->x + d->w - d->h + 1;
    boton->y = d->y + 1;
    boton->w = d->h - 2;
    boton->h = d->h - 2;
    boton->bg = color_cara;
    boton->key = 0;
    // D_EXIT makes the stock button code answer a click with D_CLOSE, which tema_edit_proc takes
    // as the signal to run the callback.
    boton->flags = d->flags | D_EXIT;
    boton->d1 = boton->d2 = 0;
    boton->dp = (void *)(font == fuente_incorporada ? "_" : "...");
    // Has to be cleared: tema_button_proc would otherwise call the edit box's callback without the
    // DIALOG argument it expects.
    boton->dp2 = NULL;
    boton->dp3 = NULL;
}

int tema_edit_proc(int msg, DIALOG *d, int c)
{
    typedef int (*llamada_edicion)(DIALOG *);
    llamada_edicion llamada = (llamada_edicion)d->dp2;
    int th = text_height(font);

    // A box too low for its text grows around its centre: with an 8-pixel font, a height of 8
    // becomes 12 and y moves up 2. It must happen before filas_edicion, which derives both inner
    // rows from this size.
    if (msg == MSG_START && d->h < th + 4) {
        d->y -= (th + 4 - d->h) / 2;
        d->h = th + 4;
    }

    DIALOG edicion, boton;
    filas_edicion(d, &edicion, &boton);
    int r = D_O_K;

    if (msg == MSG_DRAW) {
        tema_marco_3d(screen, d->x, d->y, d->w, d->h, BISEL_HUNDIDO);
        rellenar(screen, d->x + 1, d->y + 1, llamada ? d->x + d->w - d->h : d->x + d->w - 2,
                 d->y + d->h - 2, color_blanco);
        r = d_edit_proc(MSG_DRAW, &edicion, c);
        if (llamada)
            r |= tema_button_proc(MSG_DRAW, &boton, c);
    }
    else if (msg == MSG_CLICK && llamada && mouse_x >= boton.x) {
        // The temporary button follows the mouse until release, and the callback receives the real
        // row d, not a copy.
        r = tema_button_proc(MSG_CLICK, &boton, c);
        if (r & D_CLOSE)
            r = llamada(d) | D_REDRAWME;
    }
    else if (msg == MSG_CHAR && llamada && (c >> 8) == KEY_PGDN) {
        r = llamada(d) | D_REDRAWME;
        r |= d_edit_proc(msg, &edicion, c);
    }
    else {
        r = d_edit_proc(msg, &edicion, c);
    }

    // The stock code moved the cursor on the temporary row; without copying these back, each
    // message would start again from the old position.
    d->d1 = edicion.d1;
    d->d2 = edicion.d2;
    return r;
}

int tema_list_proc(int msg, DIALOG *d, int c)
{
    if (msg == MSG_DRAW) {
        tema_dibujar_lista(d);
        return D_O_K;
    }
    return d_list_proc(msg, d, c);
}

// Differs from tema_list_proc just in the stock procedure behind it, which also looks items up as
// the user types.
int tema_text_list_proc(int msg, DIALOG *d, int c)
{
    if (msg == MSG_DRAW) {
        tema_dibujar_lista(d);
        return D_O_K;
    }
    return d_text_list_proc(msg, d, c);
}

int tema_textbox_proc(int msg, DIALOG *d, int c)
{
    if (msg != MSG_DRAW)
        return d_textbox_proc(msg, d, c);

    int th = text_height(font);
    int desactivado = d->flags & D_DISABLED;
    int color_texto = desactivado ? color_sombra : color_negro;
    int visibles = th > 0 ? (d->h - 8) / th : 0;
    int palabras = !(d->flags & D_SELECTED);
    char *texto = (char *)d->dp;
    if (!texto)
        texto = (char *)"";

    // First pass, with drawing off: it counts the lines at full width into d1. If they don't fit,
    // the second pass draws in a width 11 pixels smaller and counts again, since narrower lines
    // wrap into more of them. The scroll bar needs that final count, so it is drawn afterwards.
    _draw_textbox(texto, &d->d1, 0, d->d2, palabras, 8, d->x, d->y, d->w, d->h, desactivado, 0, 0,
                  0);
    int ancho = d->w;
    if (d->d1 > visibles)
        ancho = d->w - 11;
    else
        d->d2 = 0;
    // When the text fits, d2 was just reset to 0, so a scroll position left from a longer text
    // cannot hide its first lines.
    _draw_textbox(texto, &d->d1, 1, d->d2, palabras, 8, d->x, d->y, ancho, d->h, desactivado,
                  color_texto, color_blanco, color_sombra);
    tema_dibujar_scroll(d, d->d1, d->d2, visibles);
    return D_O_K;
}

int tema_bitmap_proc(int msg, DIALOG *d, int c)
{
    if (msg == MSG_DRAW && d->dp) {
        BITMAP *b = (BITMAP *)d->dp;
        stretch_blit(b, screen, 0, 0, b->w, b->h, d->x, d->y, d->w, d->h);
    }
    return D_O_K;
}

int tema_paleta_proc(int msg, DIALOG *d, int c)
{
    switch (msg) {
    case MSG_START:
        // 16 cells of 8 pixels plus a border pixel on each side, whatever size the dialog asked
        // for.
        d->w = 130;
        d->h = 130;
        return D_O_K;
    case MSG_DRAW:
        for (int j = 0; j < 16; j++)
            for (int i = 0; i < 16; i++)
                rectfill(screen, d->x + 1 + 8 * i, d->y + 1 + 8 * j, d->x + 8 + 8 * i,
                         d->y + 8 + 8 * j, palette_color[i + 16 * j]);
        if (d->d1 >= 0) {
            // Index 37 is column 5, row 2, so the mark starts at x + 40, y + 16. The black outline
            // is drawn after the light one, which stays visible as an edge to the right and below.
            int cx = d->x + 8 * (d->d1 % 16), cy = d->y + 8 * (d->d1 / 16);
            rect(screen, cx + 1, cy + 1, cx + 9, cy + 9, color_cara);
            rect(screen, cx, cy, cx + 8, cy + 8, color_negro);
        }
        // Drawn after the marks because the light outline of a cell in the last column or row
        // reaches the border.
        tema_marco_3d(screen, d->x, d->y, d->w, d->h, BISEL_HUNDIDO);
        return D_O_K;
    case MSG_CLICK:
    case MSG_DCLICK: {
        // The reverse of the drawing: a click 45 pixels right and 20 down from the corner gives 44
        // / 8 = 5 and 19 / 8 = 2, index 37.
        int indice = (mouse_x - d->x - 1) / 8 + 16 * ((mouse_y - d->y - 1) / 8);
        // A double click on the colour already chosen closes the dialog; on another colour it just
        // selects it.
        if (indice < 0 || indice > 255 || indice == d->d1)
            return msg == MSG_CLICK ? D_O_K : D_CLOSE;
        d->d1 = indice;
        return D_REDRAWME | D_WANTFOCUS;
    }
    case MSG_WANTFOCUS:
        return D_WANTFOCUS;
    default:
        return D_O_K;
    }
}

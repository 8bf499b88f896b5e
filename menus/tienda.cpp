// The shop between levels: paging through the goods, buying, selling, saving.
#include "menus/tienda.h"

#include <stdio.h>
#include <string.h>

#include "menus/dialogos.h"
#include "menus/partidas.h"
#include "menus/tema.h"
#include "startup/comun.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "world/jugador.h"

// Runs a modal dialog in a loop around one current article number: negative numbers are bombs and
// repairs, from 0 up they index armas_jugador. Each pass rebuilds the texts and button states from
// the player, runs the dialog until a row closes it, and acts on that row. Purchases and sales go
// through three steps in order: is the article tradable, is there a reason to refuse, does the
// player confirm. The functions that change the player check nothing themselves, so they depend on
// those steps.
#define ULTIMO_ARMA (MAX_ARMAS_JUGADOR - 1)

// Anything but ARTICULO_BOMBA yields the repair item, so callers pass negative articles only; a
// weapon number would silently get the repair's data.
static const struct item_tienda *item_de(int articulo)
{
    return articulo == ARTICULO_BOMBA ? &jugador.bomba_especial : &jugador.reparar;
}

// Steps in a ring whose lowest number is ARTICULO_BOMBA and whose highest is the last weapon: with
// 15 weapons, going forward from 14 gives 15, which wraps to the bombs.
int paginar_tienda(int actual, int paso)
{
    int a = actual;
    for (int i = 0; i < MAX_ARMAS_JUGADOR; i++) {
        a += paso;
        if (a > ULTIMO_ARMA)
            a = ARTICULO_BOMBA;
        if (a < ARTICULO_BOMBA)
            a = ULTIMO_ARMA;
        // A negative price hides a weapon from paging. The two negative articles are accepted
        // before the table is indexed, so they are never skipped.
        if (a < 0 || armas_jugador[a].precio >= 0)
            return a;
    }
    return actual;
}

// desc and bmp are borrowed pointers, while the numbers are formatted into t's own buffers. The
// result is a snapshot, to be rebuilt after any change to the player.
void preparar_textos_tienda(int articulo, struct textos_tienda *t)
{
    snprintf(t->dinero, sizeof t->dinero, "$ %9d", jugador.dinero);
    if (articulo < 0) {
        const struct item_tienda *item = item_de(articulo);
        t->desc = item->desc;
        t->bmp = item->bmp;
        snprintf(t->precio, sizeof t->precio, "$ %9d x %4d", item->precio, item->cantidad);
        if (articulo == ARTICULO_BOMBA)
            snprintf(t->cantidad, sizeof t->cantidad, "%4d / %4d", jugador.bombas, jugador.max_ammo);
        else
            snprintf(t->cantidad, sizeof t->cantidad, "%4d / %4d", jugador.energia, ENERGIA_MAXIMA);
        return;
    }
    const struct arma_jugador *a = &armas_jugador[articulo];
    t->desc = a->desc;
    t->bmp = a->arma;
    // Weapon 0 is neither bought nor sold, so it has no price or load to show.
    if (articulo == 0) {
        snprintf(t->precio, sizeof t->precio, "N/A");
        snprintf(t->cantidad, sizeof t->cantidad, "N/A");
    } else {
        snprintf(t->precio, sizeof t->precio, "$ %9d x %4d", a->precio, a->cant_ammo);
        snprintf(t->cantidad, sizeof t->cantidad, "%4d / %4d", jugador.ammo[articulo],
                 a->cant_ammo_max);
    }
}

// A unit of 0 or less would sell for money without giving up anything, and a negative price
// would pay the player for buying.
static int en_venta(int articulo)
{
    if (articulo < 0)
        return item_de(articulo)->cantidad > 0 && item_de(articulo)->precio >= 0;
    return articulo > 0 && armas_jugador[articulo].cant_ammo > 0 && armas_jugador[articulo].precio >= 0;
}

int compra_habilitada(int articulo)
{
    return en_venta(articulo);
}

// A sale takes one whole unit, so at least that much ammunition must be held: with units of 20,
// holding 19 disables it and holding 20 leaves 0. Bombs and repairs cannot be sold back.
int venta_habilitada(int articulo)
{
    return articulo > 0 && en_venta(articulo) &&
           jugador.ammo[articulo] >= armas_jugador[articulo].cant_ammo;
}

// Returns the English key of the message, or NULL when the purchase may go ahead. Expects an
// article that compra_habilitada accepts.
const char *rechazo_compra(int articulo)
{
    if (articulo < 0) {
        if (jugador.dinero < item_de(articulo)->precio)
            return "You need more money";
        int tiene = articulo == ARTICULO_BOMBA ? jugador.bombas : jugador.energia;
        int tope = articulo == ARTICULO_BOMBA ? jugador.max_ammo : ENERGIA_MAXIMA;
        // One point below the limit is enough to buy, even if the unit doesn't fit whole; the full
        // price is still charged.
        return tiene >= tope ? "You have the maximum" : NULL;
    }
    const struct arma_jugador *a = &armas_jugador[articulo];
    if (jugador.dinero < a->precio)
        return "You need more money";
    // Weapons, unlike bombs and repairs, need room for the whole unit: holding 90 of 100, a unit
    // of 20 is refused because 110 > 100. The sum is done in long long so that it cannot overflow
    // an int.
    if ((long long)jugador.ammo[articulo] + a->cant_ammo > a->cant_ammo_max)
        return "You reached the maximum capacity of load";
    return NULL;
}

void aplicar_compra(int articulo)
{
    if (articulo == ARTICULO_BOMBA) {
        jugador.bombas = sumar_hasta(jugador.bombas, jugador.bomba_especial.cantidad, jugador.max_ammo);
        jugador.dinero -= jugador.bomba_especial.precio;
    } else if (articulo == ARTICULO_REPARAR) {
        jugador.energia = sumar_hasta(jugador.energia, jugador.reparar.cantidad, ENERGIA_MAXIMA);
        jugador.dinero -= jugador.reparar.precio;
    } else {
        const struct arma_jugador *a = &armas_jugador[articulo];
        // Needs no limit here, because rechazo_compra has already refused a unit that would not
        // fit.
        jugador.ammo[articulo] += a->cant_ammo;
        jugador.arma_actual = articulo;
        jugador.dinero -= a->precio;
    }
}

// Half the purchase price, rounded down by the integer division: 75 gives 37.
int precio_venta(int arma)
{
    return armas_jugador[arma].precio / 2;
}

void aplicar_venta(int arma)
{
    jugador.ammo[arma] -= armas_jugador[arma].cant_ammo;
    sumar_dinero(precio_venta(arma));
    // Weapon 0 is put in hand after every sale, even if the sold weapon still has ammunition or
    // another one was in use.
    jugador.arma_actual = 0;
}

// The FILA_TIENDA_ constants index these rows, so moving or inserting one means changing them too.
// D_EXIT makes a button end the dialog, which is how the loop learns what was pressed. Rows with a
// NULL dp are filled in by actualizar_dialogo_tienda.
const DIALOG dialogo_tienda[FILAS_DIALOGO_TIENDA + 1] = {
    {tema_shadow_box_proc, 0, 0, 320, 192, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_shadow_box_proc, 76, 4, 240, 184, 0, 0, 0, 0, BISEL_HUNDIDO, 0, NULL, NULL, NULL},
    {tema_shadow_box_proc, 84, 8, 228, 160, 0, 0, 0, 0, BISEL_HUNDIDO, 0, NULL, NULL, NULL},
    {tema_button_proc, 4, 4, 32, 16, 0, 0, 0, D_EXIT, 0, 0, (void *)"<<", NULL, NULL},
    {tema_button_proc, 40, 4, 32, 16, 0, 0, 0, D_EXIT, 0, 0, (void *)">>", NULL, NULL},
    {tema_button_proc, 4, 28, 68, 24, 0, 0, 0, D_EXIT, 0, 0, (void *)"Buy", NULL, NULL},
    {tema_button_proc, 4, 60, 68, 24, 0, 0, 0, D_EXIT, 0, 0, (void *)"Sell", NULL, NULL},
    {tema_button_proc, 4, 116, 68, 44, 0, 0, 0, D_EXIT, 0, 0, (void *)"Save", NULL, NULL},
    {tema_button_proc, 4, 168, 68, 20, 0, 0, 0, D_EXIT, 0, 0, (void *)"OK", NULL, NULL},
    {tema_textbox_proc, 200, 12, 108, 124, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_bitmap_proc, 88, 12, 108, 124, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 88, 172, 68, 12, 0, 0, 0, 0, 0, 0, (void *)"Money", NULL, NULL},
    {tema_text_proc, 160, 172, 148, 12, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 88, 140, 68, 12, 0, 0, 0, 0, 0, 0, (void *)"Amount", NULL, NULL},
    {tema_text_proc, 160, 140, 148, 12, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 88, 152, 68, 12, 0, 0, 0, 0, 0, 0, (void *)"Price", NULL, NULL},
    {tema_text_proc, 160, 152, 148, 12, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
};

// The template is const and running a dialog changes its rows, so each visit works on a copy; the
// copy includes the closing NULL row.
void preparar_dialogo_tienda(DIALOG *dialogo)
{
    memcpy(dialogo, dialogo_tienda, sizeof dialogo_tienda);
    preparar_dialogo(dialogo, 1);
}

static void habilitar(DIALOG *fila, int si)
{
    if (si)
        fila->flags &= ~D_DISABLED;
    else
        fila->flags |= D_DISABLED;
}

// The rows keep pointers into t, so t must outlive every run of the dialog and stay in place.
void actualizar_dialogo_tienda(DIALOG *dialogo, int articulo, struct textos_tienda *t)
{
    preparar_textos_tienda(articulo, t);
    // Compared before dp is overwritten below. While the article stays the same, so does the
    // pointer, and the player's scroll position survives a purchase.
    if (dialogo[FILA_TIENDA_DESCRIPCION].dp != t->desc)
        dialogo[FILA_TIENDA_DESCRIPCION].d2 = 0;  // a new text starts at its first line
    dialogo[FILA_TIENDA_DESCRIPCION].dp = (void *)t->desc;
    dialogo[FILA_TIENDA_IMAGEN].dp = t->bmp;
    dialogo[FILA_TIENDA_DINERO].dp = t->dinero;
    dialogo[FILA_TIENDA_CANTIDAD].dp = t->cantidad;
    dialogo[FILA_TIENDA_PRECIO].dp = t->precio;
    // Buy stays enabled when money or room is lacking: pressing it then explains why.
    habilitar(&dialogo[FILA_TIENDA_COMPRAR], compra_habilitada(articulo));
    habilitar(&dialogo[FILA_TIENDA_VENDER], venta_habilitada(articulo));
}

// The refusal comes before the confirmation, so the player is never asked to confirm a purchase
// that cannot be made.
static void comprar(int articulo)
{
    if (!compra_habilitada(articulo))
        return;
    const char *rechazo = rechazo_compra(articulo);
    if (rechazo) {
        alerta_traducida(rechazo, NULL, "OK", NULL);
        return;
    }
    if (alerta_traducida(articulo < 0 ? "Buy" : "Buy this weapon", NULL, "Yes", "No") ==
        ALERTA_PRIMER_BOTON)
        aplicar_compra(articulo);
}

static void vender(int arma)
{
    if (!venta_habilitada(arma))
        return;
    char precio[32];
    snprintf(precio, sizeof precio, "$ %d", precio_venta(arma));
    // The price line stands as it is: only the words go through the table.
    if (correr_alerta(get_config_text("Sell this weapon"), get_config_text("Price"), precio,
                      get_config_text("Yes"), get_config_text("No"), 0, 0) == ALERTA_PRIMER_BOTON)
        aplicar_venta(arma);
}

void ejecutar_tienda(void)
{
    DIALOG dialogo[FILAS_DIALOGO_TIENDA + 1];
    preparar_dialogo_tienda(dialogo);
    if (screen) {
        clear_bitmap(screen);
        if (shop_bmp)
            stretch_blit(shop_bmp, screen, 0, 0, shop_bmp->w, shop_bmp->h, 0, 0, SCREEN_W,
                         SCREEN_H);
    }

    int articulo = ARTICULO_BOMBA;
    int foco = FILA_TIENDA_PANEL;
    // Declared outside the loop because the dialog rows point into it from one pass to the next.
    struct textos_tienda textos;
    for (;;) {
        actualizar_dialogo_tienda(dialogo, articulo, &textos);
        set_mouse_sprite(NULL);
        // The button that closed the last run may just have been disabled (Sell of the last unit).
        if (dialogo[foco].flags & D_DISABLED)
            foco = FILA_TIENDA_PANEL;
        int fila = correr_dialogo(dialogo, foco);
        // Keeps the focus on the button just used, so it can be pressed repeatedly; a negative
        // result leaves the earlier focus.
        if (fila >= 0)
            foco = fila;
        switch (fila) {
        case FILA_TIENDA_ANTERIOR:
            articulo = paginar_tienda(articulo, -1);
            break;
        case FILA_TIENDA_SIGUIENTE:
            articulo = paginar_tienda(articulo, 1);
            break;
        case FILA_TIENDA_COMPRAR:
            comprar(articulo);
            break;
        case FILA_TIENDA_VENDER:
            vender(articulo);
            break;
        case FILA_TIENDA_SALVAR:
            salvar_juego();
            break;
        case FILA_TIENDA_OK:
            return;
        default:
            break;  // Esc: the shop stays open
        }
    }
}

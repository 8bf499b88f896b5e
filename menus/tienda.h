// The shop between levels.
#ifndef SOLVANE_TIENDA_H
#define SOLVANE_TIENDA_H

#include <allegro.h>

// Goods: these two, or a weapon index 0..14.
#define ARTICULO_BOMBA (-2)
#define ARTICULO_REPARAR (-1)

// Rows of the shop dialog.
enum {
    FILA_TIENDA_PANEL, FILA_TIENDA_MARCO, FILA_TIENDA_FONDO, FILA_TIENDA_ANTERIOR,
    FILA_TIENDA_SIGUIENTE, FILA_TIENDA_COMPRAR, FILA_TIENDA_VENDER, FILA_TIENDA_SALVAR,
    FILA_TIENDA_OK, FILA_TIENDA_DESCRIPCION, FILA_TIENDA_IMAGEN, FILA_TIENDA_ROTULO_DINERO,
    FILA_TIENDA_DINERO, FILA_TIENDA_ROTULO_CANTIDAD, FILA_TIENDA_CANTIDAD,
    FILA_TIENDA_ROTULO_PRECIO, FILA_TIENDA_PRECIO, FILAS_DIALOGO_TIENDA
};

extern const DIALOG dialogo_tienda[FILAS_DIALOGO_TIENDA + 1];

// The texts of one pass of the shop, built from the player and the current good.
struct textos_tienda {
    char dinero[32];
    char cantidad[32];
    char precio[32];
    const char *desc;
    BITMAP *bmp;
};

// The next good on sale from actual, one step (paso 1) or back (paso -1) in the cycle -2..14;
// actual itself when no other is on sale.
int paginar_tienda(int actual, int paso);

void preparar_textos_tienda(int articulo, struct textos_tienda *t);
// Buy: not on weapon 0, nor on a good whose purchase unit or price gives something for nothing.
int compra_habilitada(int articulo);
// Sell: on a weapon 1..14 on sale carrying at least one purchase unit of ammunition.
int venta_habilitada(int articulo);

// The key of the refusal that a purchase gets now, or NULL when it may go ahead.
const char *rechazo_compra(int articulo);
// A purchase that rechazo_compra let through.
void aplicar_compra(int articulo);
// Half the weapon's price, the fraction dropped.
int precio_venta(int arma);
// A sale that venta_habilitada let through: the basic gun becomes the selected weapon.
void aplicar_venta(int arma);

// Copied, translated, centred and coloured: (1 + FILAS_DIALOGO_TIENDA) rows with the end.
void preparar_dialogo_tienda(DIALOG *dialogo);
// Points the value rows at t (filled for articulo first) and sets the Buy and Sell buttons.
void actualizar_dialogo_tienda(DIALOG *dialogo, int articulo, struct textos_tienda *t);

// Runs until the player presses OK.
void ejecutar_tienda(void);

#endif

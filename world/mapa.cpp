// Destructible ground (mapa_g): damage, chain destruction, craters; enemy placement (enem_g).
#include "world/mapa.h"

#include <stdlib.h>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "world/enemigos.h"
#include "world/explosiones.h"
#include "world/fuego.h"
#include "world/juego.h"
#include "world/sonido.h"

static int dentro_mapa(int columna, int fila)
{
    return columna >= 0 && columna < COLUMNAS_MAPA && fila >= 0 && fila < FILAS_MAPA;
}

static fixed dec_escala_suelo(void)
{
    return ftofix((rand() % 10 + 10) / 1000.0);
}

// Up to 5 pixels left or up and 4 right or down of the cell's centre.
static void punto_celda(int columna, int fila, int *x, int *y)
{
    *x = columna * LADO_CELDA + LADO_CELDA / 2 + azar_entre(-5, 5);
    *y = fila * LADO_CELDA + LADO_CELDA / 2 + azar_entre(-5, 5);
}

// Crater, explosion, sound and fire of one destroyed cell; the cell becomes bare ground.
static void destruir_celda(int columna, int fila)
{
    int x, y;
    punto_celda(columna, fila, &x, &y);
    dibujar_quemadura(mapa_fondo, x, y, 40);

    punto_celda(columna, fila, &x, &y);
    int tam = (rand() % 40) / 2 + 40;
    int vida = (rand() % 40) / 2 + 20;
    fixed dec = dec_escala_suelo();
    poner_explosion(&explosiones_suelo, x, y, tam, vida, dec);

    SAMPLE *s = explo_snd[rand() % 3];
    int volumen = azar_entre(32, 64);
    int frecuencia = azar_entre(800, 1200);
    reproducir_sonido_x(columna * LADO_CELDA, s, volumen, frecuencia);

    punto_celda(columna, fila, &x, &y);
    agregar_emisor_fuego(itofix(x), itofix(y), azar_entre(30, 100));

    mapa_g[columna * FILAS_MAPA + fila] = 0;
}

// What a chain hit does to a neighbour: 1 when it held ground and is now destroyed.
static int encadenar(int columna, int fila)
{
    if (!dentro_mapa(columna, fila))
        return 0;
    int *celda = &mapa_g[columna * FILAS_MAPA + fila];
    if (*celda == 0)
        return 0;
    if (*celda < 0) {
        *celda = 0;
        return 0;
    }
    *celda = -1;
    destruir_celda(columna, fila);
    return 1;
}

// Depth first over the connected ground, left, right, up, down, as a recursion would go; the
// stack holds each destroyed cell once, so it never outgrows the grid.
static void destruir_region(int columna, int fila)
{
    static const int vecino_x[4] = {-1, 1, 0, 0};
    static const int vecino_y[4] = {0, 0, -1, 1};
    struct marco {
        int columna, fila, siguiente;
    };
    static struct marco pila[CELDAS_MAPA + 1];
    int tope = 0;
    pila[tope++] = {columna, fila, 0};
    while (tope > 0) {
        struct marco *m = &pila[tope - 1];
        if (m->siguiente >= 4) {
            tope--;
            continue;
        }
        int k = m->siguiente++;
        int c = m->columna + vecino_x[k], f = m->fila + vecino_y[k];
        if (encadenar(c, f) && tope < CELDAS_MAPA + 1)
            pila[tope++] = {c, f, 0};
    }
}

int danar_celda_mapa(int columna, int fila, int dano)
{
    if (!dentro_mapa(columna, fila))
        return 0;
    int *celda = &mapa_g[columna * FILAS_MAPA + fila];
    if (*celda == 0)
        return 0;
    if (*celda < 0) {
        *celda = 0;
        return 0;
    }
    if (dano == DANO_CADENA)
        *celda = -1;
    else
        *celda -= dano;

    if (*celda > 0) {
        int x, y;
        punto_celda(columna, fila, &x, &y);
        int tam = rand() % 10 + 10;
        int vida = rand() % 10 + 10;
        fixed dec = dec_escala_suelo();
        poner_explosion(&explosiones_suelo, x, y, tam, vida, dec);
        return -2;
    }
    destruir_celda(columna, fila);
    destruir_region(columna, fila);
    return -1;
}

void dibujar_quemadura(BITMAP *destino, int x, int y, int radio)
{
    if (!destino)
        return;
    COLOR_MAP *antes = color_map;
    // Without a colour map a translucent primitive has nothing to blend through.
    if (antes)
        drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
    // The count is drawn once per crater.
    int triangulos = azar_entre(nivel_detalle / 2, nivel_detalle) + 2;
    for (int i = 0; i < triangulos; i++) {
        int g = rand() % 64;
        int a1 = azar_entre(-radio / 3, radio / 3);
        int b1 = azar_entre(-radio / 3, radio / 3);
        int a2 = azar_entre(-radio / 3, radio / 3);
        int b2 = azar_entre(-radio / 3, radio / 3);
        int a3 = azar_entre(-radio, radio);
        int b3 = azar_entre(-radio, radio);
        triangle(destino, x + a1, y + b1, x + a2, y + b2, x + a3, y + b3, makecol(g, g, g));
    }
    solid_mode();
    color_map = &tabla_quemadura;
    // Two of the three crater sprites: the pick never reaches the third.
    BITMAP *crater = burn[azar_entre(0, 2)];
    if (crater)
        draw_trans_sprite(destino, crater, x - crater->w / 2, y - crater->h / 2);
    color_map = antes;
}

void agregar_enemigos_fila(int fila)
{
    fila = limitar(fila, 0, FILAS_MAPA - 1);
    for (int columna = 0; columna < COLUMNAS_MAPA; columna++) {
        int *celda = &enem_g[columna * FILAS_MAPA + fila];
        int k = *celda;
        // A value past the class table names no class: nothing is placed.
        if (k > 0 && k <= MAX_CLASES_ENEMIGO) {
            BITMAP *spr = clases_enemigo[k - 1].spr[0];
            if (spr)
                agregar_enemigo(columna * LADO_CELDA + LADO_CELDA / 2 - spr->w / 2,
                                fila * LADO_CELDA + LADO_CELDA / 2 - spr->h / 2, k - 1);
        }
        *celda = 0;
    }
}

void agregar_enemigos_iniciales(void)
{
    for (int linea = SCROLL_INICIAL; linea < ALTO_NIVEL; linea++)
        agregar_enemigos_fila(linea / LADO_CELDA);
}

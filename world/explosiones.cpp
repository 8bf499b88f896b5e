// Explosions of the ground and air layers, and the spark bursts that go with them.
#include "world/explosiones.h"

#include <stdlib.h>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/data.h"
#include "world/lista.h"
#include "world/particulas.h"

struct explosion *explosiones_suelo = NULL;
struct explosion *explosiones_aire = NULL;
// Both layers give their spent nodes to one free list.
static struct explosion *libres_explosiones = NULL;

// Below this scale a sprite is less than a pixel: the explosion is over.
#define ESCALA_MINIMA 66

void agregar_explosion(struct explosion **lista, fixed x, fixed y, fixed dx, fixed dy, int vida,
                       fixed escala, fixed dec_escala, int angulo, BITMAP *bmp)
{
    struct explosion *e = tomar_nodo(&libres_explosiones);
    if (!e)
        return;
    e->x = x;
    e->y = y;
    e->dx = dx;
    e->dy = dy;
    e->vida = vida;
    e->escala = escala;
    e->dec_escala = dec_escala;
    e->bmp = bmp;
    e->angulo = angulo;
    e->sig = *lista;
    *lista = e;
}

// Big sprites cost too much at low detail.
static int limitar_tam_explosion(int tam)
{
    if (tam > 150)
        tam = 150;
    if (nivel_detalle < 2 && tam > 50)
        tam = 50;
    return tam;
}

void poner_explosion(struct explosion **lista, int x, int y, int tam, int vida, fixed dec_escala)
{
    tam = limitar_tam_explosion(tam);
    BITMAP *bmp = explo_bmp[rand() % 3];
    fixed escala = ftofix((double)tam / (double)bmp->w);
    int angulo = rand() % 255;
    agregar_explosion(lista, itofix(x), itofix(y), 0, 0, vida, escala, dec_escala, angulo, bmp);
}

void poner_explosion_grande(int x, int y, int cantidad, int tam, int grande)
{
    poner_chispas(x, y, 5, 5, 2 * tam, -1, 4, 3, NULL, cantidad);
    poner_explosion(&explosiones_aire, x, y, tam, 2 * tam, 655);
    if (grande && nivel_detalle > 7) {
        for (int i = 0; i < 3; i++) {
            int vida = tam * azar_entre(2, 4);
            poner_chispas(x, y, 5, 5, vida, -1, 4, 3, chispa[i], cantidad / 2);
        }
    }
}

void poner_chispas(int x, int y, int vel_x, int vel_y, int vida, int color, int tam, int tipo,
                   BITMAP *spr, int cantidad)
{
    if (nivel_detalle <= 3 && cantidad > 10)
        cantidad = 10;
    if (nivel_detalle <= 1 && cantidad > 5)
        cantidad = 5;

    fixed fx = itofix(x);
    fixed fy = itofix(y);
    for (int i = 0; i < cantidad; i++) {
        int c = color >= 0 ? color : makecol(255, rand() % 255, 0);
        fixed dy = centesimas(azar_entre(-100 * vel_y, 100 * vel_y));
        fixed dx = centesimas(azar_entre(-100 * vel_x, 100 * vel_x));
        int t = azar_entre(tam / 2, tam) + 1;
        int v = azar_entre(vida / 4, vida);
        agregar_particula(fx, fy, dx, dy, v, c, t, tipo, 0, 0, spr);
    }
}

void mover_explosiones(struct explosion **lista)
{
    recorrer_lista(lista, &libres_explosiones, [](struct explosion *e) {
        e->x = fixadd(e->x, e->dx);
        e->y = fixadd(e->y, e->dy);
        e->vida--;
        e->angulo += rand() % 32 + 1;
        if (e->angulo >= 256)
            e->angulo = 0;
        e->escala = fixsub(e->escala, e->dec_escala);
        if (e->escala < ESCALA_MINIMA)
            e->vida = -1;
        return e->vida >= 0;
    });
}

void dibujar_explosiones(struct explosion *primera, BITMAP *destino, int cam_x, int cam_y)
{
    for (struct explosion *e = primera; e; e = e->sig) {
        int w = fixtoi(fixmul(itofix(e->bmp->w), e->escala));
        int h = fixtoi(fixmul(itofix(e->bmp->h), e->escala));
        int x = fixtoi(e->x) - cam_x - w / 2;
        int y = fixtoi(e->y) - cam_y - h / 2;
        rotate_scaled_sprite(destino, e->bmp, x, y, itofix(e->angulo), e->escala);
    }
}

void liberar_explosiones(struct explosion **lista)
{
    liberar_lista(lista);
    liberar_lista(&libres_explosiones);
}

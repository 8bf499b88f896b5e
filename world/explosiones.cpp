// Explosions of the ground and air layers, and the spark bursts that go with them.
#include "world/explosiones.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "startup/allegro_interno.h"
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
    return limitar(tam, INT_MIN, nivel_detalle < 2 ? 50 : 150);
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
    poner_chispas(x, y, 5, 5, 2 * tam, -1, 4, PARTICULA_TRAZO, NULL, cantidad);
    poner_explosion(&explosiones_aire, x, y, tam, 2 * tam, 655);
    if (grande && nivel_detalle > 7) {
        for (int i = 0; i < 3; i++) {
            int vida = tam * azar_entre(2, 4);
            poner_chispas(x, y, 5, 5, vida, -1, 4, PARTICULA_TRAZO, chispa[i], cantidad / 2);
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

// Where an explosion's sprite goes: its top left corner as the library is given it.
static void esquina_explosion(const struct explosion *e, int cam_x, int cam_y, int *x, int *y)
{
    int w = fixtoi(fixmul(itofix(e->bmp->w), e->escala));
    int h = fixtoi(fixmul(itofix(e->bmp->h), e->escala));
    *x = fixtoi(e->x) - cam_x - w / 2;
    *y = fixtoi(e->y) - cam_y - h / 2;
}

// A big fight piles thousands of explosions on one screen, each hiding most of those under it.
// So a long layer is drawn from the top one down, each pixel kept by the first explosion that
// writes it: the sprites are masked and solid, so that is the pixel the plain order leaves
// last. An explosion whose box is all taken already is skipped whole. The library still maps
// each sprite (its corners and its walk over the rows); only the row writer is this file's,
// the library's 8-bit one with the taken pixels passed over.
// Shorter layers overlap too little to pay for the bookkeeping.
#define EXPLOSIONES_DE_ARRIBA_ABAJO 400

static std::vector<unsigned char> tomado;  // a byte per pixel of the target, kept zero
static int ancho_tomado = 0;
static std::vector<struct explosion *> capa;
struct caja_explosion {
    int x0, y0, x1, y1;
};
static std::vector<caja_explosion> cajas;  // what the row writer went over, to clear after
static caja_explosion escrita;

static void fila_explosion(BITMAP *bmp, BITMAP *spr, fixed l_bmp_x, int y, fixed r_bmp_x,
                           fixed l_spr_x, fixed l_spr_y, fixed spr_dx, fixed spr_dy)
{
    unsigned char *d = bmp->line[y];
    unsigned char *t = &tomado[(size_t)y * ancho_tomado];
    unsigned char **filas = spr->line;
    const int inicio = l_bmp_x >> 16, fin = r_bmp_x >> 16;
    escrita.x0 = MIN(escrita.x0, inicio);
    escrita.x1 = MAX(escrita.x1, fin);
    escrita.y0 = MIN(escrita.y0, y);
    escrita.y1 = MAX(escrita.y1, y);
    for (int x = inicio; x <= fin; x++) {
        if (!t[x]) {
            int c = filas[l_spr_y >> 16][l_spr_x >> 16];
            if (c) {
                d[x] = (unsigned char)c;
                t[x] = 1;
            }
        }
        l_spr_x += spr_dx;
        l_spr_y += spr_dy;
    }
}

// The conditions under which the library draws these sprites with its plain 8-bit row writer.
static int de_arriba_abajo(struct explosion *primera, BITMAP *destino)
{
    if (!destino->clip || bitmap_color_depth(destino) != 8 || !is_memory_bitmap(destino) ||
        !is_linear_bitmap(destino) || _drawing_mode != DRAW_MODE_SOLID)
        return 0;
    capa.clear();
    for (struct explosion *e = primera; e; e = e->sig) {
        // Scales far beyond the game's (at most a few times the sprite) go the plain way too.
        if (!e->bmp || bitmap_color_depth(e->bmp) != 8 || !is_memory_bitmap(e->bmp) ||
            e->escala <= 0 || e->escala > itofix(32))
            return 0;
        capa.push_back(e);
    }
    if (capa.size() < EXPLOSIONES_DE_ARRIBA_ABAJO)
        return 0;
    size_t n = (size_t)destino->w * destino->h;
    if (tomado.size() != n || ancho_tomado != destino->w) {
        tomado.assign(n, 0);
        ancho_tomado = destino->w;
    }
    return 1;
}

void dibujar_explosiones(struct explosion *primera, BITMAP *destino, int cam_x, int cam_y)
{
    if (!de_arriba_abajo(primera, destino)) {
        for (struct explosion *e = primera; e; e = e->sig) {
            int x, y;
            esquina_explosion(e, cam_x, cam_y, &x, &y);
            rotate_scaled_sprite(destino, e->bmp, x, y, itofix(e->angulo), e->escala);
        }
        return;
    }
    cajas.clear();
    for (size_t i = capa.size(); i-- > 0;) {
        const struct explosion *e = capa[i];
        BITMAP *spr = e->bmp;
        int x, y;
        esquina_explosion(e, cam_x, cam_y, &x, &y);
        // As rotate_scaled_sprite: turned about the centre of the scaled sprite.
        fixed xs[4], ys[4];
        _rotate_scale_flip_coordinates(itofix(spr->w), itofix(spr->h),
                                       itofix(x) + spr->w * e->escala / 2,
                                       itofix(y) + spr->h * e->escala / 2, spr->w << 15,
                                       spr->h << 15, itofix(e->angulo), e->escala, e->escala,
                                       FALSE, FALSE, xs, ys);
        // The corners bound every pixel; one spare for rounding, then the clip.
        caja_explosion c = {fixfloor(xs[0]), fixfloor(ys[0]), fixceil(xs[0]), fixceil(ys[0])};
        for (int k = 1; k < 4; k++) {
            if (fixfloor(xs[k]) < c.x0) c.x0 = fixfloor(xs[k]);
            if (fixfloor(ys[k]) < c.y0) c.y0 = fixfloor(ys[k]);
            if (fixceil(xs[k]) > c.x1) c.x1 = fixceil(xs[k]);
            if (fixceil(ys[k]) > c.y1) c.y1 = fixceil(ys[k]);
        }
        c.x0 = MAX(c.x0 - 1, destino->cl);
        c.y0 = MAX(c.y0 - 1, destino->ct);
        c.x1 = MIN(c.x1 + 1, destino->cr - 1);
        c.y1 = MIN(c.y1 + 1, destino->cb - 1);
        if (c.x0 > c.x1 || c.y0 > c.y1)
            continue;
        int libre = 0;
        for (int fy = c.y0; fy <= c.y1 && !libre; fy++)
            libre = memchr(&tomado[(size_t)fy * ancho_tomado + c.x0], 0, c.x1 - c.x0 + 1) != NULL;
        if (!libre)
            continue;
        escrita = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        _parallelogram_map(destino, spr, xs, ys, fila_explosion, FALSE);
        if (escrita.x0 <= escrita.x1)
            cajas.push_back(escrita);
    }
    for (const caja_explosion &c : cajas)
        for (int fy = c.y0; fy <= c.y1; fy++)
            memset(&tomado[(size_t)fy * ancho_tomado + c.x0], 0, c.x1 - c.x0 + 1);
}

void liberar_explosiones(struct explosion **lista)
{
    liberar_lista(lista);
    liberar_lista(&libres_explosiones);
}

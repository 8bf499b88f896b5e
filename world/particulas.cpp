// General particles: sparks, shot trails and the smoke of a damaged ship.
#include "world/particulas.h"

#include <stdlib.h>

#include "startup/config.h"
#include "startup/estela.h"
#include "world/lista.h"
#include "world/trazos.h"

// Keeps the live particles in one linked list and recycles their nodes through a second list of
// free ones. Creation pushes a node at the head, the tick moves and ages it and drops it once its
// life runs out or it leaves the view, and drawing walks the same list without changing the
// particles. The detail setting gates both ends: at 0 no particle is created, and translucency
// needs more than 9.
struct particula *lista_particulas = NULL;
static struct particula *libres_particulas = NULL;
static anticipo_lista<struct particula> anticipo_particulas;

// How far a particle may leave the view before it goes.
#define MARGEN_PARTICULA 5

void agregar_particula(fixed x, fixed y, fixed dx, fixed dy, int vida, int color, int tam,
                       int tipo, int transp, fixed dtam, BITMAP *spr)
{
    if (vida <= 0 || nivel_detalle == 0)
        return;
    struct particula *p = tomar_nodo(&libres_particulas);
    if (!p)
        return;
    // A recycled node still holds its old values, so every field is set here. With no node to be
    // had the particle is silently skipped.
    p->x = x;
    p->y = y;
    p->dx = dx;
    p->dy = dy;
    p->vida = vida;
    p->tam = itofix(tam);
    p->dtam = dtam;
    p->color = color;
    p->tipo = tipo;
    p->transp = transp;
    p->spr = spr;
    p->angulo = itofix(rand() % 255);
    p->sig = lista_particulas;
    lista_particulas = p;
}

void agregar_particula_estela(fixed x, fixed y, const struct estela_arma *e)
{
    // Each random draw goes to its own local because C++ does not fix the order in which call
    // arguments are evaluated: nested in the call below, the draws could change places.
    fixed dx = centesimas(azar_entre(e->est_dx_min, e->est_dx_max));
    fixed dy = centesimas(azar_entre(e->est_dy_min, e->est_dy_max));
    int vida = azar_entre(e->est_vida_min, e->est_vida_max);
    int r = componente_color(azar_entre(e->est_color_r_min, e->est_color_r_max));
    int g = componente_color(azar_entre(e->est_color_g_min, e->est_color_g_max));
    int b = componente_color(azar_entre(e->est_color_b_min, e->est_color_b_max));
    int tam = azar_entre(e->est_rad_min, e->est_rad_max);
    int tipo = azar_entre(e->est_tipo_min, e->est_tipo_max);
    agregar_particula(x, y, dx, dy, vida, makecol(r, g, b), tam, tipo, e->est_transp, 0, NULL);
}

void mover_particulas(int vx, int vy, int vw, int vh)
{
    const fixed arriba = itofix(vy - MARGEN_PARTICULA);
    const fixed abajo = itofix(vy + vh + MARGEN_PARTICULA);
    const fixed izquierda = itofix(vx - MARGEN_PARTICULA);
    const fixed derecha = itofix(vx + vw + MARGEN_PARTICULA);

    anticipo_particulas.empezar();
    recorrer_lista(&lista_particulas, &libres_particulas, [&](struct particula *p) {
        anticipo_particulas.visitar(p);
        p->x = fixadd(p->x, p->dx);
        p->y = fixadd(p->y, p->dy);
        p->vida--;
        p->tam = fixadd(p->tam, p->dtam);
        // The + 1 is 1/65536 in fixed point, so the angle advances even when rand gives 0.
        p->angulo = fixadd(p->angulo, itofix(rand() % 16) + 1);
        if (fixtoi(p->angulo) > 255)
            p->angulo = 0;
        if (p->y < arriba || p->y > abajo || p->x < izquierda || p->x > derecha)
            p->vida = -1;
        // A shape that draws nothing dies in its first tick and goes at the next, frame or none.
        if (!p->spr && (p->tipo < 0 || p->tipo >= FORMAS_PARTICULA) && p->vida > 0)
            p->vida = 0;
        // Zero still counts as alive: a particle made with vida 2 passes through 1 and 0 and is
        // dropped at the third tick.
        if (p->vida < 0)
            return false;
        anticipo_particulas.guardar(p);
        return true;
    });
    anticipo_particulas.terminar();
}

// Each particle is drawn as if the mode went back to solid after the one before (the first
// in the mode it finds); the switch is only made when the mode has to change.
enum modo_particula { MODO_ENTRADA, MODO_SOLIDO, MODO_TRANS };

void dibujar_particulas(BITMAP *destino, int cam_x, int cam_y)
{
    const int translucidas = nivel_detalle > 9;
    enum modo_particula modo = MODO_ENTRADA;
    anticipo_particulas.empezar();
    for (struct particula *p = lista_particulas; p; p = p->sig) {
        anticipo_particulas.visitar(p);
        anticipo_particulas.guardar(p);
        int px = fixtoi(p->x) - cam_x;
        int py = fixtoi(p->y) - cam_y;
        if (p->transp && translucidas) {
            if (modo != MODO_TRANS)
                drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
            modo = MODO_TRANS;
        } else if (modo == MODO_TRANS) {
            solid_mode();
            modo = MODO_SOLIDO;
        }
        if (p->spr) {
            rotate_sprite(destino, p->spr, px, py, p->angulo);
        } else {
            int t = fixtoi(p->tam);
            switch (p->tipo) {
            case PARTICULA_PUNTO:
                trazar_punto(destino, px, py, p->color);
                break;
            case PARTICULA_CIRCULO:
                trazar_circulo(destino, px, py, t, p->color);
                break;
            case PARTICULA_CUADRO:
                trazar_cuadro(destino, px, py, t, p->color);
                break;
            case PARTICULA_TRAZO:
                // Position and speed are added before rounding, so the end matches the pixel the
                // next tick will use. At x 10.4 with dx 0.4 the sum 10.8 gives 11, while rounding
                // each apart would give 10.
                trazar_linea(destino, px, py, fixtoi(fixadd(p->x, p->dx)) - cam_x,
                     fixtoi(fixadd(p->y, p->dy)) - cam_y, p->color);
                break;
            case PARTICULA_TRIANGULO:
                trazar_triangulo(destino, px, py, px + t, py + t, px - t, py + t, p->color);
                break;
            default:
                // Nothing: the tick has already marked it dead.
                break;
            }
        }
        // Only a first particle that is not translucent gets here with MODO_ENTRADA. An empty list
        // never does, so the caller's drawing mode is then left alone.
        if (modo == MODO_ENTRADA) {
            solid_mode();
            modo = MODO_SOLIDO;
        }
    }
    anticipo_particulas.terminar();
    if (modo == MODO_TRANS)
        solid_mode();
}

void liberar_particulas(void)
{
    liberar_lista(&lista_particulas);
    liberar_lista(&libres_particulas);
    // The passes above handed it node pointers, and those nodes have just been freed.
    anticipo_particulas.olvidar();
}

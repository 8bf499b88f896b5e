// Fire and smoke on destroyed ground: emitters that throw sparks and rising puffs.
#include "world/fuego.h"

#include <stdlib.h>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/data.h"
#include "world/lista.h"
#include "world/trazos.h"

// Burning ground is simulated in two linked lists: emitters, which stay where they were placed,
// and the short-lived particles they throw. An emitter's tick draws random sparks and puffs into
// the particle list, and the particle tick then drifts, resizes and expires them. Drawing only
// reads the particles, showing the larger ones as translucent smoke sprites at detail 10 and
// everything else as circles. Scaled smoke pictures are built on first use and shared by all puffs
// of the same radius until the particles are freed.
struct emisor_fuego *lista_emisores_fuego = NULL;
struct particula_fuego *lista_particulas_fuego = NULL;
// Expired particles land here and new ones are taken from here, so the constant turnover need not
// go through the heap. Emitters are few enough to use malloc directly.
static struct particula_fuego *libres_particulas_fuego = NULL;

#define MARGEN_EMISOR 80
#define MARGEN_PARTICULA_FUEGO 15

// The smoke sprite stretched to 2r by 2r, made once per radius and kept for the level: puffs
// are many and short-lived, and remaking the same picture for each of them every frame is
// wasted work.
#define RADIO_HUMO_CACHE 64
// Indexed by the radius itself, hence the extra slot for 64. NULL means not built yet.
static BITMAP *humo_escalado[RADIO_HUMO_CACHE + 1];
static BITMAP *humo_de_cache = NULL;

// The slots go back to NULL so that a later draw rebuilds them instead of using a destroyed
// bitmap.
static void vaciar_cache_humo(void)
{
    for (int r = 0; r <= RADIO_HUMO_CACHE; r++) {
        if (humo_escalado[r])
            destroy_bitmap(humo_escalado[r]);
        humo_escalado[r] = NULL;
    }
}

// Fire is a detail effect: below detail 2 nothing burns.
void agregar_emisor_fuego(fixed x, fixed y, int vida)
{
    if (vida <= 0 || nivel_detalle < 2)
        return;
    struct emisor_fuego *e = (struct emisor_fuego *)malloc(sizeof *e);
    if (!e)
        return;
    e->x = x;
    e->y = y;
    e->vida = vida;
    e->sig = lista_emisores_fuego;
    lista_emisores_fuego = e;
}

void agregar_particula_fuego(fixed x, fixed y, fixed dx, fixed dy, int vida, int color,
                             fixed radio, fixed dradio)
{
    if (vida <= 0 || nivel_detalle < 2)
        return;
    struct particula_fuego *p = tomar_nodo(&libres_particulas_fuego);
    if (!p)
        return;
    p->x = x;
    p->y = y;
    p->dx = dx;
    p->dy = dy;
    p->vida = vida;
    p->color = color;
    p->radio = radio;
    p->dradio = dradio;
    p->sig = lista_particulas_fuego;
    lista_particulas_fuego = p;
}

// The draws are sequenced one by one: the game's course must not hang on argument order.
static void lanzar_chispa_fuego(const struct emisor_fuego *e)
{
    fixed dradio = centesimas(azar_entre(0, 10));
    fixed radio = itofix(azar_entre(2, 6));
    fixed dy = centesimas(azar_entre(-150, 150));
    fixed dx = centesimas(azar_entre(-150, 150));
    fixed y = fixadd(e->y, itofix(azar_entre(-5, 5)));
    fixed x = fixadd(e->x, itofix(azar_entre(-5, 5)));
    int color = makecol(255, rand() % 255, 0);
    int vida = azar_entre(5, 15);
    agregar_particula_fuego(x, y, dx, dy, vida, color, radio, dradio);
}

static void lanzar_humo(const struct emisor_fuego *e)
{
    int gris = azar_entre(0, 96);
    fixed dradio = centesimas(azar_entre(0, 25));
    fixed radio = itofix(azar_entre(3, 10));
    // Always negative, from -0.5 down to about -3 pixels per tick: y grows downwards, so smoke
    // only rises, while sparks may go either way.
    fixed dy = ftofix(azar_entre(50, 300) / 100.0 * -1.0);
    fixed dx = centesimas(azar_entre(10, 200));
    fixed y = fixadd(e->y, itofix(azar_entre(-5, 5)));
    fixed x = fixadd(e->x, itofix(azar_entre(-5, 5)));
    int color = makecol(gris, gris, gris);
    int vida = azar_entre(10, 50);
    agregar_particula_fuego(x, y, dx, dy, vida, color, radio, dradio);
}

void mover_emisores_fuego(int vx, int vy, int vw, int vh)
{
    // No bound above the view: it scrolls up toward the fire.
    const fixed abajo = itofix(vy + vh + MARGEN_EMISOR);
    const fixed izquierda = itofix(vx - MARGEN_EMISOR);
    const fixed derecha = itofix(vx + vw + MARGEN_EMISOR);

    // The throws go into the particle list, so the list being walked here does not change
    // underneath. Life is tested after the decrement and 0 still survives: an emitter with vida 1
    // throws on two ticks.
    recorrer_lista(&lista_emisores_fuego, [&](struct emisor_fuego *e) {
        if (rand() % 100 < 80)
            lanzar_chispa_fuego(e);
        if (rand() % 100 < 95)
            lanzar_humo(e);
        e->vida--;
        if (e->y > abajo || e->x < izquierda || e->x > derecha)
            e->vida = -1;
        return e->vida >= 0;
    });
}

void mover_particulas_fuego(int vx, int vy, int vw, int vh)
{
    const fixed arriba = itofix(vy - MARGEN_PARTICULA_FUEGO);
    const fixed abajo = itofix(vy + vh + MARGEN_PARTICULA_FUEGO);
    const fixed izquierda = itofix(vx - MARGEN_PARTICULA_FUEGO);
    const fixed derecha = itofix(vx + vw + MARGEN_PARTICULA_FUEGO);

    recorrer_lista(&lista_particulas_fuego, &libres_particulas_fuego,
                   [&](struct particula_fuego *p) {
        p->x = fixadd(p->x, p->dx);
        // The jitter goes into the position and not into dx, so the puff wavers without its drift
        // speed building up.
        p->x = fixadd(p->x, centesimas(azar_entre(-200, 200)));
        p->y = fixadd(p->y, p->dy);
        p->vida--;
        p->radio = fixadd(p->radio, p->dradio);
        // fixtoi rounds to nearest, so a particle dies once its radius falls below half a pixel;
        // survivors have a radius of at least 1.
        if (fixtoi(p->radio) <= 0)
            p->vida = -1;
        if (p->y < arriba || p->y > abajo || p->x < izquierda || p->x > derecha)
            p->vida = -1;
        return p->vida >= 0;
    });
}

// The caller owns the result, which is NULL when the bitmap can't be created.
static BITMAP *escalar_humo(int r)
{
    BITMAP *b = create_bitmap(2 * r, 2 * r);
    if (b)
        stretch_blit(humo, b, 0, 0, humo->w, humo->h, 0, 0, 2 * r, 2 * r);
    return b;
}

static void dibujar_humo(BITMAP *destino, int cx, int cy, int r)
{
    if (humo != humo_de_cache) {
        // humo lives for the whole run; another sprite in its place starts the cache afresh.
        vaciar_cache_humo();
        humo_de_cache = humo;
    }
    if (r <= RADIO_HUMO_CACHE) {
        // A failed build leaves the slot NULL: this puff is skipped and the next draw of that
        // radius tries again.
        if (!humo_escalado[r])
            humo_escalado[r] = escalar_humo(r);
        if (humo_escalado[r])
            draw_trans_sprite(destino, humo_escalado[r], cx - r, cy - r);
        return;
    }
    // Radii above 64 are scaled for this one draw and destroyed at once, which keeps the cache
    // bounded.
    BITMAP *b = escalar_humo(r);
    if (!b)
        return;
    draw_trans_sprite(destino, b, cx - r, cy - r);
    destroy_bitmap(b);
}

void dibujar_particulas_fuego(BITMAP *destino, int cam_x, int cam_y)
{
    if (nivel_detalle > 5)
        drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
    // Smoke sprites need detail exactly 10 and a loaded sprite. The r > 5 test below also keeps
    // the cache index positive.
    const int con_humo = nivel_detalle == 10 && humo;
    for (struct particula_fuego *p = lista_particulas_fuego; p; p = p->sig) {
        int r = fixtoi(p->radio);
        int cx = fixtoi(p->x) - cam_x;
        int cy = fixtoi(p->y) - cam_y;
        if (con_humo && r > 5)
            dibujar_humo(destino, cx, cy, r);
        else
            trazar_circulo(destino, cx, cy, r, p->color);
    }
    // The drawing mode is global to Allegro, so it is reset here for whatever is drawn next.
    solid_mode();
}

void liberar_emisores_fuego(void)
{
    liberar_lista(&lista_emisores_fuego);
}

void liberar_particulas_fuego(void)
{
    vaciar_cache_humo();
    liberar_lista(&lista_particulas_fuego);
    // Live and spare nodes sit in separate lists, so both have to be freed.
    liberar_lista(&libres_particulas_fuego);
}

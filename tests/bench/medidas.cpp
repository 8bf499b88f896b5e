// Clock, statistics, world-list lengths and the pilot of the benchmark.
#include "tests/bench/banco.h"

#include <algorithm>
#include <string.h>
#include <time.h>

#include "startup/config.h"
#include "startup/definiciones.h"
#include "tests/arnes/arnes.h"
#include "tests/world/mundo_ayuda.h"
#include "world/clima.h"
#include "world/disparos_enemigos.h"
#include "world/disparos_jugador.h"
#include "world/enemigos.h"
#include "world/explosiones.h"
#include "world/fuego.h"
#include "world/juego.h"
#include "world/pantalla.h"
#include "world/particulas.h"
#include "world/premios.h"

// Times come from the monotonic clock, so a change of the system's date cannot make an interval
// negative. The value counts from an arbitrary start: only the difference of two calls means
// something.
double ahora_us(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Microseconds in a double keep the fraction: 2 s and 500 ns give 2000000.5.
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// The vector comes by value because nth_element reorders it; the caller's samples keep their order
// in time.
double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    // Nearest rank: the p99 of 300 samples is the third largest, a real sample.
    size_t k = (size_t)(p / 100.0 * v.size() + 0.999999);
    // A percentile of 0 truncates to rank 0, which would index before the first sample, so the
    // lowest rank is 1.
    if (k < 1)
        k = 1;
    // Ranks past the end, as from a p above 100, fall back to the largest sample.
    if (k > v.size())
        k = v.size();
    // Only rank k has to land in its sorted place, so a partial ordering does instead of a full
    // sort. With p 50 and 5 samples, 2.5 + 0.999999 truncates to rank 3, the middle one.
    std::nth_element(v.begin(), v.begin() + (k - 1), v.end());
    return v[k - 1];
}

// Works on its own copy for the same reason as percentil, and gives 0 for no samples.
double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    size_t m = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + m, v.end());
    double alto = v[m];
    if (v.size() % 2)
        return alto;
    // After nth_element nothing before position m is greater than v[m], so the lower middle value
    // is the maximum of that part. For {4, 1, 3, 2}, m is 2, alto 3 and bajo 2, which gives 2.5.
    double bajo = *std::max_element(v.begin(), v.begin() + m);
    return (bajo + alto) / 2;
}

double maximo(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Takes a snapshot of the world's sizes. gotas is copied from a counter; the other fields are
// counted from their lists.
void contar_mundo(struct largos_mundo *l)
{
    l->enemigos = contar(lista_enemigos);
    l->disparos_jugador = contar(lista_disparos_jugador);
    l->disparos_enemigos = contar(lista_disparos_enemigos);
    l->premios = contar(lista_premios);
    l->explosiones_suelo = contar(explosiones_suelo);
    l->explosiones_aire = contar(explosiones_aire);
    l->particulas = contar(lista_particulas);
    l->emisores_fuego = contar(lista_emisores_fuego);
    l->particulas_fuego = contar(lista_particulas_fuego);
    l->gotas = cant_gotas;
}

// Each field keeps its own highest value, so the peaks may come from different ticks and need not
// describe a world that existed at one moment.
void subir_picos(struct largos_mundo *pico, const struct largos_mundo &l)
{
    // The struct is walked as a row of ints starting at enemigos: that must stay its first field
    // and every field must be an int. sumar_largos and sumar_huella depend on the same layout.
    int *p = &pico->enemigos;
    const int *v = &l.enemigos;
    for (size_t i = 0; i < sizeof l / sizeof(int); i++)
        p[i] = std::max(p[i], v[i]);
}

// Adds field by field into suma, which the caller must have set to zero before the first call.
void sumar_largos(struct largos_mundo *suma, const struct largos_mundo &l)
{
    int *s = &suma->enemigos;
    const int *v = &l.enemigos;
    for (size_t i = 0; i < sizeof l / sizeof(int); i++)
        s[i] += v[i];
}

// The keys depend on the tick alone, so two runs press the same ones. Returns how many were
// written, at most four: the wpn and bmb ticks never coincide.
int piloto(int tick, int *teclas)
{
    int n = 0;
    // Across the whole width and back, so the ship meets what comes down anywhere.
    teclas[n++] = (tick / 45) % 2 ? teclado.izq : teclado.der;
    // Each 120 ticks hold arr for the first 20 and abj for 15 from tick 60; the rest have no
    // vertical key.
    int fase = tick % 120;
    if (fase < 20)
        teclas[n++] = teclado.arr;
    else if (fase >= 60 && fase < 75)
        teclas[n++] = teclado.abj;
    teclas[n++] = teclado.sht;
    // One tick in 150 (149, 299, ...) holds this key, so it is released again before its next
    // press.
    if (tick % 150 == 149)
        teclas[n++] = teclado.wpn;
    if (tick % 900 == 600)
        teclas[n++] = teclado.bmb;
    return n;
}

// Fills each weapon slot that has a sprite, from slot 1 on; slot 0 is left as it is. A weapon
// without a positive maximum gets 999.
void armar_nave(void)
{
    for (int k = 1; k < MAX_ARMAS_JUGADOR; k++)
        if (armas_jugador[k].spr)
            jugador.ammo[k] = armas_jugador[k].cant_ammo_max > 0 ? armas_jugador[k].cant_ammo_max
                                                                 : 999;
    jugador.bombas = jugador.max_ammo > 0 ? jugador.max_ammo : 5;
}

// While this is 0 no hashing is done. The hash itself is never reset here, so it covers every
// measured step since the start.
int huella_activa = 0;
unsigned long long huella = 1469598103934665603ull;

// FNV-1a over the back buffer's rows and the lengths of the world lists.
static void sumar_huella(void)
{
    for (int y = 0; y < doble_buffer->h; y++)
        for (int x = 0; x < doble_buffer->w; x++)
            huella = (huella ^ doble_buffer->line[y][x]) * 1099511628211ull;
    struct largos_mundo l;
    contar_mundo(&l);
    const int *v = &l.enemigos;
    // The lengths enter in field order after the pixels; since each step multiplies, the same
    // values in another order give another hash.
    for (size_t i = 0; i < sizeof l / sizeof(int); i++)
        huella = (huella ^ (unsigned)v[i]) * 1099511628211ull;
}

// Runs one tick and draws one frame, and appends one sample to each of the three series. A null
// guion means piloto; any other may write at most 16 keys.
void paso_medido(int tick, arnes_guion guion, struct tiempos_juego *t)
{
    int teclas[16];
    int n = (guion ? guion : piloto)(tick, teclas);
    double a = ahora_us();
    arnes_tick(teclas, n, 0);
    double b = ahora_us();
    // The game's own frame: background up, every layer, HUD (the screen copy is skipped headless).
    dibujar_juego();
    double c = ahora_us();
    t->tick.push_back(b - a);
    t->cuadro.push_back(c - b);
    t->total.push_back(c - a);
    // Hashing comes after the last clock reading, so its cost is in none of the samples.
    if (huella_activa)
        sumar_huella();
}

// Static because gfx_driver goes on pointing here after poner_pantalla_memoria returns. There is
// one saved driver and one saved screen, so each call must be undone before the next.
static GFX_DRIVER driver_memoria;
static GFX_DRIVER *driver_antes;
static BITMAP *pantalla_antes;

// Makes a memory bitmap stand in for the screen. On NULL nothing has been changed, and
// quitar_pantalla_memoria must not be called.
BITMAP *poner_pantalla_memoria(int w, int h)
{
    BITMAP *destino = create_bitmap(w, h);
    if (!destino)
        return NULL;
    memset(&driver_memoria, 0, sizeof driver_memoria);
    driver_memoria.name = driver_memoria.desc = driver_memoria.ascii_name = "benchmark memory screen";
    // Allegro's SCREEN_W and SCREEN_H read the size from the driver, so it has to agree with the
    // bitmap.
    driver_memoria.w = w;
    driver_memoria.h = h;
    driver_antes = gfx_driver;
    pantalla_antes = screen;
    gfx_driver = &driver_memoria;
    screen = destino;
    return destino;
}

// The old screen and driver go back first and the bitmap is destroyed last, so screen never points
// to freed memory. The pointer returned by poner_pantalla_memoria dies here.
void quitar_pantalla_memoria(void)
{
    BITMAP *destino = screen;
    screen = pantalla_antes;
    gfx_driver = driver_antes;
    destroy_bitmap(destino);
}

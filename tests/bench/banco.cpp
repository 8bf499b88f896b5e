// Benchmark of loading, ticks and frames on the real content, headless (make bench).
// Run from the folder of the game's datafiles. Options:
//   --ticks N    play at most N ticks per level (default 4500: every level to its end)
//   --estres N   measured ticks of the stress scene (default 300)
//   --vueltas N  times each level is played and each stress scene run (default 3); samples are
//                pooled, so the figures of two runs on a quiet machine agree
//   --huella     print a hash of every frame drawn and the world's list lengths, per level and
//                scene: the same in two builds means the same pictures
//   --rapido     short run for callgrind: --ticks 300 --estres 60 --vueltas 1, fewer repeats
//   --solo-estres  the stress scenes only (for a profile)
//   --escena K   of the stress scenes only the K-th (0 listed mix, 1 saturated, 2 trails)
//   --nivel N    play level N only, and no stress scene (for a profile)
// An instruction count that repeats exactly: only the game's tick and frame counted,
//   valgrind --tool=callgrind --toggle-collect='actualizar_juego()'
//            --toggle-collect='dibujar_juego()' ../solvane_bench --rapido
// Exits 1 when a target is MISSED or nothing can be measured, 2 on an unknown option.
#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "tests/arnes/arnes.h"
#include "tests/bench/banco.h"
#include "world/juego.h"
#include "world/jugador.h"
#include "world/pantalla.h"

#define MAX_NIVELES 99
#define SEMILLA_JUEGO 1234u

// Targets on this machine. A saturated fight must still fit one tick at 30 a second.
#define TOPE_CUADRO_VECES_SUELO 12.0
#define TOPE_CUADRO_P99_US 1500.0
#define TOPE_ESTRES_P99_US 5000.0
#define TOPE_SATURADA_P99_US 33000.0
#define TOPE_DATOS_MS 500.0
#define TOPE_NIVEL_MS 200.0
#define TOPE_MEMORIA_MB 96.0

struct opciones {
    int ticks = 4500;
    int estres = 300;
    int repeticiones = 2000;  // of the short measures (floor, stretch / 10)
    int vueltas = 3;
    int solo_estres = 0;
    int escena = -1;  // -1: all three
    int nivel = 0;    // 0: every level
};

struct partida {
    int nivel;
    int detalle;
    int ticks;
    int terminado;
    struct tiempos_juego t;
    struct largos_mundo pico;
};

static void leer_opciones(int argc, char **argv, struct opciones *o)
{
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--ticks") && i + 1 < argc)
            o->ticks = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--estres") && i + 1 < argc)
            o->estres = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--huella"))
            huella_activa = 1;
        else if (!strcmp(argv[i], "--vueltas") && i + 1 < argc)
            o->vueltas = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--rapido")) {
            o->ticks = 300;
            o->estres = 60;
            o->vueltas = 1;
            o->repeticiones = 200;
        } else if (!strcmp(argv[i], "--escena") && i + 1 < argc) {
            o->escena = atoi(argv[++i]);
        } else if (!strcmp(argv[i], "--nivel") && i + 1 < argc) {
            o->nivel = atoi(argv[++i]);
        } else if (!strcmp(argv[i], "--solo-estres")) {
            o->solo_estres = 1;
        } else {
            printf("usage: %s [--ticks N] [--estres N] [--vueltas N] [--huella] [--rapido] "
                   "[--solo-estres] [--escena K] [--nivel N]\n", argv[0]);
            exit(2);
        }
    }
    if (o->ticks < 1)
        o->ticks = 1;
    if (o->estres < 1)
        o->estres = 1;
    if (o->vueltas < 1)
        o->vueltas = 1;
}

static double memoria_pico_mb(void)
{
    FILE *f = fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char linea[256];
    long kb = 0;
    while (fgets(linea, sizeof linea, f))
        if (!strncmp(linea, "VmHWM:", 6))
            kb = atol(linea + 6);
    fclose(f);
    return kb / 1024.0;
}

// A bare 640 x 480 copy into the back buffer: no frame can cost less. Measured again before
// each level's play and pooled, so a busy spell of the machine weighs on floor and frames alike.
static void medir_suelo(int repeticiones, std::vector<double> &v)
{
    BITMAP *origen = create_bitmap(ANCHO_BUFFER, ALTO_BUFFER);
    if (!origen)
        return;
    for (int y = 0; y < ALTO_BUFFER; y++)
        for (int x = 0; x < ANCHO_BUFFER; x++)
            origen->line[y][x] = (unsigned char)(x ^ y);
    set_clip_rect(doble_buffer, 0, 0, doble_buffer->w - 1, doble_buffer->h - 1);
    for (int i = 0; i < repeticiones / 10; i++)
        blit(origen, doble_buffer, 0, 0, 0, 0, ANCHO_BUFFER, ALTO_BUFFER);
    for (int i = 0; i < repeticiones; i++) {
        double a = ahora_us();
        blit(origen, doble_buffer, 0, 0, 0, 0, ANCHO_BUFFER, ALTO_BUFFER);
        v.push_back(ahora_us() - a);
    }
    destroy_bitmap(origen);
}

static double medir_carga_nivel(int nivel, int veces)
{
    std::vector<double> v;
    for (int i = 0; i < veces; i++) {
        double a = ahora_us();
        int r = cargar_nivel(nivel, 0);
        double b = ahora_us();
        terminar_nivel();
        if (r != 0) {
            printf("level %d: cargar_nivel failed (%d)\n", nivel, r);
            return -1;
        }
        v.push_back(b - a);
    }
    return mediana(v) / 1000.0;
}

// One more play of the level; its samples join those of the plays before.
static void jugar_nivel(int nivel, int detalle, int tope, struct partida *p)
{
    p->nivel = nivel;
    p->detalle = detalle;
    nivel_detalle = detalle;
    reiniciar_jugador_nuevo_juego();
    armar_nave();
    if (arnes_empezar_nivel(nivel, SEMILLA_JUEGO) != 0)
        return;
    int t = 0;
    for (; t < tope && !nivel_terminado && !salir_juego; t++) {
        paso_medido(t, NULL, &p->t);
        struct largos_mundo l;
        contar_mundo(&l);
        subir_picos(&p->pico, l);
    }
    p->ticks = t;
    p->terminado = nivel_terminado != 0;
    arnes_terminar_nivel();
}

// volcar_buffer onto a memory "screen" of w x h; the driver record only lends its size.
static std::vector<double> medir_volcado(int w, int h, int repeticiones)
{
    std::vector<double> v;
    if (!poner_pantalla_memoria(w, h))
        return v;
    for (int i = 0; i < repeticiones / 20 + 1; i++)
        volcar_buffer();
    for (int i = 0; i < repeticiones; i++) {
        double a = ahora_us();
        volcar_buffer();
        v.push_back(ahora_us() - a);
    }
    quitar_pantalla_memoria();
    return v;
}

static const char *marca(int ok)
{
    return ok ? "met" : "MISSED";
}

static void imprimir_picos(const struct largos_mundo &l)
{
    printf(" %4d %4d %5d %4d %4d %4d %5d %4d %5d %4d", l.enemigos, l.disparos_jugador,
           l.disparos_enemigos, l.premios, l.explosiones_suelo, l.explosiones_aire, l.particulas,
           l.emisores_fuego, l.particulas_fuego, l.gotas);
}

// What the report's sections measure, filled in the order they print.
struct resultados {
    double ms_datos = 0;
    int niveles = 0;
    double ms_nivel_max = 0;
    std::vector<double> suelo;  // floor samples, pooled through the run
    double us_suelo = 0;
    std::vector<struct partida> partidas;
    // The worst level at detail 10 stands for the play targets.
    double peor_mediana = 0, peor_p99 = 0;
    int nivel_mediana = 0, nivel_p99 = 0;
    struct resultado_estres escenas[3] = {};
    double us_volcado[3] = {0, 0, 0};
    double us_cinema = 0;
    double mb = 0;
};

// The library headless, the game data (timed), the settings of every run and the levels the
// game script names; then the heading. Returns 1 (with a message) when there is nothing to run.
static int preparar(const struct opciones &o, struct resultados *r)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        printf("ERROR: the library does not start headless\n");
        return 1;
    }
    // Only the data load remains inside this measure: the library is already up.
    double a = ahora_us();
    if (arnes_cargar_juego(".") != 0) {
        printf("ERROR: no game data folder\n");
        return 1;
    }
    r->ms_datos = (ahora_us() - a) / 1000.0;

    poner_teclas_defecto();
    trampa_activa = -1;
    velocidad_scroll = 1;
    detalle_automatico = 0;
    quiere_debug = 0;
    quiere_videos = 0;

    while (r->niveles < MAX_NIVELES && cargar_nivel(r->niveles + 1, -1) == 0)
        r->niveles++;
    if (r->niveles == 0) {
        printf("ERROR: the game script names no level datafile here\n");
        return 1;
    }

    printf("Solvane benchmark: %d levels, seed %u, cheat on, scroll x1, difficulty %d, "
           "play up to %d ticks per level\n\n", r->niveles, SEMILLA_JUEGO, dificultad, o.ticks);

    crear_doble_buffer();
    medir_suelo(o.repeticiones, r->suelo);
    return 0;
}

// The data load and every level's load. Returns 1 when a level does not load.
static int seccion_arranque(const struct opciones &o, struct resultados *r)
{
    printf("Start-up\n");
    printf("  cargar_datos_juego                  %8.1f ms\n", r->ms_datos);
    for (int n = 1; n <= r->niveles; n++) {
        double ms = medir_carga_nivel(n, o.repeticiones >= 1000 ? 3 : 1);
        if (ms < 0)
            return 1;
        if (ms > r->ms_nivel_max)
            r->ms_nivel_max = ms;
        printf("  cargar_nivel(%d)                     %8.1f ms\n", n, ms);
    }
    return 0;
}

// Every level at both details, o.vueltas times over, the rounds one after the other so that a
// busy spell of the machine spreads over all levels; then the floor and the play table.
static void seccion_juego(const struct opciones &o, struct resultados *r)
{
    const int detalles[] = {10, 0};
    for (int d : detalles)
        for (int n = 1; n <= r->niveles && !o.solo_estres; n++)
            if (!o.nivel || n == o.nivel) {
                r->partidas.push_back(partida());
                r->partidas.back().detalle = d;
                r->partidas.back().nivel = n;
            }
    for (int v = 0; v < o.vueltas; v++)
        for (struct partida &p : r->partidas) {
            medir_suelo(o.repeticiones / 4, r->suelo);
            jugar_nivel(p.nivel, p.detalle, o.ticks, &p);
            if (huella_activa)
                printf("hash: detail %d level %d: %016llx\n", p.detalle, p.nivel, huella);
        }
    r->us_suelo = mediana(r->suelo);
    printf("\nFloor: blit 640x480 8-bit memory -> back buffer   median %8.1f us   p99 %8.1f us   "
           "(%zu samples through the run)\n", r->us_suelo, percentil(r->suelo, 99),
           r->suelo.size());

    printf("\nPlay: the pilot on every level, to its end or %d ticks, %d times (us; x floor = "
           "frame median / floor median)\n", o.ticks, o.vueltas);
    printf("det lvl ticks end | tick  med    p99    max | frame med    p99    max  xflr |"
           " peak: enem pshot eshot priz exgr exai  part emit  fire rain\n");
    for (const struct partida &p : r->partidas) {
        printf("%3d %3d %5d %3s | %9.1f %6.1f %6.0f | %9.1f %6.1f %6.0f %5.1f |      ", p.detalle,
               p.nivel, p.ticks, p.terminado ? "end" : "cap", mediana(p.t.tick),
               percentil(p.t.tick, 99), maximo(p.t.tick), mediana(p.t.cuadro),
               percentil(p.t.cuadro, 99), maximo(p.t.cuadro),
               r->us_suelo > 0 ? mediana(p.t.cuadro) / r->us_suelo : 0);
        imprimir_picos(p.pico);
        printf("\n");
    }

    for (const struct partida &p : r->partidas) {
        if (p.detalle != 10)
            continue;
        double m = mediana(p.t.cuadro), q = percentil(p.t.cuadro, 99);
        if (m > r->peor_mediana) {
            r->peor_mediana = m;
            r->nivel_mediana = p.nivel;
        }
        if (q > r->peor_p99) {
            r->peor_p99 = q;
            r->nivel_p99 = p.nivel;
        }
    }
}

// The listed mix stands for the stress target; the saturated scenes show where hits and trails
// take a full screen, and must still fit a tick.
static void seccion_estres(struct opciones o, struct resultados *r)
{
    const enum tipo_escena tipos[3] = {ESCENA_LISTADA, ESCENA_SATURADA, ESCENA_ESTELAS};
    if (o.nivel)
        o.escena = 3;
    // A saturated step costs tens of milliseconds: a third of the ticks tells enough.
    const int pasos[3] = {o.estres, o.escena < 0 ? (o.estres + 2) / 3 : o.estres,
                          o.escena < 0 ? (o.estres + 2) / 3 : o.estres};
    for (int v = 0; v < o.vueltas; v++)
        for (int k = 0; k < 3; k++) {
            if (o.escena >= 0 && o.escena != k)
                continue;
            struct resultado_estres e;
            correr_estres(r->niveles, pasos[k], tipos[k], &e);
            if (huella_activa)
                printf("hash: stress scene %d: %016llx\n", k, huella);
            if (v == 0) {
                r->escenas[k] = e;
                continue;
            }
            // The scenes repeat exactly: only the times differ from one run to the next.
            struct tiempos_juego *t = &r->escenas[k].t;
            t->tick.insert(t->tick.end(), e.t.tick.begin(), e.t.tick.end());
            t->cuadro.insert(t->cuadro.end(), e.t.cuadro.begin(), e.t.cuadro.end());
            t->total.insert(t->total.end(), e.t.total.begin(), e.t.total.end());
        }
    const char *nombres[] = {"listed mix: enemies on the flanks, ship in the gap",
                             "saturated: enemies anywhere, every ship weapon",
                             "saturated, dense weapons with trails"};
    printf("\nStress: level %d, detail 10, ticks measured after a warm-up of 90, %d times (us)\n",
           r->niveles, o.vueltas);
    for (int k = 0; k < 3; k++) {
        const struct resultado_estres *e = &r->escenas[k];
        if (e->t.tick.empty())
            continue;
        printf("  %s, %d ticks (enemy weapons", nombres[k], e->pasos);
        for (int i = 0; i < e->armas && i < 8; i++)
            printf(" %d", e->arma[i]);
        printf(")\n               med      p99      max\n");
        printf("    tick  %9.1f %8.1f %8.0f\n", mediana(e->t.tick), percentil(e->t.tick, 99),
               maximo(e->t.tick));
        printf("    frame %9.1f %8.1f %8.0f   (x floor %.1f)\n", mediana(e->t.cuadro),
               percentil(e->t.cuadro, 99), maximo(e->t.cuadro),
               r->us_suelo > 0 ? mediana(e->t.cuadro) / r->us_suelo : 0);
        printf("    both  %9.1f %8.1f %8.0f\n", mediana(e->t.total), percentil(e->t.total, 99),
               maximo(e->t.total));
        printf("    lists:  enem pshot eshot priz exgr exai  part emit  fire rain\n    mean: ");
        imprimir_picos(e->media);
        printf("\n    peak: ");
        imprimir_picos(e->pico);
        printf("\n");
    }
}

static void seccion_volcado(const struct opciones &o, struct resultados *r)
{
    printf("\nShowing the frame: volcar_buffer into a memory screen (us)\n");
    const int tamanos[][2] = {{640, 480}, {1024, 768}, {1920, 1080}};
    for (int i = 0; i < 3; i++) {
        std::vector<double> v = medir_volcado(tamanos[i][0], tamanos[i][1], o.repeticiones / 10);
        r->us_volcado[i] = mediana(v);
        printf("  640x480 -> %4dx%-4d %s  median %8.1f   p99 %8.1f\n", tamanos[i][0],
               tamanos[i][1], i == 0 ? "(blit)   " : "(stretch)", r->us_volcado[i],
               percentil(v, 99));
    }
}

// The saved games and the cut-scene frame print their own sections.
static void seccion_partidas_y_cinema(const struct opciones &o, struct resultados *r)
{
    medir_partidas(o.repeticiones >= 1000 ? 200 : 20);
    r->us_cinema = medir_cuadro_cinema(r->us_suelo, o.repeticiones / 4);
}

static void seccion_memoria(struct resultados *r)
{
    r->mb = memoria_pico_mb();
    printf("\nPeak resident memory: %.1f MB\n", r->mb);
}

// Each target met or MISSED; a target whose run was left out (--nivel, --escena, --solo-estres)
// is not judged. Returns how many were missed, and how many judged and met in the pointers.
static int seccion_metas(const struct resultados &r, int *juzgados, int *cumplidos)
{
    double x_cuadro = r.us_suelo > 0 ? r.peor_mediana / r.us_suelo : 0;
    double estres_p99 = percentil(r.escenas[0].t.total, 99);
    double saturada_p99 = percentil(r.escenas[1].t.total, 99);
    double estelas_p99 = percentil(r.escenas[2].t.total, 99);
    struct meta {
        const char *texto;
        double valor;
        const char *unidad;
        double tope;
        int hecha;
        int cumple;
    };
    char texto_mediana[64], texto_p99[64];
    snprintf(texto_mediana, sizeof texto_mediana, "play frame median (detail 10, level %d)",
             r.nivel_mediana);
    snprintf(texto_p99, sizeof texto_p99, "play frame p99 (detail 10, level %d)", r.nivel_p99);
    const int jugado = r.peor_mediana > 0;
    struct meta metas[] = {
        {texto_mediana, x_cuadro, "x floor", TOPE_CUADRO_VECES_SUELO, jugado,
         x_cuadro <= TOPE_CUADRO_VECES_SUELO},
        {texto_p99, r.peor_p99, "us", TOPE_CUADRO_P99_US, jugado, r.peor_p99 < TOPE_CUADRO_P99_US},
        {"stress tick+frame p99", estres_p99, "us", TOPE_ESTRES_P99_US,
         !r.escenas[0].t.total.empty(), estres_p99 < TOPE_ESTRES_P99_US},
        {"saturated tick+frame p99", saturada_p99, "us", TOPE_SATURADA_P99_US,
         !r.escenas[1].t.total.empty(), saturada_p99 < TOPE_SATURADA_P99_US},
        {"saturated with trails tick+frame p99", estelas_p99, "us", TOPE_SATURADA_P99_US,
         !r.escenas[2].t.total.empty(), estelas_p99 < TOPE_SATURADA_P99_US},
        {"data load", r.ms_datos, "ms", TOPE_DATOS_MS, 1, r.ms_datos < TOPE_DATOS_MS},
        {"slowest level load", r.ms_nivel_max, "ms", TOPE_NIVEL_MS, 1,
         r.ms_nivel_max < TOPE_NIVEL_MS},
        {"peak memory", r.mb, "MB", TOPE_MEMORIA_MB, 1, r.mb < TOPE_MEMORIA_MB},
    };
    printf("\nTargets\n");
    *cumplidos = 0;
    *juzgados = 0;
    for (const struct meta &m : metas) {
        const char *signo = m.unidad[0] == 'x' ? "<=" : "<";
        if (!m.hecha) {
            printf("  %-42s %10s %-7s %2s %6.0f %-7s  not run\n", m.texto, "-", "", signo, m.tope,
                   m.unidad);
            continue;
        }
        printf("  %-42s %10.1f %-7s %2s %6.0f %-7s  %s\n", m.texto, m.valor, m.unidad, signo,
               m.tope, m.unidad, marca(m.cumple));
        (*juzgados)++;
        *cumplidos += m.cumple;
    }
    return *juzgados - *cumplidos;
}

// One line of every key figure, for scripts comparing runs.
static void imprimir_clave(const struct resultados &r, int cumplidos, int juzgados)
{
    double x_cuadro = r.us_suelo > 0 ? r.peor_mediana / r.us_suelo : 0;
    printf("\nKEY floor_us=%.1f data_ms=%.1f level_max_ms=%.1f frame10_med_us=%.1f "
           "frame10_xfloor=%.1f frame10_p99_us=%.0f stress_tick_p99_us=%.0f "
           "stress_frame_p99_us=%.0f stress_p99_us=%.0f stress_saturated_p99_us=%.0f "
           "stress_trails_p99_us=%.0f stretch1024_us=%.0f stretch1920_us=%.0f cinema_frame_us=%.1f "
           "cinema_xfloor=%.1f peak_mb=%.1f targets=%d/%d\n",
           r.us_suelo, r.ms_datos, r.ms_nivel_max, r.peor_mediana, x_cuadro, r.peor_p99,
           percentil(r.escenas[0].t.tick, 99), percentil(r.escenas[0].t.cuadro, 99),
           percentil(r.escenas[0].t.total, 99), percentil(r.escenas[1].t.total, 99),
           percentil(r.escenas[2].t.total, 99), r.us_volcado[1], r.us_volcado[2], r.us_cinema,
           r.us_suelo > 0 ? r.us_cinema / r.us_suelo : 0, r.mb, cumplidos, juzgados);
}

int main(int argc, char **argv)
{
    struct opciones o;
    leer_opciones(argc, argv, &o);
    setvbuf(stdout, NULL, _IOLBF, 0);

    struct resultados r;
    if (preparar(o, &r) != 0 || seccion_arranque(o, &r) != 0)
        return 1;
    seccion_juego(o, &r);
    seccion_estres(o, &r);
    seccion_volcado(o, &r);
    seccion_partidas_y_cinema(o, &r);
    seccion_memoria(&r);
    int juzgados, cumplidos;
    int fallidas = seccion_metas(r, &juzgados, &cumplidos);
    imprimir_clave(r, cumplidos, juzgados);
    destruir_doble_buffer();
    return fallidas ? 1 : 0;
}

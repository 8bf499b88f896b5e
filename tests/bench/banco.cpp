// Benchmark of loading, ticks and frames on the real content, headless (make bench).
// Run from the folder of the game's datafiles. Options:
//   --ticks N    play at most N ticks per level (default 4500: every level to its end)
//   --estres N   measured ticks of the stress scene (default 300)
//   --rapido     short run for callgrind: --ticks 300 --estres 60, fewer repeats
//   --solo-estres  the stress scenes only (for a profile)
//   --escena K   of the stress scenes only the K-th (0 listed mix, 1 saturated, 2 trails)
//   --nivel N    play level N only, and no stress scene (for a profile)
// An instruction count that repeats exactly: only the game's tick and frame counted,
//   valgrind --tool=callgrind --toggle-collect='actualizar_juego()'
//            --toggle-collect='dibujar_juego()' ../solvane_bench --rapido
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

// Targets on this machine.
#define TOPE_CUADRO_VECES_SUELO 25.0
#define TOPE_CUADRO_P99_US 2000.0
#define TOPE_ESTRES_P99_US 8000.0
#define TOPE_DATOS_MS 500.0
#define TOPE_NIVEL_MS 200.0
#define TOPE_MEMORIA_MB 96.0

struct opciones {
    int ticks = 4500;
    int estres = 300;
    int repeticiones = 2000;  // of the short measures (floor, stretch / 10)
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
        else if (!strcmp(argv[i], "--rapido")) {
            o->ticks = 300;
            o->estres = 60;
            o->repeticiones = 200;
        } else if (!strcmp(argv[i], "--escena") && i + 1 < argc) {
            o->escena = atoi(argv[++i]);
        } else if (!strcmp(argv[i], "--nivel") && i + 1 < argc) {
            o->nivel = atoi(argv[++i]);
        } else if (!strcmp(argv[i], "--solo-estres")) {
            o->solo_estres = 1;
        } else {
            printf("usage: %s [--ticks N] [--estres N] [--rapido] [--solo-estres] [--escena K] [--nivel N]\n", argv[0]);
            exit(2);
        }
    }
    if (o->ticks < 1)
        o->ticks = 1;
    if (o->estres < 1)
        o->estres = 1;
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

// A bare 640 x 480 copy into the back buffer: no frame can cost less.
static std::vector<double> medir_suelo(int repeticiones)
{
    BITMAP *origen = create_bitmap(ANCHO_BUFFER, ALTO_BUFFER);
    std::vector<double> v;
    if (!origen)
        return v;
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
    return v;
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

static void jugar_nivel(int nivel, int detalle, int tope, struct partida *p)
{
    *p = partida();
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

int main(int argc, char **argv)
{
    struct opciones o;
    leer_opciones(argc, argv, &o);
    setvbuf(stdout, NULL, _IOLBF, 0);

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
    double ms_datos = (ahora_us() - a) / 1000.0;

    poner_teclas_defecto();
    trampa_activa = -1;
    velocidad_scroll = 1;
    detalle_automatico = 0;
    quiere_debug = 0;
    quiere_videos = 0;

    int niveles = 0;
    while (niveles < MAX_NIVELES && cargar_nivel(niveles + 1, -1) == 0)
        niveles++;
    if (niveles == 0) {
        printf("ERROR: the game script names no level datafile here\n");
        return 1;
    }

    printf("Solvane benchmark: %d levels, seed %u, cheat on, scroll x1, difficulty %d, "
           "play up to %d ticks per level\n\n", niveles, SEMILLA_JUEGO, dificultad, o.ticks);

    crear_doble_buffer();
    std::vector<double> suelo = medir_suelo(o.repeticiones);
    double us_suelo = mediana(suelo);
    printf("Floor: blit 640x480 8-bit memory -> back buffer   median %8.1f us   p99 %8.1f us\n\n",
           us_suelo, percentil(suelo, 99));

    printf("Start-up\n");
    printf("  cargar_datos_juego                  %8.1f ms\n", ms_datos);
    double ms_nivel_max = 0;
    for (int n = 1; n <= niveles; n++) {
        double ms = medir_carga_nivel(n, o.repeticiones >= 1000 ? 3 : 1);
        if (ms < 0)
            return 1;
        if (ms > ms_nivel_max)
            ms_nivel_max = ms;
        printf("  cargar_nivel(%d)                     %8.1f ms\n", n, ms);
    }

    printf("\nPlay: the pilot on every level, to its end or %d ticks (us; x floor = frame median "
           "/ floor median)\n", o.ticks);
    printf("det lvl ticks end | tick  med    p99    max | frame med    p99    max  xflr |"
           " peak: enem pshot eshot priz exgr exai  part emit  fire rain\n");
    std::vector<struct partida> partidas;
    const int detalles[] = {10, 0};
    for (int d : detalles) {
        for (int n = 1; n <= niveles && !o.solo_estres; n++) {
            if (o.nivel && n != o.nivel)
                continue;
            struct partida p;
            jugar_nivel(n, d, o.ticks, &p);
            printf("%3d %3d %5d %3s | %9.1f %6.1f %6.0f | %9.1f %6.1f %6.0f %5.1f |      ", d, n,
                   p.ticks, p.terminado ? "end" : "cap", mediana(p.t.tick),
                   percentil(p.t.tick, 99), maximo(p.t.tick), mediana(p.t.cuadro),
                   percentil(p.t.cuadro, 99), maximo(p.t.cuadro),
                   us_suelo > 0 ? mediana(p.t.cuadro) / us_suelo : 0);
            imprimir_picos(p.pico);
            printf("\n");
            partidas.push_back(p);
        }
    }

    // The worst level at detail 10 stands for the play targets.
    double peor_mediana = 0, peor_p99 = 0;
    int nivel_mediana = 0, nivel_p99 = 0;
    for (const struct partida &p : partidas) {
        if (p.detalle != 10)
            continue;
        double m = mediana(p.t.cuadro), q = percentil(p.t.cuadro, 99);
        if (m > peor_mediana) {
            peor_mediana = m;
            nivel_mediana = p.nivel;
        }
        if (q > peor_p99) {
            peor_p99 = q;
            nivel_p99 = p.nivel;
        }
    }

    // The listed mix stands for the target; the saturated scenes show where hits and trails
    // take a full screen.
    struct resultado_estres e = resultado_estres(), e_saturada = resultado_estres(),
                            e_estelas = resultado_estres();
    if (o.nivel)
        o.escena = 3;
    if (o.escena < 0 || o.escena == 0)
        correr_estres(niveles, o.estres, ESCENA_LISTADA, &e);
    // A saturated step costs tens of milliseconds: a third of the ticks tells enough.
    int pasos_saturada = o.escena < 0 ? (o.estres + 2) / 3 : o.estres;
    if (o.escena < 0 || o.escena == 1)
        correr_estres(niveles, pasos_saturada, ESCENA_SATURADA, &e_saturada);
    if (o.escena < 0 || o.escena == 2)
        correr_estres(niveles, pasos_saturada, ESCENA_ESTELAS, &e_estelas);
    const struct resultado_estres *escenas[] = {&e, &e_saturada, &e_estelas};
    const char *nombres[] = {"listed mix: enemies on the flanks, ship in the gap",
                             "saturated: enemies anywhere, every ship weapon",
                             "saturated, dense weapons with trails"};
    printf("\nStress: level %d, detail 10, ticks measured after a warm-up of 90 (us)\n", niveles);
    for (int k = 0; k < 3; k++) {
        const struct resultado_estres *r = escenas[k];
        if (r->t.tick.empty())
            continue;
        printf("  %s, %d ticks (enemy weapons", nombres[k], r->pasos);
        for (int i = 0; i < r->armas && i < 8; i++)
            printf(" %d", r->arma[i]);
        printf(")\n               med      p99      max\n");
        printf("    tick  %9.1f %8.1f %8.0f\n", mediana(r->t.tick), percentil(r->t.tick, 99),
               maximo(r->t.tick));
        printf("    frame %9.1f %8.1f %8.0f   (x floor %.1f)\n", mediana(r->t.cuadro),
               percentil(r->t.cuadro, 99), maximo(r->t.cuadro),
               us_suelo > 0 ? mediana(r->t.cuadro) / us_suelo : 0);
        printf("    both  %9.1f %8.1f %8.0f\n", mediana(r->t.total), percentil(r->t.total, 99),
               maximo(r->t.total));
        printf("    lists:  enem pshot eshot priz exgr exai  part emit  fire rain\n    mean: ");
        imprimir_picos(r->media);
        printf("\n    peak: ");
        imprimir_picos(r->pico);
        printf("\n");
    }

    printf("\nShowing the frame: volcar_buffer into a memory screen (us)\n");
    const int tamanos[][2] = {{640, 480}, {1024, 768}, {1920, 1080}};
    double us_volcado[3];
    for (int i = 0; i < 3; i++) {
        std::vector<double> v = medir_volcado(tamanos[i][0], tamanos[i][1], o.repeticiones / 10);
        us_volcado[i] = mediana(v);
        printf("  640x480 -> %4dx%-4d %s  median %8.1f   p99 %8.1f\n", tamanos[i][0],
               tamanos[i][1], i == 0 ? "(blit)   " : "(stretch)", us_volcado[i],
               percentil(v, 99));
    }

    double us_cinema = medir_cuadro_cinema(us_suelo, o.repeticiones / 4);

    double mb = memoria_pico_mb();
    printf("\nPeak resident memory: %.1f MB\n", mb);

    double x_cuadro = us_suelo > 0 ? peor_mediana / us_suelo : 0;
    double estres_p99 = percentil(e.t.total, 99);
    int ok[] = {x_cuadro <= TOPE_CUADRO_VECES_SUELO, peor_p99 < TOPE_CUADRO_P99_US,
                estres_p99 < TOPE_ESTRES_P99_US, ms_datos < TOPE_DATOS_MS,
                ms_nivel_max < TOPE_NIVEL_MS, mb < TOPE_MEMORIA_MB};
    printf("\nTargets\n");
    printf("  play frame median (detail 10, level %d) %6.1f x floor  <= %.0f x   %s\n",
           nivel_mediana, x_cuadro, TOPE_CUADRO_VECES_SUELO, marca(ok[0]));
    printf("  play frame p99 (detail 10, level %d)    %6.0f us  < %.0f us     %s\n", nivel_p99,
           peor_p99, TOPE_CUADRO_P99_US, marca(ok[1]));
    printf("  stress tick+frame p99                 %6.0f us  < %.0f us     %s\n", estres_p99,
           TOPE_ESTRES_P99_US, marca(ok[2]));
    printf("  data load                             %6.1f ms  < %.0f ms      %s\n", ms_datos,
           TOPE_DATOS_MS, marca(ok[3]));
    printf("  slowest level load                    %6.1f ms  < %.0f ms      %s\n", ms_nivel_max,
           TOPE_NIVEL_MS, marca(ok[4]));
    printf("  peak memory                           %6.1f MB  < %.0f MB       %s\n", mb,
           TOPE_MEMORIA_MB, marca(ok[5]));
    int cumplidos = 0;
    for (int k : ok)
        cumplidos += k;

    printf("\nKEY floor_us=%.1f data_ms=%.1f level_max_ms=%.1f frame10_med_us=%.1f "
           "frame10_xfloor=%.1f frame10_p99_us=%.0f stress_tick_p99_us=%.0f "
           "stress_frame_p99_us=%.0f stress_p99_us=%.0f stress_saturated_p99_us=%.0f stress_trails_p99_us=%.0f stretch1024_us=%.0f "
           "stretch1920_us=%.0f cinema_frame_us=%.1f cinema_xfloor=%.1f peak_mb=%.1f targets=%d/%d\n",
           us_suelo, ms_datos, ms_nivel_max, peor_mediana, x_cuadro, peor_p99,
           percentil(e.t.tick, 99), percentil(e.t.cuadro, 99), estres_p99,
           percentil(e_saturada.t.total, 99), percentil(e_estelas.t.total, 99), us_volcado[1],
           us_volcado[2], us_cinema, us_suelo > 0 ? us_cinema / us_suelo : 0, mb, cumplidos, (int)(sizeof ok / sizeof ok[0]));
    destruir_doble_buffer();
    return 0;
}

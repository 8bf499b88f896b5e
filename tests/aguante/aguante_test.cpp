// A headless soak: every level at every skill, played one after another as campaigns by a
// scripted pilot, with the leak checker run after each level and the heap and resident memory
// measured there. Nothing may leak, and the memory may not grow from one level to the next.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "startup/comun.h"
#include "startup/config.h"
#include "tests/arnes/arnes.h"
#include "world/juego.h"
#include "world/jugador.h"

// The sanitizers' own calls; weak, so that a build without them still links (and skips).
extern "C" {
__attribute__((weak)) void __lsan_disable(void);
__attribute__((weak)) void __lsan_enable(void);
__attribute__((weak)) int __lsan_do_recoverable_leak_check(void);
__attribute__((weak)) size_t __sanitizer_get_current_allocated_bytes(void);
}

namespace {

// Per level; the pilot usually ends a level in 1500 to 9000 ticks at scroll speed 10, and a boss
// it cannot beat holds it here.
const int TICKS_MAXIMOS = 20000;

// Fire all the time; sweep left and right, two seconds each way; a bomb now and then.
int piloto(int tick, int *teclas)
{
    int n = 0;
    teclas[n++] = teclado.sht;
    teclas[n++] = (tick / 60) % 2 ? teclado.der : teclado.izq;
    if (tick % 150 == 149) teclas[n++] = teclado.wpn;
    if (tick % 700 == 350) teclas[n++] = teclado.bmb;
    return n;
}

long residente_kb(void)
{
    long paginas = 0, residentes = 0;
    FILE *f = fopen("/proc/self/statm", "r");
    if (!f) return -1;
    if (fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = -1;
    fclose(f);
    return residentes * (sysconf(_SC_PAGESIZE) / 1024);
}

bool hay_contenido(void)
{
    struct stat st;
    return stat((std::string(SOLVANE_DIR_JUEGO) + "/nivel_1.dat").c_str(), &st) == 0;
}

TEST(Aguante, CampanasEnterasSinFugasNiCrecimiento)
{
    if (!hay_contenido()) GTEST_SKIP() << "no real content in " << SOLVANE_DIR_JUEGO;
    if (!__lsan_do_recoverable_leak_check || !__sanitizer_get_current_allocated_bytes)
        GTEST_SKIP() << "built without the address sanitizer";
    // What start-up loads lives until the program ends; only play is checked.
    __lsan_disable();
    ASSERT_EQ(arnes_cargar_juego(SOLVANE_DIR_JUEGO), 0);
    __lsan_enable();
    trampa_activa = -1;
    velocidad_scroll = 10;
    nivel_detalle = 10;
    detalle_automatico = 0;
    poner_teclas_defecto();

    size_t heap_base = 0;
    long rss_base = 0;
    int niveles = 0;
    for (int dif = 0; dif < 3; dif++) {
        dificultad = dif;
        reiniciar_jugador_nuevo_juego();
        // The shop and the saved game between levels join here once they exist.
        for (int nivel = 1;; nivel++) {
            if (arnes_empezar_nivel(nivel, 1000u * dif + nivel) != 0) break;
            int teclas[16];
            int t;
            for (t = 0; t < TICKS_MAXIMOS && !nivel_terminado; t++) arnes_tick(teclas, piloto(t, teclas), t % 4 == 0);
            int terminado = nivel_terminado;
            arnes_terminar_nivel();
            niveles++;

            int fugas = __lsan_do_recoverable_leak_check();
            size_t heap = __sanitizer_get_current_allocated_bytes();
            long rss = residente_kb();
            printf("skill %d level %d: %d ticks%s, heap %zu KiB, resident %ld KiB%s\n", dif, nivel, t,
                   terminado ? "" : " (not ended)", heap / 1024, rss, fugas ? ", LEAKS" : "");
            fflush(stdout);
            EXPECT_EQ(fugas, 0) << "skill " << dif << " level " << nivel;
            // The first level sets the mark: the world lists' nodes are freed, nothing stays.
            if (!heap_base) {
                heap_base = heap;
                rss_base = rss;
            }
            EXPECT_LE(heap, heap_base + 512 * 1024) << "skill " << dif << " level " << nivel;
            EXPECT_LE(rss, rss_base + 32 * 1024) << "skill " << dif << " level " << nivel;
        }
    }
    EXPECT_EQ(niveles, 18);
}

}  // namespace

// A headless soak: every level at every skill, played one after another as campaigns by a
// scripted pilot, with a shop visit (a purchase and a save) and a load of that save before each
// level, the leak checker run after each level and the heap and resident memory measured there.
// Nothing may leak, and neither measure may grow past a small margin over the first level's.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/partidas.h"
#include "menus/tienda.h"
#include "startup/comun.h"
#include "startup/config.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "tests/arnes/arnes.h"
#include "tests/menus/falsos.h"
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

// Fire all the time; sweep left and right, two seconds each way; the next weapon every five
// seconds, a bomb now and then.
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

// The game folder seen through links from a fresh folder of its own, where the saved games go;
// removed with them at the end.
struct carpeta_enlazada {
    std::string ruta;
    explicit carpeta_enlazada(const char *juego)
    {
        char plantilla[] = "/tmp/solv_aguante_XXXXXX";
        if (!mkdtemp(plantilla))
            return;
        ruta = plantilla;
        for (const auto &e : std::filesystem::directory_iterator(juego))
            std::filesystem::create_symlink(std::filesystem::absolute(e.path()),
                                            ruta / e.path().filename());
    }
    ~carpeta_enlazada()
    {
        if (!ruta.empty())
            std::filesystem::remove_all(ruta);
    }
};

// What a saved game keeps.
struct guardado {
    int energia, dinero, arma, bombas, nivel, dificultad;
    std::vector<int> ammo;
    bool operator==(const guardado &o) const
    {
        return energia == o.energia && dinero == o.dinero && arma == o.arma &&
               bombas == o.bombas && nivel == o.nivel && dificultad == o.dificultad && ammo == o.ammo;
    }
};

guardado lo_guardado(void)
{
    return {jugador.energia, jugador.dinero, jugador.arma_actual, jugador.bombas, nivel_actual,
            dificultad, std::vector<int>(jugador.ammo, jugador.ammo + MAX_ARMAS_JUGADOR)};
}

// The shop before the level as a player visits it: pages to the first good that can be bought
// now and buys it, saves into the slot, leaves with OK. Then the title's load dialog brings that
// saved game back over a player whose values were all changed meanwhile.
void visitar_tienda_y_cargar(int ranura)
{
    int articulo = ARTICULO_BOMBA, pasos = 0;
    while (pasos < MAX_ARMAS_JUGADOR + 2 &&
           !(compra_habilitada(articulo) && !rechazo_compra(articulo))) {
        articulo = paginar_tienda(articulo, 1);
        pasos++;
    }
    ASSERT_LT(pasos, MAX_ARMAS_JUGADOR + 2) << "nothing to buy with " << jugador.dinero;
    int precio = articulo < 0 ? (articulo == ARTICULO_BOMBA ? jugador.bomba_especial.precio
                                                            : jugador.reparar.precio)
                              : armas_jugador[articulo].precio;
    int dinero = jugador.dinero;
    {
        // Every alert answered with its first button: Yes to the purchase and to the save, then OK.
        dialogos_falsos f;
        for (int i = 0; i < pasos; i++)
            f.respuestas.push_back(fila(FILA_TIENDA_SIGUIENTE));
        f.respuestas.push_back(fila(FILA_TIENDA_COMPRAR));
        f.respuestas.push_back(fila(FILA_TIENDA_SALVAR));
        f.respuestas.push_back(fila(FILA_RANURA_0 + ranura));
        f.respuestas.push_back(fila(FILA_TIENDA_OK));
        ejecutar_tienda();
        EXPECT_NE(std::find(f.registro.begin(), f.registro.end(), "alerta Game saved|-|OK|-"),
                  f.registro.end());
    }
    EXPECT_EQ(jugador.dinero, dinero - precio) << "good " << articulo;

    guardado antes = lo_guardado();
    jugador.energia = 1;
    jugador.dinero = 0;
    jugador.arma_actual = 0;
    jugador.bombas = 0;
    for (int k = 0; k < MAX_ARMAS_JUGADOR; k++)
        jugador.ammo[k] = 0;
    nivel_actual = 1;
    dificultad = (dificultad + 1) % 3;
    {
        dialogos_falsos f;
        f.respuestas.push_back(fila(FILA_RANURA_0 + ranura));
        EXPECT_EQ(cargar_juego(), -1);
    }
    EXPECT_TRUE(lo_guardado() == antes) << "slot " << ranura;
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
    carpeta_enlazada carpeta(SOLVANE_DIR_JUEGO);
    ASSERT_NE(carpeta.ruta, "");
    // What start-up loads lives until the program ends; only play is checked.
    __lsan_disable();
    ASSERT_EQ(arnes_cargar_juego(carpeta.ruta.c_str()), 0);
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
        for (int nivel = 1;; nivel++) {
            nivel_actual = nivel;
            if (cargar_nivel(nivel, -1) != 0) break;
            visitar_tienda_y_cargar((nivel - 1) % NUM_PARTIDAS);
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

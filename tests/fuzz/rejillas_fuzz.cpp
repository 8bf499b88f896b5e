// Level grids: ground strengths and enemy placement from a level datafile, as the world uses
// them. The input is the grids' bytes (little-endian ints, column by column, as stored); the
// level is played a few ticks from a view position the first bytes choose, firing.
#include <string.h>

#include "startup/config.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "tests/arnes/arnes.h"
#include "tests/fuzz/fuzz_comun.h"
#include "world/juego.h"
#include "world/mapa.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    static bool listo = false;
    if (!listo) {
        iniciar_fuzz();
        if (arnes_cargar_juego(carpeta_juego().c_str()) != 0) abort();
        if (arnes_empezar_nivel(1, 1) != 0) abort();
        listo = true;
    }
    // One level for all runs; each starts from an empty world and a whole ship.
    liberar_mundo();
    jugador.energia = 200;
    srand(1);
    int rejillas[2 * CELDAS_MAPA];
    memset(rejillas, 0xff, sizeof rejillas);  // past the input, the end-of-data value -1
    memcpy(rejillas, datos, tam < sizeof rejillas ? tam : sizeof rejillas);
    memcpy(mapa_g, rejillas, sizeof mapa_g);
    memcpy(enem_g, rejillas + CELDAS_MAPA, sizeof enem_g);
    unsigned altura = tam >= 2 ? (datos[0] | (datos[1] << 8)) : 0;
    agregar_enemigos_iniciales();
    scroll_mapa = (int)(altura % (ALTO_NIVEL - 480));
    int disparo = teclado.sht;
    for (int t = 0; t < 40; t++) arnes_tick(&disparo, 1, t % 8 == 0);
    for (int c = 0; c < COLUMNAS_MAPA; c++) danar_celda_mapa(c, (int)(altura % FILAS_MAPA), 1000);
    return 0;
}

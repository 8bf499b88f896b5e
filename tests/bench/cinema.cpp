// The cost of one cut-scene animation frame: decoded, stretched into its box, shown.
#include <allegro.h>
#include <stdio.h>

#include <vector>

#include "startup/datafile.h"
#include "tests/arnes/reloj.h"
#include "tests/bench/banco.h"
#include "world/juego.h"
#include "world/pantalla.h"

double medir_cuadro_cinema(double us_suelo, int repeticiones)
{
    // The library's animation reader wants a timer: the harness clock stands in, headless.
    instalar_reloj_falso();
    DATAFILE *dat = cargar_datafile("intro.dat");
    DATAFILE *fli = dat ? buscar_objeto_tipo(dat, "vuelo", DAT_FLI) : NULL;
    if (!fli || open_memory_fli(fli->dat) != FLI_OK) {
        printf("\nCut-scene frame: no animation \"vuelo\" in intro.dat\n");
        if (dat)
            unload_datafile(dat);
        return 0;
    }
    poner_pantalla_memoria(ANCHO_BUFFER, ALTO_BUFFER);
    std::vector<double> v;
    for (int i = 0; i < repeticiones; i++) {
        double a = ahora_us();
        if (next_fli_frame(1) != FLI_OK)
            break;
        // What the player does for every frame that changed: clear, stretch into the box, show.
        clear_to_color(doble_buffer, 0);
        stretch_blit(fli_bitmap, doble_buffer, 0, 0, fli_bitmap->w, fli_bitmap->h, 0, 60, 640, 320);
        volcar_buffer();
        reset_fli_variables();
        v.push_back(ahora_us() - a);
    }
    quitar_pantalla_memoria();
    close_fli();
    unload_datafile(dat);
    double m = mediana(v);
    printf("\nCut-scene frame: FLC 320x160 decoded, stretched to 640x320, shown (%zu frames)\n"
           "  median %8.1f us   p99 %8.1f us   %.1f x floor\n",
           v.size(), m, percentil(v, 99), us_suelo > 0 ? m / us_suelo : 0);
    return m;
}

// Saving and loading a slot, in a folder of its own so the player's slots are never touched.
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "menus/partidas.h"
#include "startup/nivel.h"
#include "tests/bench/banco.h"

// Times guardar_partida on slot 3 and then the reading of all slots with the restore of that one,
// as two separate series.
void medir_partidas(int repeticiones)
{
    char antes[PATH_MAX];
    // A writable array, since mkdtemp puts the real name over the X's.
    char carpeta[] = "/tmp/solvane_banco_XXXXXX";
    if (!getcwd(antes, sizeof antes) || !mkdtemp(carpeta)) {
        printf("  (no temp folder)\n");
        return;
    }
    // The levels the slots may name, seen from the folder (the level check reads them).
    struct info_nivel guardado = info_nivel;
    // cargar_nivel leaves each level's file name in info_nivel; a link of the same name lets it be
    // found after the chdir. The first level that does not load ends the loop.
    for (int n = 1; cargar_nivel(n, -1) == 0; n++) {
        std::string destino = std::string(carpeta) + "/" + info_nivel.level_dat;
        std::string origen = std::string(antes) + "/" + info_nivel.level_dat;
        if (symlink(origen.c_str(), destino.c_str()) != 0)
            break;
    }
    // The loop overwrote the current level's data, so the copy goes back before anything is saved.
    info_nivel = guardado;
    if (chdir(carpeta) != 0)
        return;

    time_t ahora = time(NULL);
    struct tm t = *localtime(&ahora);
    // With the table cleared, slot 3 is the one slot in use.
    memset(partidas, 0, sizeof partidas);
    std::vector<double> guardar, cargar;
    int fallos = 0;
    for (int i = 0; i < repeticiones; i++) {
        double a = ahora_us();
        fallos += guardar_partida(3, &t) != 0;
        guardar.push_back(ahora_us() - a);
        a = ahora_us();
        leer_partidas();
        // A slot that does not read back as used counts as a failure; there is nothing to restore.
        if (partidas[3].usado)
            restaurar_partida(&partidas[3]);
        else
            fallos++;
        cargar.push_back(ahora_us() - a);
    }
    printf("\nSaved games: one used slot of seven, %d times (us)\n", repeticiones);
    printf("  save (write, read back, sync, rename)  median %8.1f   p99 %8.1f\n", mediana(guardar),
           percentil(guardar, 99));
    printf("  load (read the seven slots, restore)   median %8.1f   p99 %8.1f\n", mediana(cargar),
           percentil(cargar, 99));
    if (fallos)
        printf("  ERROR: %d saves or loads failed\n", fallos);

    // Leaves the folder before removing it. rm deletes the links, not the level files they point
    // to.
    if (chdir(antes) != 0)
        return;
    system((std::string("rm -rf '") + carpeta + "'").c_str());
}

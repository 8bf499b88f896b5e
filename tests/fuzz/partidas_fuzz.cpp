// The saved-game slot files: read from the current folder, checked against the levels of the real
// game script, and restored into the player.
#include <stdio.h>

#include "menus/partidas.h"
#include "tests/fuzz/fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    cargar_principal_real();
    char nombre[32];
    nombre_partida(1, nombre, sizeof nombre);
    FILE *f = fopen(nombre, "wb");
    if (!f) abort();
    if (tam && fwrite(datos, 1, tam, f) != tam) abort();
    fclose(f);
    PROBAR_FATAL(leer_partidas());
    for (int s = 0; s < NUM_PARTIDAS; s++)
        if (partidas[s].usado) PROBAR_FATAL(restaurar_partida(&partidas[s]));
    remove(nombre);
    return 0;
}

// AI program bodies, parsed into steps as the cache does.
#include <string.h>

#include "startup/definiciones.h"
#include "startup/ia.h"
#include "tests/fuzz/fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    iniciar_fuzz();
    // An exact-size copy, so reading past the body shows.
    char *cuerpo = (char *)malloc(tam ? tam : 1);
    memcpy(cuerpo, datos, tam);
    DATAFILE obj = {cuerpo, DAT_IA, (long)tam, NULL};
    agregar_nodo_ia(&obj);
    for (int i = 0; i < lista_ia->cant_pasos; i++) {
        int arma = lista_ia->pasos[i].arma;
        // Steps name enemy weapons by index.
        if (arma >= MAX_ARMAS_ENEMIGO) abort();
    }
    liberar_cache_ia();
    free(cuerpo);
    return 0;
}

// The datafile check, and behind it the library's loader: whatever the check lets through must
// load and unload without a fault.
#include <stdio.h>

#include "startup/inicio.h"
#include "startup/verificar.h"
#include "tests/fuzz/fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    iniciar_fuzz();
    static bool registrado = false;
    if (!registrado) {
        registrar_lectores_modulos();
        registrado = true;
    }
    FILE *f = fopen("f.dat", "wb");
    if (!f) abort();
    fwrite(datos, 1, tam, f);
    fclose(f);
    if (verificar_datafile("f.dat") == 0) {
        DATAFILE *d = load_datafile("f.dat");
        if (!d) abort();  // passed, yet the loader failed: the check missed something
        unload_datafile(d);
    }
    return 0;
}

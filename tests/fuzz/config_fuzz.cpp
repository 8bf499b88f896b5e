// The settings file "solvane.cfg", read and written back as at start and end of a run.
#include <stdio.h>

#include "startup/config.h"
#include "tests/fuzz/fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    iniciar_fuzz();
    FILE *f = fopen("solvane.cfg", "wb");
    if (!f) abort();
    fwrite(datos, 1, tam, f);
    fclose(f);
    cargar_configuracion();
    salvar_configuracion();
    return 0;
}

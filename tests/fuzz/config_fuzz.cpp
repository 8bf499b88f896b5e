// The settings file "solvane.cfg", read and written back as at start and end of a run.
#include <stdio.h>

#include <string>

#include "startup/config.h"
#include "startup/verificar.h"
#include "tests/fuzz/fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    iniciar_fuzz();
    // Sequences the library's parser loops on are the reader's to clean (limpiar_texto_config),
    // as for every text the game parses; what lies past that is fuzzed here.
    std::string texto((const char *)datos, tam);
    limpiar_texto_config(&texto[0], (long)texto.size());
    FILE *f = fopen("solvane.cfg", "wb");
    if (!f) abort();
    fwrite(texto.data(), 1, texto.size(), f);
    fclose(f);
    cargar_configuracion();
    salvar_configuracion();
    return 0;
}

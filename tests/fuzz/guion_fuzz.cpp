// The game script "gamescript": the level sections as the level check reads them.
#include "startup/nivel.h"
#include "startup/verificar.h"
#include "tests/fuzz/fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    if (tam < 1) return 0;
    cargar_principal_real();
    DATAFILE *d = texto_principal("gamescript");
    std::string texto((const char *)datos, tam);
    // Cleaned as the game's loading cleans every text it parses.
    limpiar_texto_config(&texto[0], (long)texto.size());
    void *antes = d->dat;
    long tam_antes = d->size;
    d->dat = &texto[0];
    d->size = (long)texto.size();
    for (int n = 0; n <= 8; n++) PROBAR_FATAL(cargar_nivel(n, 1));
    d->dat = antes;
    d->size = tam_antes;
    return 0;
}

// The definition texts "jugador", "premios" and "enemigos", read against the real main datafile.
// The first byte picks the text; the rest is its body.
#include "startup/definiciones.h"
#include "startup/sombra.h"
#include "startup/verificar.h"
#include "tests/fuzz/fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    if (tam < 1) return 0;
    cargar_principal_real();
    static const char *nombres[] = {"jugador", "premios", "enemigos"};
    static void (*lectores[])(void) = {cargar_definicion_jugador, cargar_definicion_premios,
                                       cargar_definicion_enemigos};
    int k = datos[0] % 3;
    DATAFILE *d = texto_principal(nombres[k]);
    // A zero-byte text counts as missing, which is fatal: not a case for the fuzzer.
    if (tam < 2) return 0;
    std::string texto((const char *)datos + 1, tam - 1);
    // Cleaned as the game's loading cleans every text it parses.
    limpiar_texto_config(&texto[0], (long)texto.size());
    void *antes = d->dat;
    long tam_antes = d->size;
    d->dat = &texto[0];
    d->size = (long)texto.size();
    PROBAR_FATAL(lectores[k]());
    d->dat = antes;
    d->size = tam_antes;
    liberar_definiciones();
    return 0;
}

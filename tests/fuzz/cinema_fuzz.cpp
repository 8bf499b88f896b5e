// The cut-scene scripts: the line splitter, the command words and their arguments, and every
// command run against the objects of the intro's datafile.
#include "tests/fuzz/fuzz_cinema.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    DATAFILE *dat = preparar_cinema_fuzz();
    correr_guion_fuzz((const char *)datos, (long)tam, dat);
    return 0;
}

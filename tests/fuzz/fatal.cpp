// The wrapped fatal routine of the fuzz targets: back to the input's setjmp instead of exit.
#include "tests/fuzz/fuzz_comun.h"

extern "C" [[noreturn]] void __wrap__Z14levantar_errorPKc(const char *mensaje)
{
    (void)mensaje;
    longjmp(salto_fatal(), 1);
}

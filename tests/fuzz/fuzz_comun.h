// What every fuzz target shares: the library headless, once, in a fresh temporary folder, and the
// real main datafile and AI cache for the readers that look objects up by name.
#ifndef SOLVANE_FUZZ_COMUN_H
#define SOLVANE_FUZZ_COMUN_H

#include <allegro.h>
#include <errno.h>
#include <setjmp.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "startup/data.h"
#include "startup/datafile.h"
#include "startup/ia.h"
#include "startup/mascara.h"

// The game's fatal errors end the program; a fuzzer must go on with the next input. The targets
// are linked with the fatal routine wrapped (see CMakeLists.txt): it jumps back here instead.
inline jmp_buf &salto_fatal(void)
{
    static jmp_buf salto;
    return salto;
}
#define PROBAR_FATAL(sentencia) \
    do {                        \
        if (setjmp(salto_fatal()) == 0) { sentencia; } \
    } while (0)

inline void iniciar_fuzz(void)
{
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) abort();
    set_color_depth(8);
    instalar_mascaras();
    static char plantilla[] = "/tmp/solv_fuzz_XXXXXX";
    if (!mkdtemp(plantilla) || chdir(plantilla) != 0) abort();
    // The folder goes when the fuzzer ends its run.
    atexit([] {
        if (chdir("/") == 0 && system((std::string("rm -rf '") + plantilla + "'").c_str()) != 0) {}
    });
}

// The game folder of the build (SOLVANE_DIR_JUEGO in the environment).
inline std::string carpeta_juego(void)
{
    const char *d = getenv("SOLVANE_DIR_JUEGO");
    if (!d) {
        fprintf(stderr, "SOLVANE_DIR_JUEGO is not set\n");
        abort();
    }
    return d;
}

// datafile_principal and the AI cache from the game folder, once.
inline void cargar_principal_real(void)
{
    iniciar_fuzz();
    if (datafile_principal) return;
    std::string dir = carpeta_juego();
    hacer_cache_ia((dir + "/ia.dat").c_str());
    datafile_principal = load_datafile((dir + "/solvmain.dat").c_str());
    if (!datafile_principal) abort();
}

// The entry of a text object of datafile_principal, to be pointed at the fuzzer's bytes.
inline DATAFILE *texto_principal(const char *nombre)
{
    DATAFILE *d = find_datafile_object(datafile_principal, nombre);
    if (!d) abort();
    return d;
}

#endif

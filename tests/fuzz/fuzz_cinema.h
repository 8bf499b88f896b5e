// The cut-scene targets share one real cut-scene datafile, a back buffer and the headless clock
// and sound of the tests: waits end on a key pressed every little while, and a run that goes on
// past a virtual minute is cut, as the player would (an animation may be asked to loop forever).
#ifndef SOLVANE_FUZZ_CINEMA_H
#define SOLVANE_FUZZ_CINEMA_H

#include "cinema/cinema.h"
#include "tests/arnes/reloj.h"
#include "tests/fuzz/fuzz_comun.h"
#include "world/juego.h"

#define MS_MAXIMO_CINEMA 60000

inline DATAFILE *preparar_cinema_fuzz(void)
{
    static DATAFILE *dat = NULL;
    if (dat) return dat;
    iniciar_fuzz();
    set_color_depth(8);
    instalar_reloj_falso();
    instalar_sonido_falso();
    // The library's fades wait for retraces while it sees a timer, which this clock never raises;
    // hidden, a fade steps once per palette. Rests and animations still run on the virtual clock.
    ocultar_reloj(true);
    set_palette(default_palette);
    doble_buffer = create_bitmap(640, 480);
    dat = load_datafile((carpeta_juego() + "/intro.dat").c_str());
    if (!dat || !doble_buffer) abort();
    return dat;
}

// Runs a script on dat, fatal errors and overlong runs returning here.
inline void correr_guion_fuzz(const char *texto, long tam, DATAFILE *dat)
{
    static long inicio;
    inicio = reloj_ms;
    al_pasar_ms = [](long t) {
        if (t - inicio > MS_MAXIMO_CINEMA) longjmp(salto_fatal(), 1);
        if (t % 250 == 0 && !keypressed()) simulate_keypress(KEY_A << 8 | 'a');
    };
    PROBAR_FATAL(ejecutar_guion(texto, tam, dat));
    al_pasar_ms = nullptr;
    // A run cut inside an animation leaves it open.
    close_fli();
    clear_keybuf();
    datafile_cinema = NULL;
}

#endif

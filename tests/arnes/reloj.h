// Headless stand-ins for the library's timer and sound drivers, so animations can be paced and
// their samples seen without a machine clock or a sound card.
#ifndef ARNES_RELOJ_H
#define ARNES_RELOJ_H

#include <allegro.h>

#include <functional>
#include <string>
#include <vector>

// Virtual milliseconds: rest() advances them and fires the installed timer callbacks on time.
extern long reloj_ms;
// Called after every virtual millisecond (a test presses keys or samples the buffer here).
extern std::function<void(long)> al_pasar_ms;
void instalar_reloj_falso(void);
// The library's fades count retraces while a timer is installed, which this clock never raises:
// around a fade the library is told there is no timer, so it steps the fade once per palette.
void ocultar_reloj(bool oculto);

// Samples started through play_sample, with the virtual time at which they started and the
// volume, pan and frequency (in Hz) the library gave their voice.
struct muestra_tocada {
    const SAMPLE *muestra;
    long ms;
    int volumen = -1, pan = -1, frecuencia = -1;
};
extern std::vector<muestra_tocada> muestras_tocadas;
void instalar_sonido_falso(void);

// A keyboard driver that does nothing, so that readkey takes keys out of the buffer that a test
// fills with simulate_keypress (the test writes key[] itself).
void instalar_teclado_falso(void);

// A small FLC of w x h, one frame per colour index, each a flat fill, speed ms per frame; the
// palette chunk of the first frame sets entry i to (i, 63 - i, i / 2) on the 6-bit scale (i below 64).
std::string crear_flc(int w, int h, const std::vector<int> &colores, int ms);

#endif

// Instrument samples synthesized for the modules.
#ifndef MUSICA_INSTRUMENTOS_H
#define MUSICA_INSTRUMENTOS_H

#include "xm.h"
#include "comun/salida.h"

#include <vector>

// Samples are made at this rate, where a 64-sample cycle is middle C (C-4).
extern const double TASA_SINTESIS;

// Steady harmonic tone: a short bright attack, then a loop of whole cycles.
struct tono_def {
    int armonicos;
    double amp[32];        // steady spectrum, harmonic 1..n
    double brillo;         // extra upper-harmonic energy at the attack
    double brillo_seg;     // how fast that fades
    double ataque_seg;
    int ciclos_ataque;     // cycles before the loop
    int coro;              // second voice detuned by (coro+1)/coro; 0 = none
    double satura;         // 0 = clean, else tanh drive
};

struct instrumento_def {
    const char *nombre;
    int volumen;           // sample volume 0..64
    int panoramico;
    std::vector<int> env;  // volume envelope pairs (tick, 0..64); empty = none
    int env_sostener;      // sustain point, -1 none
    int fundido;
    int vib_prof, vib_vel, vib_barrido;
};

// Spectra of the usual waveforms, band-limited to n harmonics.
void espectro_sierra(tono_def &t, int n);
void espectro_cuadrada(tono_def &t, int n, double ancho);   // pulse, ancho 0..1
void espectro_suave(tono_def &t, int n, double caida);      // 1/k^caida

xm_instrumento crear_tono(const tono_def &t, const instrumento_def &d);
// Plucked string (decaying string loop), no sample loop.
xm_instrumento crear_pulsado(azar_gen &g, double segundos, double brillo, double caida,
                             const instrumento_def &d);
// Two-operator bell.
xm_instrumento crear_campana(double razon, double indice, double segundos, const instrumento_def &d);

// Drums, each tuned so C-4 plays the sound as made.
xm_instrumento crear_bombo(double f_alta, double f_baja, double segundos, double chasquido,
                           const instrumento_def &d);
xm_instrumento crear_caja(azar_gen &g, double tono, double ruido, double segundos,
                          const instrumento_def &d);
xm_instrumento crear_platillo(azar_gen &g, double corte, double segundos, const instrumento_def &d);
xm_instrumento crear_palmas(azar_gen &g, const instrumento_def &d);
xm_instrumento crear_metal(azar_gen &g, double base, double segundos, const instrumento_def &d);
xm_instrumento crear_tambor(azar_gen &g, double f, double segundos, double piel,
                            const instrumento_def &d);

// The game plays modules at 11025 Hz, so nothing above about 5 kHz survives and what lies above
// 5.5 kHz folds back as fizz. Low-passes the instrument's sample so that, played at its highest
// note (XM note number), it holds nothing above tope_hz; loops are filtered round the loop so
// they stay seamless.
void limitar_banda(xm_instrumento &in, int nota_max, double tope_hz);

#endif

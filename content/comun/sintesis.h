// Sound synthesis shared by the sound effects and the music's instruments: layers are rendered
// into float buffers, shaped, filtered and mixed, then normalised. A generator synthesises at one
// rate, set once with fijar_tasa before any layer is made.
#ifndef COMUN_SINTESIS_H
#define COMUN_SINTESIS_H

#include "comun/salida.h"

#include <functional>
#include <vector>

const double PI = 3.141592653589793;
const double DOS_PI = 2 * PI;

typedef std::vector<float> onda;
typedef std::function<double(double)> curva;   // a value as a function of time in seconds

enum forma_onda { SENO, CUADRADA, SIERRA, TRIANGULO, PULSO };
enum tipo_filtro { PASA_BAJOS, PASA_BANDA, PASA_ALTOS };

void fijar_tasa(double muestras_por_segundo);
int muestras_de(double segundos);
double duracion(const onda &o);

// Curves.
curva constante(double v);
curva deslizar(double desde, double hasta, double tau);     // exponential glide towards hasta
curva recta(double desde, double hasta, double dur);         // linear, then held
double golpe(double t, double ataque, double tau);           // linear attack, exponential decay
double adsr(double t, double a, double d, double s, double r, double sostenido);

// One white-noise value, -1..1.
double ruido_blanco(azar_gen &g);

// Generators; every layer starts at time 0 of its own buffer.
onda tono(double dur, forma_onda f, curva frec, curva amp, double ancho_pulso = 0.5);
onda ruido(double dur, azar_gen &g, curva amp);
onda ruido_marron(double dur, azar_gen &g, curva amp);
onda chisporroteo(double dur, azar_gen &g, double densidad, curva amp);   // sparse random clicks
// FM bell/ring: carrier c with modulator ratio and index falling over time.
onda campana(double dur, double frec, double razon, double indice, double tau_indice, curva amp);
// A body thump, the kick drum: a sine falling in pitch from f0 to f1, struck once.
onda bombo(double dur, double f0, double f1, double tau_f, double tau);

// Two-pole state-variable filter (trapezoidal): stays stable while the cut-off moves. The band
// pass peaks at q.
struct filtro {
    tipo_filtro tipo;
    double k, a1, a2, a3;   // for the cut-off last set
    double ic1, ic2;
};
filtro nuevo_filtro(tipo_filtro t, double q);
void ajustar_filtro(filtro &f, double corte_hz);
double pasar(filtro &f, double x);

// Processing in place.
void filtrar(onda &o, tipo_filtro t, curva corte, double q);
void envolver(onda &o, curva amp);
void saturar(onda &o, double empuje);
void eco(onda &o, double retardo, double realimentacion, double mezcla, double cola);
void mezclar(onda &destino, const onda &capa, double inicio, double ganancia);
void quitar_continua(onda &o);
void suavizar_bordes(onda &o, double entrada, double salida);

// Peak to the given dBFS; then, if rms_max_db is below 0, lower the gain until RMS fits it.
void normalizar(onda &o, double pico_db, double rms_max_db);
double pico(const onda &o);
double rms(const onda &o);
double rms_mayor(const onda &o, double ventana);   // RMS of the loudest stretch of ventana seconds
// Soft limiter: drives the sound into a tanh curve, no harder than needed (up to 8 times), until
// its peak stands at most cresta_db above rms_mayor.
void limitar_cresta(onda &o, double cresta_db, double ventana);

#endif

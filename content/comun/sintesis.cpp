// The synthesis kit: oscillators, noises, envelopes, filters, effects, the mix and its levels.
#include "comun/sintesis.h"

#include <math.h>

#include <stdio.h>
#include <stdlib.h>

// Renders sounds into float buffers at one rate shared through this variable, which must be set
// before seconds are turned into samples. Sources size a buffer with muestras_de, then compute
// each sample from its time, asking curves for pitch or loudness. Filters and effects rework a
// buffer in place, and mezclar adds one into another at an offset. Mixing does not clip, so sums
// may pass 1 until normalizar sets the level.
static double frec_muestreo = 0;

void fijar_tasa(double muestras_por_segundo) { frec_muestreo = muestras_por_segundo; }

// Rounds to the nearest sample: 0.012 s at 22050 Hz is 264.6, so 265. Sources call this before
// dividing by the rate, so an unset rate ends the program here.
int muestras_de(double segundos)
{
    if (frec_muestreo <= 0) {
        fprintf(stderr, "synthesis: no sample rate set\n");
        exit(1);
    }
    return (int)(segundos * frec_muestreo + 0.5);
}
double duracion(const onda &o) { return (double)o.size() / frec_muestreo; }

curva constante(double v) { return [v](double) { return v; }; }

curva deslizar(double desde, double hasta, double tau)
{
    return [=](double t) { return hasta + (desde - hasta) * exp(-t / tau); };
}

curva recta(double desde, double hasta, double dur)
{
    return [=](double t) { return t >= dur ? hasta : desde + (hasta - desde) * t / dur; };
}

double golpe(double t, double ataque, double tau)
{
    if (t < 0) return 0;
    if (t < ataque) return t / ataque;
    return exp(-(t - ataque) / tau);
}

// Each stage subtracts its length from t, so the next one counts from 0; s is the sustain level,
// sostenido its length in seconds. With a 0.1, d 0.2, s 0.5, r 0.4 and sostenido 1, t = 1.5 lands
// 0.2 into the release and gives 0.25.
double adsr(double t, double a, double d, double s, double r, double sostenido)
{
    if (t < 0) return 0;
    if (t < a) return t / a;
    t -= a;
    if (t < d) return 1.0 - (1.0 - s) * t / d;
    t -= d;
    if (t < sostenido) return s;
    t -= sostenido;
    if (t < r) return s * (1.0 - t / r);
    return 0;
}

double ruido_blanco(azar_gen &g) { return azar_01(g) * 2.0 - 1.0; }

// A layer may be cut while still sounding: a short fade keeps the cut from clicking.
static void cerrar_capa(onda &o)
{
    size_t n = (size_t)muestras_de(0.012);
    if (n > o.size() / 4) n = o.size() / 4;
    for (size_t i = 0; i < n; i++) o[o.size() - 1 - i] *= (float)i / n;
}

// Band-limited step correction: keeps square and saw waves from aliasing.
static double polyblep(double fase, double dt)
{
    // Acts only within one step of the wrap: with dt 0.1, phase 0.05 gives -0.25 and phase 0.95
    // gives 0.25, which rounds off the jump between them.
    if (fase < dt) { fase /= dt; return fase + fase - fase * fase - 1.0; }
    if (fase > 1.0 - dt) { fase = (fase - 1.0) / dt; return fase * fase + fase + fase + 1.0; }
    return 0.0;
}

onda tono(double dur, forma_onda f, curva frec, curva amp, double ancho_pulso)
{
    onda o(muestras_de(dur));
    double fase = 0;
    for (size_t i = 0; i < o.size(); i++) {
        double t = (double)i / frec_muestreo;
        double hz = frec(t);
        if (hz < 1) hz = 1;
        // This limit keeps dt at 0.45 or less, so polyblep's two ranges cannot overlap and one
        // subtraction is enough to wrap the phase.
        if (hz > frec_muestreo * 0.45) hz = frec_muestreo * 0.45;
        double dt = hz / frec_muestreo;
        double v = 0;
        switch (f) {
        case SENO: v = sin(DOS_PI * fase); break;
        case SIERRA: v = 2.0 * fase - 1.0 - polyblep(fase, dt); break;
        case TRIANGULO: v = 4.0 * fabs(fase - 0.5) - 1.0; break;
        case CUADRADA:
        case PULSO: {
            double w = (f == PULSO) ? ancho_pulso : 0.5;
            v = fase < w ? 1.0 : -1.0;
            v += polyblep(fase, dt);
            // Phase counted from the falling edge at w, wrapped into 0..1: with w 0.25, phase 0.3
            // gives 0.05 and phase 0.1 gives 0.85. Its correction is subtracted because this edge
            // goes down.
            double f2 = fase - w + (fase < w ? 1.0 : 0.0);
            v -= polyblep(f2, dt);
            break;
        }
        }
        o[i] = (float)(v * amp(t));
        fase += dt;
        if (fase >= 1.0) fase -= 1.0;
    }
    cerrar_capa(o);
    return o;
}

onda ruido(double dur, azar_gen &g, curva amp)
{
    onda o(muestras_de(dur));
    for (size_t i = 0; i < o.size(); i++)
        o[i] = (float)(ruido_blanco(g) * amp((double)i / frec_muestreo));
    cerrar_capa(o);
    return o;
}

onda ruido_marron(double dur, azar_gen &g, curva amp)
{
    onda o(muestras_de(dur));
    double y = 0;
    for (size_t i = 0; i < o.size(); i++) {
        // A leaky running sum: keeping 0.985 of the old value holds y within 10, but after the
        // factor 2.5 samples often pass 1 before amp.
        y = y * 0.985 + ruido_blanco(g) * 0.15;
        o[i] = (float)(y * 2.5 * amp((double)i / frec_muestreo));
    }
    cerrar_capa(o);
    return o;
}

onda chisporroteo(double dur, azar_gen &g, double densidad, curva amp)
{
    onda o(muestras_de(dur));
    double p = densidad / frec_muestreo;
    for (size_t i = 0; i < o.size(); i++) {
        if (azar_01(g) < p) {
            double a = (0.4 + 0.6 * azar_01(g)) * amp((double)i / frec_muestreo);
            double s = azar_01(g) < 0.5 ? -1 : 1;
            // each click is a tiny decaying burst of a few samples
            for (int k = 0; k < 24 && i + k < o.size(); k++)
                o[i + k] += (float)(s * a * exp(-k / 4.0) * (k & 1 ? -0.6 : 1.0));
        }
    }
    return o;
}

onda campana(double dur, double frec, double razon, double indice, double tau_indice, curva amp)
{
    onda o(muestras_de(dur));
    for (size_t i = 0; i < o.size(); i++) {
        double t = (double)i / frec_muestreo;
        double ind = indice * exp(-t / tau_indice);
        double m = sin(DOS_PI * frec * razon * t);
        o[i] = (float)(sin(DOS_PI * frec * t + ind * m) * amp(t));
    }
    cerrar_capa(o);
    return o;
}

onda bombo(double dur, double f0, double f1, double tau_f, double tau)
{
    return tono(dur, SENO, deslizar(f0, f1, tau_f), [=](double t) { return golpe(t, 0.001, tau); });
}

filtro nuevo_filtro(tipo_filtro t, double q)
{
    // The state starts silent, but the coefficients are 0 too, so ajustar_filtro must run before
    // the first pasar; q must not be 0.
    filtro f{};
    f.tipo = t;
    f.k = 1.0 / q;
    return f;
}

void ajustar_filtro(filtro &f, double fc)
{
    if (fc < 10) fc = 10;
    // tan grows without bound as fc nears half the rate. ic1 and ic2 are left alone here, so the
    // cut-off can move without restarting the filter.
    if (fc > frec_muestreo * 0.45) fc = frec_muestreo * 0.45;
    double g = tan(PI * fc / frec_muestreo);
    f.a1 = 1.0 / (1.0 + g * (g + f.k));
    f.a2 = g * f.a1;
    f.a3 = g * f.a2;
}

double pasar(filtro &f, double v0)
{
    // Call once per sample, in order, since ic1 and ic2 carry over: v1 is the band pass, v2 the
    // low pass, and the high pass is what remains of the input.
    double v3 = v0 - f.ic2;
    double v1 = f.a1 * f.ic1 + f.a2 * v3;
    double v2 = f.ic2 + f.a2 * f.ic1 + f.a3 * v3;
    f.ic1 = 2 * v1 - f.ic1;
    f.ic2 = 2 * v2 - f.ic2;
    return f.tipo == PASA_BAJOS ? v2 : f.tipo == PASA_BANDA ? v1 : v0 - f.k * v1 - v2;
}

void filtrar(onda &o, tipo_filtro tipo, curva corte, double q)
{
    filtro f = nuevo_filtro(tipo, q);
    for (size_t i = 0; i < o.size(); i++) {
        ajustar_filtro(f, corte((double)i / frec_muestreo));
        o[i] = (float)pasar(f, o[i]);
    }
}

void envolver(onda &o, curva amp)
{
    for (size_t i = 0; i < o.size(); i++) o[i] = (float)(o[i] * amp((double)i / frec_muestreo));
}

void saturar(onda &o, double empuje)
{
    // Dividing by this keeps an input of 1 at 1 while quieter ones rise: with empuje 2, 0.5
    // becomes about 0.79. empuje must not be 0.
    double norma = tanh(empuje);
    for (float &s : o) s = (float)(tanh(s * empuje) / norma);
}

void eco(onda &o, double retardo, double realimentacion, double mezcla, double cola)
{
    size_t d = (size_t)muestras_de(retardo);
    if (d == 0) return;
    o.resize(o.size() + muestras_de(cola), 0.0f);
    std::vector<float> linea(d, 0.0f);
    size_t p = 0;
    double lp = 0;
    for (size_t i = 0; i < o.size(); i++) {
        double sal = linea[p];
        // darker repeats, as a room would give them back
        lp = lp * 0.6 + sal * 0.4;
        linea[p] = (float)(o[i] + lp * realimentacion);
        p = (p + 1) % d;
        o[i] = (float)(o[i] + lp * mezcla);
    }
}

void mezclar(onda &destino, const onda &capa, double inicio, double ganancia)
{
    size_t a = (size_t)muestras_de(inicio);
    if (destino.size() < a + capa.size()) destino.resize(a + capa.size(), 0.0f);
    for (size_t i = 0; i < capa.size(); i++) destino[a + i] += (float)(capa[i] * ganancia);
}

void quitar_continua(onda &o)
{
    // one-pole high pass at ~25 Hz
    double x1 = 0, y1 = 0, r = 1.0 - DOS_PI * 25.0 / frec_muestreo;
    for (float &s : o) {
        double y = s - x1 + r * y1;
        // Stored before s is overwritten: the next difference needs the input, not the output.
        x1 = s;
        y1 = y;
        s = (float)y;
    }
}

void suavizar_bordes(onda &o, double entrada, double salida)
{
    size_t a = (size_t)muestras_de(entrada), b = (size_t)muestras_de(salida);
    for (size_t i = 0; i < a && i < o.size(); i++) o[i] *= (float)i / a;
    for (size_t i = 0; i < b && i < o.size(); i++) o[o.size() - 1 - i] *= (float)i / b;
}

double pico(const onda &o)
{
    double p = 0;
    for (float s : o) p = fmax(p, fabs(s));
    return p;
}

double rms(const onda &o)
{
    if (o.empty()) return 0;
    double e = 0;
    for (float s : o) e += (double)s * s;
    return sqrt(e / o.size());
}

double rms_mayor(const onda &o, double ventana)
{
    size_t n = (size_t)muestras_de(ventana);
    if (n > o.size()) n = o.size();
    if (n == 0) return 0;
    double e = 0, mayor = 0;
    for (size_t i = 0; i < o.size(); i++) {
        // Slides the window along by adding the newest square and dropping the oldest; sums count
        // only once n samples are in.
        e += (double)o[i] * o[i];
        if (i >= n) e -= (double)o[i - n] * o[i - n];
        if (i + 1 >= n) mayor = fmax(mayor, e);
    }
    return sqrt(fmax(mayor, 0.0) / n);
}

void limitar_cresta(onda &o, double cresta_db, double ventana)
{
    double p = pico(o);
    if (p <= 0 || 20 * log10(p / rms_mayor(o, ventana)) <= cresta_db) return;
    onda base = o;
    for (float &s : base) s = (float)(s / p);
    // Each try starts again from the copy scaled to peak 1, so drives do not add up and empuje
    // means the same for loud and quiet sounds. A driven sound loses its old level and ends with a
    // peak near 1; if 8 is not enough, the last try stands.
    for (double empuje = 1.25; empuje <= 8.0; empuje += 0.25) {
        o = base;
        saturar(o, empuje);
        if (20 * log10(pico(o) / rms_mayor(o, ventana)) <= cresta_db) break;
    }
}

void normalizar(onda &o, double pico_db, double rms_max_db)
{
    double p = pico(o);
    if (p <= 0) return;
    double g = pow(10.0, pico_db / 20.0) / p;
    if (rms_max_db < 0) {
        // Peak 0.5 and RMS 0.2 with limits 0 dB and -12 dB: g starts at 2, RMS would be 0.4
        // against 0.251, so g falls to about 1.26 and the peak ends at 0.63.
        double r = rms(o) * g, tope = pow(10.0, rms_max_db / 20.0);
        if (r > tope) g *= tope / r;
    }
    for (float &s : o) s = (float)(s * g);
}

// The modules' instruments: tones, plucked notes, bells and drums, synthesized and tuned for C-4.
#include "instrumentos.h"
#include "comun/sintesis.h"

#include <math.h>

// Synthesizes each instrument as float samples, which base turns into 16-bit data with the
// definition's volume, envelope, vibrato and tuning. Tones and bells end in a loop of whole
// periods, while plucked notes and drums play once and fade out. The noisy ones draw from the
// caller's generator, so the order of creation affects their samples. limitar_banda works on a
// finished instrument, since it needs the tuning and loop already set.
const double TASA_SINTESIS = 261.6255653 * 64;
static const int CICLO = 64;

// Relative note and finetune so that C-4 plays the sample at tasa_c4.
static void afinar(xm_instrumento &in, double tasa_c4)
{
    // 8363 Hz is the rate at which XM plays C-4 untransposed. TASA_SINTESIS is about 16744 Hz, so
    // x is about 12.019: 12 semitones and a finetune of 2.
    double x = 12.0 * log2(tasa_c4 / 8363.0);
    int rel = (int)floor(x + 0.5);
    // Finetune counts 1/128 of a semitone. Since rel is the nearest semitone, the remainder stays
    // within -64..64.
    int fino = (int)floor((x - rel) * 128.0 + 0.5);
    if (fino > 127) fino = 127;
    if (fino < -128) fino = -128;
    in.nota_relativa = rel;
    in.ajuste_fino = fino;
}

static xm_instrumento base(const instrumento_def &d, const std::vector<float> &s)
{
    // Loop fields start at zero, so an instrument plays once unless its creator sets them
    // afterwards.
    xm_instrumento in{};
    in.nombre = d.nombre;
    in.volumen = d.volumen;
    in.panoramico = d.panoramico;
    in.fundido = d.fundido;
    in.vib_tipo = 0;
    in.vib_prof = d.vib_prof;
    in.vib_vel = d.vib_vel;
    in.vib_barrido = d.vib_barrido;
    // An envelope holds at most 12 points; later pairs are dropped, as is an odd last value.
    int n = (int)d.env.size() / 2;
    if (n > 12) n = 12;
    in.env_vol.puntos = n;
    for (int i = 0; i < n; i++) {
        in.env_vol.x[i] = (uint16_t)d.env[i * 2];
        in.env_vol.y[i] = (uint16_t)d.env[i * 2 + 1];
    }
    in.env_vol.sostener = n ? d.env_sostener : -1;
    in.env_vol.bucle_ini = in.env_vol.bucle_fin = -1;
    // Normalized to a common peak; loudness is set by the sample volume.
    double pico = 1e-9;
    // The tiny starting peak keeps the division below from being by zero when the sample is
    // silent.
    for (float v : s) pico = fmax(pico, fabs(v));
    in.datos.resize(s.size());
    for (size_t i = 0; i < s.size(); i++)
        in.datos[i] = (int16_t)lrint(s[i] / pico * 30000.0);
    // The default tuning, for samples whose cycle is 64 samples or that sound as made at
    // TASA_SINTESIS. crear_pulsado sets its own afterwards.
    afinar(in, TASA_SINTESIS);
    return in;
}

// n must not exceed the 32 entries of amp; the same holds for the other two spectra.
void espectro_sierra(tono_def &t, int n)
{
    t.armonicos = n;
    for (int k = 1; k <= n; k++) t.amp[k - 1] = 1.0 / k;
}

void espectro_cuadrada(tono_def &t, int n, double ancho)
{
    t.armonicos = n;
    // With ancho 0.5 the even harmonics vanish and the odd ones get 1, 1/3, 1/5. Only sizes are
    // kept, so the sign of the sine is dropped.
    for (int k = 1; k <= n; k++) t.amp[k - 1] = fabs(sin(PI * k * ancho)) / k;
}

void espectro_suave(tono_def &t, int n, double caida)
{
    t.armonicos = n;
    for (int k = 1; k <= n; k++) t.amp[k - 1] = 1.0 / pow(k, caida);
}

xm_instrumento crear_tono(const tono_def &t, const instrumento_def &d)
{
    // The loop must hold whole cycles of both voices. With coro 8 the second runs at 9/8 of the
    // pitch, making 9 cycles while the first makes 8.
    int ciclos_bucle = t.coro ? t.coro : 4;
    int ini = t.ciclos_ataque * CICLO;
    int n = ini + ciclos_bucle * CICLO;
    double t_bucle = ini / TASA_SINTESIS;
    // The brightness left at the loop start is subtracted throughout the attack, so it reaches
    // zero there without a step in tone.
    double b_fin = t.brillo * exp(-t_bucle / fmax(t.brillo_seg, 1e-4));
    std::vector<float> s(n);
    double f0 = TASA_SINTESIS / CICLO;
    double f1 = t.coro ? f0 * (t.coro + 1) / t.coro : 0;
    for (int i = 0; i < n; i++) {
        double tt = i / TASA_SINTESIS;
        // The attack settles before the loop starts, so the loop is steady.
        double b = i < ini ? fmax(0.0, t.brillo * exp(-tt / fmax(t.brillo_seg, 1e-4)) - b_fin) : 0;
        double a = t.ataque_seg > 0 && tt < t.ataque_seg ? tt / t.ataque_seg : 1.0;
        // Forces full level in the loop even if ataque_seg outlasts the attack cycles; otherwise
        // the rise would repeat at each pass.
        if (i >= ini) a = 1.0;
        double y = 0;
        for (int k = 1; k <= t.armonicos; k++) {
            // Higher harmonics gain more and the fundamental nothing: with 16 harmonics and b = 2,
            // the top one is multiplied by 2.875.
            double ak = t.amp[k - 1] * (1.0 + b * (k - 1) / t.armonicos);
            y += ak * sin(DOS_PI * k * f0 * tt);
            if (t.coro) y += ak * sin(DOS_PI * k * f1 * tt + 1.3 * k);
        }
        // Depends only on the current value, so a periodic loop stays periodic.
        if (t.satura > 0) y = tanh(t.satura * y);
        s[i] = (float)(y * a);
    }
    xm_instrumento in = base(d, s);
    in.bucle_ini = ini;
    in.bucle_len = ciclos_bucle * CICLO;
    return in;
}

xm_instrumento crear_pulsado(azar_gen &g, double segundos, double brillo, double caida,
                             const instrumento_def &d)
{
    const int P = 64;
    int n = (int)(segundos * TASA_SINTESIS);
    // A ring of noise is read round and round, and averaging neighbours at each pass dulls it like
    // a string losing its highs.
    std::vector<double> cuerda(P + 1);
    double lp = 0, media = 0;
    for (int i = 0; i <= P; i++) {
        double r = azar_01(g) * 2 - 1;
        // One-pole smoothing: brillo 1 leaves the noise as it is, smaller values give a duller
        // pluck.
        lp += (r - lp) * brillo;
        cuerda[i] = lp;
        media += lp;
    }
    media /= P + 1;
    // Averaging hardly touches a constant offset, which would outlast the note, so it is removed
    // first.
    for (double &c : cuerda) c -= media;
    std::vector<float> s(n);
    int pos = 0;
    for (int i = 0; i < n; i++) {
        int sig = (pos + 1) % (P + 1);
        double y = cuerda[pos];
        cuerda[pos] = (cuerda[pos] + cuerda[sig]) * 0.5 * caida;
        pos = sig;
        // The last 400 samples fade linearly, so a string still ringing doesn't end in a click.
        double fin = i > n - 400 ? (n - i) / 400.0 : 1.0;
        s[i] = (float)(y * fin);
    }
    xm_instrumento in = base(d, s);
    // The string's delay is P + 1/2 samples.
    afinar(in, 261.6255653 * (P + 1.5));
    return in;
}

xm_instrumento crear_campana(double razon, double indice, double segundos, const instrumento_def &d)
{
    // razon is a multiple of 1/2, so two cycles make a whole period.
    int periodo = 2 * CICLO;
    // Rounded down to whole periods of 128 samples so the loop starts on a period: 1 second gives
    // 130 periods, or 16640 samples.
    int ini = ((int)(segundos * TASA_SINTESIS) / periodo) * periodo;
    int n = ini + 4 * periodo;
    double f0 = TASA_SINTESIS / CICLO;
    double t_bucle = ini / TASA_SINTESIS;
    std::vector<float> s(n);
    for (int i = 0; i < n; i++) {
        double tt = i / TASA_SINTESIS;
        // Time stops for the modulation at the loop start, so the index is constant there and the
        // loop closes.
        double te = fmin(tt, t_bucle);
        // The index falls from full towards a quarter, going from a bright strike to a mellow
        // ring. Loudness isn't faded here; that is left to the envelope.
        double ind = indice * (0.25 + 0.75 * exp(-te / (segundos * 0.35)));
        double y = sin(DOS_PI * f0 * tt + ind * sin(DOS_PI * razon * f0 * tt));
        double a = tt < 0.002 ? tt / 0.002 : 1.0;
        s[i] = (float)(y * a);
    }
    xm_instrumento in = base(d, s);
    in.bucle_ini = ini;
    in.bucle_len = 4 * periodo;
    return in;
}

xm_instrumento crear_bombo(double f_alta, double f_baja, double segundos, double chasquido,
                           const instrumento_def &d)
{
    // The kit's thump, a click of its third harmonic on the beat, driven into a soft clip.
    onda s = bombo(segundos, f_alta, f_baja, 0.025, segundos * 0.3);
    // Uses the same 0.025 fall time as passed to bombo; change both together. A sweep from 100 to
    // 40 Hz gives 300 to 120 here.
    curva tercera = [=](double t) { return 3 * (f_baja + (f_alta - f_baja) * exp(-t / 0.025)); };
    mezclar(s, tono(segundos, SENO, tercera, [](double t) { return exp(-t / 0.006); }), 0, chasquido);
    saturar(s, 1.6);
    return base(d, s);
}

xm_instrumento crear_caja(azar_gen &g, double tono, double ruido_mezcla, double segundos,
                          const instrumento_def &d)
{
    int n = (int)(segundos * TASA_SINTESIS);
    std::vector<float> s(n);
    filtro hp = nuevo_filtro(PASA_ALTOS, 0.7), lp = nuevo_filtro(PASA_BAJOS, 0.7);
    ajustar_filtro(hp, 1200);
    ajustar_filtro(lp, 6500);
    double fase = 0;
    for (int i = 0; i < n; i++) {
        double tt = i / TASA_SINTESIS;
        double f = tono * (1.0 + 0.5 * exp(-tt / 0.01));
        // The phase is accumulated because the pitch is gliding; computing it as f times tt would
        // bend the pitch wrongly.
        fase += DOS_PI * f / TASA_SINTESIS;
        double cuerpo = (sin(fase) + 0.5 * sin(fase * 1.6)) * exp(-tt / 0.045);
        // The filters keep state between samples, so each must run exactly once per sample and in
        // order.
        double r = pasar(lp, pasar(hp, ruido_blanco(g))) * exp(-tt / (segundos * 0.3));
        // ruido_mezcla 0 gives only the drum body and 1 only the noise.
        double y = cuerpo * (1 - ruido_mezcla) + r * ruido_mezcla * 2.0;
        // A rise of about 13 samples, which softens the click at the start.
        if (tt < 0.0008) y *= tt / 0.0008;
        if (i > n - 200) y *= (n - i) / 200.0;
        s[i] = (float)tanh(1.4 * y);
    }
    return base(d, s);
}

xm_instrumento crear_platillo(azar_gen &g, double corte, double segundos, const instrumento_def &d)
{
    int n = (int)(segundos * TASA_SINTESIS);
    std::vector<float> s(n);
    // Brightness kept under the game's 5 kHz: the noise from 0.6 of the cut-off up.
    filtro hp = nuevo_filtro(PASA_ALTOS, 0.8), hp2 = nuevo_filtro(PASA_ALTOS, 0.8);
    ajustar_filtro(hp, corte * 0.6);
    // Two equal high-passes in series give a steeper cut than one.
    ajustar_filtro(hp2, corte * 0.6);
    static const double metal[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double fases[6] = {0};
    for (int i = 0; i < n; i++) {
        double tt = i / TASA_SINTESIS;
        double m = 0;
        for (int k = 0; k < 6; k++) {
            // These phases count cycles, not radians, so the fractional part below picks the half
            // of each square wave.
            fases[k] += metal[k] * 3.2 / TASA_SINTESIS;
            m += fases[k] - floor(fases[k]) < 0.5 ? 1 : -1;
        }
        double x = ruido_blanco(g) * 0.7 + m / 6.0 * 0.5;
        double y = pasar(hp2, pasar(hp, x));
        double a = exp(-tt / (segundos * 0.22));
        if (i > n - 200) a *= (n - i) / 200.0;
        s[i] = (float)(y * a);
    }
    return base(d, s);
}

xm_instrumento crear_palmas(azar_gen &g, const instrumento_def &d)
{
    int n = (int)(0.22 * TASA_SINTESIS);
    std::vector<float> s(n);
    filtro bp = nuevo_filtro(PASA_BANDA, 1.2);
    ajustar_filtro(bp, 1300);
    for (int i = 0; i < n; i++) {
        double tt = i / TASA_SINTESIS;
        double a;
        // The decay restarts at 0, 10 and 20 ms, then once more at 30 ms as a longer tail.
        if (tt < 0.03) a = exp(-fmod(tt, 0.01) / 0.003);   // three quick claps
        else a = exp(-(tt - 0.03) / 0.05);
        double y = bp.k * pasar(bp, ruido_blanco(g)) * a;   // the band's peak brought to 1
        if (i > n - 200) y *= (n - i) / 200.0;
        s[i] = (float)y;
    }
    return base(d, s);
}

xm_instrumento crear_metal(azar_gen &g, double base_f, double segundos, const instrumento_def &d)
{
    int n = (int)(segundos * TASA_SINTESIS);
    std::vector<float> s(n);
    static const double parciales[5] = {1.0, 2.76, 5.40, 8.93, 11.34};
    static const double caidas[5] = {1.0, 0.6, 0.35, 0.2, 0.12};
    filtro hp = nuevo_filtro(PASA_ALTOS, 0.7);
    ajustar_filtro(hp, 2000);
    for (int i = 0; i < n; i++) {
        double tt = i / TASA_SINTESIS;
        double y = 0;
        for (int k = 0; k < 5; k++) {
            double f = base_f * parciales[k];
            // Partials near half the sample rate would fold back, so those above about 7535 Hz are
            // left out: with base_f 800, the last one at 9072 Hz is skipped.
            if (f > TASA_SINTESIS * 0.45) continue;
            // Higher partials die sooner: for 1 second, the first has a time constant of 0.3 s and
            // the fifth 0.036 s.
            y += sin(DOS_PI * f * tt + k) * exp(-tt / (segundos * 0.3 * caidas[k])) / (1 + k * 0.4);
        }
        y += pasar(hp, ruido_blanco(g)) * exp(-tt / 0.012) * 0.8;
        if (i > n - 200) y *= (n - i) / 200.0;
        s[i] = (float)tanh(1.3 * y);
    }
    return base(d, s);
}

xm_instrumento crear_tambor(azar_gen &g, double f, double segundos, double piel,
                            const instrumento_def &d)
{
    int n = (int)(segundos * TASA_SINTESIS);
    std::vector<float> s(n);
    filtro bp = nuevo_filtro(PASA_BANDA, 1.0);
    ajustar_filtro(bp, f * 6);
    double fase = 0;
    for (int i = 0; i < n; i++) {
        double tt = i / TASA_SINTESIS;
        double fr = f * (1.0 + 0.6 * exp(-tt / 0.02));
        fase += DOS_PI * fr / TASA_SINTESIS;
        double y = sin(fase) * exp(-tt / (segundos * 0.3));
        // A short burst around six times the pitch stands for the stick on the skin; piel 0 leaves
        // only the tone.
        y += piel * pasar(bp, ruido_blanco(g)) * exp(-tt / 0.015) * 3.0;
        if (tt < 0.0008) y *= tt / 0.0008;
        if (i > n - 200) y *= (n - i) / 200.0;
        s[i] = (float)tanh(1.2 * y);
    }
    return base(d, s);
}

void limitar_banda(xm_instrumento &in, int nota_max, double tope_hz)
{
    // Note 49 (C-4) plays the sample at TASA_SINTESIS; each semitone up is 2^(1/12) faster.
    double razon = pow(2.0, (nota_max + in.nota_relativa - 49 + in.ajuste_fino / 128.0) / 12.0);
    double fc = tope_hz / razon / TASA_SINTESIS;   // cycles per sample of the stored data
    if (fc >= 0.45 || in.datos.empty()) return;
    // A windowed-sinc filter of 65 taps, reaching 32 samples to each side.
    const int M = 32;
    std::vector<double> h(2 * M + 1);
    double suma = 0;
    for (int k = -M; k <= M; k++) {
        // At k = 0 the formula would be 0/0, so its limit 2 * fc is used.
        double x = k == 0 ? 2 * fc : sin(DOS_PI * fc * k) / (PI * k);
        double w = 0.42 + 0.5 * cos(PI * k / M) + 0.08 * cos(2 * PI * k / M);
        h[k + M] = x * w;
        suma += h[k + M];
    }
    // Weights that add up to 1 leave the level of low frequencies unchanged.
    for (double &v : h) v /= suma;
    // A copy, because results are written over in.datos while later samples still need the
    // unfiltered values.
    const std::vector<int16_t> x = in.datos;
    int n = (int)x.size(), l0 = in.bucle_ini, ln = in.bucle_len;
    bool bucle = ln > 0 && l0 >= 0 && l0 + ln <= n;
    auto muestra = [&](int i, bool en_bucle) -> double {
        // The double remainder handles positions before the loop: with ln 256, three samples
        // before l0 reads offset 253.
        if (en_bucle) return x[l0 + ((i - l0) % ln + ln) % ln];
        if (i < 0 || i >= n) return 0;
        if (bucle && i >= l0 + ln) return x[l0 + (i - l0) % ln];
        return x[i];
    };
    for (int i = 0; i < n; i++) {
        // Loop samples see only the loop, wrapped round, so its two ends still join. Attack
        // samples use their real neighbours.
        bool en_bucle = bucle && i >= l0 && i < l0 + ln;
        double y = 0;
        for (int k = -M; k <= M; k++) y += h[k + M] * muestra(i - k, en_bucle);
        // Filtering can overshoot the original peak, so the value is clamped before narrowing to
        // 16 bits.
        in.datos[i] = (int16_t)lrint(y > 32767 ? 32767 : (y < -32768 ? -32768 : y));
    }
}

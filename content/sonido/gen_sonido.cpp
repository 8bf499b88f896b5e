// Sound-effect generator: every sample of solvmain.dat (explosions, the special bomb, the player's
// and the enemies' weapons, hits and prizes), synthesised from oscillators and noise.
#include "comun/nombres.h"
#include "comun/sintesis.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>

// Each sound is built by a function that layers tones, noise and thumps into one float buffer and
// returns it. That buffer passes through guardar, which sets its level, checks it, writes a WAV
// and lists the file in the shared manifest. main sets the sample rate and opens the manifest
// before the first sound is made, then walks the recipe tables by index, so a table position is a
// weapon or enemy shot number. The random generator is shared too, so the noise in a sound depends
// on which noisy sounds were made before it. Sounds that miss their bounds are counted, and main
// closes the manifest only if there were none.
static manifiesto lista;
// The seed is fixed, so a run repeats the same noise. Adding, removing or reordering a call that
// draws from it changes the noise in the sounds made after it.
static azar_gen azar = {0x5017A4Eu};
// Raised by guardar and read once at the end of main, so one run reports all the sounds that are
// out of bounds instead of stopping at the first.
static int fallos = 0;

static const int FREC_SONIDO = 22050;

// How loud a sound is stored, in dB of full scale: the peak it is normalised to, the RMS it may
// not pass (0: no bound), and how far its peak may stand over its loudest 100 ms before a soft
// limiter takes it down (0: as made).
struct nivel { double pico, rms_max, cresta; };

// The mixer plays a centred voice at half volume and sums up to seven of them over the music,
// which sits about 25 dB under full scale. Held fire of every weapon sits within a few dB of the
// music, hits on it and kills above it; the limiter keeps their peaks low enough that a busy
// second (fire held, kills, ground blasts, enemy fire) stays under full scale.
static const nivel EXPLOSION = {-7.5, 0, 6}, BOMBA = {-4.0, 0, 0}, IMPACTO = {-3.0, -17.0, 9},
                   PREMIO = {-3.0, -16.0, 0};
// By how often a weapon fires and how long its sound lasts: the basic gun fires 7.5 times a
// second, the vulcan 30.
static const double RMS_DISPARO_ARMA[15] = {-17.5, -18, -17, -22, -22, -21.3, -18.4, -17.7, -17.1,
                                            -18.7, -17.1, -18, -19.5, -18.3, -18.5};
// Indexed like disparos_enemigo. These bounds lie below nearly all of the player's, which keeps
// enemy fire behind the player's own in the mix.
static const double RMS_DISPARO_ENEMIGO[10] = {-25.5, -25.5, -25.5, -23.5, -23, -24.5, -24.5, -23.5, -23.5, -21};
// Shared by player and enemy shots, so only the RMS bound differs from shot to shot. A peak of -3
// dB is about 0.71 of full scale.
static const double PICO_DISPARO = -3.0, CRESTA_DISPARO = 9;

// Takes the buffer by value, so the level changes here never reach the caller's copy. The order of
// the steps matters: offset, edges, limiter, level, then the check on the final result.
static void guardar(const std::string &nombre, onda o, const nivel &n, double dur_min, double dur_max)
{
    // The offset goes before the edge fade. Subtracting a constant after the fade would move the
    // faded ends away from zero and bring back a click.
    quitar_continua(o);
    suavizar_bordes(o, 0.0008, 0.012);
    // The limiter works on the distance between peak and loudness, which does not depend on the
    // overall level, so it can run first. Run after normalizar, it would pull the peak back under
    // the level just set. The 0.1 s window is the 100 ms that nivel speaks of.
    if (n.cresta > 0) limitar_cresta(o, n.cresta, 0.1);
    normalizar(o, n.pico, n.rms_max);
    double d = duracion(o);
    // The slack absorbs rounding. A 0.25 s sound is 5512.5 samples at 22050 Hz; rounded up to 5513
    // it lasts 0.250023 s, which still passes a limit of 0.25 because 1.5 samples add 0.000068 s.
    // The peak bounds catch a sound that is nearly silent or nearly at full scale.
    if (d < dur_min - 1e-6 || d > dur_max + 1.5 / FREC_SONIDO || pico(o) > 0.95 || pico(o) < 0.03) {
        fprintf(stderr, "gen_sonido: %s out of bounds (%.3f s, peak %.3f)\n", nombre.c_str(), d, pico(o));
        // There is no return here: the file is still written and listed, and the failure shows in
        // the exit code of main.
        fallos++;
    }
    std::string archivo = wav(nombre);
    guardar_wav(lista, archivo.c_str(), o, FREC_SONIDO);
    // The object carries the sound's name and points at the WAV just written, so the same archivo
    // must be used in both calls.
    agregar_objeto(lista, DAT_PRINCIPAL, "SAMP", nombre.c_str(), archivo.c_str());
}

// Silence to mix layers into. The length is computed from seconds alone, so fijar_tasa must have
// run before this is called.
static onda vacia(double dur) { return onda(muestras_de(dur), 0.0f); }

// Filtered noise struck once: linear attack, exponential decay.
static onda ruido_golpe(double dur, double ataque, double tau, tipo_filtro t, curva corte, double q)
{
    // The envelope shapes the noise before the filter sees it, so the filter's own ringing can
    // colour the tail. The lambda copies its values, so it does not depend on these parameters
    // staying alive.
    onda o = ruido(dur, azar, [=](double x) { return golpe(x, ataque, tau); });
    filtrar(o, t, corte, q);
    return o;
}

// A short noise burst: the attack transient of shots and hits.
static onda chasquido(double dur, double corte, tipo_filtro t, double tau)
{
    // The 0.4 ms attack is about 9 samples at 22050 Hz, short enough to be heard as a click while
    // still not starting with a jump.
    return ruido_golpe(dur, 0.0004, tau, t, constante(corte), 0.8);
}

// ---------------------------------------------------------------- explosions

struct receta_explosion {
    double dur;        // seconds
    double grave;      // thump end pitch, Hz
    double tau;        // decay of the body
    double brillo;     // initial cutoff of the noise body
    double chispas;    // crackle density, clicks per second
    double empuje;     // distortion drive
};

// Adds a pitched thump, a filtered noise body, a brown-noise rumble, crackle and an opening click.
// Most times are multiples of tau, so one number stretches the whole blast. It also serves the
// bomb and two of the impacts, which only pass other recipes.
static onda explosion(const receta_explosion &r)
{
    onda o = vacia(r.dur);
    // The thump starts at 3.2 times its end pitch. For the small explosion that is a fall from 272
    // to 85 Hz with a glide time of 0.05 + 0.10 * 0.2 = 0.07 s.
    mezclar(o, bombo(r.dur, r.grave * 3.2, r.grave, 0.05 + r.tau * 0.2, r.tau * 0.9), 0, 0.9);
    onda cuerpo = ruido(r.dur, azar, [=](double t) { return golpe(t, 0.003, r.tau); });
    // The cutoff falls from brillo to 160 Hz faster than the body decays, so the blast turns dull
    // before it turns quiet.
    filtrar(cuerpo, PASA_BAJOS, deslizar(r.brillo, 160, r.tau * 0.7), 0.9);
    mezclar(o, cuerpo, 0, 1.3);
    // The rumble decays 1.8 times slower than the body. In the large explosion its decay is 0.65 s
    // against a length of 1.6 s, which leaves roughly 8% of its level at the end.
    onda retumbo = ruido_marron(r.dur, azar, [=](double t) { return golpe(t, 0.02, r.tau * 1.8); });
    filtrar(retumbo, PASA_BAJOS, constante(260), 0.7);
    mezclar(o, retumbo, 0, 0.8);
    onda chispa = chisporroteo(r.dur, azar, r.chispas,
                               [=](double t) { return golpe(t, 0.01, r.tau * 0.9); });
    filtrar(chispa, PASA_BANDA, deslizar(3500, 1400, r.tau), 0.9);
    // The crackle enters 10 ms late, so the click and thump are heard first.
    mezclar(o, chispa, 0.01, 0.5);
    mezclar(o, chasquido(0.03, 2500, PASA_ALTOS, 0.006), 0, 0.5);
    // the rumble is still sounding at the end: fade the last third instead of cutting it
    double d = r.dur;
    envolver(o, [d](double t) {
        // x runs from 0 at 65% of the length to 1 at the end, and the cosine takes the gain from 1
        // to 0 without a corner. With d = 0.55 the fade starts at 0.3575 s and passes 0.5 about
        // 0.454 s in. The two outer cases hold the gain steady outside that span.
        double x = (t - d * 0.65) / (d * 0.35);
        return x <= 0 ? 1.0 : x >= 1 ? 0.0 : 0.5 + 0.5 * cos(PI * x);
    });
    // Driving the finished sum makes the layers distort together as one sound, rather than each on
    // its own.
    saturar(o, r.empuje);
    return o;
}

// From small to large the recipes get longer, lower and darker, with sparser crackle and more
// drive. The length bounds follow the same growth.
static void explosiones()
{
    receta_explosion chica = {0.55, 85, 0.10, 5500, 900, 1.6};
    receta_explosion media = {0.95, 65, 0.20, 4500, 700, 1.9};
    receta_explosion grande = {1.6, 48, 0.36, 3800, 600, 2.2};
    guardar(snd_explosion(0), explosion(chica), EXPLOSION, 0.4, 0.7);
    guardar(snd_explosion(1), explosion(media), EXPLOSION, 0.7, 1.1);
    onda g = explosion(grande);
    // Only the largest blast gets an echo. Its upper bound of 2.0 s leaves room above the 1.6 s
    // recipe for a tail.
    eco(g, 0.11, 0.35, 0.35, 0.25);
    guardar(snd_explosion(2), g, EXPLOSION, 1.4, 2.0);
}

static void bomba()
{
    // A rolling blast: staggered detonations over a long rumble.
    double dur = 2.2;
    onda o = vacia(dur);
    // Start times in seconds, paired by index with the gains below. The gaps widen and the gains
    // fall, so the blasts seem to roll away.
    const double inicio[] = {0.0, 0.16, 0.38, 0.7, 1.05};
    const double ganancia[] = {1.0, 0.75, 0.65, 0.5, 0.35};
    for (int i = 0; i < 5; i++) {
        // Each blast lasts only what remains after its start, so all five end together at 2.2 s;
        // the last one starts at 1.05 and runs 1.15 s. Later blasts are also lower (42 down to 30
        // Hz), duller (3600 down to 2000 Hz) and slower to decay.
        receta_explosion r = {dur - inicio[i], 42.0 - i * 3, 0.28 + 0.05 * i, 3600.0 - 400 * i, 500,
                              1.4};
        mezclar(o, explosion(r), inicio[i], ganancia[i]);
    }
    onda retumbo = ruido_marron(dur, azar, [](double t) { return adsr(t, 0.15, 0.4, 0.7, 1.5, 0.1); });
    filtrar(retumbo, PASA_BAJOS, deslizar(420, 120, 0.8), 1.0);
    mezclar(o, retumbo, 0, 1.6);
    mezclar(o, tono(dur, SENO, deslizar(70, 28, 0.5), [](double t) { return golpe(t, 0.005, 0.7); }),
            0, 0.8);
    mezclar(o, ruido_golpe(1.2, 0.05, 0.35, PASA_BANDA, deslizar(2600, 500, 0.4), 1.5), 0, 0.35);
    // The blasts were already driven one by one inside explosion; this second, lighter drive binds
    // them to the rumble and the sine. The echo comes after it, so the repeats are not distorted
    // against the main sound.
    saturar(o, 1.6);
    eco(o, 0.14, 0.4, 0.4, 0.0);
    // Brings the buffer back to exactly 2.2 s whatever length the echo left it with. The end fade
    // in guardar smooths the cut.
    o.resize(muestras_de(dur));
    guardar(SND_BOMBA, o, BOMBA, 1.5, 2.5);
}

// ---------------------------------------------------------------- player weapons

// Blaster: a short pulse blip
static onda disparo_blaster()
{
    onda o;
    double d = 0.09;
    o = tono(d, CUADRADA, deslizar(1500, 420, 0.025), [](double t) { return golpe(t, 0.001, 0.028); });
    // Both ends of this sweep are half those of the square (1500 to 420 against 750 to 210) and
    // the glide time is equal, so the sine stays an octave below all the way down.
    mezclar(o, tono(d, SENO, deslizar(750, 210, 0.025), [](double t) { return golpe(t, 0.001, 0.03); }), 0, 0.8);
    mezclar(o, chasquido(0.01, 2500, PASA_ALTOS, 0.002), 0, 0.4);
    filtrar(o, PASA_BAJOS, deslizar(6000, 1800, 0.04), 0.8);
    return o;
}

// Twin cannon: two quick thumps, left and right barrel
static onda disparo_canon_doble()
{
    onda o;
    o = vacia(0.13);
    for (int k = 0; k < 2; k++) {
        // The second barrel sounds 7% lower, starts 42 ms later and is a little quieter, so the
        // ear hears two barrels and not one repeated shot. It ends at 0.122 s, inside the 0.13 s
        // buffer.
        double f = k ? 0.93 : 1.0;
        onda s = bombo(0.08, 300 * f, 95 * f, 0.018, 0.025);
        mezclar(s, tono(0.06, CUADRADA, deslizar(800 * f, 260 * f, 0.015),
                        [](double t) { return golpe(t, 0.001, 0.015); }), 0, 0.3);
        mezclar(s, ruido_golpe(0.05, 0.0005, 0.012, PASA_BAJOS, constante(2800), 0.7), 0, 0.7);
        mezclar(o, s, k * 0.042, k ? 0.85 : 1.0);
    }
    saturar(o, 1.8);
    return o;
}

// Spread: a wide fan of detuned saws
static onda disparo_abanico()
{
    onda o;
    double d = 0.12;
    o = vacia(d);
    // The starting pitches are close but not in simple ratios, so the saws beat against each
    // other. Each falls to 33% of its own start, which keeps their spacing through the sweep.
    const double f[] = {880, 935, 1000};
    for (double x : f)
        mezclar(o, tono(d, SIERRA, deslizar(x, x * 0.33, 0.03), [](double t) { return golpe(t, 0.002, 0.032); }), 0, 0.4);
    mezclar(o, ruido_golpe(d, 0.001, 0.02, PASA_BANDA, deslizar(2400, 900, 0.03), 1.2), 0, 0.5);
    filtrar(o, PASA_BAJOS, deslizar(6000, 1200, 0.04), 1.0);
    return o;
}

// Scatter: a shotgun burst
static onda disparo_metralla()
{
    onda o;
    double d = 0.14;
    o = ruido(d, azar, [](double t) { return golpe(t, 0.0008, 0.03); });
    filtrar(o, PASA_BAJOS, deslizar(4500, 700, 0.035), 0.8);
    // At 2500 clicks per second over 0.14 s this asks for about 350 clicks, dense enough to sound
    // like a spray of pellets.
    onda c = chisporroteo(d, azar, 2500, [](double t) { return golpe(t, 0.0, 0.03); });
    filtrar(c, PASA_BANDA, constante(2200), 0.8);
    mezclar(o, c, 0.005, 0.6);
    mezclar(o, bombo(0.1, 190, 70, 0.02, 0.03), 0, 0.9);
    saturar(o, 2.0);
    return o;
}

// Vulcan: a tight rattle, fired very often
static onda disparo_vulcan()
{
    onda o;
    double d = 0.065;
    o = chasquido(0.03, 1500, PASA_ALTOS, 0.007);
    // The click is only 30 ms long. Padding it with silence to 65 ms gives the 50 ms thump room
    // and takes the sound over the 0.06 s minimum that main sets for shots.
    o.resize(muestras_de(d), 0.0f);
    mezclar(o, bombo(0.05, 240, 110, 0.01, 0.014), 0, 0.9);
    mezclar(o, tono(0.03, CUADRADA, deslizar(1100, 600, 0.01), [](double t) { return golpe(t, 0.0005, 0.006); }), 0, 0.2);
    filtrar(o, PASA_BAJOS, constante(5500), 0.7);
    saturar(o, 2.2);
    return o;
}

// Laser: a thin falling beam
static onda disparo_laser()
{
    onda o;
    double d = 0.16;
    // The pitch starts at 2160 Hz and falls towards 260 Hz, with a 2% vibrato at 55 Hz. The square
    // below it calls this same curve at half value, so it follows the vibrato as well, exactly one
    // octave down.
    curva f = [](double t) { return (260 + 1900 * exp(-t / 0.038)) * (1 + 0.02 * sin(DOS_PI * 55 * t)); };
    o = tono(d, SENO, f, [](double t) { return golpe(t, 0.002, 0.05); });
    mezclar(o, tono(d, CUADRADA, [f](double t) { return f(t) * 0.5; }, [](double t) { return golpe(t, 0.002, 0.04); }), 0, 0.25);
    filtrar(o, PASA_BAJOS, constante(4500), 0.7);
    return o;
}

// Trident: three prongs, a falling chord
static onda disparo_tridente()
{
    onda o;
    double d = 0.14;
    o = vacia(d);
    // The ratios are 2:3:4, a root with its fifth and octave. All three fall to 40% at the same
    // rate, so the chord keeps its shape as it drops.
    const double f[] = {660, 990, 1320};
    // Each prong starts 8 ms after the one before and is 8 ms shorter, so all three end at 0.14 s;
    // the last starts at 16 ms and lasts 0.124 s.
    for (int k = 0; k < 3; k++)
        mezclar(o, tono(d - k * 0.008, PULSO, deslizar(f[k], f[k] * 0.4, 0.035),
                        [](double t) { return golpe(t, 0.002, 0.04); }, 0.3), k * 0.008, 0.4);
    mezclar(o, chasquido(0.015, 2000, PASA_ALTOS, 0.003), 0, 0.3);
    filtrar(o, PASA_BAJOS, deslizar(5500, 1500, 0.05), 0.9);
    return o;
}

// Pulse cannon: a heavy, slow bolt
static onda disparo_canon_pulso()
{
    onda o;
    double d = 0.24;
    o = tono(d, PULSO, deslizar(240, 55, 0.06), [](double t) { return golpe(t, 0.003, 0.08); }, 0.3);
    mezclar(o, tono(d, SENO, deslizar(130, 42, 0.05), [](double t) { return golpe(t, 0.002, 0.1); }), 0, 1.0);
    mezclar(o, ruido_golpe(0.1, 0.001, 0.03, PASA_BAJOS, constante(1400), 0.8), 0, 0.8);
    filtrar(o, PASA_BAJOS, deslizar(3500, 500, 0.07), 1.2);
    // The drive comes after the closing low-pass, so it puts back harmonics above the cutoff. This
    // keeps such a low bolt audible on small speakers.
    saturar(o, 2.5);
    return o;
}

// Flak: a chunky pop with crackle
static onda disparo_antiaereo()
{
    onda o;
    double d = 0.15;
    o = bombo(d, 160, 60, 0.025, 0.035);
    mezclar(o, ruido_golpe(d, 0.001, 0.035, PASA_BANDA, deslizar(1400, 600, 0.04), 1.5), 0, 1.2);
    // A slow 10 ms attack and a start 10 ms late keep the crackle behind the pop.
    onda c = chisporroteo(d, azar, 1500, [](double t) { return golpe(t, 0.01, 0.04); });
    filtrar(c, PASA_ALTOS, constante(1500), 0.7);
    mezclar(o, c, 0.01, 0.4);
    saturar(o, 2.0);
    return o;
}

// Wave: a wobbling sweep
static onda disparo_onda()
{
    onda o;
    double d = 0.18;
    // The pitch falls from 940 towards 380 Hz while a 34 Hz wobble moves it 12% either way. That
    // is deep enough to be heard as a warble rather than as vibrato.
    curva f = [](double t) { return (380 + 560 * exp(-t / 0.05)) * (1 + 0.12 * sin(DOS_PI * 34 * t)); };
    curva a = [](double t) { return adsr(t, 0.006, 0.05, 0.45, 0.1, 0.02); };
    o = tono(d, SENO, f, a);
    mezclar(o, tono(d, TRIANGULO, [f](double t) { return f(t) * 0.5; }, a), 0, 0.6);
    filtrar(o, PASA_BAJOS, constante(3500), 0.8);
    return o;
}

// Plasma: a bubbling, hot whoosh
static onda disparo_plasma()
{
    onda o;
    double d = 0.22;
    o = ruido(d, azar, [](double t) { return golpe(t, 0.012, 0.07); });
    filtrar(o, PASA_BANDA, deslizar(2600, 380, 0.06), 4.0);
    // bubbles: a sine that jumps between random pitches, pulsing
    std::vector<double> saltos;
    // The pitches are drawn once, before synthesis, so the curve below gives the same answer each
    // time it is asked about the same moment.
    for (int k = 0; k < 24; k++) saltos.push_back(300 + 600 * azar_01(azar));
    // The pitch changes every 11 ms: at t = 0.05 the index is 4. A 0.22 s shot uses 20 of the 24
    // entries, and the modulo keeps the index valid if the shot is made longer. The last factor
    // lets the pitch sink to 67% by the end.
    onda b = tono(d, SENO, [saltos](double t) { return saltos[(size_t)(t / 0.011) % saltos.size()] * (1 - t * 1.5); },
                  [](double t) { return golpe(t, 0.005, 0.07) * fabs(sin(DOS_PI * 45 * t)); });
    mezclar(o, b, 0, 0.35);
    mezclar(o, bombo(d, 190, 80, 0.04, 0.06), 0, 0.6);
    saturar(o, 1.5);
    return o;
}

// Ion storm: an electric crackle
static onda disparo_tormenta_ionica()
{
    onda o;
    double d = 0.2;
    o = chisporroteo(d, azar, 6000, [](double t) { return golpe(t, 0.004, 0.06); });
    // The comparison counts as 0 or 1, so the noise switches between half and full level 70 times
    // a second.
    onda n = ruido(d, azar, [](double t) { return golpe(t, 0.003, 0.05) * (0.5 + 0.5 * (sin(DOS_PI * 70 * t) > 0)); });
    std::vector<double> corte;
    for (int k = 0; k < 40; k++) corte.push_back(900 + 3000 * azar_01(azar));
    // The filter jumps to another random cutoff every 6 ms. A 0.2 s shot takes 34 steps, fewer
    // than the 40 stored, so the pattern does not repeat.
    filtrar(n, PASA_BANDA, [corte](double t) { return corte[(size_t)(t / 0.006) % corte.size()]; }, 3.0);
    mezclar(o, n, 0, 1.2);
    mezclar(o, tono(d, CUADRADA, deslizar(180, 90, 0.05), [](double t) { return golpe(t, 0.002, 0.05); }), 0, 0.25);
    filtrar(o, PASA_BAJOS, constante(6000), 0.7);
    return o;
}

// Rail gun: a crack and a metallic ring
static onda disparo_riel()
{
    onda o;
    double d = 0.25;
    o = chasquido(0.02, 2500, PASA_ALTOS, 0.004);
    // The crack lasts 20 ms, so the buffer is stretched with silence to the full 0.25 s before the
    // ringing layers are added.
    o.resize(muestras_de(d), 0.0f);
    mezclar(o, tono(0.05, SIERRA, deslizar(1200, 180, 0.008), [](double t) { return golpe(t, 0.0005, 0.012); }), 0, 0.5);
    mezclar(o, campana(d, 1180, 1.41, 3.0, 0.04, [](double t) { return golpe(t, 0.001, 0.07); }), 0.002, 0.35);
    mezclar(o, campana(d, 590, 2.76, 2.0, 0.05, [](double t) { return golpe(t, 0.001, 0.09); }), 0.002, 0.3);
    mezclar(o, bombo(0.08, 220, 90, 0.015, 0.02), 0, 0.6);
    filtrar(o, PASA_BAJOS, constante(6500), 0.7);
    // The bells are d long but start at 2 ms, so they would end at 0.252 s, over the 0.25 s that
    // main allows. This holds the sound to d.
    o.resize(muestras_de(d));
    return o;
}

// Nova: a zap that swells up then falls
static onda disparo_nova()
{
    onda o;
    double d = 0.2;
    // Two pieces that meet at 35 ms: the first climbs from 300 to 300 * 5 = 1500 Hz, the second
    // starts at 200 + 1300 = 1500 Hz and falls. If one is changed the other must be too, or the
    // pitch jumps at the join.
    curva f = [](double t) { return t < 0.035 ? 300 * pow(5.0, t / 0.035) : 200 + 1300 * exp(-(t - 0.035) / 0.04); };
    curva a = [](double t) { return adsr(t, 0.02, 0.04, 0.5, 0.12, 0.02); };
    o = vacia(d);
    const double desafino[] = {0.99, 1.0, 1.012};
    for (double k : desafino) mezclar(o, tono(d, SIERRA, [f, k](double t) { return f(t) * k; }, a), 0, 0.35);
    // The cutoff stays at three times the pitch, so the filter opens to 4500 Hz at the top of the
    // swell and closes again with the fall.
    filtrar(o, PASA_BAJOS, [f](double t) { return f(t) * 3; }, 2.0);
    return o;
}

// Annihilator: a deep blast and a roaring saw stack
static onda disparo_aniquilador()
{
    onda o;
    double d = 0.25;
    o = bombo(d, 150, 40, 0.04, 0.09);
    const double desafino[] = {0.98, 1.0, 1.03};
    for (double k : desafino)
        mezclar(o, tono(d, SIERRA, deslizar(620 * k, 75 * k, 0.045), [](double t) { return golpe(t, 0.002, 0.07); }), 0, 0.3);
    mezclar(o, ruido_golpe(d, 0.001, 0.05, PASA_BAJOS, deslizar(3000, 400, 0.05), 0.8), 0, 0.8);
    mezclar(o, chasquido(0.015, 2500, PASA_ALTOS, 0.003), 0, 0.4);
    saturar(o, 3.0);
    // Here the low-pass follows the drive and trims the harsh harmonics that the heavy distortion
    // adds.
    filtrar(o, PASA_BAJOS, constante(5000), 0.7);
    return o;
}

// The position is the weapon number, shared with RMS_DISPARO_ARMA and impactos_jugador, so the
// three must be reordered together. The size is fixed: a row left out would leave a null pointer
// at the end, which main would call.
static onda (*const disparos_jugador[15])() = {
    disparo_blaster,
    disparo_canon_doble,
    disparo_abanico,
    disparo_metralla,
    disparo_vulcan,
    disparo_laser,
    disparo_tridente,
    disparo_canon_pulso,
    disparo_antiaereo,
    disparo_onda,
    disparo_plasma,
    disparo_tormenta_ionica,
    disparo_riel,
    disparo_nova,
    disparo_aniquilador,
};

// Small pop
static onda impacto_chasquido_pequeno()
{
    onda o;
    o = chasquido(0.07, 2500, PASA_BANDA, 0.012);
    mezclar(o, tono(0.05, SENO, deslizar(900, 480, 0.015), [](double t) { return golpe(t, 0.0005, 0.015); }), 0, 0.7);
    return o;
}

// Clank of cannon shells
static onda impacto_proyectiles_canon()
{
    onda o;
    o = campana(0.12, 620, 2.76, 2.0, 0.02, [](double t) { return golpe(t, 0.0005, 0.03); });
    mezclar(o, bombo(0.09, 220, 90, 0.015, 0.025), 0, 0.8);
    mezclar(o, chasquido(0.03, 3000, PASA_BANDA, 0.006), 0, 0.5);
    return o;
}

// Soft pop
static onda impacto_chasquido_suave()
{
    onda o;
    o = bombo(0.09, 520, 150, 0.015, 0.02);
    mezclar(o, ruido_golpe(0.06, 0.0005, 0.014, PASA_BAJOS, constante(3000), 0.7), 0, 0.6);
    return o;
}

// Pellets: a crackle and a ping
static onda impacto_perdigones()
{
    onda o;
    // The attack is zero, so the crackle begins at full strength; the ping mixed under it gives
    // the hit a pitch.
    o = chisporroteo(0.1, azar, 1800, [](double t) { return golpe(t, 0.0, 0.025); });
    filtrar(o, PASA_BANDA, constante(2500), 0.8);
    mezclar(o, tono(0.08, TRIANGULO, deslizar(1400, 900, 0.02), [](double t) { return golpe(t, 0.0005, 0.02); }), 0, 0.4);
    return o;
}

// Bullet tick
static onda impacto_bala()
{
    onda o;
    o = chasquido(0.05, 2000, PASA_ALTOS, 0.006);
    mezclar(o, tono(0.03, TRIANGULO, deslizar(1800, 1000, 0.01), [](double t) { return golpe(t, 0.0003, 0.008); }), 0, 0.4);
    mezclar(o, bombo(0.04, 300, 150, 0.01, 0.01), 0, 0.4);
    filtrar(o, PASA_BAJOS, constante(6000), 0.7);
    return o;
}

// Laser sizzle
static onda impacto_laser()
{
    onda o;
    double d = 0.11;
    o = ruido(d, azar, [](double t) { return golpe(t, 0.001, 0.035) * (0.6 + 0.4 * sin(DOS_PI * 120 * t)); });
    // The two filters leave a hiss between about 2500 and 6500 Hz. The sine is mixed in afterwards
    // because its 1200 to 700 Hz sweep would be mostly removed by the high-pass.
    filtrar(o, PASA_ALTOS, constante(2500), 0.8);
    filtrar(o, PASA_BAJOS, constante(6500), 0.7);
    mezclar(o, tono(d, SENO, deslizar(1200, 700, 0.03), [](double t) { return golpe(t, 0.001, 0.03); }), 0, 0.35);
    return o;
}

// Three ticks
static onda impacto_tres_toques()
{
    onda o;
    o = vacia(0.1);
    const double f[] = {1300, 1000, 1600};
    // The ticks start 22 ms apart at gains 1.0, 0.85 and 0.7. The last runs from 44 to 74 ms,
    // inside the 0.1 s buffer. The noise of each is centred on 1.8 times its tone, so the two move
    // together.
    for (int k = 0; k < 3; k++) {
        onda s = chasquido(0.03, f[k] * 1.8, PASA_BANDA, 0.006);
        mezclar(s, tono(0.03, SENO, deslizar(f[k], f[k] * 0.6, 0.01), [](double t) { return golpe(t, 0.0005, 0.008); }), 0, 0.6);
        mezclar(o, s, k * 0.022, 1.0 - k * 0.15);
    }
    return o;
}

// Heavy energy thud
static onda impacto_energia_pesada()
{
    onda o;
    double d = 0.18;
    o = bombo(d, 170, 48, 0.035, 0.05);
    mezclar(o, ruido_golpe(d, 0.001, 0.04, PASA_BAJOS, deslizar(2500, 300, 0.04), 1.0), 0, 1.0);
    saturar(o, 2.2);
    return o;
}

// Flak burst: a small explosion
static onda impacto_antiaereo()
{
    onda o;
    // The ordinary explosion shrunk to 0.2 s, with denser crackle than any of the full-size ones.
    // It has to stay under the 0.25 s limit for weapon hits.
    receta_explosion r = {0.2, 110, 0.04, 5000, 2000, 1.8};
    o = explosion(r);
    return o;
}

// Wave splash
static onda impacto_salpicadura()
{
    onda o;
    double d = 0.15;
    o = tono(d, SENO, [](double t) { return (200 + 400 * exp(-t / 0.03)) * (1 + 0.15 * sin(DOS_PI * 48 * t)); },
             [](double t) { return golpe(t, 0.002, 0.035); });
    mezclar(o, ruido_golpe(d, 0.002, 0.03, PASA_BANDA, deslizar(3000, 800, 0.04), 2.0), 0, 0.6);
    return o;
}

// Plasma splat
static onda impacto_plasma()
{
    onda o;
    double d = 0.18;
    o = ruido(d, azar, [](double t) { return golpe(t, 0.002, 0.045); });
    filtrar(o, PASA_BANDA, deslizar(1300, 300, 0.05), 3.0);
    // A second draw from the generator, so this hiss is not a copy of the noise above and adds to
    // it as a separate layer.
    onda s = ruido(d, azar, [](double t) { return golpe(t, 0.01, 0.05); });
    filtrar(s, PASA_ALTOS, constante(3500), 0.7);
    filtrar(s, PASA_BAJOS, constante(7000), 0.7);
    mezclar(o, s, 0, 0.3);
    mezclar(o, bombo(0.1, 260, 90, 0.02, 0.025), 0, 0.6);
    saturar(o, 1.5);
    return o;
}

// Electric zap
static onda impacto_descarga()
{
    onda o;
    double d = 0.16;
    o = chisporroteo(d, azar, 5000, [](double t) { return golpe(t, 0.001, 0.04); });
    // The noise alternates between full and 30% level 90 times a second, which gives the buzz of
    // an electric arc.
    onda n = ruido(d, azar, [](double t) { return golpe(t, 0.001, 0.035) * (sin(DOS_PI * 90 * t) > 0 ? 1.0 : 0.3); });
    filtrar(n, PASA_BANDA, deslizar(4000, 1500, 0.05), 2.0);
    mezclar(o, n, 0, 1.0);
    filtrar(o, PASA_BAJOS, constante(6500), 0.7);
    return o;
}

// Hard punch with a ping
static onda impacto_punetazo()
{
    onda o;
    double d = 0.15;
    o = bombo(d, 260, 80, 0.015, 0.03);
    mezclar(o, campana(d, 1500, 1.5, 1.5, 0.03, [](double t) { return golpe(t, 0.0005, 0.04); }), 0, 0.3);
    mezclar(o, chasquido(0.02, 2500, PASA_ALTOS, 0.004), 0, 0.6);
    saturar(o, 1.6);
    return o;
}

// Bright shimmering burst
static onda impacto_estallido_brillante()
{
    onda o;
    double d = 0.18;
    o = ruido(d, azar, [](double t) { return golpe(t, 0.001, 0.025); });
    filtrar(o, PASA_BANDA, constante(2500), 1.0);
    const double f[] = {800, 1200, 1600};
    // The tones stand 2:3:4, and a 30 Hz tremolo moves each between 40% and 100% of its envelope.
    // That movement is the shimmer.
    for (double x : f)
        mezclar(o, tono(d, SENO, constante(x), [](double t) { return golpe(t, 0.002, 0.05) * (0.7 + 0.3 * sin(DOS_PI * 30 * t)); }), 0, 0.25);
    return o;
}

// Big crunch
static onda impacto_crujido()
{
    onda o;
    receta_explosion r = {0.2, 70, 0.05, 4000, 2500, 2.8};
    o = explosion(r);
    // Added after explosion has faded and driven its own layers, so this thump stays clean and
    // gives the distorted crunch a solid bottom.
    mezclar(o, bombo(0.2, 180, 45, 0.03, 0.06), 0, 0.7);
    return o;
}

// Same numbering as disparos_jugador: entry i is the hit of the weapon whose shot is entry i
// there.
static onda (*const impactos_jugador[15])() = {
    impacto_chasquido_pequeno,
    impacto_proyectiles_canon,
    impacto_chasquido_suave,
    impacto_perdigones,
    impacto_bala,
    impacto_laser,
    impacto_tres_toques,
    impacto_energia_pesada,
    impacto_antiaereo,
    impacto_salpicadura,
    impacto_plasma,
    impacto_descarga,
    impacto_punetazo,
    impacto_estallido_brillante,
    impacto_crujido,
};

// ---------------------------------------------------------------- enemies

static onda disparo_enemigo_pulso()
{
    onda o;
    o = tono(0.08, PULSO, deslizar(900, 340, 0.025), [](double t) { return golpe(t, 0.001, 0.025); }, 0.25);
    filtrar(o, PASA_BAJOS, constante(4000), 0.7);
    return o;
}

// The highest of the three light shots, 1250 falling to 480 Hz. A triangle has weak harmonics, so
// it needs no low-pass, and the short click supplies the edge it lacks.
static onda disparo_enemigo_triangulo()
{
    onda o;
    o = tono(0.09, TRIANGULO, deslizar(1250, 480, 0.03), [](double t) { return golpe(t, 0.001, 0.03); });
    mezclar(o, chasquido(0.01, 2000, PASA_ALTOS, 0.002), 0, 0.35);
    return o;
}

// A saw sweeping from 700 to 240 Hz, the lowest of the three light shots. The closing, slightly
// resonant filter makes it growl rather than buzz.
static onda disparo_enemigo_pulso_agudo()
{
    onda o;
    o = tono(0.1, SIERRA, deslizar(700, 240, 0.03), [](double t) { return golpe(t, 0.001, 0.03); });
    filtrar(o, PASA_BAJOS, deslizar(3000, 900, 0.04), 1.2);
    return o;
}

// Cannon
static onda disparo_enemigo_canon()
{
    onda o;
    double d = 0.16;
    o = bombo(d, 190, 55, 0.025, 0.045);
    mezclar(o, ruido_golpe(d, 0.001, 0.03, PASA_BAJOS, deslizar(2500, 500, 0.03), 0.8), 0, 1.0);
    saturar(o, 2.0);
    return o;
}

// Deeper cannon with a crack
static onda disparo_enemigo_canon_grave()
{
    onda o;
    double d = 0.2;
    o = bombo(d, 140, 40, 0.03, 0.06);
    mezclar(o, ruido_golpe(d, 0.001, 0.045, PASA_BAJOS, deslizar(2000, 300, 0.04), 0.8), 0, 1.0);
    mezclar(o, chasquido(0.015, 2200, PASA_ALTOS, 0.003), 0, 0.4);
    saturar(o, 2.4);
    return o;
}

// Laser
static onda disparo_enemigo_laser()
{
    onda o;
    double d = 0.17;
    o = tono(d, SENO, deslizar(1800, 330, 0.04), [](double t) { return golpe(t, 0.002, 0.05); });
    // Half the sine's pitch at both ends with the same glide time, so the octave between them
    // holds through the fall.
    mezclar(o, tono(d, CUADRADA, deslizar(900, 165, 0.04), [](double t) { return golpe(t, 0.002, 0.04); }), 0, 0.2);
    filtrar(o, PASA_BAJOS, constante(4000), 0.7);
    return o;
}

// Wobbling laser
static onda disparo_enemigo_laser_ondulante()
{
    onda o;
    double d = 0.2;
    o = tono(d, PULSO, [](double t) { return (200 + 1200 * exp(-t / 0.05)) * (1 + 0.05 * sin(DOS_PI * 25 * t)); },
             [](double t) { return golpe(t, 0.003, 0.06); }, 0.35);
    filtrar(o, PASA_BAJOS, deslizar(4500, 1000, 0.06), 1.5);
    return o;
}

// Missile launch: ignition and a rising whoosh
static onda disparo_enemigo_misil()
{
    onda o;
    double d = 0.25;
    o = ruido(d, azar, [](double t) { return adsr(t, 0.03, 0.1, 0.6, 0.1, 0.02); });
    // The band rises in pitch where the other shots fall, and this is what makes it sound like
    // something speeding away.
    filtrar(o, PASA_BANDA, recta(450, 2800, 0.22), 1.8);
    mezclar(o, bombo(0.1, 150, 60, 0.02, 0.03), 0, 0.7);
    onda r = ruido_marron(d, azar, [](double t) { return adsr(t, 0.01, 0.08, 0.5, 0.1, 0.05); });
    filtrar(r, PASA_BAJOS, constante(500), 0.7);
    mezclar(o, r, 0, 0.6);
    return o;
}

// Plasma, darker than the player's
static onda disparo_enemigo_plasma()
{
    onda o;
    double d = 0.22;
    o = ruido(d, azar, [](double t) { return golpe(t, 0.015, 0.07); });
    filtrar(o, PASA_BANDA, deslizar(1600, 250, 0.07), 4.0);
    // The pitch settles from 210 to 150 Hz while a 38 Hz wobble swings it 30% either way, giving a
    // low gurgle under the filtered noise.
    mezclar(o, tono(d, SENO, [](double t) { return (150 + 60 * exp(-t / 0.05)) * (1 + 0.3 * sin(DOS_PI * 38 * t)); },
                    [](double t) { return golpe(t, 0.008, 0.07); }), 0, 0.5);
    saturar(o, 1.5);
    return o;
}

// Boss heavy cannon
static onda disparo_enemigo_canon_jefe()
{
    onda o;
    double d = 0.25;
    o = bombo(d, 110, 30, 0.04, 0.1);
    mezclar(o, ruido_golpe(d, 0.001, 0.06, PASA_BAJOS, deslizar(2200, 250, 0.05), 0.9), 0, 1.0);
    mezclar(o, chasquido(0.02, 2000, PASA_ALTOS, 0.004), 0, 0.5);
    onda r = ruido_marron(d, azar, [](double t) { return golpe(t, 0.005, 0.1); });
    filtrar(r, PASA_BAJOS, constante(300), 0.7);
    mezclar(o, r, 0, 0.8);
    saturar(o, 3.0);
    return o;
}

// The position is the enemy shot number and must match RMS_DISPARO_ENEMIGO. All ten rows must be
// filled, since main calls each one.
static onda (*const disparos_enemigo[10])() = {
    disparo_enemigo_pulso,
    disparo_enemigo_triangulo,
    disparo_enemigo_pulso_agudo,
    disparo_enemigo_canon,
    disparo_enemigo_canon_grave,
    disparo_enemigo_laser,
    disparo_enemigo_laser_ondulante,
    disparo_enemigo_misil,
    disparo_enemigo_plasma,
    disparo_enemigo_canon_jefe,
};

// Light: a thin clang
static onda impacto_enemigo_ligero()
{
    onda o;
    o = campana(0.1, 1700, 1.73, 1.5, 0.02, [](double t) { return golpe(t, 0.0005, 0.025); });
    mezclar(o, chasquido(0.04, 3000, PASA_BANDA, 0.008), 0, 0.6);
    mezclar(o, bombo(0.06, 300, 150, 0.01, 0.015), 0, 0.5);
    return o;
}

// Medium: a metal hit
static onda impacto_enemigo_medio()
{
    onda o;
    double d = 0.15;
    o = campana(d, 700, 2.3, 2.5, 0.03, [](double t) { return golpe(t, 0.0005, 0.045); });
    mezclar(o, bombo(d, 220, 70, 0.02, 0.035), 0, 0.9);
    mezclar(o, chasquido(0.04, 2500, PASA_BANDA, 0.01), 0, 0.5);
    saturar(o, 1.5);
    return o;
}

// Heavy: a hull crunch
static onda impacto_enemigo_pesado()
{
    onda o;
    // Longer than the 0.25 s allowed for weapon hits; main gives enemy hits up to 0.3 s for this
    // sound and the burn.
    double d = 0.28;
    o = bombo(d, 130, 40, 0.03, 0.08);
    mezclar(o, ruido_golpe(d, 0.001, 0.06, PASA_BAJOS, deslizar(3000, 400, 0.05), 0.9), 0, 1.0);
    onda c = chisporroteo(d, azar, 1200, [](double t) { return golpe(t, 0.005, 0.08); });
    filtrar(c, PASA_BANDA, constante(2000), 0.8);
    mezclar(o, c, 0.01, 0.5);
    mezclar(o, campana(d, 310, 2.9, 2.0, 0.05, [](double t) { return golpe(t, 0.001, 0.08); }), 0, 0.35);
    saturar(o, 2.5);
    return o;
}

// Energy burn
static onda impacto_enemigo_quemadura()
{
    onda o;
    double d = 0.28;
    o = ruido(d, azar, [](double t) { return adsr(t, 0.005, 0.06, 0.4, 0.15, 0.04); });
    filtrar(o, PASA_ALTOS, constante(2000), 0.8);
    filtrar(o, PASA_BAJOS, constante(6000), 0.7);
    onda c = chisporroteo(d, azar, 900, [](double t) { return golpe(t, 0.005, 0.1); });
    mezclar(o, c, 0, 0.5);
    mezclar(o, tono(d, SIERRA, deslizar(700, 120, 0.08), [](double t) { return golpe(t, 0.003, 0.07); }), 0, 0.25);
    filtrar(o, PASA_BAJOS, constante(7000), 0.7);
    return o;
}

// The position is the number passed to snd_impacto_enemigo. These hits share the IMPACTO level, so
// there is no loudness table to keep in step.
static onda (*const impactos_enemigo[4])() = {
    impacto_enemigo_ligero,
    impacto_enemigo_medio,
    impacto_enemigo_pesado,
    impacto_enemigo_quemadura,
};

// ---------------------------------------------------------------- prizes

static double nota(int semitonos_desde_la4) { return 440.0 * pow(2.0, semitonos_desde_la4 / 12.0); }

// A rising arpeggio: each note a short enveloped tone, slightly overlapping the next.
static onda arpegio(const int *notas, int n, double paso, double cola, forma_onda f, double ancho)
{
    // The last note starts at paso * (n - 1) and lasts paso + cola, so it ends exactly with the
    // buffer. Five notes at 0.06 s with a 0.12 s tail make 0.42 s.
    onda o = vacia(paso * n + cola);
    for (int k = 0; k < n; k++) {
        // Notes are semitones from A at 440 Hz: 3 gives 440 * 2^(3/12) = 523.3 Hz, and -9 gives
        // 261.6 Hz.
        double hz = nota(notas[k]);
        double d = paso + cola;
        curva a = [=](double t) { return adsr(t, 0.004, 0.03, 0.55, cola, paso * 0.6); };
        // Each note starts 3% sharp and settles within a few hundredths of a second, which gives
        // it a plucked start.
        onda s = tono(d, f, [hz](double t) { return hz * (1.0 + 0.03 * exp(-t / 0.01)); }, a, ancho);
        mezclar(s, tono(d, SENO, constante(hz * 2.0), a), 0, 0.25);
        // The gain climbs by 0.1 per note, so the arpeggio grows as it rises: five notes go from
        // 0.5 to 0.9. A much longer list would keep getting louder.
        mezclar(o, s, k * paso, 0.5 + 0.1 * k);
    }
    return o;
}

static void premios()
{
    {   // bombs: a weightier square arpeggio with a thump under it
        // A C major chord spread upwards from 261.6 Hz, the lowest start of the four prizes.
        const int n[] = {-9, -5, -2, 3, 7};
        onda o = arpegio(n, 5, 0.06, 0.12, CUADRADA, 0.5);
        mezclar(o, bombo(0.15, 160, 60, 0.03, 0.05), 0, 0.6);
        filtrar(o, PASA_BAJOS, constante(5000), 0.7);
        eco(o, 0.07, 0.3, 0.3, 0.05);
        guardar(snd_premio(0), o, PREMIO, 0.2, 0.7);
    }
    {   // energy: a soft shimmering sine arpeggio
        const int n[] = {0, 4, 7, 12, 16, 19};
        onda o = arpegio(n, 6, 0.055, 0.15, TRIANGULO, 0.5);
        onda b = arpegio(n, 6, 0.055, 0.15, SENO, 0.5);
        // The same notes again as sines, 12 ms behind. The small delay thickens the tone without
        // being heard as a second arpeggio.
        mezclar(o, b, 0.012, 0.5);
        filtrar(o, PASA_BAJOS, constante(4500), 0.7);
        eco(o, 0.08, 0.35, 0.35, 0.05);
        guardar(snd_premio(1), o, PREMIO, 0.2, 0.7);
    }
    {   // ammunition: a mechanical clack, then a quick pulse arpeggio
        // Just long enough: the arpeggio starts at 0.07 s and lasts 4 * 0.045 + 0.1 = 0.28 s.
        // Changing its step or tail means changing this length too.
        onda o = vacia(0.35);
        mezclar(o, chasquido(0.02, 3000, PASA_BANDA, 0.004), 0, 0.8);
        // The second half of the clack is duller and comes 35 ms later, together with a small
        // thump, like a part sliding and then locking.
        mezclar(o, chasquido(0.02, 2000, PASA_BANDA, 0.004), 0.035, 0.7);
        mezclar(o, bombo(0.05, 400, 200, 0.01, 0.012), 0.035, 0.5);
        const int n[] = {-2, 2, 5, 10};
        mezclar(o, arpegio(n, 4, 0.045, 0.1, PULSO, 0.25), 0.07, 1.0);
        filtrar(o, PASA_BAJOS, constante(6000), 0.7);
        guardar(snd_premio(2), o, PREMIO, 0.2, 0.7);
    }
    {   // generic: a bright quick arpeggio
        const int n[] = {3, 7, 10, 15};
        onda o = arpegio(n, 4, 0.05, 0.1, CUADRADA, 0.5);
        filtrar(o, PASA_BAJOS, constante(5500), 0.7);
        eco(o, 0.06, 0.25, 0.3, 0.0);
        guardar(snd_premio(3), o, PREMIO, 0.2, 0.7);
    }
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: gen_sonido <output folder> [source folder]\n");
        return 1;
    }
    iniciar_generador();
    // Must come before any sound is made, since lengths are worked out from the rate, and it must
    // be the same rate that guardar writes into the WAV files.
    fijar_tasa(FREC_SONIDO);
    abrir_manifiesto(lista, argv[1], "sonido");
    explosiones();
    bomba();
    for (int i = 0; i < 15; i++) {
        // The braces fill a nivel in field order: peak, RMS bound, crest. The shot and the hit are
        // made in the same pass, so swapping these lines would change the noise in both.
        guardar(snd_disparo_arma(i), disparos_jugador[i](), {PICO_DISPARO, RMS_DISPARO_ARMA[i], CRESTA_DISPARO}, 0.06, 0.25);
        guardar(snd_impacto_arma(i), impactos_jugador[i](), IMPACTO, 0.04, 0.25);
    }
    for (int i = 0; i < 10; i++)
        guardar(snd_disparo_enemigo(i), disparos_enemigo[i](), {PICO_DISPARO, RMS_DISPARO_ENEMIGO[i], CRESTA_DISPARO}, 0.06, 0.25);
    for (int i = 0; i < 4; i++)
        guardar(snd_impacto_enemigo(i), impactos_enemigo[i](), IMPACTO, 0.04, 0.3);
    premios();
    // Leaves before the manifest is closed, and the exit code of 1 tells the calling build step
    // that the sounds cannot be used as they are.
    if (fallos) return 1;
    cerrar_manifiesto(lista);
    return 0;
}

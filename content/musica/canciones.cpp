// The six level songs: their instruments, sections and melodies, then the mix of each module.
#include "canciones.h"
#include "composicion.h"
#include "instrumentos.h"

#include <algorithm>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Channel layout shared by the songs.
enum {
    // The order matters: agregar releases the range from C_LEAD to C_PAD3, so melodic voices have
    // to come before the drums, and a chord call given C_PAD and 3 voices relies on C_PAD, C_PAD2
    // and C_PAD3 being neighbours. CANALES_CANCION stays last so that it equals the channel count,
    // 12.
    C_LEAD = 0, C_LEAD2, C_BAJO, C_ARP, C_PAD, C_PAD2, C_PAD3,
    C_BOMBO, C_CAJA, C_HAT, C_PERC, C_PERC2, CANALES_CANCION
};

// Fills an instrument description from its arguments, the rest being zeroed. With the default
// envelope and a sustain of -1 there is no point to hold at, which suits drums: they play out at
// their own length.
static instrumento_def def(const char *nombre, int vol, int pan, std::vector<int> env = {},
                           int sostener = -1, int fundido = 0)
{
    instrumento_def d{};
    d.nombre = nombre;
    d.volumen = vol;
    d.panoramico = pan;
    d.env = env;
    d.env_sostener = sostener;
    d.fundido = fundido;
    return d;
}

// Envelopes in ticks: sustained notes hold at the sustain point until key off.
static const std::vector<int> ENV_LEAD = {0, 40, 3, 64, 12, 52, 60, 46};
// Pairs of tick and level. The bass starts at full level and falls to 30 by tick 80, point 3,
// where bajo_sierra sets the sustain.
static const std::vector<int> ENV_BAJO = {0, 64, 4, 54, 24, 40, 80, 30};
// Starts silent and reaches full level at tick 48. An XM tick lasts 2.5 / BPM seconds, so that
// swell takes about 0.83 s at 144 BPM and 1.5 s at 80.
static const std::vector<int> ENV_PAD = {0, 0, 24, 50, 48, 64};
// Ends at level 0, so its users pass -1 as the sustain point and the note dies by itself; 260
// ticks are about 8.1 s at 80 BPM.
static const std::vector<int> ENV_CAMPANA = {0, 64, 8, 44, 40, 24, 120, 8, 260, 0};
static const std::vector<int> ENV_ZIL = {0, 64, 6, 30, 30, 10, 70, 0};

// Pulse lead: ancho is the pulse width and armonicos the number of partials handed to the
// spectrum, so a narrow width such as the zurna's 0.14 gives a thinner, more nasal tone than 0.5.
// The envelope holds at point 3, level 46, until key off.
static xm_instrumento lead_pulso(const char *nombre, double ancho, int armonicos, int vol, int pan)
{
    tono_def t{};
    espectro_cuadrada(t, armonicos, ancho);
    t.brillo = 1.2;
    t.brillo_seg = 0.03;
    t.ataque_seg = 0.002;
    t.ciclos_ataque = 24;
    return crear_tono(t, def(nombre, vol, pan, ENV_LEAD, 3, 900));
}

// Sawtooth counterpart of lead_pulso, on the same envelope and release. It also takes saturation
// and chorus: level 5 asks for a saturation of 1.4, level 6 for 0, and both leave the chorus at 0.
static xm_instrumento lead_sierra(const char *nombre, int armonicos, double satura, int coro,
                                  int vol, int pan)
{
    tono_def t{};
    espectro_sierra(t, armonicos);
    t.brillo = 1.5;
    t.brillo_seg = 0.04;
    t.ataque_seg = 0.003;
    t.ciclos_ataque = 24;
    t.coro = coro;
    t.satura = satura;
    return crear_tono(t, def(nombre, vol, pan, ENV_LEAD, 3, 900));
}

static xm_instrumento bajo_sierra(const char *nombre, int armonicos, double satura, int vol)
{
    tono_def t{};
    espectro_sierra(t, armonicos);
    // Lifts the fundamental by 1.6 and leaves the other partials as they are. It has to follow
    // espectro_sierra, which writes these amplitudes, and armonicos must not exceed the room in
    // amp.
    for (int k = 0; k < armonicos; k++) t.amp[k] *= k == 0 ? 1.6 : 1.0;
    t.brillo = 2.0;
    t.brillo_seg = 0.03;
    t.ataque_seg = 0.001;
    t.ciclos_ataque = 16;
    t.satura = satura;
    return crear_tono(t, def(nombre, vol, 128, ENV_BAJO, 3, 2400));
}

static xm_instrumento bajo_suave(const char *nombre, int vol)
{
    tono_def t{};
    espectro_suave(t, 6, 2.5);
    t.ataque_seg = 0.004;
    t.ciclos_ataque = 8;
    return crear_tono(t, def(nombre, vol, 128, {0, 64, 30, 56, 200, 44}, 2, 900));
}

// No attack brightness is set, since ENV_PAD already fades the note in. Level 4 also builds its
// glass voice with this method and then swaps the envelope.
static xm_instrumento pad_coro(const char *nombre, int armonicos, double caida, int vol, int pan)
{
    tono_def t{};
    espectro_suave(t, armonicos, caida);
    t.ciclos_ataque = 4;
    t.coro = 96;
    return crear_tono(t, def(nombre, vol, pan, ENV_PAD, 2, 500));
}

// A choir-like pad: the second to fourth harmonics carry the vowel.
static xm_instrumento pad_voces(const char *nombre, int vol, int pan)
{
    tono_def t{};
    // No spectrum helper runs here, so the partial count has to be set by hand and agree with the
    // length of the vocal table and its loop.
    t.armonicos = 10;
    static const double vocal[10] = {0.7, 1.0, 0.8, 0.5, 0.18, 0.12, 0.15, 0.08, 0.04, 0.03};
    for (int k = 0; k < 10; k++) t.amp[k] = vocal[k];
    t.ciclos_ataque = 4;
    t.coro = 128;
    return crear_tono(t, def(nombre, vol, pan, {0, 0, 40, 52, 80, 64}, 2, 400));
}

// A melody that must fill its section exactly; a wrong bar length stops the build.
static void tema(seccion &s, int canal, int ins, const char *texto, int vol, int vibrato,
                 int fila = 0, int filas = -1)
{
    // melodia returns the row after the last note. With filas at -1 the tune has to reach the
    // section's end: eight bars of 16 rows must come to 128, and a bar written one row short gives
    // 127 and ends the run with an error.
    int fin = melodia(s, canal, ins, fila, texto, vol, vibrato);
    int esperado = filas < 0 ? s.filas : fila + filas;
    if (fin != esperado) {
        fprintf(stderr, "gen_musica: melody ends at row %d, not %d: %.40s\n", fin, esperado, texto);
        exit(1);
    }
}

static xm_instrumento flauta(const char *nombre, int vol, int pan)
{
    tono_def t{};
    espectro_suave(t, 5, 2.2);
    t.amp[1] *= 0.5;
    t.brillo = 0.8;
    t.brillo_seg = 0.05;
    t.ataque_seg = 0.02;
    t.ciclos_ataque = 32;
    return crear_tono(t, def(nombre, vol, pan, {0, 0, 4, 56, 16, 64, 60, 58}, 3, 700));
}

static xm_instrumento trompa(const char *nombre, int vol, int pan)
{
    tono_def t{};
    espectro_suave(t, 12, 1.25);
    t.brillo = 1.0;
    t.brillo_seg = 0.06;
    t.ataque_seg = 0.012;
    t.ciclos_ataque = 32;
    t.coro = 128;
    return crear_tono(t, def(nombre, vol, pan, {0, 20, 4, 60, 14, 64, 60, 56}, 3, 800));
}

static xm_instrumento pad_duro(const char *nombre, double satura, int vol, int pan)
{
    tono_def t{};
    espectro_sierra(t, 10);
    t.ciclos_ataque = 4;
    t.coro = 96;
    t.satura = satura;
    return crear_tono(t, def(nombre, vol, pan, {0, 0, 6, 60, 30, 52}, 2, 900));
}

static void marcar(kit &k, char c, int ins, int vol, const char *n = "C4")
{
    // The cast keeps the index from being negative where char is signed. Marking a letter again
    // replaces its stroke; characters not marked, such as the dot, keep the zeroed entry from kit
    // k{} and serve as rests.
    k.g[(unsigned char)c] = golpe{ins, nota(n), vol};
}

// Melodic voices left sounding by the previous section are released at the
// start of the next, so a held pad note never clashes with new chords.
static std::vector<int> agregar(xm_modulo &m, seccion &s)
{
    // A voice is released just where the section has no note of its own on row 0. The note-offs go
    // in before agregar_seccion turns the rows into patterns, and the loop stops at C_PAD3, so
    // drums and cymbals ring on.
    for (int c = C_LEAD; c <= C_PAD3; c++)
        if (!celda(s, 0, c).nota) poner_nota(s, 0, c, XM_NOTA_OFF, 0, 0);
    return agregar_seccion(m, s);
}

// Patterns of the sections in the order given; the song plays the first (the intro) once, then
// the sections numbered in orden (indexes into secciones) and loops back to them.
static void montar(xm_modulo &m, std::initializer_list<seccion *> secciones,
                   std::initializer_list<int> orden)
{
    // pats[i] lists the pattern numbers of section i. Each section is stored once however often
    // orden repeats it, so a repeat costs order entries and no new patterns.
    std::vector<std::vector<int>> pats;
    for (seccion *s : secciones) pats.push_back(agregar(m, *s));
    m.orden.insert(m.orden.end(), pats[0].begin(), pats[0].end());
    // Taken between the two inserts: at this moment the order holds just the intro, so its length
    // is the index of the first entry after it, where the loop returns.
    m.reinicio = (int)m.orden.size();
    // The indexes in orden must be below the number of sections. With 0 for the intro, {1, 2, 3}
    // plays the intro, then the second, third and fourth sections over and over.
    for (int i : orden) m.orden.insert(m.orden.end(), pats[i].begin(), pats[i].end());
}

static void inicio_modulo(xm_modulo &m, const char *nombre, int bpm)
{
    m.nombre = nombre;
    m.canales = CANALES_CANCION;
    // Six ticks a row: at 144 BPM a row lasts 6 * 2.5 / 144, about 0.104 s, and four rows make one
    // beat at the stated tempo.
    m.velocidad = 6;
    m.bpm = bpm;
    m.reinicio = 0;
}

// Snare roll over the last bar's final beats, rising in volume.
static void redoble(seccion &s, int compas, int ins, int desde_fila, int vol0, int vol1)
{
    // For bar 7 and desde_fila 12 this gives rows 124 to 127. Their snare hits are cleared first,
    // so redoble belongs after the section's snare ritmo.
    int f0 = compas * FILAS_COMPAS + desde_fila;
    int f1 = (compas + 1) * FILAS_COMPAS;
    limpiar(s, C_CAJA, f0, f1 - f0);
    // The volume starts at vol0 and stops one step short of vol1: 30 to 56 over four rows gives
    // 30, 36, 43 and 49, as the division drops the fraction.
    for (int f = f0; f < f1; f++)
        poner_nota(s, f, C_CAJA, nota("C4"), ins, vol0 + (vol1 - vol0) * (f - f0) / (f1 - f0));
}

// Drums one bar pattern at a time over a range of bars.
static void ritmo(seccion &s, int canal, int compas0, int compases, const char *patron, const kit &k)
{
    bateria(s, canal, compas0 * FILAS_COMPAS, compases * FILAS_COMPAS, patron, k);
}

/* ---------- Level 1: coast. D major, 144 BPM, bright and driving. ---------- */

static void nivel_1(xm_modulo &m)
{
    inicio_modulo(m, "Solvane: Costa", 144);
    // Numbers start at 1 because 0 in an XM cell means no instrument. They must follow the order
    // of the push_back calls below: adding an instrument in the middle of one list without the
    // other makes notes play with the wrong sound.
    enum { LEAD = 1, LEAD2, BAJO, PULSO, PAD, BOMBO, CAJA, HAT, HAT_A, CRASH };
    azar_gen g{0xC057A1u};
    m.instrumentos.push_back(lead_pulso("lead pulso", 0.25, 10, 44, 112));
    m.instrumentos.push_back(lead_pulso("lead segunda", 0.5, 8, 30, 150));
    m.instrumentos.push_back(bajo_sierra("bajo", 18, 0, 46));
    m.instrumentos.push_back(crear_pulsado(g, 0.7, 0.7, 0.996, def("pulso", 34, 160)));
    m.instrumentos.push_back(pad_coro("pad", 8, 1.4, 22, 100));
    m.instrumentos.push_back(crear_bombo(160, 48, 0.35, 0.5, def("bombo", 64, 128)));
    m.instrumentos.push_back(crear_caja(g, 190, 0.65, 0.25, def("caja", 50, 120)));
    m.instrumentos.push_back(crear_platillo(g, 3800, 0.06, def("hat", 40, 150)));
    m.instrumentos.push_back(crear_platillo(g, 3200, 0.3, def("hat abierto", 36, 150)));
    m.instrumentos.push_back(crear_platillo(g, 3500, 1.2, def("crash", 40, 100)));

    // H and h are one sound at two strengths, the hat at 44 and at 28; g is the snare at 16, a
    // ghost note next to the 52 of s.
    kit k{};
    marcar(k, 'k', BOMBO, 60);
    marcar(k, 's', CAJA, 52);
    marcar(k, 'g', CAJA, 16);
    marcar(k, 'H', HAT, 44);
    marcar(k, 'h', HAT, 28);
    marcar(k, 'o', HAT_A, 34);
    marcar(k, 'C', CRASH, 48);

    // Intro: the arpeggio alone, then hats and kick join.
    seccion in = nueva_seccion(4);
    progresion pi = progresion_de("D A Bm G");
    arpegio(in, C_ARP, PULSO, pi, nota("D4"), "0234324203423242", 36);
    acordes(in, C_PAD, 3, PAD, pi, nota("F#4"), 44);
    ritmo(in, C_HAT, 1, 3, "H.h.H.h.H.h.H.h.", k);
    ritmo(in, C_BOMBO, 2, 2, "k...k...k...k...", k);
    bajo(in, C_BAJO, BAJO, pi, nota("A1"), "1...............", 40);
    // The bass was written for all four bars; clearing 32 rows from row 0 leaves it to enter in
    // the third, together with the kick. Done before bajo, this would have no effect.
    limpiar(in, C_BAJO, 0, 32);
    redoble(in, 3, CAJA, 8, 20, 56);
    // Takes no note or instrument, so it works on what the channel already holds and must follow
    // arpegio: the arpeggio grows from half to full volume over the intro's 64 rows.
    dinamica(in, C_ARP, 0, 64, 0.5, 1.0);

    // A: the main tune.
    seccion a = nueva_seccion(8);
    progresion pa = progresion_de("D A Bm G D A G A");
    // The numbers are lengths in rows and each bar adds up to 16, as in 4 + 4 + 2 + 2 + 4 for the
    // first; tema checks the total of 128.
    tema(a, C_LEAD, LEAD,
         "F#5:4 A5:4 D6:2 C#6:2 A5:4 | E5:6 C#5:2 E5:4 A5:4 | F#5:4 D5:2 F#5:2 B5:6 A5:2 |"
         " G5:6 F#5:2 E5:4 D5:4 | F#5:4 A5:4 D6:2 E6:2 F#6:4 | E6:6 C#6:2 A5:8 |"
         " B5:4 D6:4 G5:2 A5:2 B5:4 | C#6:2 B5:2 A5:12", 52, 0x34);
    bajo(a, C_BAJO, BAJO, pa, nota("A1"), "1.1.8.1.1.1.5.8.", 52);
    arpegio(a, C_ARP, PULSO, pa, nota("D4"), "0234324203423242", 26);
    acordes(a, C_PAD, 3, PAD, pa, nota("F#4"), 36);
    ritmo(a, C_BOMBO, 0, 8, "k.....k.k.....k.", k);
    ritmo(a, C_CAJA, 0, 8, "....s.......s..g", k);
    ritmo(a, C_HAT, 0, 8, "H.h.H.h.H.h.H.ho", k);
    // The crash has a channel to itself, as a new note on the hat or kick channel would cut it
    // off.
    poner_nota(a, 0, C_PERC, nota("C4"), CRASH, 48);
    redoble(a, 7, CAJA, 12, 30, 56);

    // B: rising answer over the relative minor.
    seccion b = nueva_seccion(8);
    progresion pb = progresion_de("Bm G D A Bm G Em A");
    tema(b, C_LEAD, LEAD,
         "D5:3 F#5:3 B5:2 A5:4 F#5:4 | G5:3 B5:3 D6:2 B5:8 | A5:3 F#5:3 D5:2 E5:4 F#5:4 |"
         " E5:12 r:4 | D5:3 F#5:3 B5:2 C#6:4 D6:4 | B5:3 D6:3 G6:2 F#6:4 E6:4 |"
         " E6:6 D6:2 B5:4 G5:4 | A5:4 C#6:4 E6:8", 50, 0x34);
    // Needs the finished lead: the echo is built from the notes on C_LEAD and goes to C_LEAD2,
    // which must be free in this section. The chorus writes a second tune there and has no echo.
    eco(b, C_LEAD, C_LEAD2, 3, 0.45);
    bajo(b, C_BAJO, BAJO, pb, nota("A1"), "1.18.1.11.8.5.8.", 50);
    arpegio(b, C_ARP, PULSO, pb, nota("D4"), "0123", 22);
    acordes(b, C_PAD, 3, PAD, pb, nota("F#4"), 40);
    ritmo(b, C_BOMBO, 0, 8, "k...k...k...k...", k);
    ritmo(b, C_CAJA, 0, 8, "....s.......s...", k);
    ritmo(b, C_HAT, 0, 8, "hhHhhhHhhhHhhhHh", k);
    poner_nota(b, 0, C_PERC, nota("C4"), CRASH, 40);
    redoble(b, 7, CAJA, 8, 24, 60);

    // C: the chorus, with a second voice in thirds.
    seccion c = nueva_seccion(8);
    progresion pc = progresion_de("G A F#m Bm G A D D");
    tema(c, C_LEAD, LEAD,
         "D6:6 B5:2 D6:8 | E6:6 C#6:2 E6:4 C#6:4 | C#6:6 A5:2 F#5:4 A5:4 |"
         " B5:10 A5:2 B5:2 C#6:2 | D6:6 B5:2 G5:4 B5:4 | C#6:6 A5:2 E5:4 A5:4 |"
         " D6:16 | r:8 D5:2 E5:2 F#5:2 A5:2", 56, 0x44);
    // Silent bars have to be written out too: without the final r:16 this voice would end at row
    // 112 and tema would stop the run.
    tema(c, C_LEAD2, LEAD2,
         "B5:6 G5:2 B5:8 | C#6:6 A5:2 C#6:4 A5:4 | A5:6 F#5:2 C#5:4 F#5:4 |"
         " F#5:10 F#5:2 G5:2 A5:2 | B5:6 G5:2 D5:4 G5:4 | A5:6 E5:2 C#5:4 E5:4 |"
         " A5:16 | r:16", 40, 0x34);
    bajo(c, C_BAJO, BAJO, pc, nota("A1"), "1.1.1.1.1.1.1.8.", 54);
    arpegio(c, C_ARP, PULSO, pc, nota("D4"), "0234324203423242", 24);
    acordes(c, C_PAD, 3, PAD, pc, nota("F#4"), 44);
    ritmo(c, C_BOMBO, 0, 8, "k.....k.k...k...", k);
    ritmo(c, C_CAJA, 0, 8, "....s.......s...", k);
    ritmo(c, C_HAT, 0, 8, "o.H.o.H.o.H.o.H.", k);
    poner_nota(c, 0, C_PERC, nota("C4"), CRASH, 56);
    poner_nota(c, 64, C_PERC, nota("C4"), CRASH, 44);
    redoble(c, 7, CAJA, 0, 16, 60);

    // Breakdown: no kick, the tune remembered softly, then a roll back in.
    seccion d = nueva_seccion(4);
    progresion pd = progresion_de("Bm G D A");
    tema(d, C_LEAD, LEAD2, "B5:8 A5:4 F#5:4 | G5:8 B5:4 D6:4 | A5:12 F#5:4 | E5:16", 36, 0x24);
    eco(d, C_LEAD, C_LEAD2, 3, 0.5);
    arpegio(d, C_ARP, PULSO, pd, nota("B3"), "0.2.3.4.3.2.1.2.", 30);
    acordes(d, C_PAD, 3, PAD, pd, nota("F#4"), 48);
    bajo(d, C_BAJO, BAJO, pd, nota("A1"), "1...............", 40);
    ritmo(d, C_HAT, 0, 4, "..h...h...h...h.", k);
    redoble(d, 3, CAJA, 0, 8, 60);

    // Played as intro, A, B, C, breakdown, A, C, then again from the first A.
    montar(m, {&in, &a, &b, &c, &d}, {1, 2, 3, 4, 1, 3});
}

/* ---------- Level 2: forest. A minor with a dorian colour, 126 BPM, adventurous. ---------- */

static void nivel_2(xm_modulo &m)
{
    inicio_modulo(m, "Solvane: Bosque", 126);
    enum { TROMPA = 1, FLAUTA, BAJO, ARPA, PAD, BOMBO, CAJA, HAT, TOM, TOM_A, CRASH };
    azar_gen g{0xF0257Eu};
    m.instrumentos.push_back(trompa("trompa", 48, 110));
    m.instrumentos.push_back(flauta("flauta", 44, 150));
    m.instrumentos.push_back(bajo_sierra("bajo", 14, 0, 48));
    m.instrumentos.push_back(crear_pulsado(g, 0.9, 0.45, 0.997, def("arpa", 40, 170)));
    m.instrumentos.push_back(pad_coro("pad", 6, 1.6, 24, 90));
    m.instrumentos.push_back(crear_bombo(130, 45, 0.4, 0.3, def("bombo", 64, 128)));
    m.instrumentos.push_back(crear_caja(g, 210, 0.55, 0.22, def("caja", 50, 110)));
    m.instrumentos.push_back(crear_platillo(g, 3600, 0.05, def("hat", 40, 160)));
    m.instrumentos.push_back(crear_tambor(g, 90, 0.45, 0.3, def("tom", 56, 100)));
    m.instrumentos.push_back(crear_tambor(g, 140, 0.35, 0.3, def("tom agudo", 52, 160)));
    m.instrumentos.push_back(crear_platillo(g, 3000, 1.1, def("crash", 40, 90)));

    kit k{};
    marcar(k, 'k', BOMBO, 58);
    marcar(k, 's', CAJA, 50);
    marcar(k, 'g', CAJA, 14);
    marcar(k, 'H', HAT, 40);
    marcar(k, 'h', HAT, 24);
    marcar(k, 't', TOM, 46);
    marcar(k, 'T', TOM_A, 42);
    marcar(k, 'C', CRASH, 46);

    // Intro: galloping toms over a dorian vamp, then a horn call.
    seccion in = nueva_seccion(4);
    progresion pi = progresion_de("Am D Am D");
    acordes(in, C_PAD, 3, PAD, pi, nota("E4"), 44);
    ritmo(in, C_PERC, 0, 4, "t.tt..t.t.tt..T.", k);
    ritmo(in, C_HAT, 2, 2, "H.h.H.h.H.h.H.h.", k);
    bajo(in, C_BAJO, BAJO, pi, nota("E1"), "1.11....1.11....", 44);
    // Two bars of rest bring the horn in on row 32, the same row where the hats start.
    tema(in, C_LEAD, TROMPA, "r:16 | r:16 | A4:4 E5:4 A5:8 | F#5:12 r:4", 50, 0x33);
    redoble(in, 3, CAJA, 12, 24, 50);
    dinamica(in, C_PERC, 0, 64, 0.6, 1.0);

    // A: the horn tune over a falling minor line.
    seccion a = nueva_seccion(8);
    progresion pa = progresion_de("Am G F G Am G F E");
    tema(a, C_LEAD, TROMPA,
         "A4:3 C5:3 E5:2 A5:6 G5:2 | G5:3 D5:3 B4:2 D5:8 | C5:3 F5:3 A5:2 G5:4 F5:4 | D5:12 r:4 |"
         " A4:3 C5:3 E5:2 A5:4 B5:4 | C6:3 B5:3 G5:2 D5:8 | F5:3 E5:3 C5:2 A4:4 C5:4 |"
         " B4:6 G#4:2 E4:4 G#4:4", 54, 0x33);
    bajo(a, C_BAJO, BAJO, pa, nota("E1"), "1.111.115.551.11", 50);
    arpegio(a, C_ARP, ARPA, pa, nota("A3"), "0.1.2.3.4.3.2.1.", 28);
    acordes(a, C_PAD, 3, PAD, pa, nota("E4"), 34);
    ritmo(a, C_BOMBO, 0, 8, "k.kk....k.kk....", k);
    ritmo(a, C_CAJA, 0, 8, "....s.......s..g", k);
    ritmo(a, C_HAT, 0, 8, "H.h.H.h.H.h.H.hh", k);
    // C_PERC is empty in this section but for the crash, so the tom fills go in bars 4 and 8 alone
    // and leave room for the cymbal until row 60.
    ritmo(a, C_PERC, 3, 1, "............T.t.", k);
    ritmo(a, C_PERC, 7, 1, "........T.T.t.t.", k);
    poner_nota(a, 0, C_PERC, nota("C4"), CRASH, 46);

    // B: the heroic major lift, flute answering in echo.
    seccion b = nueva_seccion(8);
    progresion pb = progresion_de("C G Am Em F C D E");
    tema(b, C_LEAD, TROMPA,
         "E5:6 G5:2 C6:8 | B5:6 A5:2 G5:4 D5:4 | E5:6 A5:2 C6:4 B5:2 A5:2 | B5:12 G5:4 |"
         " A5:6 C6:2 F5:4 A5:4 | G5:6 E5:2 C5:4 E5:4 | F#5:6 A5:2 D6:4 C6:2 A5:2 |"
         " B5:8 G#5:4 E5:4", 56, 0x34);
    // The flute rests for the first half of seven bars and enters on row 8 of each, against the
    // horn's held or closing notes; it fills the last bar.
    tema(b, C_LEAD2, FLAUTA,
         "r:8 G5:8 | r:8 D5:8 | r:8 E5:8 | r:8 E5:4 G5:4 | r:8 C6:8 | r:8 G5:8 |"
         " r:8 F#5:4 A5:4 | G#5:16", 30, 0x23);
    bajo(b, C_BAJO, BAJO, pb, nota("E1"), "1.111.115.551.11", 52);
    arpegio(b, C_ARP, ARPA, pb, nota("A3"), "0123432102343210", 24);
    acordes(b, C_PAD, 3, PAD, pb, nota("E4"), 40);
    ritmo(b, C_BOMBO, 0, 8, "k.kk..k.k.kk..k.", k);
    ritmo(b, C_CAJA, 0, 8, "....s.......s...", k);
    ritmo(b, C_HAT, 0, 8, "HhhhHhhhHhhhHhhh", k);
    poner_nota(b, 0, C_PERC, nota("C4"), CRASH, 50);
    poner_nota(b, 64, C_PERC, nota("C4"), CRASH, 40);
    redoble(b, 7, CAJA, 8, 24, 58);

    // Breakdown: the flute alone over the vamp, toms far away.
    seccion d = nueva_seccion(4);
    progresion pd = progresion_de("Am D Am D");
    tema(d, C_LEAD, FLAUTA,
         "E5:6 D5:2 C5:4 B4:4 | A4:6 F#4:2 A4:4 D5:4 | E5:6 G5:2 A5:4 G5:2 E5:2 | F#5:12 r:4",
         46, 0x24);
    eco(d, C_LEAD, C_LEAD2, 3, 0.4);
    arpegio(d, C_ARP, ARPA, pd, nota("A3"), "0.2.4.2.", 26);
    acordes(d, C_PAD, 3, PAD, pd, nota("E4"), 44);
    bajo(d, C_BAJO, BAJO, pd, nota("E1"), "1...............", 42);
    ritmo(d, C_PERC, 0, 4, "t.....t.....t...", k);
    dinamica(d, C_PERC, 0, 64, 0.5, 0.8);
    redoble(d, 3, CAJA, 8, 16, 54);

    montar(m, {&in, &a, &b, &d}, {1, 2, 3, 1, 2});
}

/* ---------- Level 3: desert. E phrygian dominant, 104 BPM, exotic. ---------- */

static void nivel_3(xm_modulo &m)
{
    inicio_modulo(m, "Solvane: Desierto", 104);
    enum { ZURNA = 1, OUD, BAJO, BORDON, DUM, TEK, SONAJA, ZIL, BOMBO };
    azar_gen g{0xDE5E27u};
    m.instrumentos.push_back(lead_pulso("zurna", 0.14, 10, 44, 120));
    m.instrumentos.push_back(crear_pulsado(g, 0.8, 0.8, 0.994, def("oud", 44, 150)));
    m.instrumentos.push_back(bajo_sierra("bajo", 10, 0, 50));
    m.instrumentos.push_back(pad_coro("bordon", 10, 1.2, 26, 110));
    m.instrumentos.push_back(crear_tambor(g, 95, 0.4, 0.25, def("dum", 60, 128)));
    m.instrumentos.push_back(crear_tambor(g, 380, 0.12, 1.0, def("tek", 46, 150)));
    m.instrumentos.push_back(crear_platillo(g, 3400, 0.07, def("sonaja", 36, 100)));
    // ENV_ZIL falls to 0 by tick 70, about 1.7 s at 104 BPM, so it needs neither a sustain point
    // nor a fade.
    m.instrumentos.push_back(crear_campana(3.5, 2.0, 0.12, def("zil", 34, 170, ENV_ZIL, -1, 0)));
    m.instrumentos.push_back(crear_bombo(110, 42, 0.4, 0.2, def("bombo", 60, 128)));

    kit k{};
    marcar(k, 'D', DUM, 60);
    marcar(k, 'T', TEK, 48);
    // In this level k is a light stroke of the tek, tuned two semitones lower, and the kick drum
    // is b; s is the shaker and not the snare. Patterns copied from other levels would play other
    // sounds.
    marcar(k, 'k', TEK, 26, "A#3");
    marcar(k, 'x', SONAJA, 34);
    marcar(k, 's', SONAJA, 18);
    marcar(k, 'z', ZIL, 40, "E6");
    marcar(k, 'b', BOMBO, 54);

    const char *maqsum = "D.T...T.D...T...";
    const char *maqsum2 = "D.TkT.TkD.k.T.kk";

    // Intro: drone and drum, the oud picks the mode.
    seccion in = nueva_seccion(4);
    progresion pi = progresion_de("E5 E5 E5 E5");
    // E5 here is the name of a chord, root and fifth without a third, so two voices suffice and
    // the drone fits both major and minor bars.
    acordes(in, C_PAD, 2, BORDON, pi, nota("E3"), 48);
    ritmo(in, C_PERC, 0, 4, maqsum, k);
    ritmo(in, C_HAT, 1, 3, "x.s.x.s.x.s.x.s.", k);
    tema(in, C_ARP, OUD,
         "r:16 | E4:2 F4:2 G#4:2 A4:2 B4:8 | C5:2 B4:2 A4:2 G#4:2 F4:4 E4:4 |"
         " G#4:2 F4:2 E4:12", 44, 0);
    poner_nota(in, 0, C_PERC2, nota("E6"), ZIL, 40);
    poner_nota(in, 32, C_PERC2, nota("E6"), ZIL, 36);

    // A: the reed tune.
    seccion a = nueva_seccion(8);
    // G,F puts two chords in bar 7, one for each half; the tune follows with D6 B5 over G and C6
    // A5 over F.
    progresion pa = progresion_de("E F E Dm E F G,F E");
    tema(a, C_LEAD, ZURNA,
         "E5:4 F5:2 G#5:2 B5:6 A5:2 | A5:4 G#5:2 F5:2 A5:4 C6:4 | B5:3 A5:1 G#5:4 F5:4 E5:4 |"
         " D5:4 F5:4 A5:6 G#5:2 | B5:4 C6:2 B5:2 G#5:4 E5:4 | F5:4 A5:4 C6:6 B5:2 |"
         " D6:4 B5:4 C6:4 A5:4 | G#5:4 F5:4 E5:8", 50, 0x45);
    bajo(a, C_BAJO, BAJO, pa, nota("C2"), "1.....1.1...5...", 50);
    arpegio(a, C_ARP, OUD, pa, nota("E3"), "0.12..2.0.12.21.", 30);
    // The drone has its own eight-bar progression, so it stays on E while bass and oud follow pa.
    acordes(a, C_PAD, 2, BORDON, progresion_de("E5 E5 E5 E5 E5 E5 E5 E5"), nota("E3"), 36);
    ritmo(a, C_PERC, 0, 8, maqsum2, k);
    ritmo(a, C_BOMBO, 0, 8, "b.......b.......", k);
    ritmo(a, C_HAT, 0, 8, "x.sxx.sxx.sxx.sx", k);
    ritmo(a, C_PERC2, 0, 8, "z...............................", k);

    // B: climbing over the minor fourth, the drums doubled.
    seccion b = nueva_seccion(8);
    progresion pb = progresion_de("Am Am G F Dm Dm F E");
    tema(b, C_LEAD, ZURNA,
         "E6:8 C6:4 A5:4 | B5:2 C6:2 B5:2 A5:2 G#5:4 A5:4 | B5:6 D6:2 B5:4 G5:4 |"
         " A5:6 G#5:2 F5:4 E5:4 | D5:4 F5:4 A5:4 D6:4 | C6:2 D6:2 C6:2 A5:2 F5:8 |"
         " A5:4 C6:4 A5:4 F5:4 | G#5:4 B5:4 E5:8", 54, 0x46);
    eco(b, C_LEAD, C_LEAD2, 2, 0.35);
    bajo(b, C_BAJO, BAJO, pb, nota("C2"), "1..1..5.1...8.5.", 52);
    arpegio(b, C_ARP, OUD, pb, nota("E3"), "0120312021203120", 24);
    acordes(b, C_PAD, 3, BORDON, pb, nota("E4"), 32);
    ritmo(b, C_PERC, 0, 8, maqsum2, k);
    ritmo(b, C_BOMBO, 0, 8, "b.....b.b.......", k);
    ritmo(b, C_HAT, 0, 8, "xsxsxsxsxsxsxsxs", k);
    ritmo(b, C_PERC2, 0, 8, "z.......z.......", k);
    // Written after the eight-bar pattern on the same channel, so that its strokes take over in
    // the last bar.
    ritmo(b, C_PERC, 7, 1, "D.T.T.T.TkTkTkTk", k);

    // Breakdown: the oud alone in sixteenths over the drone.
    seccion d = nueva_seccion(4);
    // The oud plays this solo on the arpeggio channel. C_LEAD stays empty, so agregar puts a
    // note-off there and the reed doesn't hang over from B.
    tema(d, C_ARP, OUD,
         "E4:2 F4:2 G#4:2 A4:2 B4:4 A4:2 G#4:2 | F4:2 G#4:2 A4:2 C5:2 A4:4 G#4:2 F4:2 |"
         " E4:2 G#4:2 B4:2 E5:2 D5:2 C5:2 B4:2 A4:2 | G#4:4 F4:4 E4:8", 48, 0);
    acordes(d, C_PAD, 2, BORDON, pi, nota("E3"), 44);
    ritmo(d, C_PERC, 0, 4, "D.......D...T...", k);
    ritmo(d, C_HAT, 2, 2, "s.s.s.s.x.s.x.s.", k);

    montar(m, {&in, &a, &b, &d}, {1, 2, 3, 1, 2});
}

/* ---------- Level 4: snowfield. F minor, 80 BPM, cold and sparse. ---------- */

static void nivel_4(xm_modulo &m)
{
    inicio_modulo(m, "Solvane: Nieve", 80);
    enum { CAMPANA = 1, CRISTAL, SUB, PAD, BOMBO, PALMAS, HAT, CAMPANA_B };
    azar_gen g{0x5A0B0Fu};
    m.instrumentos.push_back(crear_campana(3.5, 1.8, 0.25, def("campana", 46, 140, ENV_CAMPANA, -1, 0)));
    m.instrumentos.push_back(pad_coro("cristal", 4, 2.0, 40, 100));
    m.instrumentos.push_back(bajo_suave("sub", 54));
    m.instrumentos.push_back(pad_coro("pad", 8, 1.5, 26, 128));
    m.instrumentos.push_back(crear_bombo(90, 40, 0.5, 0.1, def("bombo", 56, 128)));
    m.instrumentos.push_back(crear_palmas(g, def("palmas", 40, 110)));
    m.instrumentos.push_back(crear_platillo(g, 4000, 0.05, def("hat", 30, 170)));
    m.instrumentos.push_back(crear_campana(2.0, 1.0, 0.2, def("campana suave", 40, 90, ENV_CAMPANA, -1, 0)));
    // Clears the pad envelope given by pad_coro, so no points or marks of it remain under the
    // three set below. Instruments are numbered from 1 and the vector from 0, hence the - 1.
    m.instrumentos[CRISTAL - 1].env_vol = xm_envolvente{};
    {
        // The glass voice swells in slowly.
        xm_envolvente &e = m.instrumentos[CRISTAL - 1].env_vol;
        e.puntos = 3;
        // Up to 64 at tick 30, about 0.94 s at 80 BPM, then down to 48 at tick 90, where point 2
        // holds it.
        e.x[0] = 0; e.y[0] = 0; e.x[1] = 30; e.y[1] = 64; e.x[2] = 90; e.y[2] = 48;
        e.sostener = 2; e.bucle_ini = e.bucle_fin = -1;
    }

    kit k{};
    marcar(k, 'k', BOMBO, 50);
    marcar(k, 'c', PALMAS, 36);
    marcar(k, 'h', HAT, 22);
    marcar(k, 'H', HAT, 32);

    // Intro: the pad and falling bells.
    seccion in = nueva_seccion(4);
    progresion pi = progresion_de("Fm Db Bbm C");
    acordes(in, C_PAD, 3, PAD, pi, nota("Ab4"), 46);
    arpegio(in, C_ARP, CAMPANA_B, pi, nota("F4"), "4...2...3...1...", 36);
    bajo(in, C_BAJO, SUB, pi, nota("C2"), "1...............", 46);
    limpiar(in, C_BAJO, 0, 16);

    // A: the bell tune with its echo.
    seccion a = nueva_seccion(8);
    progresion pa = progresion_de("Fm Db Bbm C Fm Db Eb C");
    tema(a, C_LEAD, CAMPANA,
         "C6:4 Ab5:4 F5:8 | F5:4 Ab5:4 Db6:8 | Db6:4 C6:4 Bb5:8 | G5:4 E5:4 C5:8 |"
         " F5:4 G5:2 Ab5:2 C6:8 | Bb5:4 Ab5:4 F5:8 | G5:4 Bb5:4 Eb6:8 | E6:8 C6:4 G5:4", 52, 0);
    eco(a, C_LEAD, C_LEAD2, 3, 0.4);
    bajo(a, C_BAJO, SUB, pa, nota("C2"), "1.........1.....", 50);
    acordes(a, C_PAD, 3, PAD, pa, nota("Ab4"), 36);
    ritmo(a, C_BOMBO, 0, 8, "k.........k.....", k);
    ritmo(a, C_CAJA, 0, 8, "........c.......", k);
    ritmo(a, C_HAT, 0, 8, "..h...h...h...hh", k);

    // B: the glass voice sings long notes, bells arpeggiate beneath.
    seccion b = nueva_seccion(8);
    progresion pb = progresion_de("Db Ab Eb Fm Db Ab Bbm C");
    // Long notes suit this voice: its swell needs 30 ticks, or five rows, so a 4-row note gets to
    // about 51 of 64 and ends before the peak.
    tema(b, C_LEAD, CRISTAL,
         "F5:12 Ab5:4 | C6:8 Eb6:4 C6:4 | Bb5:12 G5:4 | Ab5:16 | F5:8 Ab5:4 Db6:4 |"
         " Eb6:8 C6:8 | Db6:8 Bb5:4 F5:4 | E5:8 G5:4 C6:4", 46, 0x23);
    arpegio(b, C_ARP, CAMPANA_B, pb, nota("F4"), "0.2.4.2.3.2.4.2.", 28);
    bajo(b, C_BAJO, SUB, pb, nota("C2"), "1.......5.......", 50);
    acordes(b, C_PAD, 3, PAD, pb, nota("Ab4"), 34);
    ritmo(b, C_BOMBO, 0, 8, "k.........k.....", k);
    ritmo(b, C_CAJA, 0, 8, "........c.......", k);
    ritmo(b, C_HAT, 0, 8, "h.h.H.h.h.h.H.h.", k);

    // Breakdown: no drums, only the cold air.
    seccion d = nueva_seccion(4);
    progresion pd = progresion_de("Fm Fm Db C");
    acordes(d, C_PAD, 3, PAD, pd, nota("Ab4"), 44);
    tema(d, C_LEAD, CAMPANA, "C6:8 r:8 | Ab5:8 r:8 | F5:8 Ab5:8 | G5:16", 40, 0);
    eco(d, C_LEAD, C_LEAD2, 4, 0.45);
    bajo(d, C_BAJO, SUB, pd, nota("C2"), "1...............", 40);

    montar(m, {&in, &a, &b, &d}, {1, 2, 3});
}

/* ---------- Level 5: industrial zone. C minor, 132 BPM, mechanical. ---------- */

static void nivel_5(xm_modulo &m)
{
    inicio_modulo(m, "Solvane: Industria", 132);
    enum { LEAD = 1, BAJO, POTENCIA, BOMBO, CAJA, PALMAS, HAT, METAL, METAL_B, CRASH };
    azar_gen g{0x1D057Au};
    m.instrumentos.push_back(lead_sierra("lead", 10, 1.4, 0, 44, 120));
    m.instrumentos.push_back(bajo_sierra("bajo", 20, 2.2, 52));
    m.instrumentos.push_back(pad_duro("potencia", 1.2, 30, 140));
    m.instrumentos.push_back(crear_bombo(210, 42, 0.38, 0.9, def("bombo", 64, 128)));
    m.instrumentos.push_back(crear_caja(g, 170, 0.75, 0.24, def("caja", 54, 128)));
    m.instrumentos.push_back(crear_palmas(g, def("palmas", 44, 150)));
    m.instrumentos.push_back(crear_platillo(g, 3600, 0.045, def("hat", 40, 90)));
    m.instrumentos.push_back(crear_metal(g, 410, 0.45, def("metal", 44, 170)));
    m.instrumentos.push_back(crear_metal(g, 260, 0.7, def("metal grave", 44, 80)));
    m.instrumentos.push_back(crear_platillo(g, 2800, 1.0, def("crash", 40, 110)));

    kit k{};
    marcar(k, 'k', BOMBO, 62);
    marcar(k, 'q', BOMBO, 44);
    marcar(k, 's', CAJA, 54);
    marcar(k, 'g', CAJA, 18);
    marcar(k, 'c', PALMAS, 40);
    marcar(k, 'H', HAT, 42);
    marcar(k, 'h', HAT, 24);
    marcar(k, 'm', METAL, 40);
    marcar(k, 'M', METAL_B, 46);
    marcar(k, 'C', CRASH, 46);

    // Intro: the machine starts: hammer, then kick, then the bass riff.
    seccion in = nueva_seccion(4);
    progresion pi = progresion_de("Cm Cm Cm Cm");
    ritmo(in, C_PERC, 0, 4, "M.....m...M...m.", k);
    ritmo(in, C_BOMBO, 1, 3, "k...k...k...k...", k);
    ritmo(in, C_HAT, 1, 3, "hhHhhhHhhhHhhhHh", k);
    bajo(in, C_BAJO, BAJO, pi, nota("C2"), "1.11.1.11.1.1171", 50);
    limpiar(in, C_BAJO, 0, 32);
    redoble(in, 3, CAJA, 8, 20, 60);

    const char *riff = "1.11.1.11.1.1171";

    // A: riff and lead.
    seccion a = nueva_seccion(8);
    progresion pa = progresion_de("Cm Cm Ab Bb Cm Cm Ab G");
    tema(a, C_LEAD, LEAD,
         "C5:2 C5:2 Eb5:2 G5:4 F5:2 Eb5:2 D5:2 | Eb5:6 C5:2 G4:8 |"
         " C5:2 C5:2 Eb5:2 Ab5:4 G5:2 F5:2 Eb5:2 | D5:6 F5:2 Bb5:8 |"
         " C6:2 C6:2 Bb5:2 G5:4 Eb5:2 F5:2 G5:2 | Eb5:6 D5:2 C5:8 | Ab5:6 G5:2 Eb5:4 C5:4 |"
         " B4:6 D5:2 G5:8", 50, 0x24);
    bajo(a, C_BAJO, BAJO, pa, nota("C2"), riff, 52);
    ritmo(a, C_BOMBO, 0, 8, "k...k..kk...k.q.", k);
    ritmo(a, C_CAJA, 0, 8, "....s.......s..g", k);
    ritmo(a, C_HAT, 0, 8, "hhHhhhHhhhHhhhHh", k);
    ritmo(a, C_PERC, 0, 8, "......m.......m.", k);
    // The claps fall on the snare's rows, 4 and 12, so they need another channel to sound with it.
    ritmo(a, C_PERC2, 0, 8, "....c.......c...", k);
    // Row 0 is a rest in the metal pattern, so the crash fits on its channel; it rings until the
    // metal strikes on row 6.
    poner_nota(a, 0, C_PERC, nota("C4"), CRASH, 50);
    redoble(a, 7, CAJA, 12, 30, 60);

    // B: power chords and a higher line.
    seccion b = nueva_seccion(8);
    progresion pb = progresion_de("Fm Fm Cm Cm Ab Bb G G");
    tema(b, C_LEAD, LEAD,
         "F5:8 Ab5:4 C6:4 | C6:6 Bb5:2 Ab5:4 F5:4 | G5:8 Eb5:4 C5:4 | D5:4 Eb5:4 G5:8 |"
         " Ab5:8 C6:4 Eb6:4 | D6:8 Bb5:4 F5:4 | G5:6 B5:2 D6:8 | B5:4 G5:4 D5:4 B4:4", 52, 0x34);
    eco(b, C_LEAD, C_LEAD2, 3, 0.35);
    // The pads get bare fifths, Fm becoming F5, while the bass keeps pb; a third would turn muddy
    // under the saturation.
    acordes(b, C_PAD, 2, POTENCIA, progresion_de("F5 F5 C5 C5 Ab5 Bb5 G5 G5"), nota("C4"), 44);
    bajo(b, C_BAJO, BAJO, pb, nota("C2"), "1111111181111111", 50);
    ritmo(b, C_BOMBO, 0, 8, "k.k.k..kk.k.k.kk", k);
    ritmo(b, C_CAJA, 0, 8, "....s.......s...", k);
    ritmo(b, C_HAT, 0, 8, "H.H.H.H.H.H.H.H.", k);
    ritmo(b, C_PERC, 0, 8, "..m...m...m...m.", k);
    ritmo(b, C_PERC2, 0, 8, "....c.......c..c", k);
    poner_nota(b, 0, C_PERC, nota("C4"), CRASH, 52);
    poner_nota(b, 64, C_PERC, nota("C4"), CRASH, 44);
    redoble(b, 7, CAJA, 8, 24, 62);

    // Breakdown: only the machine, the bass ticking.
    seccion d = nueva_seccion(4);
    progresion pd = progresion_de("Cm Cm Cm G");
    bajo(d, C_BAJO, BAJO, pd, nota("C2"), "1.-.1.-.1.-.1.-.", 44);
    ritmo(d, C_BOMBO, 0, 4, "k.....k...k.....", k);
    ritmo(d, C_PERC, 0, 4, "M...m...M..mm.m.", k);
    ritmo(d, C_HAT, 0, 4, "h.h.h.h.h.h.h.hh", k);
    ritmo(d, C_PERC2, 0, 4, "........c.......", k);
    acordes(d, C_PAD, 2, POTENCIA, progresion_de("C5 C5 C5 G5"), nota("C4"), 30);
    redoble(d, 3, CAJA, 0, 10, 62);

    montar(m, {&in, &a, &b, &d}, {1, 2, 3, 1, 2});
}

/* ---------- Level 6: fortress. B harmonic minor, 168 BPM, dark and fast. ---------- */

static void nivel_6(xm_modulo &m)
{
    inicio_modulo(m, "Solvane: Fortaleza", 168);
    // LEAD2 comes last here, as number 11, while in level 1 it is number 2: instrument numbers
    // hold within one level and can't be carried over.
    enum { LEAD = 1, VOCES, BAJO, CAMPANA, BOMBO, CAJA, HAT, TOM, TOM_A, CRASH, LEAD2 };
    azar_gen g{0xF0127Eu};
    m.instrumentos.push_back(lead_sierra("lead", 12, 0, 0, 46, 120));
    m.instrumentos.push_back(pad_voces("voces", 30, 128));
    m.instrumentos.push_back(bajo_sierra("bajo", 18, 1.2, 52));
    m.instrumentos.push_back(crear_campana(1.5, 2.4, 0.3, def("campana", 44, 150, ENV_CAMPANA, -1, 0)));
    m.instrumentos.push_back(crear_bombo(150, 44, 0.3, 0.6, def("bombo", 64, 128)));
    m.instrumentos.push_back(crear_caja(g, 200, 0.7, 0.22, def("caja", 54, 120)));
    m.instrumentos.push_back(crear_platillo(g, 3700, 0.045, def("hat", 38, 160)));
    m.instrumentos.push_back(crear_tambor(g, 70, 0.6, 0.2, def("tom", 60, 100)));
    m.instrumentos.push_back(crear_tambor(g, 120, 0.4, 0.3, def("tom agudo", 54, 160)));
    m.instrumentos.push_back(crear_platillo(g, 2800, 1.1, def("crash", 42, 110)));
    m.instrumentos.push_back(lead_pulso("lead segunda", 0.3, 8, 34, 150));

    kit k{};
    marcar(k, 'k', BOMBO, 60);
    marcar(k, 'q', BOMBO, 46);
    marcar(k, 's', CAJA, 54);
    marcar(k, 'g', CAJA, 18);
    marcar(k, 'H', HAT, 38);
    marcar(k, 'h', HAT, 24);
    marcar(k, 't', TOM, 50);
    marcar(k, 'T', TOM_A, 46);
    marcar(k, 'C', CRASH, 46);

    // Intro: choir and a timpani roll that grows.
    seccion in = nueva_seccion(4);
    progresion pi = progresion_de("Bm Bm G F#");
    acordes(in, C_PAD, 3, VOCES, pi, nota("F#4"), 50);
    ritmo(in, C_PERC, 0, 4, "t.......t...t...", k);
    ritmo(in, C_PERC, 3, 1, "t.t.T.t.TtTtTTTT", k);
    dinamica(in, C_PERC, 0, 64, 0.5, 1.0);
    bajo(in, C_BAJO, BAJO, pi, nota("F#1"), "1.......1.......", 46);
    // The bell strikes on the rows where the chord changes: B on row 0, G on row 32 and F# on row
    // 48. These notes go in one by one, so no length is checked.
    poner_nota(in, 0, C_LEAD, nota("B5"), CAMPANA, 44);
    poner_nota(in, 32, C_LEAD, nota("G5"), CAMPANA, 40);
    poner_nota(in, 48, C_LEAD, nota("F#5"), CAMPANA, 40);

    // A: the theme, double kick under it.
    seccion a = nueva_seccion(8);
    progresion pa = progresion_de("Bm G Em F# Bm D Em F#");
    tema(a, C_LEAD, LEAD,
         "B4:4 D5:4 F#5:6 E5:2 | D5:4 B4:4 G4:4 B4:4 | E5:4 G5:4 B5:6 A5:2 | A#5:8 F#5:4 C#5:4 |"
         " D6:4 C#6:2 B5:2 F#5:4 D5:4 | F#5:4 A5:4 D6:6 C#6:2 | B5:4 G5:4 E5:4 G5:4 |"
         " F#5:12 r:4", 52, 0x35);
    bajo(a, C_BAJO, BAJO, pa, nota("F#1"), "1.1.8.1.1.1.8.1.", 52);
    acordes(a, C_PAD, 3, VOCES, pa, nota("F#4"), 34);
    ritmo(a, C_BOMBO, 0, 8, "k.k.k.k.k.k.k.kk", k);
    ritmo(a, C_CAJA, 0, 8, "....s.......s...", k);
    ritmo(a, C_HAT, 0, 8, "H.h.H.h.H.h.H.h.", k);
    poner_nota(a, 0, C_PERC, nota("C4"), CRASH, 50);
    ritmo(a, C_PERC, 7, 1, "........T.T.t.t.", k);

    // B: long notes over the Neapolitan turn.
    seccion b = nueva_seccion(8);
    progresion pb = progresion_de("G A Bm Bm Em C F# F#");
    tema(b, C_LEAD, LEAD,
         "D6:12 B5:4 | C#6:12 A5:4 | B5:8 D6:4 B5:4 | F#5:16 | G5:8 B5:4 E6:4 |"
         " E6:8 C6:4 G5:4 | A#5:8 C#6:4 F#5:4 | C#6:8 A#5:4 C#6:4", 54, 0x45);
    tema(b, C_LEAD2, LEAD2,
         "B5:12 G5:4 | A5:12 E5:4 | F#5:8 B5:4 F#5:4 | D5:16 | E5:8 G5:4 B5:4 |"
         " C6:8 G5:4 E5:4 | F#5:8 A#5:4 C#5:4 | A#5:8 F#5:4 A#5:4", 36, 0x34);
    bajo(b, C_BAJO, BAJO, pb, nota("F#1"), "1.......1...5...", 54);
    arpegio(b, C_ARP, CAMPANA, pb, nota("B4"), "0.......2.......", 30);
    acordes(b, C_PAD, 3, VOCES, pb, nota("F#4"), 40);
    ritmo(b, C_BOMBO, 0, 8, "k.....k.k.....k.", k);
    ritmo(b, C_CAJA, 0, 8, "........s.......", k);
    ritmo(b, C_HAT, 0, 8, "HhhhHhhhHhhhHhhh", k);
    poner_nota(b, 0, C_PERC, nota("C4"), CRASH, 50);
    poner_nota(b, 64, C_PERC, nota("C4"), CRASH, 44);
    redoble(b, 7, CAJA, 8, 24, 60);

    // C: sixteenth-note runs, everything at full tilt.
    seccion c = nueva_seccion(8);
    progresion pc = progresion_de("Bm F# G D Em Bm C F#");
    tema(c, C_LEAD, LEAD,
         "B5:2 A#5:2 B5:2 C#6:2 D6:2 C#6:2 B5:2 F#5:2 | A#5:2 G#5:2 A#5:2 C#6:2 F#5:4 C#6:4 |"
         " B5:2 A5:2 G5:2 A5:2 B5:2 D6:2 G5:4 | F#5:2 E5:2 D5:2 E5:2 F#5:4 A5:4 |"
         " G5:2 F#5:2 E5:2 F#5:2 G5:2 B5:2 E6:4 | D6:2 C#6:2 B5:2 C#6:2 D6:4 F#5:4 |"
         " E5:2 G5:2 C6:2 G5:2 E6:4 C6:4 | C#6:4 A#5:4 F#5:8", 50, 0);
    eco(c, C_LEAD, C_LEAD2, 3, 0.3);
    bajo(c, C_BAJO, BAJO, pc, nota("F#1"), "1111811111118111", 50);
    acordes(c, C_PAD, 3, VOCES, pc, nota("F#4"), 38);
    // A kick on every row, about 0.09 s apart at 168 BPM; alternating 60 with 46 keeps them apart
    // to the ear.
    ritmo(c, C_BOMBO, 0, 8, "kqkqkqkqkqkqkqkq", k);
    ritmo(c, C_CAJA, 0, 8, "....s..g....s..s", k);
    ritmo(c, C_HAT, 0, 8, "H.H.H.H.H.H.H.H.", k);
    poner_nota(c, 0, C_PERC, nota("C4"), CRASH, 54);
    poner_nota(c, 64, C_PERC, nota("C4"), CRASH, 48);
    redoble(c, 7, CAJA, 8, 30, 62);

    // Breakdown: heartbeat kick, choir and the bell.
    seccion d = nueva_seccion(4);
    progresion pd = progresion_de("Bm Bm G F#");
    tema(d, C_LEAD, CAMPANA, "B5:8 F#5:8 | D6:8 C#6:8 | B5:8 G5:8 | A#5:16", 44, 0);
    eco(d, C_LEAD, C_LEAD2, 6, 0.4);
    acordes(d, C_PAD, 3, VOCES, pd, nota("F#4"), 46);
    bajo(d, C_BAJO, BAJO, pd, nota("F#1"), "1...............", 44);
    ritmo(d, C_BOMBO, 0, 4, "k..k............", k);
    ritmo(d, C_PERC, 3, 1, "t.t.t.t.TtTtTTTT", k);
    // The row arguments are a start and an end, 48 to 64 for the last bar, where limpiar takes a
    // start and a count.
    dinamica(d, C_PERC, 48, 64, 0.5, 1.0);

    montar(m, {&in, &a, &b, &c, &d}, {1, 2, 3, 4, 1, 2});
}

// Overall level of a song: scales every note volume (the volume column
// overrides the sample's own volume).
static void mezcla(xm_modulo &m, double factor)
{
    // The instrument's own volume is scaled as well, since centrar reads it for notes without a
    // volume, and is capped at the XM maximum of 64.
    for (xm_instrumento &in : m.instrumentos) {
        int v = (int)(in.volumen * factor + 0.5);
        in.volumen = v > 64 ? 64 : v;
    }
    for (xm_patron &p : m.patrones)
        for (int f = 0; f < p.filas; f++)
            for (int c = 0; c < XM_CANALES_MAX; c++) {
                uint8_t &v = p.celda[f][c].volumen;
                // In the XM volume column 0x10 to 0x50 mean volumes 0 to 64; other values are
                // empty or commands and must stay. With 0.43 a volume of 52, stored as 0x44,
                // becomes 22, stored as 0x26. There is no cap here, so factor must not exceed 1.
                if (v >= 0x10 && v <= 0x50) v = (uint8_t)(0x10 + (int)((v - 0x10) * factor + 0.5));
            }
}

// Moves every instrument's pan by the same amount so that the song, weighted by how loud and how
// long each instrument sounds (a note counts until the next one on its channel, at most two
// beats), sits in the middle.
static void centrar(xm_modulo &m)
{
    std::vector<double> peso(m.instrumentos.size(), 0.0);
    for (int c = 0; c < m.canales && c < XM_CANALES_MAX; c++) {
        int ins = 0, filas = 0;
        double v = 0;
        // Ends the note in progress: its instrument gains volume squared times rows, at most 8. A
        // note at volume 22 held for 12 rows adds 484 * 8 = 3872. With ins at 0 nothing is added.
        auto cerrar = [&]() {
            if (ins > 0) peso[ins - 1] += v * v * std::min(filas, 8);
            ins = 0;
            filas = 0;
        };
        // Goes by the play order, so a section played twice weighs twice, and a note may run on
        // from one pattern into the next.
        for (int o : m.orden) {
            const xm_patron &p = m.patrones[o];
            for (int f = 0; f < p.filas; f++) {
                const xm_celda &k = p.celda[f][c];
                // A note-off also ends the running note but starts none.
                if (k.nota != 0) {
                    cerrar();
                    if (k.nota < XM_NOTA_OFF && k.instrumento >= 1 && k.instrumento <= (int)m.instrumentos.size()) {
                        ins = k.instrumento;
                        v = k.volumen >= 0x10 && k.volumen <= 0x50 ? k.volumen - 0x10 : m.instrumentos[ins - 1].volumen;
                    }
                }
                // Counted after a new note has reset it, so the note's own row is included: a note
                // replaced four rows later counts 4.
                filas++;
            }
        }
        // The last note of the channel has no successor to close it.
        cerrar();
    }
    double suma = 0, total = 0;
    for (size_t i = 0; i < peso.size(); i++) {
        suma += peso[i] * m.instrumentos[i].panoramico;
        total += peso[i];
    }
    // With no sounding note there is no mean, and the division below would be by zero.
    if (total <= 0) return;
    // A weighted mean of 120 gives a shift of 8, and an instrument at 170 moves to 178. Distances
    // between instruments are kept unless one hits the limit at 0 or 255.
    int desvio = (int)lround(128 - suma / total);
    for (xm_instrumento &in : m.instrumentos) in.panoramico = std::clamp(in.panoramico + desvio, 0, 255);
}

// Every instrument band-limited for the highest note it plays in the song, arpeggio steps
// included, so that at the game's 11025 Hz nothing folds back.
static void limitar_bandas(xm_modulo &m)
{
    // 0 marks an instrument with no note in the play order; it is left as it was.
    std::vector<int> maxima(m.instrumentos.size(), 0);
    for (int o : m.orden) {
        const xm_patron &p = m.patrones[o];
        for (int c = 0; c < m.canales && c < XM_CANALES_MAX; c++)
            for (int f = 0; f < p.filas; f++) {
                const xm_celda &k = p.celda[f][c];
                if (k.nota == 0 || k.nota >= XM_NOTA_OFF || k.instrumento < 1 || k.instrumento > (int)m.instrumentos.size())
                    continue;
                int n = k.nota;
                // Effect 0 with a parameter is the XM arpeggio, whose two nibbles are semitones
                // above the note: 0x47 raises the highest pitch by 7. Without this the upper steps
                // could fold back.
                if (k.efecto == 0 && k.parametro) n += std::max(k.parametro >> 4, k.parametro & 15);
                maxima[k.instrumento - 1] = std::max(maxima[k.instrumento - 1], n);
            }
    }
    // The limit of 4600 lies under 5512, half of the 11025 Hz rate.
    for (size_t i = 0; i < m.instrumentos.size(); i++)
        if (maxima[i]) limitar_banda(m.instrumentos[i], maxima[i], 4600);
}

// Builds level n in stages: the level method writes notes and order, mezcla sets the volumes, and
// then centrar and limitar_bandas read the finished song. Both walk m.orden, so they have to come
// after montar has filled it. Numbers outside 1 to 5 give level 6.
void componer_nivel(int n, xm_modulo &m)
{
    // Starts from an empty module, because the level methods append instruments and order entries
    // to whatever m holds.
    m = xm_modulo{};
    switch (n) {
    // About 25 dB under full scale as the game mixes it: held fire sits at its level, hits and
    // kills above it, and a busy second of play still leaves the sum under full scale.
    case 1: nivel_1(m); mezcla(m, 0.43); break;
    case 2: nivel_2(m); mezcla(m, 0.43); break;
    case 3: nivel_3(m); mezcla(m, 0.57); break;
    case 4: nivel_4(m); mezcla(m, 0.43); break;
    case 5: nivel_5(m); mezcla(m, 0.38); break;
    default: nivel_6(m); mezcla(m, 0.43); break;
    }
    centrar(m);
    limitar_bandas(m);
}

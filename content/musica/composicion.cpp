// Notes, chords and melodies written into sections, from short texts.
#include "composicion.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <string>

// Builds music as a grid of cells, one row per sixteenth and one column per channel, and ends by
// cutting it into module patterns. Texts are parsed into notes, chords and progressions, and the
// melody, bass, arpeggio, chord and drum writers place these through poner_nota. dinamica and eco
// rework cells already written, so they come after the writers, and agregar_seccion copies the
// finished grid last. Volumes 0..64 are stored as 0x10..0x50, leaving 0 to mean no volume given. A
// text that can't be parsed ends the program.
static int vol_col(int v) { return 0x10 + std::max(0, std::min(64, v)); }

seccion nueva_seccion(int compases)
{
    // All channels are allocated and zeroed whether used or not, since celda relies on a fixed row
    // width. Four bars give 64 rows.
    seccion s;
    s.filas = compases * FILAS_COMPAS;
    s.c.assign((size_t)s.filas * XM_CANALES_MAX, xm_celda{});
    return s;
}

xm_celda &celda(seccion &s, int fila, int canal)
{
    // Neither index is checked here; poner_nota and poner_efecto check the row, but the channel is
    // up to the caller.
    return s.c[(size_t)fila * XM_CANALES_MAX + canal];
}

// Doesn't return, so the parsers carry on after it as if their value were valid.
static void fallo(const char *que, const char *texto)
{
    fprintf(stderr, "gen_musica: bad %s \"%s\"\n", que, texto);
    exit(1);
}

// Moves p past the letter and its accidental, so the caller reads the octave or chord suffix next.
// On anything else it returns -1 and leaves p in place.
static int clase_de(const char *&p)
{
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};   // A..G
    char c = (char)toupper(*p);
    if (c < 'A' || c > 'G') return -1;
    int pc = base[c - 'A'];
    p++;
    if (*p == '#') { pc++; p++; }
    else if (*p == 'b') { pc--; p++; }
    // Wraps both ways: Cb is 0 - 1 and becomes 11, B# is 11 + 1 and becomes 0.
    return (pc + 12) % 12;
}

int nota(const char *s)
{
    const char *p = s;
    int pc = clase_de(p);
    if (pc < 0 || !isdigit((unsigned char)*p)) fallo("note", s);
    int oct = *p - '0';
    // "F#3" gives 3 * 12 + 6 + 1 = 43. The 1 is added because note 0 means an empty cell.
    return oct * 12 + pc + 1;
}

acorde acorde_de(const char *s)
{
    const char *p = s;
    acorde a{};
    a.raiz = clase_de(p);
    if (a.raiz < 0) fallo("chord", s);
    std::string q = p;
    auto tonos = [&](std::initializer_list<int> l) {
        a.n = 0;
        for (int t : l) a.tonos[a.n++] = t;
    };
    // What follows the root must match a suffix exactly. Each list holds at least three tones,
    // because bajo reads tonos[1] and tonos[2] unchecked.
    if (q == "") tonos({0, 4, 7});
    else if (q == "m") tonos({0, 3, 7});
    else if (q == "7") tonos({0, 4, 7, 10});
    else if (q == "m7") tonos({0, 3, 7, 10});
    else if (q == "maj7") tonos({0, 4, 7, 11});
    else if (q == "dim") tonos({0, 3, 6});
    else if (q == "sus4") tonos({0, 5, 7});
    else if (q == "sus2") tonos({0, 2, 7});
    else if (q == "5") tonos({0, 7, 12});
    else if (q == "add9") tonos({0, 4, 7, 14});
    else if (q == "madd9") tonos({0, 3, 7, 14});
    else fallo("chord", s);
    return a;
}

// Fills three parallel arrays: chord, first row and length in rows. An empty part, as in "D,",
// reaches acorde_de as an empty text and ends the program.
progresion progresion_de(const char *texto)
{
    progresion p;
    std::string t = texto;
    size_t i = 0;
    int fila = 0;
    while (i < t.size()) {
        while (i < t.size() && t[i] == ' ') i++;
        if (i >= t.size()) break;
        size_t f = t.find(' ', i);
        if (f == std::string::npos) f = t.size();
        std::string compas = t.substr(i, f - i);
        i = f;
        std::vector<std::string> partes;
        size_t j = 0;
        while (true) {
            size_t k = compas.find(',', j);
            partes.push_back(compas.substr(j, k == std::string::npos ? std::string::npos : k - j));
            if (k == std::string::npos) break;
            j = k + 1;
        }
        // "D,A" gives two spans of 8 rows. The division is whole, so use part counts that divide
        // 16 to keep the next bar on its line.
        int largo = FILAS_COMPAS / (int)partes.size();
        for (const std::string &pa : partes) {
            p.a.push_back(acorde_de(pa.c_str()));
            p.ini.push_back(fila);
            p.filas.push_back(largo);
            fila += largo;
        }
    }
    return p;
}

void poner_nota(seccion &s, int fila, int canal, int n, int ins, int vol)
{
    // Rows outside the section are dropped silently, so a writer may run past the end. Effects
    // already in the cell are kept.
    if (fila < 0 || fila >= s.filas) return;
    xm_celda &c = celda(s, fila, canal);
    c.nota = (uint8_t)n;
    c.instrumento = n == XM_NOTA_OFF ? 0 : (uint8_t)ins;
    c.volumen = n == XM_NOTA_OFF ? 0 : (uint8_t)vol_col(vol);
}

void limpiar(seccion &s, int canal, int fila, int filas)
{
    // Clears effects too, unlike poner_nota. Only the end is clipped, so fila must not be
    // negative.
    for (int f = fila; f < fila + filas && f < s.filas; f++) celda(s, f, canal) = xm_celda{};
}

void poner_efecto(seccion &s, int fila, int canal, int efecto, int parametro)
{
    if (fila < 0 || fila >= s.filas) return;
    xm_celda &c = celda(s, fila, canal);
    c.efecto = (uint8_t)efecto;
    c.parametro = (uint8_t)parametro;
}

int melodia(seccion &s, int canal, int ins, int fila, const char *texto, int vol, int vibrato)
{
    std::string t = texto;
    size_t i = 0;
    // A length stays in force until another token changes it: in "C4:8 E4" both notes last 8 rows.
    // The volume goes back to vol at each token.
    int largo = 4;
    while (i < t.size()) {
        while (i < t.size() && (t[i] == ' ' || t[i] == '|')) i++;
        if (i >= t.size()) break;
        size_t f = t.find_first_of(" |", i);
        if (f == std::string::npos) f = t.size();
        std::string tok = t.substr(i, f - i);
        i = f;
        int v = vol;
        // The volume is cut off before the length is sought, so the order must be "C4:8@40".
        size_t arroba = tok.find('@');
        if (arroba != std::string::npos) {
            v = atoi(tok.c_str() + arroba + 1);
            tok = tok.substr(0, arroba);
        }
        size_t dos = tok.find(':');
        if (dos != std::string::npos) {
            largo = atoi(tok.c_str() + dos + 1);
            tok = tok.substr(0, dos);
        }
        // atoi gives 0 for a missing or unreadable length, which is caught here.
        if (largo <= 0) fallo("melody token", texto);
        if (tok == "r") {
            poner_nota(s, fila, canal, XM_NOTA_OFF, 0, 0);
        } else {
            poner_nota(s, fila, canal, nota(tok.c_str()), ins, v);
            // An 8-row note gets effect 4 on rows 3 to 7, so it starts straight and then wavers.
            if (vibrato && largo >= 6)
                for (int k = 3; k < largo; k++) poner_efecto(s, fila + k, canal, 4, vibrato);
        }
        fila += largo;
    }
    // The row after the last token, ready to be passed as fila for the next phrase.
    return fila;
}

// Lowest note at or above piso with that pitch class: piso 25 and class 9 give 34. pc must be
// 0..11 or the search doesn't end.
static int sobre(int pc, int piso)
{
    int n = piso;
    while ((n - 1) % 12 != pc) n++;
    return n;
}

void bajo(seccion &s, int canal, int ins, const progresion &p, int piso, const char *patron, int vol)
{
    int largo = (int)strlen(patron);
    for (size_t c = 0; c < p.a.size(); c++) {
        const acorde &a = p.a[c];
        // The last chord leads to the first, so approach notes also work when the section repeats.
        const acorde &sig = p.a[(c + 1) % p.a.size()];
        int r = sobre(a.raiz, piso);
        int rs = sobre(sig.raiz, piso);
        for (int k = 0; k < p.filas[c]; k++) {
            // k restarts with each chord, so a half-bar chord uses only the pattern's first 8
            // characters. The pattern can't be empty, as its length is the divisor.
            char ch = patron[k % largo];
            // 0 means write nothing, so '.' leaves the earlier note sounding.
            int n = 0;
            switch (ch) {
            case '1': n = r; break;
            case '3': n = r + a.tonos[1]; break;
            case '5': n = r + a.tonos[2]; break;
            case '8': n = r + 12; break;
            case '7': n = r + 10; break;
            case '0': n = r + a.tonos[2] - 12; break;
            case '2': n = r + 2; break;
            case '4': n = r + 5; break;
            case 'n': n = rs; break;
            case 'a': n = rs - 1; break;
            case '-': n = XM_NOTA_OFF; break;
            default: break;
            }
            if (n < 0) n += 12;
            int v = k % 4 == 0 ? vol : vol * 85 / 100;
            if (n) poner_nota(s, p.ini[c] + k, canal, n, ins, v);
        }
    }
}

void arpegio(seccion &s, int canal, int ins, const progresion &p, int piso, const char *patron,
             int vol)
{
    int largo = (int)strlen(patron);
    for (size_t c = 0; c < p.a.size(); c++) {
        const acorde &a = p.a[c];
        int r = sobre(a.raiz, piso);
        for (int k = 0; k < p.filas[c]; k++) {
            char ch = patron[k % largo];
            int fila = p.ini[c] + k;
            if (ch == '-') poner_nota(s, fila, canal, XM_NOTA_OFF, 0, 0);
            if (!isdigit((unsigned char)ch)) continue;
            int idx = ch - '0';
            // Digits past the last tone go up an octave: on a major triad, 4 is tone 1 plus 12, or
            // 16 semitones above the root.
            int n = r + a.tonos[idx % a.n] + 12 * (idx / a.n);
            // Three accent levels: with vol 60, beats get 60, other even rows 51 and odd rows 42.
            int v = k % 4 == 0 ? vol : (k % 2 == 0 ? vol * 85 / 100 : vol * 70 / 100);
            poner_nota(s, fila, canal, n, ins, v);
        }
    }
}

void acordes(seccion &s, int canal0, int voces, int ins, const progresion &p, int centro, int vol)
{
    std::vector<int> previo;
    for (size_t c = 0; c < p.a.size(); c++) {
        const acorde &a = p.a[c];
        // Tones to use: drop the fifth when there are more tones than voices.
        std::vector<int> t;
        for (int i = 0; i < a.n; i++) t.push_back((a.raiz + a.tonos[i]) % 12);
        if ((int)t.size() > voces && t.size() > 2) t.erase(t.begin() + 2);
        while ((int)t.size() < voces) t.push_back(t[0]);
        // Every inversion in every octave near the centre; keep the closest.
        std::vector<int> mejor;
        // The window below spans 25 notes, so each tone has at least two places to start from and
        // some voicing is always found.
        int coste_mejor = 1 << 30;
        for (int inv = 0; inv < (int)t.size(); inv++)
            for (int base = centro - 12; base <= centro + 12; base++) {
                if ((base - 1) % 12 != t[inv]) continue;
                std::vector<int> v;
                int n = base;
                for (int k = 0; k < voces; k++) {
                    int pc = t[(inv + k) % t.size()];
                    // Stepping up first keeps voices strictly rising, so a doubled root lands an
                    // octave higher.
                    if (k) { n++; while ((n - 1) % 12 != pc) n++; }
                    v.push_back(n);
                }
                int coste = 0;
                if (previo.empty()) {
                    int media = 0;
                    for (int x : v) media += x;
                    coste = abs(media / voces - centro) * 4;
                } else {
                    for (int k = 0; k < voces; k++) coste += abs(v[k] - previo[k]) * 2;
                }
                // Pulls the lowest voice back so that small moves don't drift away: 3 points per
                // full 6 semitones, so 13 away costs 6.
                coste += abs(v[0] - centro) / 6 * 3;
                if (coste < coste_mejor) { coste_mejor = coste; mejor = v; }
            }
        // A voice that keeps its note isn't struck again; it rings on from the previous chord.
        for (int k = 0; k < voces; k++)
            if (previo.empty() || previo[k] != mejor[k] || c == 0)
                poner_nota(s, p.ini[c], canal0 + k, mejor[k], ins, vol);
        previo = mejor;
    }
}

void bateria(seccion &s, int canal, int fila, int filas, const char *patron, const kit &k)
{
    int largo = (int)strlen(patron);
    for (int i = 0; i < filas; i++) {
        unsigned char ch = (unsigned char)patron[i % largo];
        // Instrument 0 marks a character as silent, and those rows keep what they already hold.
        if (ch >= 128 || !k.g[ch].ins) continue;
        const golpe &g = k.g[ch];
        poner_nota(s, fila + i, canal, g.nota, g.ins, g.vol);
    }
}

void dinamica(seccion &s, int canal, int fila0, int fila1, double v0, double v1)
{
    for (int f = fila0; f < fila1 && f < s.filas; f++) {
        xm_celda &c = celda(s, f, canal);
        // Skips cells without a volume and volume-column commands above 0x50.
        if (c.volumen < 0x10 || c.volumen > 0x50) continue;
        // The end row is excluded, so v1 is approached but not reached. From 0.5 to 1 over 16
        // rows, row 8 gets 0.75 and volume 40 becomes 30.
        double k = v0 + (v1 - v0) * (f - fila0) / std::max(1, fila1 - fila0);
        c.volumen = (uint8_t)vol_col((int)((c.volumen - 0x10) * k + 0.5));
    }
}

void eco(seccion &s, int origen, int destino, int retraso, double factor)
{
    // Runs backwards so that, with origen and destino the same and a positive delay, each row is
    // read before an echo lands on it and echoes don't echo again.
    for (int f = s.filas - 1 - retraso; f >= 0; f--) {
        xm_celda o = celda(s, f, origen);
        if (!o.nota) continue;
        xm_celda &d = celda(s, f + retraso, destino);
        if (o.nota == XM_NOTA_OFF) {
            d.nota = XM_NOTA_OFF;
            continue;
        }
        d.nota = o.nota;
        d.instrumento = o.instrumento;
        d.volumen = o.volumen ? (uint8_t)vol_col((int)((o.volumen - 0x10) * factor)) : 0;
    }
}

std::vector<int> agregar_seccion(xm_modulo &m, const seccion &s)
{
    std::vector<int> r;
    // 80 rows become patterns of 64 and 16, returned in playing order.
    for (int f0 = 0; f0 < s.filas; f0 += 64) {
        xm_patron p;
        memset(&p, 0, sizeof p);
        p.filas = std::min(64, s.filas - f0);
        for (int f = 0; f < p.filas; f++)
            for (int c = 0; c < XM_CANALES_MAX; c++)
                p.celda[f][c] = s.c[(size_t)(f0 + f) * XM_CANALES_MAX + c];
        r.push_back((int)m.patrones.size());
        m.patrones.push_back(p);
    }
    return r;
}

// Helpers to write music into long sections that are then cut into patterns.
#ifndef MUSICA_COMPOSICION_H
#define MUSICA_COMPOSICION_H

#include "xm.h"

#include <vector>

enum { FILAS_COMPAS = 16 };   // a row is a sixteenth note

struct seccion {
    int filas;
    std::vector<xm_celda> c;
};

struct acorde {
    int raiz;        // pitch class 0..11
    int tonos[4];    // semitones above the root
    int n;
};

struct progresion {
    std::vector<acorde> a;
    std::vector<int> ini, filas;
};

// A drum kit maps pattern characters to an instrument, a note and a volume.
struct golpe { int ins, nota, vol; };
struct kit { golpe g[128]; };

seccion nueva_seccion(int compases);
xm_celda &celda(seccion &s, int fila, int canal);

// "C-4" style names without the dash: "C4", "F#3", "Bb5". C-4 is note 49.
int nota(const char *s);
acorde acorde_de(const char *s);
// One chord per bar ("D A Bm G"); "D,A" splits a bar in two.
progresion progresion_de(const char *texto);

// Tokens NOTE[:rows][@vol] or r[:rows] (rest); '|' is ignored. A vibrato
// parameter adds delayed vibrato to notes held 6 rows or more.
int melodia(seccion &s, int canal, int ins, int fila, const char *texto, int vol, int vibrato);
// Per chord span: 1 3 5 root/third/fifth, 8 octave, 7 minor seventh, 0 fifth below,
// 2 ninth, 4 fourth, n next chord root, a half step below it, '.' hold, '-' off.
void bajo(seccion &s, int canal, int ins, const progresion &p, int piso, const char *patron, int vol);
// Digits index the chord tones upwards from the root at or above piso.
void arpegio(seccion &s, int canal, int ins, const progresion &p, int piso, const char *patron,
             int vol);
// Held chords with smooth voice leading, one voice per channel.
void acordes(seccion &s, int canal0, int voces, int ins, const progresion &p, int centro, int vol);
void bateria(seccion &s, int canal, int fila, int filas, const char *patron, const kit &k);
void dinamica(seccion &s, int canal, int fila0, int fila1, double v0, double v1);
void eco(seccion &s, int origen, int destino, int retraso, double factor);
void poner_efecto(seccion &s, int fila, int canal, int efecto, int parametro);
void poner_nota(seccion &s, int fila, int canal, int n, int ins, int vol);
void limpiar(seccion &s, int canal, int fila, int filas);

// Cuts a section into patterns of at most 64 rows; returns their indexes.
std::vector<int> agregar_seccion(xm_modulo &m, const seccion &s);

#endif

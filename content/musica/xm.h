// In-memory module and its FastTracker 2 (XM) writer.
#ifndef MUSICA_XM_H
#define MUSICA_XM_H

#include <stdint.h>
#include <string>
#include <vector>

enum { XM_CANALES_MAX = 16, XM_FILAS_MAX = 128, XM_NOTA_OFF = 97 };

struct xm_celda {
    uint8_t nota;        // 0 none, 1..96 (1 = C-0), 97 key off
    uint8_t instrumento; // 0 none, 1..
    uint8_t volumen;     // volume column byte (0x10 + v sets volume v)
    uint8_t efecto;
    uint8_t parametro;
};

struct xm_patron {
    int filas;
    xm_celda celda[XM_FILAS_MAX][XM_CANALES_MAX];
};

struct xm_envolvente {
    int puntos;          // 0 = off
    uint16_t x[12], y[12];
    int sostener;        // sustain point or -1
    int bucle_ini, bucle_fin; // loop points or -1
};

struct xm_instrumento {
    std::string nombre;
    std::vector<int16_t> datos;   // 16-bit mono
    int bucle_ini, bucle_len;     // in samples; len 0 = no loop
    int volumen;                  // 0..64
    int panoramico;               // 0..255
    int nota_relativa, ajuste_fino;
    xm_envolvente env_vol;
    int fundido;                  // volume fadeout after key off
    int vib_tipo, vib_barrido, vib_prof, vib_vel; // automatic vibrato
};

struct xm_modulo {
    std::string nombre;
    int canales;
    int velocidad, bpm;           // ticks per row, tempo
    int reinicio;                 // order index the song loops back to
    std::vector<int> orden;
    std::vector<xm_patron> patrones;
    std::vector<xm_instrumento> instrumentos;
};

// The whole file, byte for byte.
std::vector<uint8_t> xm_escribir(const xm_modulo &m);

#endif

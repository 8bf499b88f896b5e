// Shared output helpers of the content generators.
#ifndef CONTENIDO_SALIDA_H
#define CONTENIDO_SALIDA_H

#include <allegro.h>
#include <stdint.h>
#include <string>
#include <vector>

// Headless library start for a generator; ends the process on failure.
void iniciar_generador();

// One generator's manifest: lines "DATAFILE TYPE NAME PATH" for empaquetar.sh.
struct manifiesto {
    std::string carpeta;   // output folder; paths are written relative to it
    std::string archivo;   // the .lst file
    std::vector<std::string> lineas;
};
void abrir_manifiesto(manifiesto &m, const char *carpeta, const char *area);
void agregar_objeto(manifiesto &m, const char *datafile, const char *tipo, const char *nombre,
                    const char *ruta_relativa);
void cerrar_manifiesto(manifiesto &m);   // writes the .lst; exits 1 on failure

// Files written into the manifest's folder; each returns the relative path.
std::string guardar_bmp8(manifiesto &m, const char *archivo, BITMAP *bmp, const RGB *pal);
// A 16 x 16 swatch of every entry of pal, for grabbing the palette object from.
std::string guardar_muestra_paleta(manifiesto &m, const char *archivo, const RGB *pal);
std::string guardar_texto(manifiesto &m, const char *archivo, const std::string &texto);
std::string guardar_binario(manifiesto &m, const char *archivo, const void *datos, size_t n);
// 16-bit signed mono PCM WAV; samples are clipped to -1..1.
std::string guardar_wav(manifiesto &m, const char *archivo, const std::vector<float> &muestras,
                        int frecuencia);

// The trail keys of a weapon section, one "key = value" line each, from the game's own list of
// them (startup/estela.h), in the order the game reads them.
struct estela_arma;
std::string lineas_estela(const estela_arma &e);

// Deterministic random numbers for generators (never rand(), so output is stable).
struct azar_gen { uint32_t s; };
uint32_t azar_u32(azar_gen &g);
double azar_01(azar_gen &g);                 // 0 <= x < 1
int azar_rango(azar_gen &g, int lo, int hi); // lo..hi inclusive

#endif

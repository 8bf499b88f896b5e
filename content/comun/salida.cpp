// What generators write (manifests, 8-bit BMPs, texts, WAVs, trail lines) and their random numbers.
#include "comun/salida.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include "startup/estela.h"

// Sets up Allegro without a screen and writes a generator's output files. A run calls
// iniciar_generador first, then abrir_manifiesto, whose folder the guardar functions use for their
// paths. These return the bare file name, which can be passed to agregar_objeto, and
// cerrar_manifiesto finally writes the collected lines. A failed write ends the program with
// status 1. The random numbers depend on the state in azar_gen alone, so a seed repeats its
// sequence.
void iniciar_generador()
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        fprintf(stderr, "generator: cannot start the library\n");
        exit(1);
    }
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
}

void abrir_manifiesto(manifiesto &m, const char *carpeta, const char *area)
{
    m.carpeta = carpeta;
    m.archivo = std::string(carpeta) + "/" + area + ".lst";
    m.lineas.clear();
}

void agregar_objeto(manifiesto &m, const char *datafile, const char *tipo, const char *nombre,
                    const char *ruta_relativa)
{
    m.lineas.push_back(std::string(datafile) + " " + tipo + " " + nombre + " " + ruta_relativa);
}

// Does not return, so the callers go on without checking for errors.
static void fallar(const std::string &que)
{
    fprintf(stderr, "generator: cannot write %s\n", que.c_str());
    exit(1);
}

void cerrar_manifiesto(manifiesto &m)
{
    FILE *f = fopen(m.archivo.c_str(), "wb");
    if (!f) fallar(m.archivo);
    for (const std::string &l : m.lineas) fprintf(f, "%s\n", l.c_str());
    // Buffered data may reach the disk only here, so a full disk can show up first in the result
    // of fclose.
    if (fclose(f) != 0) fallar(m.archivo);
}

std::string guardar_bmp8(manifiesto &m, const char *archivo, BITMAP *bmp, const RGB *pal)
{
    std::string ruta = m.carpeta + "/" + archivo;
    if (save_bmp(ruta.c_str(), bmp, pal) != 0) fallar(ruta);
    return archivo;
}

std::string guardar_muestra_paleta(manifiesto &m, const char *archivo, const RGB *pal)
{
    BITMAP *muestra = create_bitmap_ex(8, 16, 16);
    // One pixel per palette index, 16 to a row: index 35 sits at x = 3, y = 2.
    for (int i = 0; i < 256; i++) putpixel(muestra, i % 16, i / 16, i);
    std::string ruta = guardar_bmp8(m, archivo, muestra, pal);
    destroy_bitmap(muestra);
    return ruta;
}

std::string guardar_binario(manifiesto &m, const char *archivo, const void *datos, size_t n)
{
    std::string ruta = m.carpeta + "/" + archivo;
    FILE *f = fopen(ruta.c_str(), "wb");
    if (!f) fallar(ruta);
    // Empty data skips the write and leaves an empty file.
    if (n && fwrite(datos, 1, n, f) != n) fallar(ruta);
    if (fclose(f) != 0) fallar(ruta);
    return archivo;
}

std::string guardar_texto(manifiesto &m, const char *archivo, const std::string &texto)
{
    return guardar_binario(m, archivo, texto.data(), texto.size());
}

std::string lineas_estela(const estela_arma &e)
{
    std::string s;
#define LINEA_ESTELA(campo, defecto_jugador, defecto_enemigo, minimo, maximo) \
    s += std::string(#campo " = ") + std::to_string(e.campo) + "\n";
    // CAMPOS_ESTELA expands the macro above for its fields, giving "name = value" lines. The macro
    // ignores the defaults and limits but must take them to match the list.
    CAMPOS_ESTELA(LINEA_ESTELA)
#undef LINEA_ESTELA
    return s;
}

// Low byte first, as WAV requires: 0x1234 is stored as 0x34, 0x12.
static void poner16(std::vector<uint8_t> &v, uint32_t x) { v.push_back(x & 255); v.push_back((x >> 8) & 255); }
static void poner32(std::vector<uint8_t> &v, uint32_t x) { poner16(v, x & 0xFFFF); poner16(v, x >> 16); }

std::string guardar_wav(manifiesto &m, const char *archivo, const std::vector<float> &muestras,
                        int frecuencia)
{
    std::vector<uint8_t> v;
    uint32_t datos = (uint32_t)muestras.size() * 2;
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header: 100 samples make 200
    // data bytes and a size of 236.
    poner32(v, 36 + datos);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    poner32(v, 16);
    poner16(v, 1);                    // PCM
    poner16(v, 1);                    // mono
    poner32(v, frecuencia);
    // Bytes per second: one channel of two bytes per sample.
    poner32(v, frecuencia * 2);
    poner16(v, 2);
    poner16(v, 16);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    poner32(v, datos);
    for (float s : muestras) {
        // Samples beyond -1..1 would wrap around in 16 bits and click; clamped, they end at 32767
        // or -32767.
        if (s > 1.0f) s = 1.0f;
        if (s < -1.0f) s = -1.0f;
        int q = (int)(s * 32767.0f);
        poner16(v, (uint16_t)(int16_t)q);
    }
    return guardar_binario(m, archivo, v.data(), v.size());
}

// A zero state is replaced by a constant, because shifts and xors of 0 give 0 for ever.
uint32_t azar_u32(azar_gen &g)
{
    // xorshift32: small, fast and the same on every machine.
    uint32_t x = g.s ? g.s : 0x9E3779B9u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    g.s = x;
    return x;
}

// Keeps the upper 24 bits, so the result can be 0 but stays below 1.
double azar_01(azar_gen &g) { return (azar_u32(g) >> 8) / 16777216.0; }

int azar_rango(azar_gen &g, int lo, int hi)
{
    // An empty or single-value range returns lo without drawing, so the sequence does not advance.
    // Otherwise both ends can come up: 1 to 6 takes a remainder of 0..5 and adds 1.
    if (hi <= lo) return lo;
    return lo + (int)(azar_u32(g) % (uint32_t)(hi - lo + 1));
}

// gen_musica: writes one module per level.
//   gen_musica <output folder> <source folder>
//   gen_musica --render <file.xm> <out.wav> [rate] [seconds] [channels]  (checking aid, not content)
#include "canciones.h"
#include "instrumentos.h"
#include "xm.h"
#include "comun/nombres.h"
#include "comun/salida.h"
#include "comun/sintesis.h"

#include <aldumb.h>
#include <dumb.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

// Composes a module for each level, turns it into XM bytes, saves them and lists the file in the
// manifest, which stays open from before the first level until after the last. With --render it
// instead plays an existing module through DUMB and stores the result as 16-bit PCM, without
// opening a manifest. The WAV is built in memory with the two little-endian writers here, so its
// bytes do not depend on the machine's own byte order.
static void poner16(std::vector<uint8_t> &v, uint32_t x) { v.push_back(x & 255); v.push_back((x >> 8) & 255); }
static void poner32(std::vector<uint8_t> &v, uint32_t x) { poner16(v, x & 0xFFFF); poner16(v, x >> 16); }

// Renders a module with the library the game plays it with, into a stereo WAV.
static int renderizar(const char *xm, const char *wav, int tasa, double segundos, int canales)
{
    dumb_register_stdfiles();
    DUH *duh = dumb_load_xm(xm);
    if (!duh) {
        fprintf(stderr, "gen_musica: cannot load %s\n", xm);
        return 1;
    }
    // DUMB counts time in units of 1/65536 s, so a length of 655360 prints as 10.00 s.
    printf("%s: length %.2f s\n", xm, duh_get_length(duh) / 65536.0);
    DUH_SIGRENDERER *sr = duh_start_sigrenderer(duh, 0, canales, 0);
    if (!sr) {
        fprintf(stderr, "gen_musica: cannot render %s\n", xm);
        unload_duh(duh);
        return 1;
    }
    // Counts frames, not samples: 40 s at 44100 Hz is 1764000 frames, and pcm holds twice that
    // many values in stereo.
    long total = (long)(segundos * tasa);
    std::vector<int16_t> pcm((size_t)total * canales);
    long hecho = 0;
    while (hecho < total) {
        long pedir = total - hecho < 4096 ? total - hecho : 4096;
        // The step is the time units per output frame, about 1.486 at 44100 Hz. The call returns
        // frames, hence the product with canales when indexing.
        long n = duh_render(sr, 16, 0, 1.0f, 65536.0f / tasa, pedir, &pcm[(size_t)hecho * canales]);
        if (n <= 0) break;
        hecho += n;
    }
    duh_end_sigrenderer(sr);
    unload_duh(duh);
    // A module that ends early leaves the tail unrendered; cutting it here keeps the sizes in the
    // header true.
    pcm.resize((size_t)hecho * canales);
    std::vector<uint8_t> v;
    uint32_t datos = (uint32_t)pcm.size() * 2;
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header make 36.
    poner32(v, 36 + datos);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    poner32(v, 16);
    poner16(v, 1);
    poner16(v, canales);
    poner32(v, tasa);
    poner32(v, tasa * 2 * canales);
    poner16(v, 2 * canales);
    poner16(v, 16);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    poner32(v, datos);
    for (int16_t x : pcm) poner16(v, (uint16_t)x);
    FILE *f = fopen(wav, "wb");
    if (!f || fwrite(v.data(), 1, v.size(), f) != v.size()) {
        fprintf(stderr, "gen_musica: cannot write %s\n", wav);
        if (f) fclose(f);
        return 1;
    }
    fclose(f);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc >= 4 && strcmp(argv[1], "--render") == 0) {
        int tasa = argc > 4 ? atoi(argv[4]) : 44100;
        double seg = argc > 5 ? atof(argv[5]) : 40.0;
        int canales = argc > 6 && atoi(argv[6]) == 1 ? 1 : 2;
        return renderizar(argv[2], argv[3], tasa, seg, canales);
    }
    if (argc < 2) {
        fprintf(stderr, "usage: gen_musica <output folder> <source folder>\n");
        return 1;
    }
    iniciar_generador();
    fijar_tasa(TASA_SINTESIS);
    manifiesto m;
    abrir_manifiesto(m, argv[1], "musica");
    for (int n = 1; n <= NIVELES_MUSICA; n++) {
        xm_modulo mod;
        componer_nivel(n, mod);
        std::vector<uint8_t> bytes = xm_escribir(mod);
        char archivo[32];
        snprintf(archivo, sizeof archivo, "nivel_%d.xm", n);
        std::string ruta = guardar_binario(m, archivo, bytes.data(), bytes.size());
        agregar_objeto(m, dat_nivel(n).c_str(), "XM", "musica", ruta.c_str());
    }
    cerrar_manifiesto(m);
    return 0;
}

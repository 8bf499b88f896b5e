// The XM writer: header, packed patterns, instruments and their samples.
#include "xm.h"

#include <string.h>

// Serialises a module in memory to an XM file: the main header, then the patterns in order, then
// each instrument followed at once by its single sample. Everything is appended to one growing
// vector through the little-endian writers, so the order of the calls is the file layout. Several
// sizes are written as constants, and adding or removing a field means changing the matching
// constant too.
static void p8(std::vector<uint8_t> &v, int x) { v.push_back((uint8_t)x); }
static void p16(std::vector<uint8_t> &v, int x) { p8(v, x & 255); p8(v, (x >> 8) & 255); }
static void p32(std::vector<uint8_t> &v, uint32_t x) { p16(v, x & 0xFFFF); p16(v, x >> 16); }
// Fixed-width text field: longer names are cut at n bytes and shorter ones filled with zeros, so
// the fields after it keep their offsets.
static void ptexto(std::vector<uint8_t> &v, const std::string &s, size_t n)
{
    for (size_t i = 0; i < n; i++) p8(v, i < s.size() ? (uint8_t)s[i] : 0);
}

// Rows are packed: a byte with bit 7 set tells which of the five fields follow.
static std::vector<uint8_t> empaquetar_patron(const xm_patron &p, int canales)
{
    std::vector<uint8_t> v;
    for (int f = 0; f < p.filas; f++)
        for (int c = 0; c < canales; c++) {
            const xm_celda &k = p.celda[f][c];
            int mascara = 0x80;
            if (k.nota) mascara |= 1;
            if (k.instrumento) mascara |= 2;
            if (k.volumen) mascara |= 4;
            if (k.efecto) mascara |= 8;
            if (k.parametro) mascara |= 16;
            p8(v, mascara);
            if (k.nota) p8(v, k.nota);
            if (k.instrumento) p8(v, k.instrumento);
            if (k.volumen) p8(v, k.volumen);
            if (k.efecto) p8(v, k.efecto);
            if (k.parametro) p8(v, k.parametro);
        }
    return v;
}

static void escribir_envolvente(std::vector<uint8_t> &v, const xm_envolvente &e)
{
    for (int i = 0; i < 12; i++) {
        p16(v, i < e.puntos ? e.x[i] : 0);
        p16(v, i < e.puntos ? e.y[i] : 0);
    }
}

std::vector<uint8_t> xm_escribir(const xm_modulo &m)
{
    std::vector<uint8_t> v;
    ptexto(v, "Extended Module: ", 17);
    ptexto(v, m.nombre, 20);
    p8(v, 0x1A);
    ptexto(v, "gen_musica", 20);
    p16(v, 0x0104);
    // 4 bytes of this field, eight 16-bit fields and the 256-byte order table: 4 + 16 + 256.
    p32(v, 276);                       // header size from this field on
    p16(v, (int)m.orden.size());
    p16(v, m.reinicio);
    p16(v, m.canales);
    p16(v, (int)m.patrones.size());
    p16(v, (int)m.instrumentos.size());
    p16(v, 1);                         // linear frequency table
    p16(v, m.velocidad);
    p16(v, m.bpm);
    for (int i = 0; i < 256; i++) p8(v, i < (int)m.orden.size() ? m.orden[i] : 0);

    for (const xm_patron &p : m.patrones) {
        std::vector<uint8_t> d = empaquetar_patron(p, m.canales);
        p32(v, 9);
        p8(v, 0);
        p16(v, p.filas);
        // A cell takes at most 6 bytes, so the largest pattern, 128 rows by 16 channels, packs to
        // 12288 and fits 16 bits.
        p16(v, (int)d.size());
        v.insert(v.end(), d.begin(), d.end());
    }

    for (const xm_instrumento &in : m.instrumentos) {
        // Marks where the instrument starts; the fields below come to 241 bytes and the rest is
        // padded with zeros up to the declared 263.
        size_t inicio = v.size();
        p32(v, 263);
        ptexto(v, in.nombre, 22);
        p8(v, 0);
        p16(v, 1);                     // one sample
        p32(v, 40);
        // The note map: all 96 notes play sample 0, the only one.
        for (int i = 0; i < 96; i++) p8(v, 0);
        escribir_envolvente(v, in.env_vol);
        escribir_envolvente(v, xm_envolvente{});
        p8(v, in.env_vol.puntos);
        p8(v, 0);
        // Points marked -1 are stored as 0; the flags in tipo tell a real point 0 from an unused
        // one.
        p8(v, in.env_vol.sostener < 0 ? 0 : in.env_vol.sostener);
        p8(v, in.env_vol.bucle_ini < 0 ? 0 : in.env_vol.bucle_ini);
        p8(v, in.env_vol.bucle_fin < 0 ? 0 : in.env_vol.bucle_fin);
        p8(v, 0); p8(v, 0); p8(v, 0);
        int tipo = 0;
        if (in.env_vol.puntos) {
            tipo |= 1;
            if (in.env_vol.sostener >= 0) tipo |= 2;
            if (in.env_vol.bucle_ini >= 0) tipo |= 4;
        }
        p8(v, tipo);
        p8(v, 0);
        p8(v, in.vib_tipo); p8(v, in.vib_barrido); p8(v, in.vib_prof); p8(v, in.vib_vel);
        p16(v, in.fundido);
        while (v.size() < inicio + 263) p8(v, 0);

        // Sample header: lengths in bytes, 16-bit data.
        uint32_t n = (uint32_t)in.datos.size();
        p32(v, n * 2);
        p32(v, in.bucle_len ? in.bucle_ini * 2 : 0);
        p32(v, in.bucle_len * 2);
        p8(v, in.volumen);
        p8(v, (uint8_t)(int8_t)in.ajuste_fino);
        // Bit 4 marks 16-bit data and bit 0 a forward loop.
        p8(v, 0x10 | (in.bucle_len ? 1 : 0));
        p8(v, in.panoramico);
        p8(v, (uint8_t)(int8_t)in.nota_relativa);
        p8(v, 0);
        ptexto(v, in.nombre, 22);
        // Delta-encoded sample data.
        int16_t anterior = 0;
        for (uint32_t i = 0; i < n; i++) {
            // The difference may wrap: from 30000 to -30000 it is -60000, stored as 5536, and a
            // 16-bit addition when decoding wraps back to -30000.
            int16_t d = (int16_t)(in.datos[i] - anterior);
            p16(v, (uint16_t)d);
            anterior = in.datos[i];
        }
    }
    return v;
}

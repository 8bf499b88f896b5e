// FLC writing: a palette chunk, a byte-run first frame, then line-delta frames.
#include "cine/fli.h"

// Encodes a series of 8-bit bitmaps as an FLC animation in one growing byte vector, low byte
// first. codificar_flc writes the file header and then one frame per bitmap: the first carries the
// palette and the whole image, the later ones only what differs from the bitmap before. Sizes and
// counts are known only after their data, so zeros are written first, their place is remembered
// and the value is filled in later. Those places are kept as offsets, because growth may move the
// vector's storage.
static void poner16(std::vector<uint8_t> &v, int x)
{
    v.push_back(x & 255);
    v.push_back((x >> 8) & 255);
}
static void poner32(std::vector<uint8_t> &v, uint32_t x)
{
    poner16(v, (int)(x & 0xFFFF));
    poner16(v, (int)(x >> 16));
}
static void fijar32(std::vector<uint8_t> &v, size_t en, uint32_t x)
{
    // Overwrites, never grows: the four bytes must already be there.
    for (int i = 0; i < 4; i++)
        v[en + i] = (x >> (8 * i)) & 255;
}

// Chunks are padded to even lengths; the length field counts the header.
static size_t abrir_trozo(std::vector<uint8_t> &v, int tipo)
{
    size_t ini = v.size();
    poner32(v, 0);
    poner16(v, tipo);
    return ini;
}
static void cerrar_trozo(std::vector<uint8_t> &v, size_t ini)
{
    // The padding goes in before the size is taken, so the size covers it: 6 bytes of header and 5
    // of data are stored as 12.
    if ((v.size() - ini) & 1)
        v.push_back(0);
    fijar32(v, ini, (uint32_t)(v.size() - ini));
}

static void trozo_paleta(std::vector<uint8_t> &v, const RGB *pal)
{
    size_t t = abrir_trozo(v, 4);   // 256-level colour
    poner16(v, 1);
    v.push_back(0);
    v.push_back(0);   // 0 means all 256 entries
    for (int i = 0; i < 256; i++) {
        // Widens 6 bits to 8 by repeating the top bits at the bottom, so that 0 stays 0 and 63
        // becomes 255, not 252.
        v.push_back(pal[i].r << 2 | pal[i].r >> 4);
        v.push_back(pal[i].g << 2 | pal[i].g >> 4);
        v.push_back(pal[i].b << 2 | pal[i].b >> 4);
    }
    cerrar_trozo(v, t);
}

static void trozo_brun(std::vector<uint8_t> &v, BITMAP *b)
{
    size_t t = abrir_trozo(v, 15);
    for (int y = 0; y < b->h; y++) {
        const uint8_t *l = b->line[y];
        size_t cuenta = v.size();
        v.push_back(0);
        int paquetes = 0;
        int x = 0;
        while (x < b->w) {
            int rep = 1;
            // Packet counts are signed bytes, positive for a repeat and negative for literals,
            // hence the limit of 127.
            while (x + rep < b->w && rep < 127 && l[x + rep] == l[x])
                rep++;
            // The row 7 7 7 5 6 becomes 3, 7 (a repeat), then 254 (-2), 5, 6 (two literals), with
            // 2 in its packet count.
            if (rep >= 3) {
                v.push_back((uint8_t)rep);
                v.push_back(l[x]);
                x += rep;
            } else {
                // literal run up to the next run of three
                int n = 0;
                while (x + n < b->w && n < 127 &&
                       !(x + n + 2 < b->w && l[x + n] == l[x + n + 1] && l[x + n] == l[x + n + 2]))
                    n++;
                if (n == 0)
                    n = 1;
                v.push_back((uint8_t)(-n));
                for (int i = 0; i < n; i++)
                    v.push_back(l[x + i]);
                x += n;
            }
            paquetes++;
        }
        // A wide row can need more than 255 packets; the byte is held at 255 rather than wrapping.
        v[cuenta] = (uint8_t)(paquetes > 255 ? 255 : paquetes);
    }
    cerrar_trozo(v, t);
}

// Word-oriented line delta: unchanged lines are skipped, a changed line is sent as literal word
// packets from its first to its last changed word.
static bool trozo_delta(std::vector<uint8_t> &v, BITMAP *a, BITMAP *b)
{
    size_t t = abrir_trozo(v, 7);
    size_t lineas_en = v.size();
    poner16(v, 0);
    int lineas = 0, saltar = 0;
    int palabras = b->w / 2;
    for (int y = 0; y < b->h; y++) {
        const uint16_t *pa = (const uint16_t *)a->line[y];
        const uint16_t *pb = (const uint16_t *)b->line[y];
        int ini = 0, fin = palabras - 1;
        while (ini < palabras && pa[ini] == pb[ini])
            ini++;
        // Rows to skip are only counted here and written before the next changed row, so unchanged
        // rows at the bottom cost nothing.
        if (ini == palabras) {
            saltar++;
            continue;
        }
        while (fin > ini && pa[fin] == pb[fin])
            fin--;
        if (saltar) {
            // Negative, which tells it from a packet count: three skipped rows give 0xFFFD.
            poner16(v, -saltar & 0xFFFF);
            saltar = 0;
        }
        size_t paquetes_en = v.size();
        poner16(v, 0);
        int paquetes = 0, x = 0;
        int w = ini;
        while (w <= fin) {
            int salto = (w - x) * 2;
            // The skip is a byte counted in pixels, while w and x count words of two. With the
            // first change at word 200 the skip would be 400: word 127 is sent again, x becomes
            // 128 and 144 remains.
            while (salto > 254) {
                // a packet of one unchanged word moves the column on
                v.push_back(254);
                v.push_back(1);
                x += 127;
                poner16(v, pb[x]);
                x++;
                paquetes++;
                salto = (w - x) * 2;
            }
            // 300 changed words go out as packets of 127, 127 and 46, the later ones with a skip
            // of 0.
            int n = fin - w + 1;
            if (n > 127)
                n = 127;
            v.push_back((uint8_t)salto);
            v.push_back((uint8_t)n);
            for (int i = 0; i < n; i++)
                poner16(v, pb[w + i]);
            paquetes++;
            w += n;
            x = w;
        }
        v[paquetes_en] = paquetes & 255;
        v[paquetes_en + 1] = (paquetes >> 8) & 255;
        lineas++;
    }
    v[lineas_en] = lineas & 255;
    v[lineas_en + 1] = (lineas >> 8) & 255;
    cerrar_trozo(v, t);
    return lineas > 0;
}

// Needs at least one bitmap, and all of one size, since trozo_delta walks both of its bitmaps by
// the size of the newer one.
std::vector<uint8_t> codificar_flc(const std::vector<BITMAP *> &cuadros, const RGB *pal, int ms)
{
    std::vector<uint8_t> v;
    BITMAP *b0 = cuadros[0];
    poner32(v, 0);
    poner16(v, 0xAF12);
    poner16(v, (int)cuadros.size());
    poner16(v, b0->w);
    poner16(v, b0->h);
    poner16(v, 8);
    poner16(v, 3);
    poner32(v, (uint32_t)ms);
    v.resize(128, 0);
    for (size_t k = 0; k < cuadros.size(); k++) {
        size_t ini = v.size();
        poner32(v, 0);
        poner16(v, 0xF1FA);
        size_t trozos_en = v.size();
        poner16(v, 0);
        v.resize(v.size() + 8, 0);
        int trozos = 0;
        if (k == 0) {
            trozo_paleta(v, pal);
            trozo_brun(v, cuadros[0]);
            trozos = 2;
        } else {
            // trozo_delta has already written its chunk header when it finds no change, so the
            // vector is cut back to here. The frame itself stays, keeping the count in the header
            // true and the timing unchanged.
            size_t antes = v.size();
            if (trozo_delta(v, cuadros[k - 1], cuadros[k]))
                trozos = 1;
            else
                v.resize(antes);   // an unchanged frame is an empty frame
        }
        v[trozos_en] = trozos & 255;
        // Only now are the frame's chunks complete; the size includes its own 16-byte header.
        fijar32(v, ini, (uint32_t)(v.size() - ini));
    }
    fijar32(v, 0, (uint32_t)v.size());
    return v;
}

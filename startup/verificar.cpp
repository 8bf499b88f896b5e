// Datafile structure check: the walk the library's loader makes, with every count and size held
// against the bytes really there, and the headers of the types that the library and the music
// library parse held against their object's size.
#include "startup/verificar.h"

#include <aldumb.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <vector>

#include "startup/datafile.h"

typedef std::vector<unsigned char> bytes;

// Nested datafiles deeper than this are refused: the loader recurses once per level.
#define MAX_ANIDADO 32
// Animation frames larger than this on a side are refused: a few times any screen the game sets.
#define MAX_LADO_FLI 4096

static int leer_l(PACKFILE *f, int32_t *v)
{
    unsigned char b[4];
    if (pack_fread(b, 4, f) != 4) return -1;
    *v = (int32_t)(((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3]);
    return 0;
}

// Exactly n bytes of f into dest; -1 when fewer are there.
static int leer_bloque(PACKFILE *f, long n, bytes *dest)
{
    dest->clear();
    while ((long)dest->size() < n) {
        long falta = n - (long)dest->size();
        long trozo = falta < 65536 ? falta : 65536;
        size_t antes = dest->size();
        dest->resize(antes + (size_t)trozo);
        long leidos = pack_fread(dest->data() + antes, trozo, f);
        if (leidos != trozo) return -1;
    }
    return 0;
}

// Big-endian and little-endian fields of an object's bytes, read only where the caller has made
// sure they lie inside.
static int m16(const bytes &b, size_t p) { return (b[p] << 8) | b[p + 1]; }
static int s16(const bytes &b, size_t p) { return (int16_t)m16(b, p); }
static int64_t m32(const bytes &b, size_t p)
{
    return (int32_t)(((uint32_t)b[p] << 24) | ((uint32_t)b[p + 1] << 16) | ((uint32_t)b[p + 2] << 8) | b[p + 3]);
}
static int i16(const bytes &b, size_t p) { return b[p] | (b[p + 1] << 8); }
static int64_t i32(const bytes &b, size_t p)
{
    return (int64_t)((uint32_t)b[p] | ((uint32_t)b[p + 1] << 8) | ((uint32_t)b[p + 2] << 16) | ((uint32_t)b[p + 3] << 24));
}

// Bytes per pixel of a stored bitmap depth; 0 for a depth the loader cannot read (it would make a
// bitmap of that depth or skip the pixels and misread all that follows).
static int bytes_por_pixel(int bits)
{
    switch (bits) {
    case 8: return 1;
    case 15: case 16: return 2;
    case 24: case 32: return 3;   // stored as 8.8.8
    case -24: case -32: return 4; // with alpha
    default: return 0;
    }
}

// Bitmap header (depth already read) and pixels from pos; the new position, or -1.
static int64_t comprobar_pixeles(const bytes &b, int64_t pos, int bits)
{
    int bpp = bytes_por_pixel(bits);
    if (!bpp || pos + 4 > (int64_t)b.size()) return -1;
    int64_t w = m16(b, (size_t)pos), h = m16(b, (size_t)pos + 2);
    int64_t fin = pos + 4 + w * h * bpp;
    return fin <= (int64_t)b.size() ? fin : -1;
}

static int comprobar_bitmap(const bytes &b)
{
    if (b.size() < 2) return -1;
    return comprobar_pixeles(b, 2, s16(b, 0)) < 0 ? -1 : 0;
}

// 8-bit RLE rows: a positive count of pixels that follow, a negative skip, 0 ends the row. The
// other depths are decoded by the library without any bound, and the game is 8-bit: refused.
static int comprobar_rle(const bytes &b)
{
    if (b.size() < 10 || s16(b, 0) != 8) return -1;
    int64_t w = m16(b, 2), h = m16(b, 4), tam = m32(b, 6);
    if (tam < 0 || 10 + tam > (int64_t)b.size()) return -1;
    int64_t p = 10, fin = 10 + tam;
    for (int64_t fila = 0; fila < h; fila++) {
        int64_t x = 0;
        for (;;) {
            if (p >= fin) return -1;
            int n = (signed char)b[(size_t)p++];
            if (n == 0) break;
            if (n > 0) {
                if (p + n > fin) return -1;
                p += n;
                x += n;
            } else {
                x -= n;
            }
            if (x > w) return -1;
        }
    }
    return 0;
}

static int comprobar_sample(const bytes &b)
{
    if (b.size() < 8) return -1;
    int bits = s16(b, 0);
    int canales = bits < 0 ? 2 : 1;
    if (bits < 0) bits = -bits;
    if (bits != 8 && bits != 16) return -1;
    int64_t largo = m32(b, 4);
    // A frequency of 0 would be a divisor when the mixer steps through the sample.
    if (m16(b, 2) == 0 || largo < 0) return -1;
    return 8 + largo * canales * (bits / 8) <= (int64_t)b.size() ? 0 : -1;
}

static int comprobar_midi(const bytes &b)
{
    int64_t p = 2;
    for (int pista = 0; pista < MIDI_TRACKS; pista++) {
        if (p + 4 > (int64_t)b.size()) return -1;
        int64_t largo = m32(b, (size_t)p);
        if (largo < 0) return -1;
        p += 4 + largo;
    }
    return p <= (int64_t)b.size() ? 0 : -1;
}

static int comprobar_fuente(const bytes &b)
{
    if (b.size() < 2) return -1;
    int alto = s16(b, 0);
    int64_t p = 2;
    // The two old forms hold this many glyphs in a font object (95 was the older file format's).
    const int glifos_viejos = 224;
    if (alto > 0) return 2 + (int64_t)glifos_viejos * alto <= (int64_t)b.size() ? 0 : -1;
    if (alto < 0) {
        // The old proportional form: 8-bit bitmaps until the loader sees the object's end. In a
        // packed object that end shows late, and the loader reads on into the next object's
        // bytes: only a font with every glyph is taken.
        for (int i = 0; i < glifos_viejos; i++)
            if ((p = comprobar_pixeles(b, p, 8)) < 0) return -1;
        return 0;
    }
    if (p + 2 > (int64_t)b.size()) return -1;
    int rangos = m16(b, (size_t)p);
    p += 2;
    // With no range the font has no drawing functions; ranges of both kinds mix two layouts
    // under one set of them.
    if (rangos == 0) return -1;
    int tipo = -1;
    for (int r = 0; r < rangos; r++) {
        if (p + 9 > (int64_t)b.size()) return -1;
        int prof = b[(size_t)p];
        int mono = (prof == 1 || prof == 255);
        if (tipo >= 0 && tipo != mono) return -1;
        tipo = mono;
        if (prof == 0) prof = 8;
        if (!mono && prof != 8 && prof != 15 && prof != 16 && prof != 24 && prof != 32) return -1;
        int64_t desde = m32(b, (size_t)p + 1), hasta = m32(b, (size_t)p + 5);
        p += 9;
        if (desde < 0 || hasta < desde) return -1;
        for (int64_t c = desde; c <= hasta; c++) {
            if (mono) {
                if (p + 4 > (int64_t)b.size()) return -1;
                int64_t w = m16(b, (size_t)p), h = m16(b, (size_t)p + 2);
                p += 4 + ((w + 7) / 8) * h;
                if (p > (int64_t)b.size()) return -1;
            } else if ((p = comprobar_pixeles(b, p, prof)) < 0) {
                return -1;
            }
        }
    }
    return 0;
}

// FLI and FLC: the header, then frames whose sizes must lie inside the object. The library makes
// a bitmap of the header's size when the animation is opened: 65535 a side would ask for 4 GB.
static int comprobar_fli(const bytes &b)
{
    if (b.size() < 128) return -1;
    int magia = i16(b, 4);
    if (magia != 0xAF11 && magia != 0xAF12) return -1;
    int cuadros = i16(b, 6);
    if (i16(b, 8) < 1 || i16(b, 10) < 1 || i16(b, 8) > MAX_LADO_FLI || i16(b, 10) > MAX_LADO_FLI) return -1;
    int64_t p = (magia == 0xAF12 && i32(b, 80) >= 128) ? i32(b, 80) : 128;
    for (int i = 0; i < cuadros; i++) {
        if (p + 16 > (int64_t)b.size()) return -1;
        int64_t tam = i32(b, (size_t)p);
        if (tam < 16 || p + tam > (int64_t)b.size()) return -1;
        p += tam;
    }
    return 0;
}

// Module headers: the magic, counts the music library accepts, a starting tempo of 32..255, row
// counts of 1..256, and the tables the counts announce inside the object. Then the music library
// reads the module from memory: what it refuses would make the datafile loader fail half-way,
// which frees memory twice.
static int comprobar_modulo(const bytes &b, int tipo)
{
    const char *datos = (const char *)b.data();
    long tam = (long)b.size();
    DUH *duh = NULL;
    DUMBFILE *df = NULL;
    if (tipo == DAT_ID('X', 'M', ' ', ' ')) {
        if (tam < 80 || memcmp(datos, "Extended Module: ", 17) != 0 || b[37] != 0x1A) return -1;
        if (i16(b, 58) != 0x0104 || i32(b, 60) != 0x114 || 60 + 0x114 > tam) return -1;
        int ordenes = i16(b, 64), canales = i16(b, 68), patrones = i16(b, 70), instr = i16(b, 72);
        if (ordenes < 1 || ordenes > 256 || patrones > 256 || instr > 128 || canales > DUMB_IT_N_CHANNELS) return -1;
        // On loading the music library walks the whole song tick by tick: it divides by the starting
        // tempo, and a starting speed or tempo past the trackers' own ranges makes that walk endless.
        if (i16(b, 76) > 255 || i16(b, 78) < 32 || i16(b, 78) > 255) return -1;
        // Patterns follow the header, each with its row count (a pattern of no rows never ends).
        int64_t p = 60 + 0x114;
        for (int i = 0; i < patrones; i++) {
            if (p + 9 > tam || i32(b, (size_t)p) != 9 || b[(size_t)p + 4] != 0) return -1;
            int filas = i16(b, (size_t)p + 5);
            if (filas < 1 || filas > 256) return -1;
            p += 9 + i16(b, (size_t)p + 7);
        }
        if (p > tam) return -1;
        if (!(df = dumbfile_open_memory(datos, tam))) return -1;
        duh = dumb_read_xm_quick(df);
    } else if (tipo == DAT_ID('I', 'T', ' ', ' ')) {
        if (tam < 0xC0 || memcmp(datos, "IMPM", 4) != 0) return -1;
        int64_t ordenes = i16(b, 0x20), instr = i16(b, 0x22), muestras = i16(b, 0x24), patrones = i16(b, 0x26);
        if (ordenes < 1 || instr > 256 || muestras > 256 || patrones > 256 || b[0x33] < 32) return -1;
        int64_t tablas = 0xC0 + ordenes;
        if (tablas + 4 * (instr + muestras + patrones) > tam) return -1;
        for (int64_t i = 0; i < instr + muestras + patrones; i++)
            if (i32(b, (size_t)(tablas + 4 * i)) >= tam) return -1;
        for (int64_t i = instr + muestras; i < instr + muestras + patrones; i++) {
            int64_t p = i32(b, (size_t)(tablas + 4 * i));
            if (p == 0) continue;  // an empty pattern
            if (p + 8 > tam) return -1;
            int filas = i16(b, (size_t)p + 2);
            if (filas < 1 || filas > 256) return -1;
        }
        if (!(df = dumbfile_open_memory(datos, tam))) return -1;
        duh = dumb_read_it_quick(df);
    } else {
        if (tam < 0x60 || memcmp(datos + 0x2C, "SCRM", 4) != 0) return -1;
        int64_t ordenes = i16(b, 0x20), muestras = i16(b, 0x22), patrones = i16(b, 0x24);
        if (ordenes < 1 || muestras > 256 || patrones > 256 || b[0x32] < 32) return -1;
        int64_t tablas = 0x60 + ordenes;
        if (tablas + 2 * (muestras + patrones) > tam) return -1;
        for (int64_t i = 0; i < muestras + patrones; i++)
            if ((int64_t)i16(b, (size_t)(tablas + 2 * i)) * 16 >= tam) return -1;
        if (!(df = dumbfile_open_memory(datos, tam))) return -1;
        duh = dumb_read_s3m_quick(df);
    }
    dumbfile_close(df);
    if (!duh) return -1;
    unload_duh(duh);
    return 0;
}

static int comprobar_objeto(const bytes &b, int tipo)
{
    switch (tipo) {
    case DAT_BITMAP: return comprobar_bitmap(b);
    case DAT_RLE_SPRITE: return comprobar_rle(b);
    // Compiled sprites are built for the display the library drives; the game stores none.
    case DAT_C_SPRITE: case DAT_XC_SPRITE: return -1;
    case DAT_SAMPLE: return comprobar_sample(b);
    case DAT_MIDI: return comprobar_midi(b);
    case DAT_FONT: return comprobar_fuente(b);
    case DAT_FLI: return comprobar_fli(b);
    // Read as plain bytes, then used as 256 entries: a shorter one is read past its end.
    case DAT_PALETTE: return b.size() >= sizeof(PALETTE) ? 0 : -1;
    case DAT_ID('X', 'M', ' ', ' '): case DAT_ID('I', 'T', ' ', ' '): case DAT_ID('S', '3', 'M', ' '):
        return comprobar_modulo(b, tipo);
    default: return 0;  // read by the library as plain bytes
    }
}

// The objects of one datafile level, as load_file_object reads them.
static int comprobar_objetos(PACKFILE *f, int nivel, bytes *buf)
{
    if (nivel > MAX_ANIDADO) return -1;
    int32_t cuenta;
    if (leer_l(f, &cuenta) || cuenta < 0) return -1;
    for (int32_t c = 0; c < cuenta;) {
        int32_t tipo;
        if (leer_l(f, &tipo)) return -1;
        if (tipo == DAT_PROPERTY) {
            int32_t tipo_prop, tam;
            if (leer_l(f, &tipo_prop) || leer_l(f, &tam)) return -1;
            // An end marker in a property list would cut the list the loader builds.
            if (tipo_prop == DAT_END || tam < 0 || tam == INT32_MAX || leer_bloque(f, tam, buf)) return -1;
            continue;
        }
        // The loader's table of types has free slots marked with the end type and no function.
        if (tipo == DAT_END) return -1;
        PACKFILE *trozo = pack_fopen_chunk(f, FALSE);
        if (!trozo) return -1;
        long tam = trozo->normal.todo;
        int mal;
        // A packed size of INT_MIN stays negative once the library negates it.
        if (tam < 0) {
            mal = 1;
        } else if (tipo == DAT_FILE) {
            mal = comprobar_objetos(trozo, nivel + 1, buf);
        } else {
            mal = leer_bloque(trozo, tam, buf) || comprobar_objeto(*buf, tipo);
        }
        // A chunk cut short has had its count of bytes to go set to 0 by the library.
        pack_fclose_chunk(trozo);
        if (mal) return -1;
        c++;
    }
    return 0;
}

int verificar_datafile(const char *ruta)
{
    struct stat st;
    // A pipe would block the open, a folder reads as an error half-way.
    if (!ruta || stat(ruta, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    PACKFILE *f = pack_fopen(ruta, F_READ_PACKED);
    if (!f) return -1;
    bytes buf;
    int32_t magia;
    // Only the current format: the loader reads the old one without any check.
    int mal = leer_l(f, &magia) || magia != DAT_MAGIC || comprobar_objetos(f, 0, &buf);
    pack_fclose(f);
    return mal ? -1 : 0;
}

int datafile_danado(const char *nombre)
{
    char ruta[TAM_RUTA];
    buscar_archivo_datos(ruta, nombre);
    return exists(ruta) && verificar_datafile(ruta) != 0;
}

int paleta_valida(const DATAFILE *d)
{
    if (!d || d->type != DAT_PALETTE || !d->dat || d->size < (long)sizeof(PALETTE)) return 0;
    const RGB *p = (const RGB *)d->dat;
    for (int i = 0; i < PAL_SIZE; i++)
        if (p[i].r > 63 || p[i].g > 63 || p[i].b > 63) return 0;
    return 1;
}

int bitmap_dibujable(const BITMAP *b)
{
    return b && b->w >= 1 && b->h >= 1;
}

void limpiar_texto_config(char *texto, long tam)
{
    unsigned char *t = (unsigned char *)texto;
    for (long i = 0; i < tam;) {
        int c = t[i];
        int largo = c < 0x80 ? 1 : (c >= 0xC0 && c < 0xE0) ? 2 : (c >= 0xE0 && c < 0xF0) ? 3 : (c >= 0xF0 && c < 0xF5) ? 4 : 0;
        int bien = largo > 0 && i + largo <= tam;
        for (int k = 1; bien && k < largo; k++) bien = (t[i + k] & 0xC0) == 0x80;
        if (!bien) {
            t[i++] = '?';
            continue;
        }
        i += largo;
    }
}

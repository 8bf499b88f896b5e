// The game palette: fixed colours, then ramps kept off their cells; colours looked up in it.
#include "comun/paleta.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

// A colour stop of a ramp, 0..255 components.
struct parada { int r, g, b; };

// num_paradas tells how many of the six stops are in use; the unused ones are zero and must not be
// read. An entradas of 0 marks the grey ramp, which adds no entries in the ramp loop.
struct def_rampa {
    int entradas;        // palette entries the ramp takes
    parada paradas[6];
    int num_paradas;
};

// Order matches the RAMPA_ enum. The grey ramp takes its entries from the grey list below.
static const def_rampa defs_rampa[NUM_RAMPAS] = {
    {0, {{12, 12, 12}, {255, 255, 255}}, 2},
    {12, {{20, 28, 40}, {70, 90, 120}, {150, 175, 205}, {222, 236, 250}}, 4},
    {12, {{30, 20, 12}, {90, 60, 35}, {150, 110, 70}, {205, 170, 125}}, 4},
    {12, {{90, 70, 40}, {180, 150, 95}, {235, 215, 160}, {252, 242, 208}}, 4},
    {12, {{15, 35, 10}, {50, 100, 30}, {110, 160, 60}, {195, 225, 125}}, 4},
    {10, {{5, 20, 10}, {20, 55, 25}, {50, 95, 45}, {105, 145, 85}}, 4},
    {12, {{5, 15, 40}, {15, 50, 110}, {40, 110, 180}, {155, 212, 242}}, 4},
    {10, {{110, 125, 150}, {170, 185, 210}, {215, 228, 245}, {246, 250, 255}}, 4},
    {10, {{40, 36, 34}, {90, 82, 75}, {140, 130, 120}, {192, 184, 174}}, 4},
    {16, {{22, 0, 0}, {120, 10, 0}, {220, 60, 0}, {255, 150, 20}, {255, 230, 90}, {255, 255, 225}}, 6},
    {10, {{50, 50, 46}, {110, 108, 100}, {165, 162, 150}, {212, 210, 197}}, 4},
    {12, {{40, 15, 5}, {120, 50, 15}, {200, 100, 30}, {248, 172, 82}}, 4},
    {12, {{25, 30, 12}, {70, 80, 35}, {120, 130, 65}, {182, 188, 122}}, 4},
    {14, {{5, 15, 50}, {20, 60, 140}, {40, 130, 210}, {110, 210, 250}, {222, 250, 255}}, 5},
    {12, {{40, 5, 5}, {130, 20, 20}, {210, 50, 40}, {255, 142, 112}}, 4},
    {10, {{30, 10, 40}, {90, 30, 120}, {160, 70, 200}, {222, 162, 250}}, 4},
    {10, {{25, 35, 30}, {70, 90, 75}, {120, 145, 125}, {186, 206, 186}}, 4},
    {8, {{0, 40, 60}, {0, 150, 200}, {60, 230, 255}, {222, 255, 255}}, 4},
    {8, {{60, 0, 50}, {200, 20, 180}, {255, 100, 240}, {255, 222, 255}}, 4},
    {8, {{0, 50, 0}, {30, 200, 30}, {120, 255, 100}, {230, 255, 222}}, 4},
    {8, {{70, 50, 0}, {220, 180, 0}, {255, 240, 60}, {255, 255, 212}}, 4},
    {4, {{90, 60, 10}, {170, 120, 30}, {230, 190, 70}, {255, 240, 160}}, 4},
};

// Colours other code asks for with makecol, each an entry of its own (0..255 components).
static const parada fijos[] = {
    {0, 0, 0},                                                    // index 0: transparent black
    {208, 208, 208}, {187, 187, 187}, {223, 223, 223}, {156, 156, 156}, {245, 245, 245},
    {0, 0, 0}, {32, 32, 32}, {255, 255, 255},                      // dialog theme, HUD
    {16, 0, 0}, {128, 0, 0}, {255, 0, 0},                          // energy bar
    {0, 128, 200}, {0, 128, 220}, {0, 128, 238}, {0, 128, 255},    // rain
    {192, 192, 192}, {200, 200, 200}, {228, 228, 228}, {236, 236, 236},  // snow
};
#define NUM_FIJOS ((int)(sizeof(fijos) / sizeof(fijos[0])))

// Greys between the fixed ones, 6-bit, placed in 5-bit cells the fixed greys leave free.
static const int grises_extra[] = {2, 5, 7, 11, 14, 17, 20, 24, 27, 30, 33, 36, 41, 44};
#define NUM_GRISES_EXTRA ((int)(sizeof(grises_extra) / sizeof(grises_extra[0])))

// Set once the tables below are filled. The functions that read them call hacer_paleta first, so
// no start-up call is needed.
static bool hecha = false;
static PALETTE pal_hecha;
// Palette index for each ramp and level, worked out once so that rampa is a plain lookup.
static int indices_rampa[NUM_RAMPAS][NIVELES_RAMPA];
// Answers of color_juego_solido by 6-bit colour, -1 where nothing has been looked up yet.
static short cache_color[64 * 64 * 64];

// Takes 6-bit components and drops the lowest bit of each, so 10 and 11 both fall in step 5. The
// result is a 15-bit index, 0..32767.
static int celda(int r, int g, int b) { return ((r >> 1) << 10) | ((g >> 1) << 5) | (b >> 1); }
// Rounds 0..255 to the nearest of 0..63: 128 becomes 32 and 255 becomes 63.
static int a6(int c) { int v = (c * 63 + 127) / 255; return v < 0 ? 0 : (v > 63 ? 63 : v); }
// Back to 0..255, rounding down: 63 gives 255 and 32 gives 129, so a round trip can be a little
// off.
static int a8(int v) { return v * 255 / 63; }

// Every entry gets a 5-bit cell of its own, so that makecol through create_rgb_table finds it.
static bool celdas_usadas[32768];
// Allegro's table is built by growing regions, not by exact search: a ramp entry one cell away
// from a fixed colour can steal its cell, so ramps keep clear of the fixed colours' neighbours.
static bool celdas_vecinas[32768];

static bool libre(int r, int g, int b) { int k = celda(r, g, b); return !celdas_usadas[k] && !celdas_vecinas[k]; }

// Marks the cell of the colour and its neighbours in all three channels, up to 27 cells.
static void reservar_vecinas(int r, int g, int b)
{
    for (int dr = -1; dr <= 1; dr++)
        for (int dg = -1; dg <= 1; dg++)
            for (int db = -1; db <= 1; db++) {
                int cr = (r >> 1) + dr, cg = (g >> 1) + dg, cb = (b >> 1) + db;
                // A step outside 0..31 would spill into another channel's bits or out of the
                // array.
                if (cr < 0 || cg < 0 || cb < 0 || cr > 31 || cg > 31 || cb > 31) continue;
                celdas_vecinas[(cr << 10) | (cg << 5) | cb] = true;
            }
}

// Stores entry i from 6-bit components and marks its cell as used. Without mover the colour goes
// in exactly as given, even on a used cell, which the repeated blacks need. With mover it may
// shift to a free cell; if none of the tries succeeds, the colour is stored as it came.
static void poner_entrada(int i, int r, int g, int b, bool mover)
{
    if (mover && !libre(r, g, b)) {
        bool hallado = false;
        for (int d = 1; d <= 6 && !hallado; d++)
            for (int canal = 0; canal < 3 && !hallado; canal++)
                for (int s = -1; s <= 1 && !hallado; s += 2) {
                    int c[3] = {r, g, b};
                    int k = 2 - canal;   // blue first: the eye minds it least
                    // Two 6-bit units are one cell. A blocked (20, 20, 20) tries blue 18 and 22,
                    // then green, then red, and only then moves two cells away, so the shift stays
                    // as small as possible along one channel.
                    c[k] += s * d * 2;
                    if (c[k] < 0 || c[k] > 63) continue;
                    if (libre(c[0], c[1], c[2])) {
                        r = c[0]; g = c[1]; b = c[2];
                        hallado = true;
                    }
                }
    }
    celdas_usadas[celda(r, g, b)] = true;
    pal_hecha[i].r = r;
    pal_hecha[i].g = g;
    pal_hecha[i].b = b;
    pal_hecha[i].filler = 0;
}

void rampa_rgb(int id, double t, int *r, int *g, int *b)
{
    if (id < 0 || id >= NUM_RAMPAS) id = 0;
    const def_rampa &d = defs_rampa[id];
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    // Position measured in stops. With four stops t = 0.5 gives p = 1.5, halfway between the
    // second and third: for RAMPA_ACERO that is (110, 133, 163).
    double p = t * (d.num_paradas - 1);
    int k = (int)p;
    // At t = 1 the position falls on the last stop, which has no successor; stepping back one
    // makes f = 1 and yields that stop exactly.
    if (k >= d.num_paradas - 1) k = d.num_paradas - 2;
    double f = p - k;
    const parada &a = d.paradas[k], &z = d.paradas[k + 1];
    *r = (int)lround(a.r + (z.r - a.r) * f);
    *g = (int)lround(a.g + (z.g - a.g) * f);
    *b = (int)lround(a.b + (z.b - a.b) * f);
}

static void hacer_paleta()
{
    if (hecha) return;
    memset(celdas_usadas, 0, sizeof(celdas_usadas));
    memset(celdas_vecinas, 0, sizeof(celdas_vecinas));
    int n = 0;
    // The fixed colours go first, so that entry i is fijos[i] and index 0 is black, and so that
    // their cells and neighbours are already barred when the ramps look for room.
    for (int i = 0; i < NUM_FIJOS; i++, n++) {
        poner_entrada(n, fijos[i].r >> 2, fijos[i].g >> 2, fijos[i].b >> 2, false);
        reservar_vecinas(fijos[i].r >> 2, fijos[i].g >> 2, fijos[i].b >> 2);
    }

    // Grey ramp: every neutral grey of the palette but black, sorted by value.
    int grises[64], indice_gris[64], ng = 0;
    for (int i = 0; i < NUM_GRISES_EXTRA; i++, n++) {
        int v = grises_extra[i];
        poner_entrada(n, v, v, v, false);
    }
    // Starting after index 0 and asking for a value above 0 keeps out both blacks. The list stays
    // in palette order, which is enough because the search below scans it whole.
    for (int i = 1; i < n; i++)
        if (pal_hecha[i].r == pal_hecha[i].g && pal_hecha[i].g == pal_hecha[i].b && pal_hecha[i].r > 0) {
            grises[ng] = pal_hecha[i].r;
            indice_gris[ng] = i;
            ng++;
        }
    for (int nivel = 0; nivel < NIVELES_RAMPA; nivel++) {
        // The targets run 3, 7, 11 up to 63, so level 15 lands on pure white. On a tie the grey
        // found first stays.
        int meta = 3 + nivel * 4, mejor = 0;
        for (int k = 1; k < ng; k++)
            if (abs(grises[k] - meta) < abs(grises[mejor] - meta)) mejor = k;
        indices_rampa[RAMPA_GRIS][nivel] = indice_gris[mejor];
    }

    // Starts after the grey ramp, whose 0 entries are handled above; a ramp here needs at least
    // two entries, as the step divides by entradas - 1.
    for (int id = 1; id < NUM_RAMPAS; id++) {
        const def_rampa &d = defs_rampa[id];
        int primero = n;
        // The table is exactly full: 20 fixed colours, 14 extra greys and 222 ramp entries make
        // 256. A longer ramp must take its entries from another one, since poner_entrada does not
        // check the index.
        for (int i = 0; i < d.entradas; i++, n++) {
            int r, g, b;
            rampa_rgb(id, (double)i / (d.entradas - 1), &r, &g, &b);
            poner_entrada(n, a6(r), a6(g), a6(b), true);
        }
        // Spreads 16 levels over the ramp's entries with rounding. With 12 entries level 0 gives
        // the first, levels 1 and 2 both the second, and level 15 the last; with 16 entries each
        // level has its own.
        for (int nivel = 0; nivel < NIVELES_RAMPA; nivel++)
            indices_rampa[id][nivel] = primero + (nivel * (d.entradas - 1) + 7) / 15;
    }
    // Spare entries (none when the table is full) repeat black.
    for (; n < 256; n++) poner_entrada(n, 0, 0, 0, false);
    // Zero could not mean unknown by itself as clearly as -1, and the lookup accepts any value
    // from 0 up as an answer, so the cache must be filled before use.
    for (int i = 0; i < 64 * 64 * 64; i++) cache_color[i] = -1;
    hecha = true;
}

void paleta_juego(PALETTE pal)
{
    hacer_paleta();
    for (int i = 0; i < 256; i++) pal[i] = pal_hecha[i];
}

int color_juego_solido(int r, int g, int b)
{
    hacer_paleta();
    r = r < 0 ? 0 : (r > 255 ? 255 : r);
    g = g < 0 ? 0 : (g > 255 ? 255 : g);
    b = b < 0 ? 0 : (b > 255 ? 255 : b);
    // Six bits per channel make an 18-bit key, so channel values 200 to 203 share one cached
    // answer.
    int clave = ((r >> 2) << 12) | ((g >> 2) << 6) | (b >> 2);
    if (cache_color[clave] >= 0) return cache_color[clave];
    int mejor = 1;
    long mejor_d = -1;
    // Skipping index 0 keeps solid pixels from turning transparent: pure black finds the second
    // black, entry 6, at distance 0.
    for (int i = 1; i < 256; i++) {
        long dr = a8(pal_hecha[i].r) - r, dg = a8(pal_hecha[i].g) - g, db = a8(pal_hecha[i].b) - b;
        // Green weighs most, blue least: close to how bright a difference looks.
        long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (mejor_d < 0 || d < mejor_d) { mejor_d = d; mejor = i; }
    }
    cache_color[clave] = (short)mejor;
    return mejor;
}

int color_juego(int r, int g, int b)
{
    // Just this one colour maps to the transparent index; (1, 1, 1) already goes to the solid
    // black.
    if (r == 0 && g == 0 && b == 0) return 0;
    return color_juego_solido(r, g, b);
}

int rampa(int id, int nivel)
{
    hacer_paleta();
    // An unknown ramp falls back to the greys instead of reading outside the table.
    if (id < 0 || id >= NUM_RAMPAS) id = 0;
    if (nivel < 0) nivel = 0;
    if (nivel >= NIVELES_RAMPA) nivel = NIVELES_RAMPA - 1;
    return indices_rampa[id][nivel];
}

// The same channel weights as the colour search, on 6-bit components; good for comparing two
// entries, not as an absolute brightness.
static int luminancia(const RGB &c) { return 3 * c.r + 4 * c.g + 2 * c.b; }

int comprobar_paleta_juego()
{
    hacer_paleta();
    static RGB_MAP tabla;
    create_rgb_table(&tabla, pal_hecha, NULL);
    // makecol8 searches through Allegro's global rgb_map, so the caller's map is set aside here
    // and put back at the end. The loops stop through fallo rather than returning, so that the
    // restoring line is reached.
    RGB_MAP *antes = rgb_map;
    rgb_map = &tabla;
    int fallo = 0;
    int vistos[NUM_FIJOS];
    for (int i = 1; i < NUM_FIJOS && !fallo; i++) {
        const parada &p = fijos[i];
        int idx = makecol8(p.r, p.g, p.b);
        const RGB &c = pal_hecha[idx];
        // The tolerance of 4 absorbs the loss of the 6-bit round trip: 208 is stored as 52 and
        // comes back as 210.
        if (abs(a8(c.r) - p.r) > 4 || abs(a8(c.g) - p.g) > 4 || abs(a8(c.b) - p.b) > 4) {
            fprintf(stderr, "paleta: makecol(%d, %d, %d) gives entry %d (%d, %d, %d)\n", p.r, p.g, p.b,
                    idx, c.r, c.g, c.b);
            fallo = 1;
        }
        vistos[i] = idx;
        // Two different fixed colours must not land on one entry; equal ones, such as a repeated
        // value, may.
        for (int k = 1; k < i && !fallo; k++)
            if (vistos[k] == idx && !(fijos[k].r == p.r && fijos[k].g == p.g && fijos[k].b == p.b)) {
                fprintf(stderr, "paleta: (%d, %d, %d) and (%d, %d, %d) share entry %d\n", p.r, p.g, p.b,
                        fijos[k].r, fijos[k].g, fijos[k].b, idx);
                fallo = 1;
            }
    }
    for (int id = 0; id < NUM_RAMPAS && !fallo; id++)
        for (int nivel = 1; nivel < NIVELES_RAMPA && !fallo; nivel++) {
            int a = rampa(id, nivel - 1), z = rampa(id, nivel);
            // Equal brightness passes, because short ramps repeat an entry over neighbouring
            // levels. Index 0 fails, as it would leave holes in a sprite.
            if (a == 0 || z == 0 || luminancia(pal_hecha[z]) < luminancia(pal_hecha[a])) {
                fprintf(stderr, "paleta: ramp %d is not dark to light at level %d\n", id, nivel);
                fallo = 1;
            }
        }
    if (!fallo && (color_juego(0, 0, 0) != 0 || color_juego(1, 1, 1) == 0 || color_juego_solido(0, 0, 0) == 0)) {
        fprintf(stderr, "paleta: index 0 must be given for exact black only\n");
        fallo = 1;
    }
    rgb_map = antes;
    return fallo;
}

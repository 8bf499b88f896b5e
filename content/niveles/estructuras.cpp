// Destructible ground structures: where they stand on the grid and how they look.
#include <math.h>

#include "comun/paleta.h"
#include "niveles/niveles.h"

// Footprint in cells, base strength and draw weight of one kind of structure. peso is relative to
// the other entries of the same table, so adding an entry makes the rest rarer.
struct plantilla {
    int tipo, ancho, alto, fuerza;
    float peso;
    bool militar;   // military sites grow more common toward the end of the level
};

// Strengths: player shots take about 7-15 per hit with the basic gun, so a hut falls to one
// shot and a bunker takes a sustained burst.
static const plantilla plantillas_costa[] = {
    {E_CHOZA, 1, 1, 7, 3, false},      {E_CASA, 1, 1, 12, 3, false},
    {E_CASA, 2, 1, 15, 1.5f, false},   {E_ALMACEN, 2, 1, 30, 1.5f, false},
    {E_COMBUSTIBLE, 1, 1, 18, 1.5f, false}, {E_BUNKER, 1, 1, 70, 1.5f, true},
    {E_BUNKER, 2, 1, 85, 1, true},     {E_RADAR, 1, 1, 35, 1, true},
    {E_BASE_TORRETA, 1, 1, 55, 1.5f, true}, {E_CUARTEL, 2, 1, 40, 1, true},
};
// Strengths here are before scaling: level 2 multiplies by 1.1 and each structure varies by about
// a tenth, so the 110 bunker ends up between about 108 and 133.
static const plantilla plantillas_bosque[] = {
    {E_CABANA, 1, 1, 9, 3, false},     {E_CABANA, 2, 1, 14, 1.5f, false},
    {E_ALMACEN, 2, 1, 32, 1, false},   {E_COMBUSTIBLE, 1, 1, 18, 1.5f, false},
    {E_COMBUSTIBLE, 2, 1, 22, 1, false}, {E_CUARTEL, 2, 1, 40, 1.5f, true},
    {E_BUNKER, 1, 1, 75, 1.5f, true},  {E_BUNKER, 2, 2, 110, 0.7f, true},
    {E_RADAR, 1, 1, 38, 1, true},      {E_BASE_TORRETA, 1, 1, 58, 1.5f, true},
};
static const plantilla plantillas_desierto[] = {
    {E_TIENDA, 1, 1, 6, 3, false},     {E_CASA, 1, 1, 12, 2, false},
    {E_COMBUSTIBLE, 1, 1, 20, 1.5f, false}, {E_COMBUSTIBLE, 2, 1, 24, 1, false},
    {E_HANGAR, 2, 2, 70, 0.8f, true},  {E_BUNKER, 1, 1, 80, 1.5f, true},
    {E_BUNKER, 2, 1, 95, 1, true},     {E_RADAR, 2, 2, 50, 0.7f, true},
    {E_BASE_TORRETA, 1, 1, 60, 1.5f, true}, {E_CUARTEL, 2, 1, 42, 1, true},
};
static const plantilla plantillas_nieve[] = {
    {E_CABANA, 1, 1, 10, 3, false},    {E_CABANA, 2, 1, 15, 1.5f, false},
    {E_COMBUSTIBLE, 1, 1, 20, 1.5f, false}, {E_ALMACEN, 2, 1, 35, 1, false},
    {E_BUNKER, 1, 1, 85, 1.5f, true},  {E_BUNKER, 2, 2, 125, 0.7f, true},
    {E_RADAR, 1, 1, 40, 1, true},      {E_RADAR, 2, 2, 55, 0.6f, true},
    {E_BASE_TORRETA, 1, 1, 62, 1.5f, true}, {E_GENERADOR, 2, 1, 60, 1, true},
};
static const plantilla plantillas_industria[] = {
    {E_ALMACEN, 2, 1, 35, 1.5f, false}, {E_ALMACEN, 2, 2, 45, 1, false},
    {E_FABRICA, 3, 2, 100, 1.2f, false}, {E_COMBUSTIBLE, 1, 1, 22, 2, false},
    {E_COMBUSTIBLE, 2, 1, 26, 1.5f, false}, {E_SILO, 1, 2, 30, 1, false},
    {E_CHIMENEA, 1, 1, 40, 1, false},  {E_REFRIGERACION, 2, 2, 90, 0.7f, true},
    {E_GENERADOR, 2, 1, 60, 1, true},  {E_BUNKER, 1, 1, 90, 1, true},
    {E_BASE_TORRETA, 1, 1, 65, 1.5f, true},
};
// Also used for any level number outside 1..5. E_TORRE is absent because colocar_estructuras sets
// the gate towers itself.
static const plantilla plantillas_fortaleza[] = {
    {E_CUARTEL, 2, 1, 45, 1.5f, false}, {E_ALMACEN, 2, 1, 40, 1, false},
    {E_COMBUSTIBLE, 1, 1, 24, 1.5f, false}, {E_HANGAR, 3, 2, 90, 0.8f, true},
    {E_BUNKER, 1, 1, 100, 1.5f, true}, {E_BUNKER, 2, 1, 120, 1.2f, true},
    {E_BUNKER, 2, 2, 150, 0.7f, true}, {E_RADAR, 2, 2, 60, 0.7f, true},
    {E_BASE_TORRETA, 1, 1, 70, 2, true}, {E_GENERADOR, 2, 1, 70, 1, true},
};

// Hands back a table and its length through p and cant; the tables are static, so the pointer
// stays valid.
static void lista_plantillas(int n, const plantilla **p, int *cant)
{
// A macro because sizeof must see the array itself, not a pointer to it. Its return also keeps the
// cases from falling through.
#define LISTA(a) { *p = a; *cant = (int)(sizeof(a) / sizeof(a[0])); return; }
    switch (n) {
    case 1: LISTA(plantillas_costa);
    case 2: LISTA(plantillas_bosque);
    case 3: LISTA(plantillas_desierto);
    case 4: LISTA(plantillas_nieve);
    case 5: LISTA(plantillas_industria);
    default: LISTA(plantillas_fortaleza);
    }
#undef LISTA
}

// Samples nine points, at offsets 3, 20 and 37 on both axes, and one bad point rejects the cell.
// Terrain details narrower than the 17-pixel spacing can slip between them.
static bool celda_edificable(const nivel_gen &n, int col, int fila)
{
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++)
            if (!edificable(n, col * LADO_CELDA + 3 + i * 17, fila * LADO_CELDA + 3 + j * 17)) return false;
    return true;
}

// Tells whether a footprint can go here, without changing anything. The first and last map rows
// stay free, while the side columns may be used.
static bool cabe(const nivel_gen &n, int col, int fila, int an, int al)
{
    if (col < 0 || fila < 1 || col + an > COLUMNAS_MAPA || fila + al > FILAS_MAPA - 1) return false;
    // One free cell all round, so separate structures never join into one chain.
    for (int c = col - 1; c <= col + an; c++)
        for (int f = fila - 1; f <= fila + al; f++) {
            // At the map's sides the ring reaches outside the grid; those cells count as free, so
            // a structure may touch the edge.
            if (c < 0 || c >= COLUMNAS_MAPA || f < 0 || f >= FILAS_MAPA) continue;
            if (n.duenyo[indice_celda(c, f)] >= 0) return false;
        }
    // Ground is tested under the footprint alone; the free ring may be water or anything else that
    // can't be built on.
    for (int c = col; c < col + an; c++)
        for (int f = fila; f < fila + al; f++)
            if (!celda_edificable(n, c, f)) return false;
    return true;
}

// Records a structure in the list and in both grids. It doesn't test the place, so callers go
// through cabe first or use known positions.
static void poner_estructura(nivel_gen &n, int tipo, int col, int fila, int an, int al, int fuerza)
{
    estructura e = {tipo, col, fila, an, al, fuerza};
    // Taken before push_back, so it is the index the new entry will have. duenyo stores it, which
    // means the list must not be reordered or erased from afterwards.
    int id = (int)n.estructuras.size();
    n.estructuras.push_back(e);
    for (int c = col; c < col + an; c++)
        for (int f = fila; f < fila + al; f++) {
            n.duenyo[indice_celda(c, f)] = id;
            // Each cell gets the full strength, not a share of it.
            n.mapa_g[indice_celda(c, f)] = fuerza;
        }
}

// Fills the structure list and both grids from the level number and seed. The fixed towers go
// first, so the random placement that follows sees them in duenyo and keeps its distance.
void colocar_estructuras(nivel_gen &n)
{
    for (int i = 0; i < CELDAS_MAPA; i++) {
        n.mapa_g[i] = 0;
        // Free is -1 because 0 is the id of the first structure.
        n.duenyo[i] = -1;
    }
    n.estructuras.clear();
    const plantilla *pl;
    int cant;
    lista_plantillas(n.n, &pl, &cant);
    // A generator of its own makes the layout depend on the seed and not on draws made elsewhere.
    // Adding, removing or moving a draw below changes every later placement.
    azar_gen az = {n.semilla ^ 0x51A7E5u};
    // 1.0 on level 1, rising by a tenth per level to 1.5 on level 6.
    float mas_fuerte = 1 + 0.1f * (n.n - 1);

    if (n.n == 6) {
        // Gate towers stand on the wall rows that the terrain draws (rows 66 and 36).
        static const int filas_muro[2] = {66, 36};
        static const int cols_torre[4] = {1, 5, 9, 13};
        // These skip cabe because their places are fixed. With the level 6 factor, the towers on
        // row 66 get 165 and those on row 36 get 185.
        for (int m = 0; m < 2; m++)
            for (int t = 0; t < 4; t++)
                poner_estructura(n, E_TORRE, cols_torre[t], filas_muro[m], 1, 1,
                                 (int)(110 * mas_fuerte) + m * 20);
    }

    // Goes from the bottom row, where the level starts, to the top. Each row gets at most one new
    // structure, and the margins of two rows keep clear of the limits in cabe.
    for (int fila = FILAS_MAPA - 3; fila >= 2; fila--) {
        float p = (FILAS_MAPA - 1 - fila) / (float)(FILAS_MAPA - 1);   // 0 at the start, 1 at the end
        // The chance per row grows from about 0.22 to 0.6, and on level 5 from about 0.37 to 0.75.
        float prob = 0.22f + 0.38f * p + (n.n == 5 ? 0.15f : 0);
        if (azar_01(az) >= prob) continue;
        // Every try draws a new template and a new column, so a big structure that doesn't fit can
        // give way to a small one. After 14 failures the row stays empty.
        for (int intento = 0; intento < 14; intento++) {
            float total = 0;
            // Military weights are multiplied by 0.35 at the start and 1.65 at the end, the others
            // by 1.2 and 0.6. A bunker of weight 1.5 thus goes from about 0.53 to 2.48. The same
            // formula appears in the loop below and both must change together, or the draw no
            // longer matches its total.
            for (int i = 0; i < cant; i++) total += pl[i].peso * (pl[i].militar ? 0.35f + 1.3f * p : 1.2f - 0.6f * p);
            float t = (float)azar_01(az) * total;
            int k = 0;
            // Weighted draw: takes weights off t until it turns negative. Stopping at cant - 1
            // leaves the last entry as the choice when rounding keeps t at zero or above.
            for (; k < cant - 1; k++) {
                t -= pl[k].peso * (pl[k].militar ? 0.35f + 1.3f * p : 1.2f - 0.6f * p);
                if (t < 0) break;
            }
            const plantilla &q = pl[k];
            int col = azar_rango(az, 0, COLUMNAS_MAPA - q.ancho);
            // fila is the bottom row of the footprint and taller structures grow upward: with alto
            // 2 and fila 10, the top row is 9.
            int f0 = fila - q.alto + 1;
            if (!cabe(n, col, f0, q.ancho, q.alto)) continue;
            // The last factor spreads strength by about a tenth either way: a 100-point bunker on
            // level 6 lands between about 135 and 165. This draw happens only once a place is
            // found.
            poner_estructura(n, q.tipo, col, f0, q.ancho, q.alto,
                             (int)(q.fuerza * mas_fuerte * (0.9f + 0.2f * (float)azar_01(az))));
            break;
        }
    }
}

// True when the point lies in a structure's box grown by margen on all sides. Only the 3x3 cells
// round the point are searched, so margen must not exceed LADO_CELDA. Needs duenyo and estructuras
// as colocar_estructuras left them.
bool cerca_de_estructura(const nivel_gen &n, float x, float y, float margen)
{
    // floorf, not a plain cast, so that points just left of or above the map fall in cell -1
    // instead of cell 0.
    int c = (int)floorf(x / LADO_CELDA), f = (int)floorf(y / LADO_CELDA);
    for (int j = -1; j <= 1; j++)
        for (int i = -1; i <= 1; i++) {
            int cc = c + i, ff = f + j;
            if (cc < 0 || cc >= COLUMNAS_MAPA || ff < 0 || ff >= FILAS_MAPA) continue;
            int id = n.duenyo[indice_celda(cc, ff)];
            if (id < 0) continue;
            const estructura &e = n.estructuras[id];
            // The box comes from the whole structure, not the cell found, so one touched cell is
            // enough to test a wide building.
            float x0 = e.col * LADO_CELDA - margen, x1 = (e.col + e.ancho) * LADO_CELDA + margen;
            float y0 = e.fila * LADO_CELDA - margen, y1 = (e.fila + e.alto) * LADO_CELDA + margen;
            if (x >= x0 && x < x1 && y >= y0 && y < y1) return true;
        }
    return false;
}

// ---- drawing ----
struct estilo {
    // Base colours at normal light; the painters multiply them for lit and shaded faces.
    color plataforma, hormigon, metal, tejado, lona, madera, camuflaje;
    // Puts snow on gabled roofs and on the upper slope of bunkers.
    bool nieve;
};

// Sets common materials first, then lets each level override some. plataforma has no common value,
// so every case, including a new one, must assign it.
static estilo estilo_nivel(int n)
{
    estilo e;
    e.hormigon = de_rampa(RAMPA_HORMIGON, 0.62f);
    e.metal = de_rampa(RAMPA_GRIS, 0.7f);
    e.tejado = rgb(150, 70, 48);
    e.lona = de_rampa(RAMPA_ARENA, 0.7f);
    e.madera = de_rampa(RAMPA_TIERRA, 0.5f);
    e.camuflaje = de_rampa(RAMPA_OLIVA, 0.5f);
    e.nieve = false;
    switch (n) {
    case 1: e.plataforma = rgb(150, 138, 104); break;
    case 2: e.plataforma = rgb(118, 98, 66); e.tejado = de_rampa(RAMPA_TIERRA, 0.35f); break;
    case 3: e.plataforma = rgb(196, 166, 116); e.camuflaje = de_rampa(RAMPA_ARENA, 0.45f);
            e.tejado = rgb(176, 130, 86); break;
    case 4: e.plataforma = rgb(196, 206, 218); e.nieve = true; e.camuflaje = de_rampa(RAMPA_GRIS, 0.6f); break;
    case 5: e.plataforma = de_rampa(RAMPA_HORMIGON, 0.45f); e.tejado = de_rampa(RAMPA_OXIDO, 0.5f); break;
    default: e.plataforma = de_rampa(RAMPA_HORMIGON, 0.35f); e.camuflaje = de_rampa(RAMPA_GRIS, 0.45f); break;
    }
    return e;
}

static void plataforma(lienzo &l, int x0, int y0, int x1, int y1, color c, uint32_t s)
{
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            float f = 0.9f + 0.2f * fbm(x / 6.0f, y / 6.0f, 2, s);
            // Distance to the nearer of the left and top edges; borde2 does the same for right and
            // bottom. Since borde is tested first, the dark kerb wins where the two meet at a
            // corner.
            int borde = x - x0 < y - y0 ? x - x0 : y - y0;
            int borde2 = x1 - x < y1 - y ? x1 - x : y1 - y;
            if (borde < 2) f *= 0.8f;          // slight kerb, darker on the lit side's inner edge
            else if (borde2 < 2) f *= 1.12f;
            poner(l, x, y, escala(c, f), 0.9f);
        }
}

// Draws a gabled roof over an inclusive box. rayas chooses straight seams across the ridge,
// otherwise staggered tiles. The shorter side must span more than one pixel, as its length divides
// below.
static void tejado_dos_aguas(lienzo &l, int x0, int y0, int x1, int y1, color c, bool rayas,
                             bool nieve, uint32_t s)
{
    // Ridge along the longer side; the half facing the top-left light is brighter.
    bool horizontal = (x1 - x0) >= (y1 - y0);
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            float u = horizontal ? (y - y0) / (float)(y1 - y0) : (x - x0) / (float)(x1 - x0);
            // u crosses the roof from 0 to 1. Brightness goes from 1.18 at the lit eave to 1.03
            // near the ridge, then drops to 0.72 and ends at 0.62; that jump is what makes the
            // ridge read.
            float f = u < 0.5f ? 1.18f - u * 0.3f : 0.72f - (u - 0.5f) * 0.2f;
            float fila = horizontal ? x : y;
            if (rayas && fmodf(fila, 4.0f) < 1) f *= 0.82f;
            float lin = horizontal ? y : x;
            // Tile lines lie 5 pixels apart and shift by 2 for every 5 pixels along the ridge, so
            // neighbouring tiles don't line up.
            if (!rayas && fmodf(lin + (int)(fila / 5) * 2, 5.0f) < 1) f *= 0.85f;
            f *= 0.93f + 0.14f * ruido(x / 2.5f, y / 2.5f, s);
            color k = escala(c, f);
            if (nieve) {
                float nv = fbm(x / 5.0f, y / 5.0f, 2, s + 9);
                if (nv > 0.38f) k = mezcla(k, escala(rgb(236, 242, 250), u < 0.5f ? 1.0f : 0.8f), 0.85f);
            }
            // Outline and ridge are darkened after the snow is mixed in, so a white roof still
            // keeps its shape.
            if (x == x0 || x == x1 || y == y0 || y == y1) k = escala(k, 0.55f);
            if (fabsf(u - 0.5f) < 0.04f) k = escala(k, 0.7f);
            poner(l, x, y, k, 1);
        }
}

// Builds a tank seen from above in layers: shadow, rounded body, flat lid, rim, hatch. The lid
// covers 0.82 of the radius, leaving a ring of the body visible as its side.
static void tanque_redondo(lienzo &l, float cx, float cy, float r, color c, uint32_t s)
{
    sombra_disco(l, cx, cy, r, 4, 0.55f);
    esfera(l, cx, cy, r, escala(c, 0.7f));
    // Flat top: a lighter disc with seams and a hatch.
    for (int y = (int)(cy - r); y <= (int)(cy + r); y++)
        for (int x = (int)(cx - r); x <= (int)(cx + r); x++) {
            float d = hypotf(x + 0.5f - cx, y + 0.5f - cy);
            if (d > r * 0.82f) continue;
            // The last term is a slope of light across the lid, about 0.14 brighter at the top
            // left edge and as much darker at the bottom right. The 0.01 avoids dividing by zero
            // at the centre.
            float f = 0.95f + 0.1f * ruido(x / 3.0f, y / 3.0f, s) - 0.25f * (d / r) * ((x - cx + y - cy) / (d + 0.01f)) * 0.5f;
            if (fabsf(d - r * 0.5f) < 0.6f) f *= 0.8f;
            poner(l, x, y, escala(c, f), 1);
        }
    disco(l, cx, cy, r * 0.82f + 0.3f, escala(c, 0.5f), 0.35f);
    esfera(l, cx - r * 0.25f, cy - r * 0.25f, r * 0.16f, escala(c, 0.8f));
}

// What every painter gets: the structure, the level's materials, its noise seed, its footprint
// (X0..Y1 inclusive, W x H) and the building's box inside the pad (bx0..by1).
struct obra {
    // Borrowed pointers, good for the one dibujar_estructura call that fills this in.
    const estructura *e;
    const estilo *es;
    uint32_t s;
    int X0, Y0, X1, Y1, W, H;
    // Also inclusive. Painters of round things mostly work from the footprint instead.
    int bx0, by0, bx1, by1;
};

// Round hut of fixed radius, about 14 pixels, so it suits a one-cell footprint whatever W and H
// are.
static void pintar_choza(lienzo &l, const obra &o)
{
    uint32_t s = o.s;
    int X0 = o.X0, Y0 = o.Y0, X1 = o.X1, Y1 = o.Y1, W = o.W, H = o.H;
    color paja = rgb(186, 152, 84);
    float cx = X0 + W / 2.0f - 1, cy = Y0 + H / 2.0f - 1;
    sombra_disco(l, cx, cy, 14, 4, 0.5f);
    for (int y = Y0; y <= Y1; y++)
        for (int x = X0; x <= X1; x++) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d = hypotf(dx, dy);
            if (d > 14.5f) continue;
            // Conical thatch: light falls on the top-left slope; straw streaks run outward.
            float luz = (-dx - dy) / (d + 0.5f);
            float ang = atan2f(dy, dx);
            // The light term fades within 6 pixels of the tip, where its direction flips from one
            // pixel to the next and would leave a hard cross. Farther out, brightness runs from
            // about 1.26 at the top left to 0.44 at the bottom right.
            float f = 0.85f + 0.3f * luz * fminf(d / 6, 1.0f);
            // Noise is read by angle and distance instead of x and y. It changes faster round the
            // cone than down it, which draws the straw streaks.
            f *= 0.86f + 0.2f * ruido(ang * 9.0f, d / 4.0f, s);
            if (d > 13.5f) f *= 0.6f;
            poner(l, x, y, escala(paja, f), 1);
        }
    disco(l, cx, cy, 2.2f, rgb(80, 60, 30), 1);
}

// Shared by houses, cabins and barracks: the type picks the roof colour, the seams or tiles, and
// the extras on top.
static void pintar_tejado(lienzo &l, const obra &o)
{
    const estructura &e = *o.e;
    const estilo &es = *o.es;
    uint32_t s = o.s;
    int bx0 = o.bx0, by0 = o.by0, bx1 = o.bx1, by1 = o.by1;
    color c = e.tipo == E_CASA ? es.tejado : e.tipo == E_CABANA ? es.madera : es.camuflaje;
    sombra_rect(l, bx0, by0, bx1, by1, 4, 0.5f);
    tejado_dos_aguas(l, bx0, by0, bx1, by1, c, e.tipo != E_CUARTEL, es.nieve, s);
    if (e.tipo == E_CASA) {   // chimney
        caja(l, bx1 - 9, by0 + 3, bx1 - 4, by0 + 8, rgb(120, 80, 64), 1, s + 3);
    }
    if (e.tipo == E_CUARTEL) {
        for (int i = 0; i < e.ancho * 2; i++) {
            // Two vents per cell of width. Multiplying before dividing keeps the spacing even,
            // without rounding errors adding up.
            int vx = bx0 + 8 + i * (bx1 - bx0 - 12) / (e.ancho * 2);
            caja(l, vx, (by0 + by1) / 2 - 9, vx + 4, (by0 + by1) / 2 - 6, es.metal, 1, s + i);
        }
    }
}

static void pintar_tienda(lienzo &l, const obra &o)
{
    const estilo &es = *o.es;
    uint32_t s = o.s;
    int bx0 = o.bx0, by0 = o.by0, bx1 = o.bx1, by1 = o.by1;
    sombra_rect(l, bx0 + 2, by0 + 2, bx1 - 2, by1 - 2, 4, 0.5f);
    float cx = (bx0 + bx1) / 2.0f, cy = (by0 + by1) / 2.0f;
    for (int y = by0 + 2; y <= by1 - 2; y++)
        for (int x = bx0 + 2; x <= bx1 - 2; x++) {
            float dx = x - cx, dy = y - cy;
            float f;
            // Comparing the two distances splits the tent into four triangular faces, lit 1.2 at
            // the top, 1.0 left, 0.78 right and 0.65 at the bottom.
            if (fabsf(dy) > fabsf(dx)) f = dy < 0 ? 1.2f : 0.65f;
            else f = dx < 0 ? 1.0f : 0.78f;
            f *= 0.93f + 0.12f * ruido(x / 2.0f, y / 2.0f, s);
            // The faces meet on the diagonals, where both distances are equal; darkening a thin
            // band there draws the seams.
            if (fabsf(fabsf(dx) - fabsf(dy)) < 0.7f) f *= 0.75f;
            if (x == bx0 + 2 || x == bx1 - 2 || y == by0 + 2 || y == by1 - 2) f *= 0.55f;
            poner(l, x, y, escala(es.lona, f), 1);
        }
}

// Warehouses get a two-sided roof with narrow ribs and vents; hangars a rounded vault with wide
// ribs and a dark door.
static void pintar_almacen(lienzo &l, const obra &o)
{
    const estructura &e = *o.e;
    const estilo &es = *o.es;
    uint32_t s = o.s;
    int bx0 = o.bx0, by0 = o.by0, bx1 = o.bx1, by1 = o.by1;
    bool hangar = e.tipo == E_HANGAR;
    color c = hangar ? es.camuflaje : mezcla(es.metal, es.tejado, 0.25f);
    sombra_rect(l, bx0, by0, bx1, by1, 5, 0.5f);
    bool horizontal = (bx1 - bx0) >= (by1 - by0);
    for (int y = by0; y <= by1; y++)
        for (int x = bx0; x <= bx1; x++) {
            float u = horizontal ? (y - by0) / (float)(by1 - by0) : (x - bx0) / (float)(bx1 - bx0);
            float f;
            // The sine imitates a curved vault: about 1.06 at the lit edge, a peak near 1.3 at u =
            // 0.38, and 0.67 at the far edge. The 0.8 adds a step down at the middle.
            if (hangar) f = 0.55f + 0.75f * sinf((1 - u) * 2.2f + 0.2f) * (u < 0.5f ? 1.0f : 0.8f);
            else f = u < 0.5f ? 1.12f : 0.8f;
            float rib = horizontal ? x : y;
            if (fmodf(rib, hangar ? 8.0f : 3.0f) < 1) f *= 0.8f;
            f *= 0.94f + 0.1f * ruido(x / 3.0f, y / 3.0f, s);
            if (x == bx0 || x == bx1 || y == by0 || y == by1) f *= 0.5f;
            poner(l, x, y, escala(c, f), 1);
        }
    if (hangar) rect(l, bx0 + 5, by1 - 3, bx1 - 5, by1 - 1, rgb(30, 30, 30), 0.9f);
    else
        for (int i = 0; i < 3; i++)
            caja(l, bx0 + 6 + i * (bx1 - bx0 - 12) / 3, by0 + 4, bx0 + 11 + i * (bx1 - bx0 - 12) / 3, by0 + 8,
                 es.metal, 1, s + i);
}

// Draws bunkers and gate towers with the same sloped block; torre changes the size, stone, corners
// and what sits on top.
static void pintar_bunker(lienzo &l, const obra &o)
{
    const estructura &e = *o.e;
    const estilo &es = *o.es;
    uint32_t s = o.s;
    int X0 = o.X0, Y0 = o.Y0, X1 = o.X1, Y1 = o.Y1, bx0 = o.bx0, by0 = o.by0, bx1 = o.bx1, by1 = o.by1;
    bool torre = e.tipo == E_TORRE;
    // Towers ignore the inner box and fill more of the pad, 2 pixels in from the top left and 5
    // from the bottom right, against 4 and 7 for bunkers.
    int x0 = torre ? X0 + 2 : bx0, y0 = torre ? Y0 + 2 : by0;
    int x1 = torre ? X1 - 5 : bx1, y1 = torre ? Y1 - 5 : by1;
    sombra_rect(l, x0, y0, x1, y1, 5, 0.45f);
    color c = torre ? de_rampa(RAMPA_ROCA, 0.55f) : es.hormigon;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            // Rounded corners of poured concrete, thick sloped sides lit from the top-left.
            float ex = fminf(x - x0, x1 - x), ey = fminf(y - y0, y1 - y);
            int r = torre ? 2 : 6;
            // Rounds the corners: a pixel in the r by r corner square but outside the circle is
            // skipped, leaving the pad visible.
            if (ex < r && ey < r && hypotf(r - ex, r - ey) > r) continue;
            float f = 1;
            int bis = torre ? 5 : 7;
            // The order of tests decides the corners, and the second conditions cut the top right
            // and bottom left ones along a diagonal. A pixel 4 below the top and 2 from the right
            // fails the top test and takes the right side's 0.72.
            if (y - y0 < bis && y - y0 <= x1 - x) f = 1.25f;
            else if (x - x0 < bis && x - x0 <= y1 - y) f = 1.1f;
            else if (y1 - y < bis) f = 0.6f;
            else if (x1 - x < bis) f = 0.72f;
            f *= 0.9f + 0.16f * fbm(x / 4.0f, y / 4.0f, 2, s);
            color k = escala(c, f);
            // Patches use the same brightness f as the concrete, so the slopes still show through
            // the paint.
            if (!torre && fbm(x / 9.0f, y / 9.0f, 2, s + 5) > 0.55f) k = mezcla(k, escala(es.camuflaje, f), 0.6f);
            // Within 4 pixels of the edge, alternate 5-pixel blocks are lightened, giving the look
            // of battlements.
            if (torre && (x - x0 < 4 || x1 - x < 4 || y - y0 < 4 || y1 - y < 4) &&
                ((x - x0) / 5 + (y - y0) / 5) % 2 == 0)
                k = escala(k, 1.15f);
            if (ex < 1 || ey < 1) k = escala(k, 0.5f);
            if (es.nieve && y - y0 < bis && fbm(x / 4.0f, y / 4.0f, 2, s + 8) > 0.4f)
                k = mezcla(k, rgb(232, 238, 248), 0.8f);
            poner(l, x, y, k, 1);
        }
    if (torre) {
        rect(l, x0 + 9, y0 + 9, x1 - 9, y1 - 9, escala(c, 0.45f), 1);
        esfera(l, (x0 + x1) / 2.0f, (y0 + y1) / 2.0f, 6, es.metal);
    } else {
        // Gun slits face the player, who comes from below.
        int ancho = x1 - x0;
        for (int i = 0; i < (ancho > 60 ? 3 : 1); i++) {
            // Wide bunkers get three slits at a quarter, half and three quarters of the width,
            // narrow ones a single centred slit.
            int cx = ancho > 60 ? x0 + ancho * (i + 1) / 4 : (x0 + x1) / 2;
            rect(l, cx - 6, y1 - 9, cx + 6, y1 - 7, rgb(18, 18, 16), 1);
        }
        disco(l, x0 + 12, y0 + 12, 3.5f, escala(c, 0.55f), 1);
        disco(l, x0 + 11.5f, y0 + 11.5f, 2.5f, escala(es.metal, 0.9f), 1);
    }
}

// Draws one round tank per cell for fuel depots and silos, with a pipe joining them.
static void pintar_tanques(lienzo &l, const obra &o)
{
    const estructura &e = *o.e;
    const estilo &es = *o.es;
    uint32_t s = o.s;
    int X0 = o.X0, Y0 = o.Y0, Y1 = o.Y1;
    // Fuel depots choose between two colours from their cell and seed, without a running
    // generator, so drawing doesn't depend on the order of calls.
    color c = e.tipo == E_SILO ? de_rampa(RAMPA_GRIS, 0.78f)
                               : (azar2(e.col, e.fila, s) < 0.5f ? rgb(210, 206, 196) : es.camuflaje);
    int nc = e.ancho * e.alto;
    for (int i = 0; i < nc; i++) {
        // i advances along whichever side is longer than one cell. That works for a single row or
        // column of tanks, which is all the tables ask for.
        int ci = e.ancho > 1 ? i : 0, fi = e.alto > 1 ? i : 0;
        float cx = X0 + ci * LADO_CELDA + 19, cy = Y0 + fi * LADO_CELDA + 19;
        tanque_redondo(l, cx, cy, 14, c, s + i);
    }
    if (nc > 1) {
        float ax = X0 + 19, ay = Y0 + 19, bxx = X0 + (e.ancho - 1) * LADO_CELDA + 19, byy = Y0 + (e.alto - 1) * LADO_CELDA + 19;
        // The pipe is pulled in by 14, a tank's radius, at both ends, so it starts at the rim and
        // doesn't cross the lids. Only the axis on which the tanks are lined up is shortened.
        segmento(l, ax + (bxx > ax ? 14 : 0), ay + (byy > ay ? 14 : 0), bxx - (bxx > ax ? 14 : 0),
                 byy - (byy > ay ? 14 : 0), 5, escala(es.metal, 0.8f), 1);
        // A thinner, lighter line one pixel higher gives the pipe its highlight, so it has to come
        // after the wide one.
        segmento(l, ax + (bxx > ax ? 14 : 0), ay + (byy > ay ? 13 : 0) - 1, bxx - (bxx > ax ? 14 : 0),
                 byy - (byy > ay ? 14 : 0) - 1, 1.5f, escala(es.metal, 1.2f), 1);
    }
    if (e.tipo == E_COMBUSTIBLE) {   // hazard marking on the pad
        for (int x = X0 + 3; x < X0 + 15; x++)
            for (int y = Y1 - 5; y <= Y1 - 3; y++)
                poner(l, x, y, ((x + y) / 3) % 2 ? rgb(230, 190, 30) : rgb(30, 30, 30), 1);
    }
}

static void pintar_radar(lienzo &l, const obra &o)
{
    const estilo &es = *o.es;
    uint32_t s = o.s;
    int X0 = o.X0, Y0 = o.Y0, W = o.W, H = o.H;
    float cx = X0 + W / 2.0f - 1, cy = Y0 + H / 2.0f - 1;
    // Sized from the shorter side, so the dish fits 1x1 and 2x2 sites alike.
    float r = (W < H ? W : H) * 0.36f;
    caja(l, (int)(cx - r * 0.5f), (int)(cy - r * 0.5f), (int)(cx + r * 0.5f), (int)(cy + r * 0.5f), es.hormigon, 2, s);
    sombra_disco(l, cx, cy, r, 6, 0.5f);
    // Dish: a bowl, so its inside is lit on the side away from the light.
    for (int y = (int)(cy - r - 1); y <= (int)(cy + r + 1); y++)
        for (int x = (int)(cx - r - 1); x <= (int)(cx + r + 1); x++) {
            // Coordinates are scaled to the dish, with y squeezed to 0.85, so d = 1 is the rim of
            // a slightly flattened ellipse.
            float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / (r * 0.85f);
            float d = hypotf(dx, dy);
            if (d > 1) continue;
            float f = 0.8f + 0.35f * (dx + dy) * 0.7f;
            // The rim faces outward, so its light is reversed and replaces the bowl's value
            // instead of multiplying it.
            if (d > 0.88f) f = 1.2f - 0.4f * (dx + dy);
            if (fabsf(d - 0.55f) < 0.03f || fabsf(dx) < 0.02f || fabsf(dy) < 0.025f) f *= 0.85f;
            poner(l, x, y, escala(rgb(214, 218, 222), f), 1);
        }
    // Both struts end at the centre and go on after the dish; the red receiver comes last to cover
    // their joint.
    segmento(l, cx - r * 0.6f, cy - r * 0.5f, cx, cy, 1.2f, rgb(60, 60, 64), 1);
    segmento(l, cx + r * 0.6f, cy - r * 0.5f, cx, cy, 1.2f, rgb(60, 60, 64), 1);
    esfera(l, cx, cy, 2.5f, rgb(220, 60, 40));
}

static void pintar_base_torreta(lienzo &l, const obra &o)
{
    const estilo &es = *o.es;
    uint32_t s = o.s;
    int X0 = o.X0, Y0 = o.Y0, X1 = o.X1, Y1 = o.Y1;
    float cx = X0 + 19.5f, cy = Y0 + 19.5f;
    // Octagonal pad with a ring of sandbags round the gun pit.
    for (int y = Y0 + 2; y <= Y1 - 2; y++)
        for (int x = X0 + 2; x <= X1 - 2; x++) {
            float dx = fabsf(x - cx), dy = fabsf(y - cy);
            // The limit on dx + dy cuts the corners off the square, which makes the octagon. The
            // band from 22 to 24 is its dark edge.
            if (dx + dy > 24) continue;
            float f = 0.95f + 0.1f * ruido(x / 3.0f, y / 3.0f, s);
            if (dx + dy > 22) f *= 0.55f;
            else if ((x - cx) + (y - cy) < -14) f *= 1.15f;
            poner(l, x, y, escala(es.hormigon, f), 1);
        }
    for (int i = 0; i < 14; i++) {
        // Fourteen bags on a circle of radius 13 lie about 5.8 pixels apart. Being 7.2 wide, they
        // overlap into a closed ring.
        float a = i * 6.2832f / 14;
        esfera(l, cx + cosf(a) * 13, cy + sinf(a) * 13, 3.6f, de_rampa(RAMPA_ARENA, 0.55f));
    }
    disco(l, cx, cy, 9, rgb(40, 40, 38), 1);
    disco(l, cx + 1, cy + 1, 6, rgb(60, 58, 54), 1);
}

static void pintar_fabrica(lienzo &l, const obra &o)
{
    const estilo &es = *o.es;
    uint32_t s = o.s;
    int bx0 = o.bx0, by0 = o.by0, bx1 = o.bx1, by1 = o.by1;
    sombra_rect(l, bx0, by0, bx1, by1, 6, 0.45f);
    color c = mezcla(es.metal, es.tejado, 0.3f);
    // Sawtooth roof: each tooth a glazed north face and a sloped metal face.
    for (int y = by0; y <= by1; y++)
        for (int x = bx0; x <= bx1; x++) {
            // Each tooth takes 12 rows: 3 of glass, brightening from 0.7 to 1.0, then 9 of metal,
            // fading from 1.15 to 0.75. Counting from by0 makes every factory start with a whole
            // pane.
            int t = (y - by0) % 12;
            float f;
            color k;
            if (t < 3) { k = rgb(120, 150, 170); f = 0.7f + 0.15f * t; }
            else { k = c; f = 1.15f - (t - 3) * 0.05f; }
            if (fmodf((float)x, 6.0f) < 1) f *= 0.85f;
            f *= 0.93f + 0.1f * ruido(x / 3.0f, y / 3.0f, s);
            if (x == bx0 || x == bx1 || y == by0 || y == by1) f *= 0.5f;
            poner(l, x, y, escala(k, f), 1);
        }
    // Stacks in one corner, with soot.
    for (int i = 0; i < 2; i++) {
        // The stacks sit 16 pixels apart, counted leftward from the top right corner.
        float cx = bx1 - 10 - i * 16, cy = by0 + 10;
        sombra_disco(l, cx, cy, 6, 8, 0.5f);
        esfera(l, cx, cy, 6, rgb(150, 80, 60));
        disco(l, cx, cy, 3.5f, rgb(20, 18, 16), 1);
    }
    caja(l, bx0 + 6, by1 - 14, bx0 + 26, by1 - 4, es.hormigon, 2, s + 4);
}

// Stacks a base, shadow, shaft, pale ring and dark mouth round one centre. Each disc is smaller
// than the last, so the drawing order is what leaves the rings visible.
static void pintar_chimenea(lienzo &l, const obra &o)
{
    const estilo &es = *o.es;
    uint32_t s = o.s;
    int X0 = o.X0, Y0 = o.Y0, X1 = o.X1, Y1 = o.Y1;
    float cx = X0 + 19.5f, cy = Y0 + 19.5f;
    caja(l, X0 + 6, Y0 + 6, X1 - 9, Y1 - 9, es.hormigon, 2, s);
    sombra_disco(l, cx, cy, 10, 10, 0.45f);
    esfera(l, cx, cy, 10, rgb(170, 80, 60));
    disco(l, cx, cy, 8, rgb(230, 230, 225), 0.5f);
    disco(l, cx, cy, 6, rgb(20, 18, 16), 1);
    for (int y = Y0; y <= Y1; y++)
        for (int x = X0; x <= X1; x++) {
            // Soot centred 6 pixels right of and 2 above the stack. The factor goes from 0.85 at
            // its centre to 1 at 16 pixels, so it has no visible border. It is applied last and
            // darkens the stack as well.
            float d = hypotf(x - cx - 6, y - cy + 2);
            if (d < 16) oscurecer(l, x, y, 0.85f + 0.15f * d / 16);
        }
}

// Takes a centre, radius and shadow length instead of an obra, and isn't static, so it can draw a
// tower that has no place on the grid.
void torre_refrigeracion(lienzo &l, float cx, float cy, float r, int sombra, uint32_t s)
{
    sombra_disco(l, cx, cy, r, sombra, 0.5f);
    for (int y = (int)(cy - r - 1); y <= (int)(cy + r + 1); y++)
        for (int x = (int)(cx - r - 1); x <= (int)(cx + r + 1); x++) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d = hypotf(dx, dy);
            if (d > r) continue;
            color k;
            if (d > r * 0.72f) {   // the curved shell's lip, lit from the top-left, with rain streaks
                float luz = (-dx - dy) / (d + 0.1f);
                k = escala(de_rampa(RAMPA_HORMIGON, 0.7f), 0.8f + 0.3f * luz);
                // Only the angle varies in this noise, so each streak runs across the whole lip.
                if (ruido(atan2f(dy, dx) * 20, 0.5f, s + 2) < 0.3f) k = escala(k, 0.9f);
            } else {   // looking down into the dark throat, steam drifting out
                // The sign is opposite to the lip's: inside the throat, the wall away from the
                // light is the lit one.
                float luz = (dx + dy) / (r * 0.72f);
                k = escala(de_rampa(RAMPA_HORMIGON, 0.3f), 0.7f + 0.3f * luz);
                float vapor = fbm(x / 7.0f, y / 7.0f, 3, s);
                // Steam shows where the noise passes 0.35; a value of 0.6 mixes in 0.35 of white.
                // fmaxf keeps the weight from going negative elsewhere.
                k = mezcla(k, rgb(225, 228, 232), fmaxf(0.0f, vapor - 0.35f) * 1.4f);
            }
            poner(l, x, y, k, 1);
        }
}

static void pintar_refrigeracion(lienzo &l, const obra &o)
{
    // The radius is fixed at 30 to fill the 2x2 footprint that the table gives this type.
    torre_refrigeracion(l, o.X0 + o.W / 2.0f - 2, o.Y0 + o.H / 2.0f - 2, 30, 8, o.s);
}

static void pintar_generador(lienzo &l, const obra &o)
{
    const estilo &es = *o.es;
    uint32_t s = o.s;
    int bx0 = o.bx0, by0 = o.by0, bx1 = o.bx1, by1 = o.by1;
    sombra_rect(l, bx0, by0, bx1, by1, 4, 0.5f);
    caja(l, bx0, by0, bx1, by1, es.metal, 3, s);
    // The cooling fins stop 20 pixels short of the right edge because the fan, of radius 8 and
    // centred 11 from it, takes up that end.
    for (int x = bx0 + 6; x < bx1 - 20; x += 4) rect(l, x, by0 + 6, x + 1, by1 - 6, escala(es.metal, 0.55f), 1);
    float cx = bx1 - 11, cy = (by0 + by1) / 2.0f;
    disco(l, cx, cy, 8, rgb(30, 30, 30), 1);
    for (int i = 0; i < 3; i++) {
        // 2.094 radians is a third of a turn; the 0.4 tilts the blades off the axes.
        float a = i * 2.094f + 0.4f;
        segmento(l, cx, cy, cx + cosf(a) * 7, cy + sinf(a) * 7, 2.5f, escala(es.metal, 1.1f), 1);
    }
    for (int x = bx0 + 2; x < bx1 - 1; x++)
        for (int y = by1 - 3; y <= by1 - 1; y++)
            poner(l, x, y, ((x + y) / 3) % 2 ? rgb(230, 190, 30) : rgb(30, 30, 30), 1);
}

// One painter per type, in the order of tipo_estructura.
static void (*const pintores[NUM_TIPOS_ESTRUCTURA])(lienzo &l, const obra &o) = {
    pintar_choza, // E_CHOZA
    pintar_tejado, // E_CASA
    pintar_tienda, // E_TIENDA
    pintar_tejado, // E_CABANA
    pintar_almacen, // E_ALMACEN
    pintar_bunker, // E_BUNKER
    pintar_tanques, // E_COMBUSTIBLE
    pintar_radar, // E_RADAR
    pintar_base_torreta, // E_BASE_TORRETA
    pintar_fabrica, // E_FABRICA
    pintar_tanques, // E_SILO
    pintar_bunker, // E_TORRE
    pintar_almacen, // E_HANGAR
    pintar_chimenea, // E_CHIMENEA
    pintar_refrigeracion, // E_REFRIGERACION
    pintar_generador, // E_GENERADOR
    pintar_tejado, // E_CUARTEL
};

// Works out the pixel boxes of one structure, lays its pad and then calls the painter for its type
// on top.
static void dibujar_estructura(lienzo &l, const estructura &e, const estilo &es, uint32_t s)
{
    obra o;
    o.e = &e;
    o.es = &es;
    o.s = s;
    o.X0 = e.col * LADO_CELDA;
    o.Y0 = e.fila * LADO_CELDA;
    // The -1 makes the corner inclusive, as the painters' loops expect; W and H add it back.
    o.X1 = o.X0 + e.ancho * LADO_CELDA - 1;
    o.Y1 = o.Y0 + e.alto * LADO_CELDA - 1;
    o.W = o.X1 - o.X0 + 1;
    o.H = o.Y1 - o.Y0 + 1;
    plataforma(l, o.X0, o.Y0, o.X1, o.Y1, es.plataforma, s);
    int in = 4;
    o.bx0 = o.X0 + in;
    o.by0 = o.Y0 + in;
    // The right and bottom margins are 7 pixels against 4 on the other sides, which sets buildings
    // toward the top left of the pad.
    o.bx1 = o.X1 - in - 3;
    o.by1 = o.Y1 - in - 3;
    // A type outside the table leaves a bare pad. A new type needs its painter at the same
    // position in pintores, since a missing entry would be a null pointer.
    if (e.tipo >= 0 && e.tipo < NUM_TIPOS_ESTRUCTURA) pintores[e.tipo](l, o);
}

// Draws everything placed by colocar_estructuras, which must have run before, in list order.
void pintar_estructuras(const nivel_gen &n, lienzo &l)
{
    estilo es = estilo_nivel(n.n);
    // Seeds are 31 apart, more than the offsets of up to 9 that painters add to s, so no two
    // structures share a noise seed.
    for (size_t i = 0; i < n.estructuras.size(); i++)
        dibujar_estructura(l, n.estructuras[i], es, n.semilla + 1000 + (uint32_t)i * 31);
}

// The ground of each level: coast, forest, desert, snowfield, industrial zone, fortress.
#include <math.h>

#include "comun/paleta.h"
#include "niveles/niveles.h"

// Builds and paints the ground of a level from its number and seed. preparar_terreno comes first:
// it fills the level record with roads, river, sites and a height field. edificable then answers
// whether a point is clear ground, and pintar_terreno sends the canvas to one painter per level.
// The test and the painters read the same helpers for coast, rock, lake, wood, street and wall, so
// what is drawn agrees with what is refused. Randomness comes from the level's seed plus fixed
// offsets, so one seed repeats one ground. Painters work back to front: base pixels first, then
// roads, then objects.
static inline float clampf(float v, float a, float b) { return v < a ? a : v > b ? b : v; }
// Smoothstep from 0 at a to 1 at b. The edges may be given in descending order: suave(0.58, 0.54,
// v) is 0 at 0.58 and rises to 1 as v drops to 0.54, with v = 0.56 giving t = 0.5 and a result of
// 0.5. The two edges must differ, since their difference is the divisor.
static inline float suave(float a, float b, float v)
{
    float t = clampf((v - a) / (b - a), 0, 1);
    return t * t * (3 - 2 * t);
}
static inline float altura(const nivel_gen &n, int x, int y)
{
    // Coordinates outside the level are pulled to the nearest edge, because relieve asks for
    // neighbours one pixel beyond the border. The array itself must already have been filled by
    // preparar_terreno.
    x = x < 0 ? 0 : x >= ANCHO_NIVEL ? ANCHO_NIVEL - 1 : x;
    y = y < 0 ? 0 : y >= ALTO_NIVEL ? ALTO_NIVEL - 1 : y;
    return n.altura[(size_t)y * ANCHO_NIVEL + x];
}
// Light from the top-left: slopes that face it are brighter.
static inline float relieve(const nivel_gen &n, int x, int y, float k)
{
    // The slope is taken along the diagonal, lower right minus upper left: ground that climbs
    // towards the lower right faces the light and goes above 1. With k = 22, a difference of 0.01
    // gives 1.22, and past about 0.02 the upper limit of 1.45 takes over. Callers pass a larger k
    // for stronger relief.
    return clampf(1 + k * (altura(n, x + 1, y + 1) - altura(n, x - 1, y - 1)), 0.55f, 1.45f);
}

// ---- level 1: coast ----
static const float PUERTO_Y0 = 1480, PUERTO_Y1 = 2160, PUERTO_X = 200;

// The free coastline is caminos[1]; k pulls it towards the straight quay at PUERTO_X. k is 1 over
// the harbour's rows and eases to 0 within 140 rows on both sides. At y = 1410 the first ramp is
// half done, k is 0.5, and the shore lies midway between the free line and x = 200.
static float costa_x(const nivel_gen &n, float y)
{
    float libre = camino_x(n.caminos[1], y);
    float k = suave(PUERTO_Y0 - 140, PUERTO_Y0, y) * (1 - suave(PUERTO_Y1, PUERTO_Y1 + 140, y));
    return libre + (PUERTO_X - libre) * k;
}
static bool en_puerto(float y) { return y >= PUERTO_Y0 && y <= PUERTO_Y1; }
// Depends on the row alone, so a whole stretch of shore is either cliff or beach. Harbour rows are
// ruled out first, which lets the painter treat quay and cliff as exclusive.
static bool acantilado(const nivel_gen &n, float y) { return !en_puerto(y) && ruido1(y / 520, n.semilla + 77) > 0.2f; }
static float carretera_costa(const nivel_gen &n, float y)
{
    // The road follows its own curve but is pushed inland to stay at least 120 pixels from the
    // shore. Beside the quay, where the shore is at x = 200, that means x = 320 or more. Code that
    // needs the level 1 road must ask here, not camino_x, or it will miss this shift.
    return fmaxf(camino_x(n.caminos[0], y), costa_x(n, y) + 120);
}

// ---- level 3: desert, level 4: snow ----
static float roca_desierto(const nivel_gen &n, float x, float y) { return fbm(x / 200, y / 200, 4, n.semilla + 5) - 0.02f; }
// These noise fields are compared with fixed thresholds both in edificable and in the painters. A
// changed scale, octave count or seed offset moves drawing and placement together; a threshold
// changed in one place alone would separate them.
static float lago_nieve(const nivel_gen &n, float x, float y) { return fbm(x / 250, y / 250, 4, n.semilla + 7); }
static float pinar(const nivel_gen &n, float x, float y) { return fbm(x / 190, y / 190, 3, n.semilla + 11); }
// High values are open ground. edificable asks for more than 0.47, while the painter plants crowns
// below a limit between about 0.505 and 0.555. The ranges overlap, which is why the painter also
// tests for nearby structures.
static float claro_bosque(const nivel_gen &n, float x, float y) { return fbm(x / 210, y / 210, 3, n.semilla + 3); }

// ---- level 5: industrial grid, cell-aligned so whole cells stay free ----
static const int FILAS_CALLE[] = {93, 81, 70, 58, 47, 35, 24, 13};
// Cell columns, not pixels: a street's centre is c * LADO_CELDA + 20. The fixed lot edges 100, 300
// and 460 in suelo_industria are the centres of columns 2, 7 and 11 with cells of 40, so moving a
// street or the railway means changing those numbers too.
static const int COLS_CALLE[] = {2, 11};
static const int COL_VIA = 7;
static const int FILA_CANAL = 58;   // one of FILAS_CALLE
// margen widens the band beyond the street's half width of 14, so one test serves both for
// painting (0) and for keeping objects away (4, 16 or 22). The row of the canal counts as a street
// here.
static bool en_calle_h(float y, float margen)
{
    for (int f : FILAS_CALLE)
        if (fabsf(y - (f * LADO_CELDA + 20)) < 14 + margen) return true;
    return false;
}
static bool en_calle_v(float x, float margen)
{
    for (int c : COLS_CALLE)
        if (fabsf(x - (c * LADO_CELDA + 20)) < 13 + margen) return true;
    return false;
}

// ---- level 6: fortress walls on whole rows ----
static const int FILAS_MURO[] = {66, 36, 10};
// Each cross wall fills 28 of its cell row's pixels, from offset 6 up to 33, across the full
// width. The side walls are 32 pixels thick and run from the top of row 10 to the bottom of row
// 66, closing the two courtyards between the cross walls.
static bool en_muro(float x, float y)
{
    for (int f : FILAS_MURO)
        if (y >= f * LADO_CELDA + 6 && y < f * LADO_CELDA + 34) return true;
    if (y >= 10 * LADO_CELDA && y < 67 * LADO_CELDA && (x < 32 || x >= 568)) return true;
    return false;
}

// Must run before edificable and pintar_terreno, which read what it writes. The layout comes from
// one generator seeded by the level, so adding, removing or reordering a draw changes the draws
// that follow it.
void preparar_terreno(nivel_gen &n)
{
    uint32_t s = n.semilla;
    n.num_caminos = 0;
    n.hay_rio = false;
    // Without this, a second call on the same record would append more sites behind the old ones
    // and upset the index order that the desert painter counts on.
    n.sitios.clear();
    azar_gen az = {s ^ 0xC0FFEEu};
    switch (n.n) {
    case 1:
        n.caminos[0] = {430, 60, 20, 700, 180, s + 21, 12};
        // Stored at index 1 while num_caminos stays 1: loops over the roads skip the coastline,
        // and costa_x fetches it by its index.
        n.caminos[1] = {235, 95, 28, 800, 170, s + 22, 0};   // the coastline
        n.num_caminos = 1;
        break;
    case 2:
        n.rio = {300, 200, 40, 1100, 210, s + 31, 36};
        n.hay_rio = true;
        n.caminos[0] = {380, 170, 30, 640, 150, s + 36, 14};
        n.num_caminos = 1;
        break;
    case 3:
        n.caminos[0] = {320, 170, 30, 900, 200, s + 41, 16};
        n.num_caminos = 1;
        // Oases go in first because suelo_desierto takes sites 0 to 2 as ponds and those from 3 on
        // as ruins. Their centres start at y = 3300, 2050 and 800, each moved by up to 100.
        for (int i = 0; i < 3; i++) {   // oases
            sitio o = {(float)azar_rango(az, 130, 470), 3300.0f - i * 1250 + azar_rango(az, -100, 100),
                       (float)azar_rango(az, 40, 52)};
            n.sitios.push_back(o);
        }
        // Four sites spaced 820 apart: y = 2900, 2080, 1260 and 440, each moved by up to 80. The
        // radius of 60 reaches past the corners of the 45 by 35 half sizes that suelo_desierto
        // draws there, about 57 from the centre.
        for (int i = 0; i < 4; i++) {   // ruins, a little larger radius = the site's extent
            sitio r = {(float)azar_rango(az, 110, 490), 2900.0f - i * 820 + azar_rango(az, -80, 80), 60};
            n.sitios.push_back(r);
        }
        break;
    case 4:
        n.caminos[0] = {300, 200, 30, 1000, 190, s + 51, 16};
        n.num_caminos = 1;
        break;
    case 5:
        break;
    default:
        n.caminos[0] = {300, 40, 14, 500, 120, s + 61, 22};   // the approach road to the gate
        n.num_caminos = 1;
        break;
    }

    // Height field for the light and shade of the ground.
    n.altura.assign((size_t)ANCHO_NIVEL * ALTO_NIVEL, 0);
    for (int y = 0; y < ALTO_NIVEL; y++)
        for (int x = 0; x < ANCHO_NIVEL; x++) {
            float h;
            if (n.n == 3) {
                // Distance across the dunes, mostly along y. The added noise, scaled by 420, bends
                // the crests so that they do not run as straight parallel lines.
                float u = x * 0.35f + y * 0.94f + 420 * fbm(x / 500.0f, y / 500.0f, 3, s + 2);
                float t = u / 150 - floorf(u / 150);
                // t is the position within a dune of length 150. It climbs for three quarters of
                // the way and drops in the last quarter. For u = 400, t is 0.667 and the height
                // 0.889, which the next line smooths to about 0.97; at t = 0.9 the lee side is
                // already down to 0.4.
                float duna = t < 0.75f ? t / 0.75f : (1 - t) / 0.25f;   // gentle windward, steep lee
                duna = duna * duna * (3 - 2 * duna);
                float amp = fbm(x / 300.0f, y / 300.0f, 3, s + 9);
                // amp is squared so that dunes fade out quickly where it is low: 0.8 leaves a
                // factor of 0.64, but 0.4 leaves just 0.16. The second noise keeps some unevenness
                // between the dunes.
                h = duna * amp * amp * 0.45f + fbm(x / 160.0f, y / 160.0f, 4, s);
            } else if (n.n == 6) {
                // A shorter wavelength and the same five octaves give tighter bumps than the
                // general case below.
                h = fbm(x / 90.0f, y / 90.0f, 5, s);
            } else {
                h = fbm(x / 170.0f, y / 170.0f, 5, s);
            }
            n.altura[(size_t)y * ANCHO_NIVEL + x] = h;
        }
}

// Judges a single point, so a caller with a footprint has to test its extent itself. Shared
// obstacles come first (level bounds, roads, river, sites), then the rule of the level. It reads
// the record without changing it.
bool edificable(const nivel_gen &n, float x, float y)
{
    if (x < 0 || x >= ANCHO_NIVEL || y < 0 || y >= ALTO_NIVEL) return false;
    for (int i = 0; i < n.num_caminos; i++) {
        const camino &c = n.caminos[i];
        // North of the gate row the road's curve still has values but nothing is painted there, so
        // it must not block the courtyards.
        if (n.n == 6 && y < 66 * LADO_CELDA) continue;   // the approach road ends at the gate
        float cx = n.n == 1 ? carretera_costa(n, y) : camino_x(c, y);
        // Half the road's width plus 8 pixels of verge: the 12-pixel coast road keeps 14 pixels
        // clear on both sides of its centre.
        if (fabsf(x - cx) < c.grosor / 2 + 8) return false;
    }
    if (n.hay_rio && fabsf(x - camino_x(n.rio, y)) < n.rio.grosor / 2 + 16) return false;
    // The site's own radius plus 14, so a ruin of radius 60 keeps a circle of 74 free. Levels that
    // add no sites pass straight through.
    for (const sitio &si : n.sitios)
        if (hypotf(x - si.x, y - si.y) < si.r + 14) return false;
    switch (n.n) {
    case 1: {
        // Positive d is inland and negative is sea, so the comparisons below also refuse water.
        // The quay allows building almost to its edge, while open shore asks for a wider strip.
        float d = x - costa_x(n, y);
        if (en_puerto(y)) return d > 6;
        return d > (acantilado(n, y) ? 30 : 62);
    }
    case 2: return claro_bosque(n, x, y) > 0.47f;
    case 3: return roca_desierto(n, x, y) < 0.6f;
    case 4: return lago_nieve(n, x, y) < 0.6f && pinar(n, x, y) < 0.56f;
    // Streets are refused with 4 pixels to spare. The railway's 18 pixels on either side of its
    // centre cover the 14 of ballast that the painter lays, plus a small gap.
    case 5: return !en_calle_h(y, 4) && !en_calle_v(x, 4) && fabsf(x - (COL_VIA * LADO_CELDA + 20)) > 18;
    default: return !en_muro(x, y);
    }
}

// ---- shared overlays ----
static void arbol(lienzo &l, float cx, float cy, float r, color c, uint32_t s)
{
    // The shadow goes down first so that the crown covers its near part. Its length grows with the
    // tree: a radius of 5 gives (int)3 + 2 = 5.
    sombra_disco(l, cx, cy, r, (int)(r * 0.6f) + 2, 0.55f);
    for (int y = (int)(cy - r - 1); y <= (int)(cy + r + 1); y++)
        for (int x = (int)(cx - r - 1); x <= (int)(cx + r + 1); x++) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = hypotf(dx, dy) / r;
            // Noise is sampled by angle, so the rim moves in and out by up to 18 percent of the
            // radius and the crown is not a perfect circle. d is already divided by r, so both are
            // fractions of the radius.
            float borde = 1 - 0.18f * ruido(atan2f(dy, dx) * 2.5f + 9, 0.5f, s);
            if (d > borde) continue;
            // Height of a unit dome at this distance, 1 in the centre and 0 at the rim. The fmaxf
            // keeps the root from a negative argument. Together with the direction term, it leaves
            // the middle at luz = 0.6 and brightens the upper left flank.
            float z = sqrtf(fmaxf(0.0f, 1 - d * d));
            float luz = (-dx - dy) / r * 0.5f + z * 0.6f;
            float f = (0.45f + 0.7f * clampf(luz, 0, 1)) * (0.82f + 0.3f * ruido(x / 2.2f, y / 2.2f, s + 5));
            poner(l, x, y, escala(c, f), 1);
        }
}

static void roca(lienzo &l, float cx, float cy, float r, color c, uint32_t s)
{
    sombra_disco(l, cx, cy, r * 0.9f, 3, 0.55f);
    for (int y = (int)(cy - r - 1); y <= (int)(cy + r + 1); y++)
        for (int x = (int)(cx - r - 1); x <= (int)(cx + r + 1); x++) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = hypotf(dx, dy) / r;
            // The outline varies more than a tree's, between three quarters of the radius and the
            // full radius for noise from 0 to 1, which gives an irregular stone.
            float borde = 0.75f + 0.25f * ruido(atan2f(dy, dx) * 1.6f + 4, 1.5f, s);
            if (d > borde) continue;
            // Faceted: the facet normal changes in steps, as on broken stone.
            float fx = floorf(dx / 3) * 3, fy = floorf(dy / 3) * 3;
            // fx and fy are rounded down to steps of 3, so a block of 3 by 3 pixels shares one
            // brightness, and the random term keyed on them sets neighbouring facets apart. floorf
            // keeps the blocks even across zero, where a cast to int would make a double-width
            // one.
            float luz = (-fx - fy) / r * 0.6f + 0.5f + 0.25f * (azar2((int)fx, (int)fy, s) - 0.5f);
            poner(l, x, y, escala(c, 0.55f + 0.7f * clampf(luz, 0, 1)), 1);
        }
}

static void pino(lienzo &l, float cx, float cy, float r, uint32_t s)
{
    // Seen from above: a star of branch tiers, snow on the lit side.
    color verde = de_rampa(RAMPA_BOSQUE, 0.35f);
    // A bluish shadow disc, offset to the lower right by 0.55 r and painted before the tree. Its
    // opacity falls from 0.6 in the middle to 0.15 at the edge.
    for (int y = (int)(cy - r + 4); y <= (int)(cy + r + 10); y++)
        for (int x = (int)(cx - r + 4); x <= (int)(cx + r + 10); x++) {
            float dx = x - cx - r * 0.55f, dy = y - cy - r * 0.55f, d = hypotf(dx, dy);
            if (d < r * 0.8f) poner(l, x, y, rgb(120, 140, 185), 0.45f * (1 - d / (r * 0.8f)) + 0.15f);
        }
    float fase = azar2((int)cx, (int)cy, s) * 6.28f;
    for (int y = (int)(cy - r - 1); y <= (int)(cy + r + 1); y++)
        for (int x = (int)(cx - r - 1); x <= (int)(cx + r + 1); x++) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = hypotf(dx, dy) / r;
            float a = atan2f(dy, dx);
            // The absolute cosine of 4.5 times the angle peaks nine times in a turn, giving nine
            // points. It also meets itself where atan2f jumps from pi to -pi, so the star shows no
            // seam there.
            float borde = 0.62f + 0.38f * fabsf(cosf(a * 4.5f + fase));
            if (d > borde) continue;
            // Cuts the radius into three rings, each running from dark to bright outwards: d = 0.5
            // gives 1.5, so capa is 0.5, the middle of the second ring.
            float capa = fmodf(d * 3.0f, 1.0f);   // tiers of branches
            float luz = (-dx - dy) / r * 0.5f + 0.6f;
            float f = (0.5f + 0.6f * clampf(luz, 0, 1)) * (0.75f + 0.35f * capa);
            color k = escala(verde, f);
            // Snow needs luz above 0.72, meaning a clear lean towards the upper left, and a noise
            // patch as well, so the cap looks broken and the lower right stays green.
            if (luz > 0.72f && ruido(x / 2.0f, y / 2.0f, s) > 0.45f) k = mezcla(k, rgb(236, 242, 250), 0.8f);
            poner(l, x, y, k, 1);
        }
}

static void palmera(lienzo &l, float cx, float cy, float r, uint32_t s)
{
    sombra_disco(l, cx + 2, cy + 2, r * 0.6f, 5, 0.6f);
    int hojas = 7;
    // The starting angle comes from the position and seed, so palms do not all point the same way
    // yet look the same on a repaint.
    float fase = azar2((int)cx, (int)cy, s) * 6.28f;
    for (int i = 0; i < hojas; i++) {
        float a = fase + i * 6.2832f / hojas;
        float ex = cx + cosf(a) * r, ey = cy + sinf(a) * r;
        // Brightness by direction: a frond towards the upper left gets about 1.24 and the opposite
        // one about 0.26.
        float luz = (-cosf(a) - sinf(a)) * 0.35f + 0.75f;
        segmento(l, cx, cy, ex, ey, 3.2f, escala(de_rampa(RAMPA_HIERBA, 0.45f), luz), 1);
        // A thinner, lighter stroke over two thirds of the frond marks its rib. It must follow the
        // wide stroke, which would cover it.
        segmento(l, cx, cy, (cx + ex * 2) / 3, (cy + ey * 2) / 3, 1.2f, escala(de_rampa(RAMPA_HIERBA, 0.7f), luz), 1);
    }
    esfera(l, cx, cy, 2.5f, de_rampa(RAMPA_TIERRA, 0.45f));
}

// Paints one road row by row, centred on its curve at each y, as packed earth (tierra) or asphalt.
// Base pixels must be finished first, because the edges blend with what lies below.
static void dibujar_carretera(nivel_gen &n, lienzo &l, int i, bool tierra)
{
    const camino &c = n.caminos[i];
    float r = c.grosor / 2;
    // On the fortress level the road begins in the middle of the gate row. suelo_fortaleza paints
    // the walls later, so the gate covers its end.
    for (int y = n.n == 6 ? 66 * LADO_CELDA + 20 : 0; y < ALTO_NIVEL; y++) {
        float cx = n.n == 1 ? carretera_costa(n, (float)y) : camino_x(c, (float)y);
        for (int x = (int)(cx - r - 3); x <= (int)(cx + r + 3); x++) {
            if (x < 0 || x >= ANCHO_NIVEL) continue;
            float d = fabsf(x + 0.5f - cx);
            color k;
            float a = 1;
            if (tierra) {
                k = n.n == 4 ? rgb(205, 212, 224) : n.n == 3 ? de_rampa(RAMPA_ARENA, 0.42f) : de_rampa(RAMPA_TIERRA, 0.5f);
                float f = 0.9f + 0.15f * fbm(x / 4.0f, y / 4.0f, 2, c.semilla);
                // Two ruts at 0.45 of the half width: a road 16 wide has r = 8, so they lie 3.6
                // pixels from the centre on both sides.
                if (fabsf(d - r * 0.45f) < 1.6f) f *= n.n == 4 ? 0.8f : 0.82f;   // wheel ruts
                k = escala(k, f);
                // Opaque to 0.9 across the road, fading over one pixel outside it. With r = 8 the
                // fade runs from d = 9 to d = 10.
                a = clampf(r + 2 - d, 0, 1) * 0.9f;
            } else {
                k = escala(de_rampa(RAMPA_GRIS, 0.3f), 0.9f + 0.15f * ruido(x / 2.0f, y / 2.0f, c.semilla));
                if (d > r - 1.5f) k = escala(de_rampa(RAMPA_GRIS, 0.55f), 0.9f);
                if (d < 0.9f && (y / 12) % 2 == 0) k = rgb(226, 220, 190);
                a = clampf(r + 1 - d, 0, 1);
                // Pixels just outside the asphalt get a dark shoulder instead of road colour, and
                // the continue stops the blend below from painting over it.
                if (d > r && d < r + 3) { oscurecer(l, x, y, 0.8f); continue; }
            }
            poner(l, x, y, k, a);
        }
    }
}

// ---- per-level ground ----
static void suelo_costa(nivel_gen &n, lienzo &l)
{
    // Order matters in this painter: sea and land pixels, then the road, then piers and boats over
    // the water, and finally rocks and bushes.
    uint32_t s = n.semilla;
    color agua_baja = de_rampa(RAMPA_AGUA, 0.72f), agua_honda = de_rampa(RAMPA_AGUA, 0.22f);
    color arena = de_rampa(RAMPA_ARENA, 0.72f), hierba = de_rampa(RAMPA_HIERBA, 0.45f);
    color hierba2 = de_rampa(RAMPA_HIERBA, 0.62f), rocac = de_rampa(RAMPA_ROCA, 0.55f);
    color cemento = de_rampa(RAMPA_HORMIGON, 0.6f);
    color cultivos[4] = {de_rampa(RAMPA_HIERBA, 0.75f), de_rampa(RAMPA_ARENA, 0.6f), de_rampa(RAMPA_TIERRA, 0.45f),
                         de_rampa(RAMPA_OLIVA, 0.6f)};
    for (int y = 0; y < ALTO_NIVEL; y++) {
        // Shoreline, beach width, cliff and harbour depend on y alone, so they are worked out once
        // per row, not once per pixel.
        float cx = costa_x(n, (float)y);
        float playa = 30 + 14 * ruido1(y / 300.0f, s + 5);
        bool acant = acantilado(n, (float)y), puerto = en_puerto((float)y);
        // The apron narrows to the beach at both ends of the harbour instead of stopping square.
        float apron = fminf(suave(PUERTO_Y0, PUERTO_Y0 + 120, y), 1 - suave(PUERTO_Y1 - 120, PUERTO_Y1, y));
        // The quay's depth is 110 * apron. The floor of 0.25 leaves 27.5 pixels at the harbour's
        // ends, close to a beach's width, and the full 110 is reached 120 rows in.
        apron = 0.25f + 0.75f * apron;
        for (int x = 0; x < ANCHO_NIVEL; x++) {
            float d = x - cx;
            color k;
            if (d < 0) {
                float hondo = clampf(-d / 170, 0, 1);
                // Dredged water in the harbour, shading off into the open sea along the coast.
                float bahia = suave(PUERTO_Y0 - 160, PUERTO_Y0, (float)y) * (1 - suave(PUERTO_Y1, PUERTO_Y1 + 160, (float)y));
                // Harbour water starts half way to full depth even at the quay, while open water
                // gets there by distance alone, at 170 pixels from the shore.
                hondo = clampf(0.5f * bahia + hondo, 0, 1);
                k = mezcla(agua_baja, agua_honda, sqrtf(hondo));
                float fase = y * 0.12f + x * 0.035f + 7 * fbm(x / 90.0f, y / 90.0f, 2, s + 1);
                // The tenth power narrows the sine's tops into thin crests. Negative values are
                // cut to 0 first because an even power would turn the troughs into a second set of
                // crests.
                float cresta = powf(fmaxf(0.0f, sinf(fase)), 10) * (0.3f + 0.7f * fbm(x / 25.0f, y / 25.0f, 2, s + 2));
                k = mezcla(k, rgb(235, 245, 250), cresta * 0.35f * (1 - 0.5f * hondo));
                k = escala(k, 0.93f + 0.12f * ruido(x / 5.0f, y / 2.5f, s + 3));
                // Surf along the shore, and along the harbour's breakwater of tumbled blocks.
                float ancho_espuma = 9 + 9 * ruido(y / 18.0f, x / 30.0f, s + 4) + (puerto ? 6 : 0);
                // Foam is 1 at the waterline and falls in a straight line to 0 at ancho_espuma, a
                // width that noise varies along the shore.
                float espuma = 1 - (-d) / ancho_espuma;
                if (espuma > 0) k = mezcla(k, rgb(240, 246, 250), clampf(espuma * 1.6f, 0, 0.9f) * (0.6f + 0.4f * ruido(x / 3.0f, y / 3.0f, s + 6)));
                if (puerto && -d < 9 + 5 * ruido(y / 7.0f, 1.5f, s + 60)) {
                    float ox, oy;
                    int bx, by;
                    // Splits the strip into irregular blocks: ox and oy are the offset from the
                    // block's own point, bx and by identify the block. Seeding the shade with the
                    // identity gives a block a single random tone, and the offset adds light
                    // across its face.
                    celda_worley((float)x, (float)y, 5.0f, s + 61, &ox, &oy, &bx, &by);
                    float luz = (-ox - oy) * 0.12f + 0.85f + 0.3f * azar2(bx, by, s + 62);
                    k = escala(mezcla(rocac, cemento, 0.4f), clampf(luz, 0.45f, 1.3f));
                    if (ox * ox + oy * oy > 5.5f) k = escala(k, 0.55f);   // gaps between the blocks
                }
            } else if (puerto && d < 110 * apron) {
                k = escala(cemento, 0.92f + 0.12f * fbm(x / 8.0f, y / 8.0f, 2, s + 7));
                if (x % 40 == 0 || y % 40 == 0) k = escala(k, 0.82f);
                // Starts again from plain cement, which wipes the slab joints from the bright quay
                // edge. The oil stains come after it and can still darken it.
                if (d < 3) k = escala(cemento, 1.25f);
                if (fbm(x / 14.0f, y / 14.0f, 3, s + 8) > 0.66f) k = escala(k, 0.8f);   // oil stains
                if (d > 110 * apron - 4) k = escala(k, 0.8f);
            } else if (acant && d < 46) {
                // Cliff: its face looks west, into the light; the top is broken rock.
                float rr = fbm(x / 10.0f, y / 10.0f, 4, s + 9);
                k = escala(rocac, 0.7f + 0.6f * rr);
                if (d < 12) k = escala(rocac, 1.05f + 0.25f * ruido(x / 2.0f, y / 9.0f, s + 10));
                // The last 6 of the cliff's 46 pixels blend into grass, reaching full grass where
                // the next branch takes over.
                if (d > 40) k = mezcla(k, hierba, (d - 40) / 6);
            } else if (d < playa) {
                k = escala(arena, 0.95f + 0.08f * sinf(y * 0.5f + 3 * ruido(x / 10.0f, y / 10.0f, s + 11)));
                if (d < 7) k = escala(k, 0.8f);   // wet sand
                if (d > playa - 5) k = mezcla(k, hierba, (d - playa + 5) / 5 * 0.6f);
            } else {
                k = mezcla(hierba, hierba2, fbm(x / 60.0f, y / 60.0f, 3, s + 12));
                k = escala(k, 0.9f + 0.18f * ruido(x / 2.5f, y / 2.5f, s + 13));
                if (fbm(x / 380.0f, y / 380.0f, 3, s + 14) > 0.52f && d > playa + 20) {
                    // Farmland: a patchwork of fields with furrows and hedges.
                    int fx = (int)floorf(x / 75.0f + 0.3f * ruido1(y / 200.0f, s + 15)), fy = (int)floorf(y / 55.0f);
                    // Field columns are 75 wide with a border that bends slowly with y; rows are
                    // 55 high and straight. u and v are the position inside the field from 0 to 1,
                    // so the limits 0.04 and 0.05 below make hedges of about 3 pixels.
                    float u = x / 75.0f + 0.3f * ruido1(y / 200.0f, s + 15) - fx, v = y / 55.0f - fy;
                    uint32_t hsh = hash2(fx, fy, s + 16);
                    color c = cultivos[hsh % 4];
                    // The crop uses the two lowest bits of the hash and the furrow direction uses
                    // the fourth, so the same crop appears with furrows both ways.
                    float surco = (hsh >> 3) & 1 ? sinf(x * 1.4f) : sinf(y * 1.4f);
                    k = escala(c, 0.92f + 0.06f * surco + 0.08f * ruido(x / 4.0f, y / 4.0f, s + 17));
                    if (u < 0.04f || v < 0.05f) k = escala(de_rampa(RAMPA_BOSQUE, 0.45f), 0.9f);
                }
            }
            // Water is left out of the relief: the height field covers the sea too, and its slopes
            // would show as hills on the surface.
            pixel(l, x, y) = escala(k, d < 0 ? 1.0f : relieve(n, x, y, 22));
        }
    }
    dibujar_carretera(n, l, 0, false);
    // Piers with moored boats.
    for (int i = 0; i < 4; i++) {
        // Piers at y = 1570, 1720, 1870 and 2020, all inside the harbour's rows. They reach from
        // x0 in the water to the quay's edge at x = 200, with alternate lengths.
        int py = (int)PUERTO_Y0 + 90 + i * 150;
        int x0 = 60 + (i % 2) * 30;
        sombra_rect(l, x0, py, (int)PUERTO_X, py + 13, 5, 0.6f);
        caja(l, x0, py, (int)PUERTO_X + 2, py + 13, de_rampa(RAMPA_TIERRA, 0.55f), 2, s + 40 + i);
        for (int x = x0 + 3; x < PUERTO_X; x += 5) rect(l, x, py + 2, x, py + 11, de_rampa(RAMPA_TIERRA, 0.35f), 0.7f);
        for (int b = 0; b < 2; b++) {
            // One boat on each side of the pier: the first 28 pixels below its top edge, the
            // second 14 above it, moved by up to 10 along it.
            float bx = x0 + 25 + b * 60 + 10 * azar2(i, b, s), by = py + (b ? -14.0f : 28.0f);
            sombra_disco(l, bx, by, 8, 4, 0.6f);
            elipse(l, bx, by, 22, 7, rgb(230, 230, 225), 1);
            elipse(l, bx, by + 1, 19, 5, rgb(150, 60, 40), 1);
            rect(l, (int)bx - 6, (int)by - 3, (int)bx + 4, (int)by + 2, rgb(210, 210, 200), 1);
        }
    }
    // Rocks off the shore and bushes inland.
    azar_gen az = {s ^ 0xB0A7u};
    for (int i = 0; i < 28; i++) {
        float y = (float)azar_rango(az, 20, ALTO_NIVEL - 20);
        if (en_puerto(y)) continue;
        float x = costa_x(n, y) - azar_rango(az, 15, 150);
        if (x < 5) continue;
        float r = (float)azar_rango(az, 3, 8);
        // Ten dabs at steps of 0.63 radians make 6.3, about one full turn. They are placed before
        // the rock so that it covers their inner halves.
        for (int k = 0; k < 10; k++) {   // broken foam round the rock
            float a = k * 0.63f + azar2(i, k, s) * 0.5f;
            disco(l, x + cosf(a) * (r + 1.5f), y + sinf(a) * (r + 1.5f), 1.6f, rgb(236, 244, 248), 0.55f);
        }
        roca(l, x, y, r, de_rampa(RAMPA_ROCA, 0.45f), s + i);
    }
    // One candidate bush per 22-pixel square, at a random place inside it: this spreads them
    // without clumps and without a list of earlier positions.
    for (int gy = 0; gy < ALTO_NIVEL / 22; gy++)
        for (int gx = 0; gx < ANCHO_NIVEL / 22; gx++) {
            float x = gx * 22 + 22 * azar2(gx, gy, s + 50), y = gy * 22 + 22 * azar2(gx, gy, s + 51);
            float dens = fbm(x / 150.0f, y / 150.0f, 2, s + 52);
            // Squaring the density sharpens the contrast between thickets and open grass: 0.8
            // gives a chance of 0.58, but 0.4 just 0.14.
            if (azar2(gx, gy, s + 53) > dens * dens * 0.9f) continue;
            if (x - costa_x(n, y) < 60 || fabsf(x - carretera_costa(n, y)) < 16) continue;
            if (en_puerto(y) && x - costa_x(n, y) < 120) continue;
            // The same noise, seed and limit as the farmland above, so that bushes stay off the
            // fields. Change both together.
            if (fbm(x / 380.0f, y / 380.0f, 3, s + 14) > 0.52f) continue;
            if (cerca_de_estructura(n, x, y, 10)) continue;
            arbol(l, x, y, 5 + 4 * azar2(gx, gy, s + 54), de_rampa(RAMPA_BOSQUE, 0.55f), s + gx * 7 + gy);
        }
}

// Does the whole forest in one pass per pixel, crowns included, instead of stamping trees. The
// river is laid over the crowns within the pass; the road and its bridges need the finished ground
// and follow it.
static void suelo_bosque(nivel_gen &n, lienzo &l)
{
    uint32_t s = n.semilla;
    color prado = de_rampa(RAMPA_HIERBA, 0.55f), prado2 = de_rampa(RAMPA_HIERBA, 0.7f);
    color suelo = de_rampa(RAMPA_BOSQUE, 0.12f);
    color verdes[4] = {de_rampa(RAMPA_BOSQUE, 0.5f), de_rampa(RAMPA_BOSQUE, 0.62f), de_rampa(RAMPA_HIERBA, 0.42f),
                       de_rampa(RAMPA_OLIVA, 0.5f)};
    const float T = 17;
    for (int y = 0; y < ALTO_NIVEL; y++) {
        float rx = camino_x(n.rio, (float)y);
        float rr = n.rio.grosor / 2 + 5 * ruido1(y / 90.0f, s + 7);
        float cx = camino_x(n.caminos[0], (float)y);
        for (int x = 0; x < ANCHO_NIVEL; x++) {
            float claro = claro_bosque(n, (float)x, (float)y);
            color k = mezcla(prado, prado2, fbm(x / 40.0f, y / 40.0f, 3, s + 1));
            k = escala(k, (0.88f + 0.2f * ruido(x / 2.0f, y / 2.0f, s + 2)) * relieve(n, x, y, 18));
            if (claro < 0.58f) k = mezcla(k, escala(suelo, 0.9f + 0.2f * ruido(x / 3.0f, y / 3.0f, s)), suave(0.58f, 0.54f, claro));
            // Canopy: one crown per jittered point, each a leafy dome lit from the top-left.
            float dx, dy;
            int ci, cj;
            celda_worley((float)x, (float)y, T, s + 5, &dx, &dy, &ci, &cj);
            // Subtracting the offset gives the centre of the crown this pixel belongs to. The
            // tests below use that centre, not the pixel, so that a tree is accepted or refused as
            // a whole and is not cut at the edge of a clearing.
            float px = x - dx, py = y - dy;
            float r = T * (0.5f + 0.22f * azar2(ci, cj, s + 6));
            float claro_p = claro_bosque(n, px, py);
            // A crown needs four things: a centre in dense wood, with a limit that varies per tree
            // to fray the edge; a full radius of distance from the road; some distance from the
            // river, which it may overhang a little; and no structure within its radius plus 4.
            bool hay = claro_p < 0.555f - 0.05f * azar2(ci, cj, s + 8) && fabsf(px - cx) > n.caminos[0].grosor / 2 + r &&
                       fabsf(px - rx) > rr + r * 0.4f && !cerca_de_estructura(n, px, py, r + 4);
            float d = hypotf(dx, dy);
            if (hay && d < r) {
                color c = verdes[hash2(ci, cj, s + 9) % 4];
                float z = sqrtf(fmaxf(0.0f, 1 - (d / r) * (d / r)));
                float luz = (-dx - dy) / r * 0.5f + z * 0.6f;
                float hojas = ruido(x / 2.3f, y / 2.3f, s + 10) * 0.6f + ruido(x / 5.0f, y / 5.0f, s + 11) * 0.4f;
                k = escala(c, (0.3f + 0.8f * clampf(luz, 0, 1)) * (0.78f + 0.4f * hojas) * (0.65f + 0.35f * z));
            } else {
                // Shade under the crowns up and to the left of this point.
                float sx, sy;
                int si, sj;
                // Looks 5 pixels up and to the left for a crown that would shade this point.
                // Radius, seeds and tests repeat those of the crown above; a difference between
                // them would give shadows without trees or trees without shadows.
                celda_worley(x - 5.0f, y - 5.0f, T, s + 5, &sx, &sy, &si, &sj);
                float qx = x - 5 - sx, qy = y - 5 - sy;
                float qr = T * (0.5f + 0.22f * azar2(si, sj, s + 6));
                bool sombra = hypotf(sx, sy) < qr && claro_bosque(n, qx, qy) < 0.555f - 0.05f * azar2(si, sj, s + 8) &&
                              fabsf(qx - cx) > n.caminos[0].grosor / 2 + qr && fabsf(qx - rx) > rr + qr * 0.4f &&
                              !cerca_de_estructura(n, qx, qy, qr + 4);
                if (sombra) k = escala(k, 0.55f);
            }
            // River with muddy banks.
            float dr = fabsf(x + 0.5f - rx);
            // Covers the water plus a 4-pixel mud bank, replacing whatever grass or crown was
            // chosen before. Water grows lighter towards the middle, where dr is 0.
            if (dr < rr + 4) {
                color agua = mezcla(de_rampa(RAMPA_AGUA, 0.38f), de_rampa(RAMPA_AGUA, 0.55f), 1 - dr / rr);
                agua = escala(agua, 0.92f + 0.14f * ruido(x / 6.0f, y / 1.8f, s + 12));
                if (ruido(x / 3.0f, y / 14.0f, s + 13) > 0.78f) agua = mezcla(agua, rgb(200, 225, 235), 0.35f);
                if (dr < rr) k = agua;
                else k = escala(de_rampa(RAMPA_TIERRA, 0.45f), 0.85f + 0.2f * ruido(x / 2.0f, y / 2.0f, s + 14));
                if (dr > rr - 3 && dr < rr) k = escala(k, 0.8f);
            }
            pixel(l, x, y) = k;
        }
    }
    dibujar_carretera(n, l, 0, true);
    // Bridges where the road crosses the river.
    for (int y = 0; y < ALTO_NIVEL; y += 2) {
        float cx = camino_x(n.caminos[0], (float)y), rx = camino_x(n.rio, (float)y);
        // Rows are sampled two at a time, and a crossing is where the two centre lines come within
        // 2 pixels of each other.
        if (fabsf(cx - rx) < 2) {
            sombra_rect(l, (int)(cx - 10), y - 30, (int)(cx + 10), y + 30, 5, 0.5f);
            caja(l, (int)(cx - 10), y - 30, (int)(cx + 10), y + 30, de_rampa(RAMPA_TIERRA, 0.6f), 2, s + y);
            for (int yy = y - 28; yy < y + 30; yy += 4) rect(l, (int)(cx - 8), yy, (int)(cx + 8), yy, de_rampa(RAMPA_TIERRA, 0.35f), 0.8f);
            // Jumps past the bridge just drawn, since the lines stay close for several rows and
            // would otherwise get a stack of bridges.
            y += 80;
        }
    }
}

// Broken sandstone walls half under the sand round a rectangle of half sizes (mx, my), with a
// row of fallen column drums.
static void ruina(lienzo &l, float cx, float cy, float mx, float my, uint32_t s)
{
    color piedra = de_rampa(RAMPA_ARENA, 0.5f);
    int x0 = (int)(cx - mx), y0 = (int)(cy - my), x1 = (int)(cx + mx), y1 = (int)(cy + my);
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            // The wall is a 6-pixel frame plus a 5-pixel partition in the middle that runs through
            // the upper half.
            bool muro = (x - x0 < 6 || x1 - x < 6 || y - y0 < 6 || y1 - y < 6 || (abs(x - (int)cx) < 3 && y < cy));
            // Noise with patches of about 9 pixels knocks holes in the walls, and the sand already
            // on the canvas shows through them.
            if (!muro || ruido(x / 9.0f, y / 9.0f, s) < 0.38f) continue;
            float f = 1;
            if (((x / 7) + (y / 4)) % 2 == 0 && (y % 4 == 0 || x % 7 == 0)) f = 0.75f;
            poner(l, x, y, escala(piedra, f * (0.9f + 0.15f * ruido(x / 2.0f, y / 2.0f, s))), 1);
            // Darkens a pixel ahead of the scan. If that pixel is wall too, it is painted over
            // later, so the shadow remains just on the ground beyond the masonry.
            if (dentro(l, x + 3, y + 3)) oscurecer(l, x + 3, y + 3, 0.85f);
        }
    for (int c = 0; c < 4; c++) {
        // Drums are spread along the lower side: with a half width of 45 they stand 15, 38, 62 and
        // 85 pixels from the left edge. About a third are then dropped so that the row has gaps.
        float px = x0 + 15 + c * (x1 - x0 - 20) / 3.0f, py = y1 + 12;
        if (azar2(c, (int)cx, s) < 0.3f) continue;
        sombra_disco(l, px, py, 4, 3, 0.6f);
        esfera(l, px, py, 4, piedra);
    }
}

// An abandoned outpost: a ring of sandbags round a trampled yard, a torn tent and a mast.
static void puesto(lienzo &l, float cx, float cy, uint32_t s)
{
    color tierra = de_rampa(RAMPA_TIERRA, 0.55f), saco = de_rampa(RAMPA_ARENA, 0.42f);
    for (int y = (int)cy - 26; y <= (int)cy + 26; y++)
        for (int x = (int)cx - 26; x <= (int)cx + 26; x++) {
            float d = hypotf(x - cx, y - cy);
            if (d < 24) poner(l, x, y, escala(tierra, 0.9f + 0.2f * ruido(x / 3.0f, y / 3.0f, s)), 0.35f * (1 - d / 24));
        }
    for (int i = 0; i < 22; i++) {
        float a = i * 6.2832f / 22;
        // Bags are 0.286 radians apart and +y is south, at 1.57. Numbers 5 and 6, at 1.43 and
        // 1.71, fall within the 0.3 and are left out; 4 and 7 stay, so 20 of the 22 remain.
        if (fabsf(a - 1.57f) < 0.3f) continue;   // the gap of the gate, facing south
        esfera(l, cx + cosf(a) * 21, cy + sinf(a) * 21, 3.2f, saco);
    }
    sombra_rect(l, (int)cx - 11, (int)cy - 10, (int)cx + 3, (int)cy + 2, 3, 0.6f);
    for (int y = (int)cy - 10; y <= (int)cy + 2; y++)
        for (int x = (int)cx - 11; x <= (int)cx + 3; x++) {
            float f = x < cx - 4 ? 1.15f : 0.75f;   // the ridge runs north-south
            if (ruido(x / 3.0f, y / 3.0f, s + 3) < 0.25f) continue;   // torn canvas
            poner(l, x, y, escala(de_rampa(RAMPA_OLIVA, 0.55f), f), 1);
        }
    segmento(l, cx + 9, cy - 4, cx + 9, cy + 6, 1.2f, rgb(70, 60, 50), 1);
    sombra_disco(l, cx + 9, cy - 4, 1.5f, 5, 0.6f);
}

// Needs the sites in the order that preparar_terreno gives them. Sand and rock come first, then
// the road, oases, ruins and outposts, and last the boulders, which may lie on top of the earlier
// ones.
static void suelo_desierto(nivel_gen &n, lienzo &l)
{
    uint32_t s = n.semilla;
    color arena = de_rampa(RAMPA_ARENA, 0.62f), arena2 = de_rampa(RAMPA_ARENA, 0.75f);
    color rocac = mezcla(de_rampa(RAMPA_ROCA, 0.62f), de_rampa(RAMPA_OXIDO, 0.6f), 0.45f);
    for (int y = 0; y < ALTO_NIVEL; y++)
        for (int x = 0; x < ANCHO_NIVEL; x++) {
            // Ripples run across this slanted distance; noise added to the sine's argument makes
            // the lines waver.
            float u = x * 0.45f + y * 0.9f;
            color k = mezcla(arena, arena2, fbm(x / 120.0f, y / 120.0f, 3, s + 1));
            float ond = sinf(u * 0.55f + 4 * ruido(x / 20.0f, y / 20.0f, s + 2));
            k = escala(k, (0.95f + 0.04f * ond + 0.05f * ruido(x / 1.5f, y / 1.5f, s + 3)) * relieve(n, x, y, 16));
            float rr = roca_desierto(n, (float)x, (float)y);
            if (rr > 0.6f) {
                // Rock outcrops: ridged, cracked, darker at the rim where sand piles up.
                float cresta = 1 - fabsf(fbm(x / 25.0f, y / 25.0f, 4, s + 4) * 2 - 1);
                float f = 0.75f + 0.45f * cresta;
                f *= relieve(n, x, y, 25);
                // A raised shelf: its top-left face catches the light, the other falls in shade.
                if (roca_desierto(n, x - 4.0f, y - 4.0f) < 0.6f) f *= 1.3f;
                else if (roca_desierto(n, x + 4.0f, y + 4.0f) < 0.6f) f *= 0.62f;
                // A narrow band round the noise's middle value traces contour lines, which read as
                // cracks.
                float grieta = fabsf(ruido(x / 12.0f, y / 12.0f, s + 5) - 0.5f);
                if (grieta < 0.02f) f *= 0.6f;
                color kr = escala(rocac, f);
                float borde = suave(0.6f, 0.63f, rr);
                k = mezcla(k, kr, borde);
            } else if (roca_desierto(n, x - 6.0f, y - 6.0f) > 0.6f) {
                // Sand whose neighbour 6 pixels up and to the left is rock lies on the side away
                // from the light. Being the else of the rock test, this does not touch the rock
                // itself.
                k = escala(k, 0.68f);   // the shelf's shadow on the sand
            }
            pixel(l, x, y) = k;
        }
    dibujar_carretera(n, l, 0, true);
    // Oases: a pond in a ring of grass and palms.
    for (int i = 0; i < 3; i++) {
        const sitio &o = n.sitios[i];
        for (int y = (int)(o.y - o.r - 40); y <= (int)(o.y + o.r + 40); y++)
            for (int x = (int)(o.x - o.r - 40); x <= (int)(o.x + o.r + 40); x++) {
                // Pixels are written directly here, and an oasis with its 40-pixel border may
                // reach beyond the canvas, so the bounds are tested first.
                if (!dentro(l, x, y)) continue;
                float dx = x - o.x, dy = y - o.y, d = hypotf(dx, dy);
                float borde = o.r * (0.8f + 0.3f * ruido(atan2f(dy, dx) * 1.5f + 10, 2.0f, s + i));
                if (d < borde) {
                    float hondo = 1 - d / borde;
                    color agua = mezcla(de_rampa(RAMPA_AGUA, 0.65f), de_rampa(RAMPA_AGUA, 0.35f), hondo);
                    agua = escala(agua, 0.94f + 0.1f * ruido(x / 4.0f, y / 4.0f, s + 7));
                    if (d > borde - 3) agua = mezcla(agua, rgb(230, 240, 240), 0.4f);
                    pixel(l, x, y) = agua;
                } else if (d < borde + 30) {
                    float t = (d - borde) / 30;
                    float g = fbm(x / 6.0f, y / 6.0f, 3, s + 8);
                    // Grass thins out with distance: at the water's edge g has to pass 0.15, at
                    // the outer rim 0.95, which leaves scattered tufts.
                    if (g > t * 0.8f + 0.15f)
                        pixel(l, x, y) = escala(de_rampa(RAMPA_HIERBA, 0.4f + 0.3f * g), 0.9f + 0.15f * ruido(x / 2.0f, y / 2.0f, s));
                }
            }
        for (int p = 0; p < 9; p++) {
            float a = p * 0.7f + azar2(i, p, s) * 0.5f;
            float rr = o.r + 6 + 14 * azar2(p, i, s + 1);
            palmera(l, o.x + cosf(a) * rr, o.y + sinf(a) * rr, 10 + 4 * azar2(i, p, s + 2), s + p);
        }
    }
    // Ruins at the sites kept free for them.
    for (size_t i = 3; i < n.sitios.size(); i++) ruina(l, n.sitios[i].x, n.sitios[i].y, 45, 35, s + 20 + (uint32_t)i);
    // More ruins and abandoned outposts all along the level, wherever the ground is clear.
    azar_gen av = {s ^ 0x5EEDu};
    for (int banda = 0; banda < 15; banda++) {
        // Eight tries for each band of 260 rows, and the first clear spot ends the search; a
        // crowded band may stay empty. Fixed bands spread the remains over the whole level.
        for (int intento = 0; intento < 8; intento++) {
            float x = (float)azar_rango(av, 70, 530), y = (float)(banda * 260 + azar_rango(av, 60, 200));
            bool libre = !cerca_de_estructura(n, x, y, 70) && fabsf(x - camino_x(n.caminos[0], y)) > 80 &&
                         roca_desierto(n, x, y) < 0.5f;
            // The site's radius plus 110 keeps these extra remains well away from the oases and
            // planned ruins.
            for (const sitio &o : n.sitios) libre = libre && hypotf(x - o.x, y - o.y) > o.r + 110;
            if (!libre) continue;
            if (azar_rango(av, 0, 1)) ruina(l, x, y, (float)azar_rango(av, 22, 38), (float)azar_rango(av, 18, 30), s + 300 + banda);
            else puesto(l, x, y, s + 400 + banda);
            break;
        }
    }
    // Scattered boulders.
    azar_gen az = {s ^ 0xD35Eu};
    for (int i = 0; i < 70; i++) {
        float x = (float)azar_rango(az, 10, 590), y = (float)azar_rango(az, 10, 3990);
        if (cerca_de_estructura(n, x, y, 8)) continue;
        roca(l, x, y, (float)azar_rango(az, 3, 8), rocac, s + i);
    }
}

// Snow and lake ice are chosen per pixel; the road, rocks and pines come on top in that order.
// Rocks and pines test lake, road and structures themselves, since the base pass leaves no record
// of them.
static void suelo_nieve(nivel_gen &n, lienzo &l)
{
    uint32_t s = n.semilla;
    color nieve = rgb(238, 242, 250), sombra = rgb(150, 168, 205);
    color hielo = mezcla(de_rampa(RAMPA_NIEVE, 0.5f), de_rampa(RAMPA_AGUA, 0.7f), 0.35f);
    for (int y = 0; y < ALTO_NIVEL; y++)
        for (int x = 0; x < ANCHO_NIVEL; x++) {
            float luz = relieve(n, x, y, 30);
            // A scale of 45 across and 5 down stretches the noise into long horizontal drifts.
            float viento = fbm(x / 45.0f, y / 5.0f, 2, s + 1);
            // Turns the relief into a mix of blue shadow and white: 0.6 is full shadow, 1.2 full
            // snow, and flat ground at 1 with neutral wind gives 0.67.
            color k = mezcla(sombra, nieve, clampf((luz - 0.6f) / 0.6f + (viento - 0.5f) * 0.25f, 0, 1));
            k = escala(k, 0.97f + 0.04f * ruido(x / 1.5f, y / 1.5f, s + 2));
            float lg = lago_nieve(n, (float)x, (float)y);
            if (lg > 0.6f) {
                float f1, f2;
                distancias_worley((float)x, (float)y, 38, s + 3, &f1, &f2);
                color ki = escala(hielo, 0.9f + 0.15f * fbm(x / 30.0f, y / 30.0f, 3, s + 4));
                // Where the two nearest points are almost equally far, the pixel is on a border
                // between plates. The noise test leaves some borders unmarked, so the net of
                // cracks is not complete.
                if (f2 - f1 < 1.2f && ruido(x / 20.0f, y / 20.0f, s + 6) > 0.35f) ki = escala(ki, 0.8f);   // cracks
                float polvo = fbm(x / 14.0f, y / 14.0f, 3, s + 5);
                if (polvo > 0.6f) ki = mezcla(ki, nieve, (polvo - 0.6f) * 3);
                float borde = suave(0.6f, 0.615f, lg);
                k = mezcla(k, ki, borde);
                if (lg < 0.608f) k = escala(k, 0.85f);
            }
            pixel(l, x, y) = k;
        }
    dibujar_carretera(n, l, 0, true);
    // Rocks showing through the snow.
    azar_gen az = {s ^ 0x5E0Au};
    for (int i = 0; i < 60; i++) {
        float x = (float)azar_rango(az, 10, 590), y = (float)azar_rango(az, 10, 3990);
        // The limit is 0.58 and not the 0.6 where ice begins, so rocks keep off the shore of the
        // lake as well. The pines below use the same limit.
        if (lago_nieve(n, x, y) > 0.58f || cerca_de_estructura(n, x, y, 8)) continue;
        if (fabsf(x - camino_x(n.caminos[0], y)) < 14) continue;
        float r = (float)azar_rango(az, 4, 9);
        roca(l, x, y, r, de_rampa(RAMPA_ROCA, 0.45f), s + i);
        disco(l, x - r * 0.3f, y - r * 0.4f, r * 0.45f, nieve, 0.85f);
    }
    // Pine woods, and lone pines on the open snow.
    for (int gy = 0; gy < ALTO_NIVEL / 18; gy++)
        for (int gx = 0; gx < ANCHO_NIVEL / 18 + 1; gx++) {
            float x = gx * 18 + 16 * azar2(gx, gy, s + 30), y = gy * 18 + 16 * azar2(gx, gy, s + 31);
            float p = pinar(n, x, y);
            // 0.56 is also the limit that edificable uses for the woods: dense planting falls
            // where building is refused, and elsewhere about 3 squares in 100 get a lone pine.
            float prob = p > 0.56f ? 0.85f : 0.03f;
            if (azar2(gx, gy, s + 32) > prob) continue;
            if (lago_nieve(n, x, y) > 0.58f || cerca_de_estructura(n, x, y, 10)) continue;
            if (fabsf(x - camino_x(n.caminos[0], y)) < 18) continue;
            pino(l, x, y, 8 + 5 * azar2(gx, gy, s + 33), s + gx + gy * 40);
        }
}

// Layers are decided per pixel, and later ones win: lot surface, stains and puddles, canal, cross
// streets, long streets, railway. Pipes are laid afterwards in a pass of their own.
static void suelo_industria(nivel_gen &n, lienzo &l)
{
    uint32_t s = n.semilla;
    color hormigon = de_rampa(RAMPA_HORMIGON, 0.55f), asfalto = de_rampa(RAMPA_GRIS, 0.28f);
    color grava = mezcla(de_rampa(RAMPA_TIERRA, 0.45f), de_rampa(RAMPA_GRIS, 0.45f), 0.5f);
    color seco = mezcla(de_rampa(RAMPA_OLIVA, 0.45f), de_rampa(RAMPA_TIERRA, 0.5f), 0.5f);
    for (int y = 0; y < ALTO_NIVEL; y++)
        for (int x = 0; x < ANCHO_NIVEL; x++) {
            // Lots between the streets, each with its own surface.
            int bx = x < 100 ? 0 : x < 300 ? 1 : x < 460 ? 2 : 3;
            // Counts the streets whose centre lies below this pixel, which numbers the lots from
            // the bottom up. At y = 3000, with cells of 40, the centres 3740 and 3260 are below,
            // so by is 2. Together with bx it picks one surface per lot.
            int by = 0;
            for (int f : FILAS_CALLE)
                if (y < f * LADO_CELDA + 20) by++;
            uint32_t h = hash2(bx, by, s + 1) % 4;
            color k;
            float f = 0.92f + 0.14f * fbm(x / 10.0f, y / 10.0f, 2, s + 2);
            if (h == 0) {
                k = hormigon;
                if (x % 20 == 0 || y % 20 == 0) f *= 0.85f;
            } else if (h == 1) {
                k = asfalto;
                if (x % 28 < 2 && (y + 10) % 60 > 20) k = rgb(210, 210, 200);   // parking bays
            } else if (h == 2) {
                k = grava;
                f *= 0.9f + 0.2f * ruido(x / 1.3f, y / 1.3f, s + 3);
            } else {
                k = mezcla(seco, grava, fbm(x / 20.0f, y / 20.0f, 3, s + 4));
            }
            k = escala(k, f * relieve(n, x, y, 10));
            if (fbm(x / 9.0f, y / 9.0f, 3, s + 5) > 0.7f) k = escala(k, 0.75f);   // oil and soot
            float charco = fbm(x / 45.0f, y / 45.0f, 3, s + 6);
            if (charco > 0.72f) {   // rain puddles, catching the grey sky
                color agua = mezcla(rgb(60, 66, 76), rgb(118, 126, 138), ruido(x / 8.0f, y / 3.0f, s + 7));
                k = mezcla(k, agua, suave(0.72f, 0.74f, charco) * 0.85f);
            }
            // The canal runs where one street would: water between stone banks, bridged by the
            // cross streets and the railway.
            float dc = fabsf(y + 0.5f - (FILA_CANAL * LADO_CELDA + 20));
            bool puente = en_calle_v((float)x, 2) || fabsf(x + 0.5f - (COL_VIA * LADO_CELDA + 20)) < 16;
            // Canal pixels are finished here and skip the streets and railway. Where puente holds,
            // the code goes on, and the layers below paint the crossing.
            if (dc < 16 && !puente) {
                color agua = mezcla(de_rampa(RAMPA_AGUA, 0.3f), rgb(70, 80, 70), 0.35f);
                k = escala(agua, 0.9f + 0.15f * ruido(x / 9.0f, y / 2.0f, s + 70));
                if (dc > 12) k = escala(hormigon, dc > 14.5f ? 0.6f : 1.2f);
                else if (y + 0.5f < FILA_CANAL * LADO_CELDA + 20 && dc > 9) k = escala(k, 0.7f);   // the north bank's shadow
                pixel(l, x, y) = k;
                continue;
            }
            // Streets.
            for (int fc : FILAS_CALLE) {
                // The canal's row is in the street list, so it has to be skipped except on the
                // bridges, where a street surface is wanted.
                if (fc == FILA_CANAL && !puente) continue;
                float d = fabsf(y + 0.5f - (fc * LADO_CELDA + 20));
                if (d < 14) {
                    k = escala(asfalto, 0.9f + 0.12f * ruido(x / 2.0f, y / 2.0f, s + 8));
                    if (d < 1 && (x / 14) % 2 == 0) k = rgb(225, 220, 200);
                    if (fabsf(d - 12) < 0.8f) k = rgb(200, 200, 195);
                } else if (d < 16) k = escala(hormigon, 1.15f);
            }
            for (int cc : COLS_CALLE) {
                float d = fabsf(x + 0.5f - (cc * LADO_CELDA + 20));
                if (d < 13) {
                    k = escala(asfalto, 0.9f + 0.12f * ruido(x / 2.0f, y / 2.0f, s + 8));
                    // Long streets are painted after the cross streets and so cover them at
                    // crossings. The centre dashes stop there, as at a real junction.
                    if (d < 1 && (y / 14) % 2 == 0 && !en_calle_h((float)y, 0)) k = rgb(225, 220, 200);
                } else if (d < 15) k = escala(hormigon, 1.15f);
            }
            // Railway: ballast, sleepers, two rails.
            float dv = x + 0.5f - (COL_VIA * LADO_CELDA + 20);
            if (fabsf(dv) < 14) {
                k = escala(grava, 0.8f + 0.3f * ruido(x / 1.2f, y / 1.2f, s + 9));
                if (fabsf(dv) < 10 && y % 7 < 3) k = escala(de_rampa(RAMPA_TIERRA, 0.35f), 0.9f);
                // The double fabsf finds both rails with one test, 6 pixels either side of the
                // centre. The left one is brighter because it is nearer the light.
                if (fabsf(fabsf(dv) - 6) < 1.2f) k = dv < 0 ? de_rampa(RAMPA_ACERO, 0.85f) : de_rampa(RAMPA_ACERO, 0.6f);
            }
            pixel(l, x, y) = k;
        }
    // Pipe runs along the streets, on supports.
    for (int i = 0; i < 8; i++) {
        // Keeps rows 0, 2, 4 and 6 of the list. The canal is number 3, so no pipes run along it.
        if (i % 2) continue;
        float py = FILAS_CALLE[i] * LADO_CELDA + 20 - 18;
        for (int x = 0; x < ANCHO_NIVEL; x++) {
            // Leaves openings where long streets and the railway pass.
            if (en_calle_v((float)x, 2) || fabsf(x - (COL_VIA * LADO_CELDA + 20.0f)) < 16) continue;
            for (int t = 0; t < 2; t++) {
                float cy = py - t * 7;
                for (int y = (int)cy - 3; y <= (int)cy + 3; y++) {
                    float v = (y - cy) / 3.0f;
                    // Shades the pipe as a cylinder lit from above: v runs from -1 to 1, with 0.9
                    // at the top and in the middle and 0.3 at the bottom.
                    float f = 1.2f - 0.6f * (v + 1) * 0.5f - 0.3f * v * v;
                    if (x % 40 < 2) f *= 0.7f;   // flanges
                    poner(l, x, y, escala(t ? de_rampa(RAMPA_OXIDO, 0.55f) : de_rampa(RAMPA_GRIS, 0.65f), f), 1);
                }
                if (dentro(l, x, (int)cy + 5)) oscurecer(l, x, (int)cy + 5, 0.75f);
            }
        }
    }
}

// Landmarks far larger than any target, on lots with nothing to shoot: cooling towers with
// steam in their throats and long sawtooth factory halls.
static bool lote_libre(const nivel_gen &n, float x0, float y0, float x1, float y1)
{
    // Samples the rectangle every 4 pixels, which is finer than the streets and the railway band,
    // so neither can slip between two samples. One bad sample refuses the lot.
    for (float y = y0; y <= y1; y += 4)
        for (float x = x0; x <= x1; x += 4)
            if (x < 0 || x >= ANCHO_NIVEL || y < 0 || y >= ALTO_NIVEL || en_calle_h(y, 16) || en_calle_v(x, 16) ||
                fabsf(x - (COL_VIA * LADO_CELDA + 20.0f)) < 18 || cerca_de_estructura(n, x, y, 6))
                return false;
    return true;
}

static void nave_fabrica(lienzo &l, int x0, int y0, int x1, int y1, uint32_t s)
{
    sombra_rect(l, x0, y0, x1, y1, 8, 0.5f);
    color metal = mezcla(de_rampa(RAMPA_GRIS, 0.6f), de_rampa(RAMPA_OXIDO, 0.5f), 0.35f);
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            int t = (x - x0) % 14;   // teeth across the hall: glazed face, then sloped sheet
            color k = t < 4 ? rgb(110, 136, 156) : metal;
            // Glass brightens from 0.75 to 1.05 over its 4 pixels, then the sheet drops from 1.18
            // to 0.82 over the other 10. The jump between one tooth and the next makes the
            // sawtooth.
            float f = t < 4 ? 0.75f + 0.1f * t : 1.18f - (t - 4) * 0.04f;
            if (y % 6 == 0) f *= 0.88f;
            f *= 0.94f + 0.1f * ruido(x / 3.0f, y / 3.0f, s);
            if (x == x0 || x == x1 || y == y0 || y == y1) f *= 0.5f;
            poner(l, x, y, escala(k, f), 1);
        }
}

// Tries random places until there are five towers and five halls. The cap of 3000 ends the loop on
// a level too full to hold them, with fewer landmarks.
static void hitos_industria(nivel_gen &n, lienzo &l)
{
    azar_gen az = {n.semilla ^ 0x70ABu};
    int torres = 0, naves = 0;
    for (int intento = 0; intento < 3000 && (torres < 5 || naves < 5); intento++) {
        float x = (float)azar_rango(az, 40, 560), y = (float)azar_rango(az, 60, ALTO_NIVEL - 60);
        // The tested area reaches further right and down than left and up, to leave room for the
        // cast shadow. The hall below does the same, with 8 extra pixels for its shadow of 8.
        if (torres < 5 && azar_rango(az, 0, 1) && lote_libre(n, x - 40, y - 40, x + 46, y + 46)) {
            torre_refrigeracion(l, x, y, 38, 14, n.semilla + 500 + torres);
            torres++;
        } else if (naves < 5 && lote_libre(n, x - 50, y - 24, x + 58, y + 30)) {
            nave_fabrica(l, (int)x - 50, (int)y - 24, (int)x + 50, (int)y + 22, n.semilla + 600 + naves);
            naves++;
        }
    }
}

// Shipping containers stacked on the yards: clutter that is not a target.
static void contenedores(nivel_gen &n, lienzo &l)
{
    uint32_t s = n.semilla + 90;
    color tonos[5] = {de_rampa(RAMPA_OXIDO, 0.5f), de_rampa(RAMPA_ACERO, 0.55f), de_rampa(RAMPA_OLIVA, 0.55f),
                      de_rampa(RAMPA_ROJO, 0.45f), de_rampa(RAMPA_GRIS, 0.7f)};
    for (int gy = 0; gy < ALTO_NIVEL / 50; gy++)
        for (int gx = 0; gx < ANCHO_NIVEL / 70; gx++) {
            if (azar2(gx, gy, s) > 0.3f) continue;
            int x0 = gx * 70 + (int)(20 * azar2(gx, gy, s + 1)), y0 = gy * 50 + (int)(15 * azar2(gx, gy, s + 2));
            // Two to four containers, each 9 deep at a pitch of 11. The free area is tested for
            // the whole stack before anything is drawn, so a stack is complete or absent.
            int cuantos = 2 + (int)(3 * azar2(gx, gy, s + 3));
            int x1 = x0 + 30, y1 = y0 + cuantos * 11;
            bool libre = true;
            for (int y = y0 - 4; y <= y1 + 6 && libre; y += 4)
                for (int x = x0 - 4; x <= x1 + 6 && libre; x += 4)
                    if (x < 0 || x >= ANCHO_NIVEL || y >= ALTO_NIVEL || en_calle_h((float)y, 22) ||
                        en_calle_v((float)x, 4) || fabsf(x - (COL_VIA * LADO_CELDA + 20.0f)) < 18 ||
                        cerca_de_estructura(n, (float)x, (float)y, 4))
                        libre = false;
            if (!libre) continue;
            for (int i = 0; i < cuantos; i++) {
                int cy = y0 + i * 11;
                int desp = (int)(4 * azar2(gx * 8 + i, gy, s + 4));
                // The key gx * 8 + i stays distinct because a stack has fewer than 8 containers; a
                // taller stack would repeat the colours of the next square.
                color c = tonos[hash2(gx * 8 + i, gy, s + 5) % 5];
                sombra_rect(l, x0 + desp, cy, x1 + desp, cy + 9, 3, 0.6f);
                caja(l, x0 + desp, cy, x1 + desp, cy + 9, c, 1, s + i);
                for (int x = x0 + desp + 2; x < x1 + desp - 1; x += 3) rect(l, x, cy + 2, x, cy + 7, escala(c, 0.75f), 1);
            }
        }
}

// Paving and outer ground are laid first, then the road, craters and trenches, and the walls last,
// so that they cover whatever ran beneath them.
static void suelo_fortaleza(nivel_gen &n, lienzo &l)
{
    uint32_t s = n.semilla;
    color tierra = mezcla(de_rampa(RAMPA_TIERRA, 0.32f), de_rampa(RAMPA_ROCA, 0.35f), 0.4f);
    color losa = de_rampa(RAMPA_HORMIGON, 0.42f), piedra = de_rampa(RAMPA_ROCA, 0.5f);
    for (int y = 0; y < ALTO_NIVEL; y++)
        for (int x = 0; x < ANCHO_NIVEL; x++) {
            color k;
            bool patio = y < 66 * LADO_CELDA + 6 && y >= 10 * LADO_CELDA && x >= 32 && x < 568;
            if (patio || y < 10 * LADO_CELDA) {
                // Courtyards: parade grounds of square paving, old flagstones, packed gravel.
                // Blocks of 5 x 4 cells, each laid out as a whole, with a kerb round it.
                int bx = x / 200, by = y / 160;
                // One random value per block sets its surface: below 0.25 flagstones, up to 0.8
                // square paving, the rest gravel. That is roughly 25, 55 and 20 in 100 blocks.
                float zona = azar2(bx, by, s + 30);
                bool bordillo = x % 200 < 3 || y % 160 < 3;
                if (zona < 0.25f) {
                    float f1, f2;
                    distancias_worley((float)x, (float)y, 16, s + 1, &f1, &f2);
                    k = escala(losa, 0.85f + 0.25f * azar2((int)floorf(x / 16.0f), (int)floorf(y / 16.0f), s + 2) +
                                         0.08f * ruido(x / 2.0f, y / 2.0f, s + 3));
                    if (f2 - f1 < 1.5f) k = escala(losa, 0.55f);
                } else if (zona < 0.8f) {
                    // Odd rows are shifted by half a slab, as in brickwork. At y = 25, row 1, the
                    // joints fall at x = 10, 30, 50; in row 0 at 0, 20, 40. The joint test below
                    // must use the same shift.
                    int fy = y / 20, fx = (x + (fy % 2) * 10) / 20;
                    k = escala(de_rampa(RAMPA_HORMIGON, 0.55f), 0.9f + 0.14f * azar2(fx, fy, s + 4) +
                                                                    0.06f * ruido(x / 2.0f, y / 2.0f, s + 3));
                    if (y % 20 == 0 || (x + (fy % 2) * 10) % 20 == 0) k = escala(k, 0.7f);
                } else {
                    k = mezcla(de_rampa(RAMPA_TIERRA, 0.4f), de_rampa(RAMPA_GRIS, 0.5f), 0.7f);
                    k = escala(k, 0.82f + 0.3f * ruido(x / 1.3f, y / 1.3f, s + 5) + 0.1f * fbm(x / 20.0f, y / 20.0f, 2, s + 6));
                    if (fabsf(fmodf(x + 6 * ruido1(y / 80.0f, s + 6), 40.0f) - 20) < 1.2f) k = escala(k, 0.85f);   // tyre tracks
                }
                if (bordillo) k = escala(de_rampa(RAMPA_HORMIGON, 0.7f), x % 200 == 0 || y % 160 == 0 ? 0.7f : 1.05f);
            } else {
                k = escala(tierra, (0.8f + 0.4f * fbm(x / 30.0f, y / 30.0f, 3, s + 4)) * relieve(n, x, y, 25));
                float mata = fbm(x / 40.0f, y / 40.0f, 3, s + 7);
                if (mata > 0.6f) k = mezcla(k, escala(de_rampa(RAMPA_OLIVA, 0.45f), 0.9f + 0.3f * ruido(x / 2.0f, y / 2.0f, s)), clampf((mata - 0.6f) * 6, 0, 0.8f));
                k = escala(k, 0.92f + 0.12f * ruido(x / 2.0f, y / 2.0f, s + 5));
            }
            pixel(l, x, y) = k;
        }
    dibujar_carretera(n, l, 0, true);
    // Old craters and trenches outside the walls.
    azar_gen az = {s ^ 0xF0F0u};
    for (int i = 0; i < 40; i++) {
        float cx = (float)azar_rango(az, 20, 580), cy = (float)azar_rango(az, 67 * LADO_CELDA, ALTO_NIVEL - 20);
        float r = (float)azar_rango(az, 8, 18);
        if (cerca_de_estructura(n, cx, cy, r)) continue;
        for (int y = (int)(cy - r - 3); y <= (int)(cy + r + 3); y++)
            for (int x = (int)(cx - r - 3); x <= (int)(cx + r + 3); x++) {
                float dx = x - cx, dy = y - cy, d = hypotf(dx, dy) / r;
                if (d > 1.25f) continue;
                // Inside, the lower right wall faces the light and the upper left is dark: at d =
                // 0.8 on the diagonal the factors are about 1.12 and 0.56. The raised rim has the
                // opposite sign, since it slopes the other way.
                float f = d < 1 ? 0.6f + 0.3f * d + 0.25f * (dx + dy) / r : 1.15f - 0.1f * (dx + dy) / r;
                oscurecer(l, x, y, clampf(f, 0.4f, 1.3f));
            }
    }
    for (int t = 0; t < 3; t++) {
        float y0 = 3900.0f - t * 330;
        for (int x = 20; x < 580; x++) {
            // A zigzag 12 pixels deep that repeats every 60: even stretches of 30 go from 1 to 0
            // and odd ones back from 0 to 1, so the line joins up at each corner.
            float y = y0 + 12 * (((x / 30) % 2) ? (x % 30) / 30.0f : 1 - (x % 30) / 30.0f);
            if (fabsf(x - camino_x(n.caminos[0], y)) < 16) continue;
            for (int k = -3; k <= 3; k++) {
                if (!dentro(l, x, (int)y + k)) continue;
                // The two upper rows form a light bank of earth and the five below the dark ditch.
                oscurecer(l, x, (int)y + k, k < -1 ? 1.25f : 0.45f);
            }
        }
    }
    // The walls: stone courses, a walkway, battlements on the outer side and a cast shadow.
    for (int y = 0; y < ALTO_NIVEL; y++)
        for (int x = 0; x < ANCHO_NIVEL; x++) {
            if (!en_muro((float)x, (float)y)) continue;
            // A wall pixel outside the three cross bands belongs to a side wall. The rows 66, 36
            // and 10 are written out again here, so a change to FILAS_MURO has to be repeated in
            // this test.
            bool lateral = !(y >= 66 * LADO_CELDA + 6 && y < 66 * LADO_CELDA + 34) && !(y >= 36 * LADO_CELDA + 6 && y < 36 * LADO_CELDA + 34) &&
                           !(y >= 10 * LADO_CELDA + 6 && y < 10 * LADO_CELDA + 34);
            // Mirroring the right wall makes u count inwards from the outer edge on both sides, so
            // the shading and courses below serve both. v runs along the wall.
            int u = lateral ? (x < 300 ? x : ANCHO_NIVEL - 1 - x) : (y % LADO_CELDA) - 6;   // 0..27 across the wall
            int v = lateral ? y : x;
            float f = 0.9f + 0.15f * ruido(x / 2.0f, y / 2.0f, s + 6);
            if (u < 3) f *= 1.3f;
            else if (u > 24) f *= 0.6f;
            else if (u > 8 && u < 20) f *= 0.85f;   // walkway
            int hilera = u / 6;
            // Courses are 6 pixels thick with joints every 14, moved by 7 from one course to the
            // next, so joints of neighbouring courses do not line up.
            if ((u % 6 == 0) || ((v + hilera * 7) % 14 == 0)) f *= 0.7f;
            if (u >= 20 && u <= 24 && (v / 6) % 2 == 0) f *= 1.2f;   // merlons
            color k = escala(piedra, f);
            if (!lateral && fabsf(x + 0.5f - 300) < 16) {   // the gates: iron-bound timber
                k = escala(de_rampa(RAMPA_TIERRA, 0.4f), (x % 6 == 0 ? 0.7f : 1.0f) * (u % 9 == 0 ? 0.6f : 1.0f));
                if (fabsf(x + 0.5f - 300) > 14) k = escala(piedra, 0.5f);
            }
            pixel(l, x, y) = k;
        }
    // The shadow at the foot of the cross walls fades over 6 rows, from 0.5 next to the wall to
    // 0.9. Side wall pixels in those rows are left alone. It runs after the walls and needs the
    // ground below them finished.
    for (int f : FILAS_MURO)
        for (int y = f * LADO_CELDA + 34; y < f * LADO_CELDA + 40; y++)
            for (int x = 0; x < ANCHO_NIVEL; x++)
                if (!en_muro((float)x, (float)y)) oscurecer(l, x, y, 0.5f + (y - f * LADO_CELDA - 34) * 0.08f);
}

// Entry point for painting; preparar_terreno must have run on the same record. cerca_de_estructura
// is asked about n while painting, so structures have to be in place beforehand for trees and
// rocks to keep clear of them.
void pintar_terreno(nivel_gen &n, lienzo &l)
{
    switch (n.n) {
    case 1: suelo_costa(n, l); break;
    case 2: suelo_bosque(n, l); break;
    case 3: suelo_desierto(n, l); break;
    case 4: suelo_nieve(n, l); break;
    // The ground goes first because it writes the pixels of the whole level and would erase the
    // landmarks and containers.
    case 5: suelo_industria(n, l); hitos_industria(n, l); contenedores(n, l); break;
    default: suelo_fortaleza(n, l); break;
    }
}

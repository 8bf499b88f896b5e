// The relief painter: shapes with a height profile, lit from the top-left and outlined.
#include "relieve.h"

#include <math.h>

#include <algorithm>

#include "comun/paleta.h"

// Turns masks into a shaded 8-bit sprite in two stages. The shape functions make and combine
// masks, then the painting functions write height, colour, kind and shine per pixel into the
// canvas, later calls replacing earlier ones; at the end the canvas is lit, outlined and matched
// to the palette. The canvas must be set up here first, since every mask takes its size from it,
// and masks are combined index by index, so they must come from canvases of equal size. The
// outline settings are not reset here.
void tela_nueva(tela &l, int w, int h)
{
    l.w = w;
    l.h = h;
    l.alt.assign(w * h, 0.0f);
    l.col.assign(w * h, color{0, 0, 0});
    l.tipo.assign(w * h, VACIO);
    l.brillo.assign(w * h, 0.0f);
}

forma forma_vacia(const tela &l) { return forma(l.w * l.h, 0); }

// Even-odd fill sampled at pixel centres.
forma forma_poligono(const tela &l, const std::vector<punto> &p)
{
    forma f = forma_vacia(l);
    int n = (int)p.size();
    if (n < 3) return f;
    std::vector<float> xs;
    for (int y = 0; y < l.h; y++) {
        float py = y + 0.5f;
        xs.clear();
        for (int i = 0; i < n; i++) {
            punto a = p[i], b = p[(i + 1) % n];
            // The half-open test counts a vertex lying on the scan line once per crossing, and it
            // skips horizontal edges, so the division below never has a zero divisor.
            if ((a.y <= py && b.y > py) || (b.y <= py && a.y > py))
                xs.push_back(a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            for (int x = 0; x < l.w; x++) {
                float px = x + 0.5f;
                // The right end is excluded: a span from 2 to 5 covers pixels 2, 3 and 4, and two
                // shapes sharing that edge do not both claim a pixel.
                if (px >= xs[i] && px < xs[i + 1]) f[y * l.w + x] = 1;
            }
        }
    }
    return f;
}

forma forma_simetrica(const tela &l, const std::vector<punto> &mitad, float eje)
{
    std::vector<punto> p = mitad;
    // Walks the half outline backwards so the mirrored points continue it as one loop. With eje
    // 10, a point at x 3 gets its twin at 17.
    for (int i = (int)mitad.size() - 1; i >= 0; i--) p.push_back({2 * eje - mitad[i].x, mitad[i].y});
    return forma_poligono(l, p);
}

forma forma_elipse(const tela &l, float cx, float cy, float rx, float ry)
{
    forma f = forma_vacia(l);
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) f[y * l.w + x] = 1;
        }
    return f;
}

forma forma_rect(const tela &l, float x0, float y0, float x1, float y1)
{
    return forma_poligono(l, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

forma forma_trazo(const tela &l, float x0, float y0, float x1, float y1, float grosor)
{
    forma f = forma_vacia(l);
    float vx = x1 - x0, vy = y1 - y0, ll = vx * vx + vy * vy;
    float r = grosor / 2;
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) {
            float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // Position of the nearest point along the segment, clamped to 0..1 below, which gives
            // the stroke round ends. A segment of zero length keeps t at 0 and becomes a dot.
            float t = ll > 0 ? (px * vx + py * vy) / ll : 0;
            if (t < 0) t = 0;
            if (t > 1) t = 1;
            float dx = px - t * vx, dy = py - t * vy;
            if (dx * dx + dy * dy <= r * r) f[y * l.w + x] = 1;
        }
    return f;
}

forma forma_anillo(const tela &l, float cx, float cy, float r_ext, float r_int)
{
    forma f = forma_elipse(l, cx, cy, r_ext, r_ext);
    forma_quitar(f, forma_elipse(l, cx, cy, r_int, r_int));
    return f;
}

void forma_unir(forma &a, const forma &b)
{
    for (size_t i = 0; i < a.size(); i++) a[i] |= b[i];
}

void forma_quitar(forma &a, const forma &b)
{
    for (size_t i = 0; i < a.size(); i++)
        if (b[i]) a[i] = 0;
}

void forma_cortar(forma &a, const forma &b)
{
    for (size_t i = 0; i < a.size(); i++)
        if (!b[i]) a[i] = 0;
}

// Chamfer 3-4 distance from each covered pixel to the nearest uncovered one, in pixels.
static std::vector<float> distancia_borde(const tela &l, const forma &f)
{
    // Large enough to lose against any real distance, yet small enough that adding 3 or 4 cannot
    // overflow.
    const int INF = 1 << 28;
    int w = l.w, h = l.h;
    std::vector<int> d(w * h);
    for (int i = 0; i < w * h; i++) d[i] = f[i] ? INF : 0;
    // Outside the canvas counts as uncovered, so a shape cut by the border slopes down there too.
    auto at = [&](int x, int y) { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : d[y * w + x]; };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int &v = d[y * w + x];
            if (!v) continue;
            v = std::min(v, at(x - 1, y) + 3);
            v = std::min(v, at(x, y - 1) + 3);
            v = std::min(v, at(x - 1, y - 1) + 4);
            v = std::min(v, at(x + 1, y - 1) + 4);
        }
    // The first pass only carried distances from above and from the left; this one runs in reverse
    // to bring in those from below and from the right. Both are needed for the minimum.
    for (int y = h - 1; y >= 0; y--)
        for (int x = w - 1; x >= 0; x--) {
            int &v = d[y * w + x];
            if (!v) continue;
            v = std::min(v, at(x + 1, y) + 3);
            v = std::min(v, at(x, y + 1) + 3);
            v = std::min(v, at(x + 1, y + 1) + 4);
            v = std::min(v, at(x - 1, y + 1) + 4);
        }
    std::vector<float> r(w * h);
    // A straight step costs 3, so dividing by 3 gives pixels: a covered pixel beside an uncovered
    // one gets 1, and one touching it only diagonally gets 1.33.
    for (int i = 0; i < w * h; i++) r[i] = d[i] / 3.0f;
    return r;
}

void pintar(tela &l, const forma &f, color c, float z, float altura, int perfil, float radio,
            float brillo)
{
    std::vector<float> d = distancia_borde(l, f);
    // Keeps the division below valid. Covered pixels start at distance 1, so with a radio of 1 or
    // less the whole shape stands at full height.
    if (radio < 0.5f) radio = 0.5f;
    for (int i = 0; i < l.w * l.h; i++) {
        if (!f[i]) continue;
        float t = d[i] / radio;
        if (t > 1) t = 1;
        float p = 0;
        // PLANO keeps p at 0, so altura has no effect on it. Halfway up the slope BISEL gives 0.5
        // and DOMO 0.87, a quarter circle that is steep at the rim and level at the top.
        if (perfil == BISEL) p = t;
        else if (perfil == DOMO) p = sqrtf(1 - (1 - t) * (1 - t));
        l.alt[i] = z + altura * p;
        l.col[i] = c;
        l.tipo[i] = SUPERFICIE;
        l.brillo[i] = brillo;
    }
}

void brillar(tela &l, const forma &f, color nucleo, color borde, float radio)
{
    std::vector<float> d = distancia_borde(l, f);
    if (radio < 0.5f) radio = 0.5f;
    for (int i = 0; i < l.w * l.h; i++) {
        if (!f[i]) continue;
        // The half pixel keeps the rim close to borde: with radio 4 the outermost pixel gets t
        // 0.125, and the full core colour is reached at distance 4.5.
        float t = (d[i] - 0.5f) / radio;
        if (t < 0) t = 0;
        if (t > 1) t = 1;
        l.col[i] = mezcla(borde, nucleo, t);
        // A glow over a painted part keeps the height below it, because lit neighbours still read
        // that height for their slope.
        if (l.tipo[i] == VACIO) l.alt[i] = 0;
        l.tipo[i] = EMISIVO;
    }
}

void tenir(tela &l, const forma &f, float k)
{
    // Only lit surface is tinted; glowing and empty pixels under the mask keep their colour.
    for (int i = 0; i < l.w * l.h; i++)
        if (f[i] && l.tipo[i] == SUPERFICIE) l.col[i] = escala(l.col[i], k);
}

void tenir_color(tela &l, const forma &f, color c, float t)
{
    for (int i = 0; i < l.w * l.h; i++)
        if (f[i] && l.tipo[i] == SUPERFICIE) l.col[i] = mezcla(l.col[i], c, t);
}

int color_paleta(int r, int g, int b)
{
    static std::vector<int16_t> cache;
    if (cache.empty()) cache.assign(64 * 64 * 64, -1);
    // Six bits per channel limit the cache to 64 x 64 x 64 entries, so near colours share one: 100
    // to 103 all become 25, which is looked up as 101. Clamping comes first because lit colours
    // can pass 255.
    r = std::max(0, std::min(255, r)) >> 2;
    g = std::max(0, std::min(255, g)) >> 2;
    b = std::max(0, std::min(255, b)) >> 2;
    int k = (r << 12) | (g << 6) | b;
    if (cache[k] < 0)
        cache[k] = (int16_t)color_juego_solido((r << 2) | (r >> 4), (g << 2) | (g >> 4),
                                               (b << 2) | (b >> 4));
    return cache[k];
}

BITMAP *tela_a_bitmap(const tela &l)
{
    int w = l.w, h = l.h;
    // Light from the top-left, a little above the screen.
    const float lx = -0.55f, ly = -0.62f, lz = 0.56f;
    // Half-way vector between the light and a viewer straight above the canvas, used for the
    // highlight.
    float hx = lx, hy = ly, hz = lz + 1.0f;
    float hn = sqrtf(hx * hx + hy * hy + hz * hz);
    hx /= hn; hy /= hn; hz /= hn;
    auto solido = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && l.tipo[y * w + x] != VACIO;
    };
    auto altura = [&](int x, int y, float propia) {
        // An empty neighbour counts as 2 lower than the pixel itself, so even a flat part gets a
        // rim: its left edge has a diffuse value of about 0.78, its right edge about 0.01 and its
        // middle 0.56.
        return solido(x, y) ? l.alt[y * w + x] : propia - 2.0f;
    };
    std::vector<color> sal(w * h, color{0, 0, 0});
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int i = y * w + x;
            if (l.tipo[i] == VACIO) continue;
            if (l.tipo[i] == EMISIVO) { sal[i] = l.col[i]; continue; }
            float a = l.alt[i];
            float gx = (altura(x + 1, y, a) - altura(x - 1, y, a)) / 2;
            float gy = (altura(x, y + 1, a) - altura(x, y - 1, a)) / 2;
            float nx = -gx, ny = -gy, nz = 1.0f;
            float n = sqrtf(nx * nx + ny * ny + nz * nz);
            nx /= n; ny /= n; nz /= n;
            float dif = nx * lx + ny * ly + nz * lz;
            if (dif < 0) dif = 0;
            float esp = nx * hx + ny * hy + nz * hz;
            // The high power keeps the highlight narrow, and the part's own shine scales it.
            esp = esp > 0 ? powf(esp, 24.0f) * l.brillo[i] : 0;
            float k = 0.38f + 0.95f * dif;
            // Parts standing up to the top-left cast a short shadow.
            for (int s = 1; s <= 2; s++)
                if (solido(x - s, y - s) && l.alt[(y - s) * w + x - s] > a + 2.2f * s) {
                    // The caster must stand more than 2.2 higher at one diagonal step or 4.4 at
                    // two. Stopping at the first hit means a pixel is darkened once at most.
                    k *= 0.68f;
                    break;
                }
            color c = escala(l.col[i], k);
            c.r += 255 * esp; c.g += 255 * esp; c.b += 240 * esp;
            sal[i] = c;
        }
    BITMAP *b = create_bitmap_ex(8, w, h);
    clear_to_color(b, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int i = y * w + x;
            if (l.tipo[i] != VACIO) {
                color c = sal[i];
                if (l.borde_claro && (!solido(x + 1, y) || !solido(x - 1, y) || !solido(x, y + 1) || !solido(x, y - 1)))
                    c = mezcla(c, rgb(255, 255, 245), 0.45f);
                putpixel(b, x, y, color_paleta((int)c.r, (int)c.g, (int)c.b));
                continue;
            }
            // Outline: a dark rim of the colours next to it.
            color s{0, 0, 0};
            int n = 0;
            const int vx[4] = {1, -1, 0, 0}, vy[4] = {0, 0, 1, -1};
            // The outline falls on empty pixels around the part, so a part touching the canvas
            // border has none on that side; leave a free pixel around the drawing.
            for (int k = 0; k < 4; k++)
                if (solido(x + vx[k], y + vy[k])) {
                    color c = l.col[(y + vy[k]) * w + x + vx[k]];
                    s.r += c.r; s.g += c.g; s.b += c.b;
                    n++;
                }
            if (!n) continue;
            // Averages and darkens in one step: two neighbours with red 200 sum to 400, which at
            // contorno 0.22 becomes 44, then 54 with the small lift below. The base colours are
            // used, not the lit ones.
            s = escala(s, l.contorno / n);
            putpixel(b, x, y, color_paleta((int)s.r + 10, (int)s.g + 10, (int)s.b + 14));
        }
    // The caller owns the new bitmap and must destroy it. Pixels that are neither solid nor
    // outline keep index 0.
    return b;
}

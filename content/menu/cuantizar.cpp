// The menu palette chosen from the pictures' colours, and the pictures reduced to it.
#include "menu/cuantizar.h"

#include <algorithm>
#include <math.h>
#include <stdint.h>
#include <string.h>

// Position matters: value i becomes palette entry 1 + i. Dropping the two low bits gives 52, 46,
// 55, 39, 61, 0 and 63, which are all different, so no two theme greys share an entry.
const int gris_tema[GRISES_TEMA] = {208, 187, 223, 156, 245, 0, 255};

// Over-bright light spills into white instead of clipping to a flat hue.
static void a_6bits(color c, double out[3])
{
    double v[3] = {c.r, c.g, c.b};
    double m = std::max(v[0], std::max(v[1], v[2]));
    // Half of the excess over 1 is added to all three components. (1.6, 0.8, 0.2) has a spill of
    // 0.3 and becomes (1, 1, 0.5), that is 63, 63, 31.5. The fraction is kept, because the
    // dithering needs it.
    double derrame = m > 1 ? (m - 1) * 0.5 : 0;
    for (int i = 0; i < 3; i++) out[i] = limitar(v[i] + derrame, 0, 1) * 63.0;
}

// Each used colour belongs to exactly one box, and a split leaves neither half empty.
struct caja { std::vector<uint32_t> colores; };   // indices into the histogram

// The same weights serve the splitting, the k-means passes and the final lookup, so all three
// agree on which colours are close.
static const double PESO[3] = {3, 4, 2};   // green matters most to the eye

// Packs three 6-bit values into 18 bits; each must be within 0..63 or it would spill into its
// neighbour. (63, 0, 1) gives 258049.
static int clave(int r, int g, int b) { return (r << 12) | (g << 6) | b; }

void hacer_paleta_menu(const std::vector<const lienzo *> &imagenes, PALETTE pal)
{
    // One counter for each possible 6-bit colour, so the key is used directly as the index.
    std::vector<uint32_t> cuenta(1 << 18, 0);
    for (const lienzo *l : imagenes)
        for (const color &c : l->px) {
            double v[3];
            a_6bits(c, v);
            cuenta[clave((int)(v[0] + 0.5), (int)(v[1] + 0.5), (int)(v[2] + 0.5))]++;
        }
    // From here on the work is done per distinct colour, weighted by its count, instead of per
    // pixel.
    std::vector<uint32_t> usados;
    for (uint32_t k = 0; k < cuenta.size(); k++)
        if (cuenta[k]) usados.push_back(k);
    auto comp = [](uint32_t k, int c) { return c == 0 ? (int)(k >> 12) : c == 1 ? (int)((k >> 6) & 63) : (int)(k & 63); };

    // median cut: split the box with the largest weighted spread at its weighted median
    const int LIBRES = 256 - 1 - GRISES_TEMA;
    std::vector<caja> cajas(1);
    cajas[0].colores = usados;
    while ((int)cajas.size() < LIBRES) {
        int mejor = -1, eje = 0;
        double mayor = 0;
        for (size_t i = 0; i < cajas.size(); i++) {
            const caja &b = cajas[i];
            if (b.colores.size() < 2) continue;
            for (int c = 0; c < 3; c++) {
                double s = 0, s2 = 0, n = 0;
                for (uint32_t k : b.colores) {
                    double w = cuenta[k], x = comp(k, c);
                    s += w * x;
                    s2 += w * x * x;
                    n += w;
                }
                // The spread is not divided by n, so a box with many pixels weighs more than a
                // sparse one. Values 10 and 14 with counts 1 and 3 give s = 52, s2 = 688 and n =
                // 4, hence 688 - 676 = 12.
                double var = (s2 - s * s / n) * PESO[c];
                if (var > mayor) { mayor = var; mejor = (int)i; eje = c; }
            }
        }
        // No box has any spread left, so there are no more distinct colours to separate and fewer
        // entries are enough.
        if (mejor < 0) break;
        caja &b = cajas[mejor];
        // Ties are broken by the key itself, which makes the order, and so the palette,
        // repeatable.
        std::sort(b.colores.begin(), b.colores.end(),
                  [&](uint32_t x, uint32_t y) { return comp(x, eje) < comp(y, eje) || (comp(x, eje) == comp(y, eje) && x < y); });
        double total = 0;
        for (uint32_t k : b.colores) total += cuenta[k];
        double acum = 0;
        size_t corte = 1;
        // Stopping one short of the end keeps at least one colour in the upper half. With counts
        // 1, 1 and 6 the half total of 4 is not reached, and the cut still falls at 2.
        for (size_t i = 0; i < b.colores.size() - 1; i++) {
            acum += cuenta[b.colores[i]];
            corte = i + 1;
            if (acum >= total / 2) break;
        }
        caja nueva;
        // The upper part is copied before the resize discards it. push_back() comes last because
        // it may move the boxes and leave the reference b dangling.
        nueva.colores.assign(b.colores.begin() + corte, b.colores.end());
        b.colores.resize(corte);
        cajas.push_back(nueva);
    }
    std::vector<double> cen;
    for (const caja &b : cajas) {
        double s[3] = {0, 0, 0}, n = 0;
        for (uint32_t k : b.colores)
            for (int c = 0; c < 3; c++) s[c] += cuenta[k] * comp(k, c);
        for (uint32_t k : b.colores) n += cuenta[k];
        // The count is zero just for the single empty box left when the pictures have no pixels;
        // its centre is then black.
        for (int c = 0; c < 3; c++) cen.push_back(n > 0 ? s[c] / n : 0);
    }
    size_t nc = cen.size() / 3;
    // a few k-means passes over the histogram settle the entries
    for (int pasada = 0; pasada < 6; pasada++) {
        std::vector<double> s(nc * 3, 0), n(nc, 0);
        for (uint32_t k : usados) {
            double x[3] = {(double)comp(k, 0), (double)comp(k, 1), (double)comp(k, 2)};
            size_t mejor = 0;
            double dm = 1e30;
            for (size_t i = 0; i < nc; i++) {
                double d = 0;
                for (int c = 0; c < 3; c++) d += PESO[c] * (x[c] - cen[i * 3 + c]) * (x[c] - cen[i * 3 + c]);
                if (d < dm) { dm = d; mejor = i; }
            }
            for (int c = 0; c < 3; c++) s[mejor * 3 + c] += cuenta[k] * x[c];
            n[mejor] += cuenta[k];
        }
        // An entry that attracted no colour keeps its centre, which also avoids dividing by zero.
        for (size_t i = 0; i < nc; i++)
            if (n[i] > 0)
                for (int c = 0; c < 3; c++) cen[i * 3 + c] = s[i * 3 + c] / n[i];
    }
    // Clearing first makes entry 0 black and gives entries without a centre a defined value.
    memset(pal, 0, sizeof(PALETTE));
    for (int i = 0; i < GRISES_TEMA; i++) {
        int v = gris_tema[i] >> 2;   // makecol() in 8 bits looks up the 6-bit value
        pal[1 + i].r = pal[1 + i].g = pal[1 + i].b = (unsigned char)v;
    }
    for (int i = 0; i < LIBRES; i++) {
        RGB &e = pal[1 + GRISES_TEMA + i];
        if ((size_t)i < nc) {
            e.r = (unsigned char)limitar(cen[i * 3] + 0.5, 0, 63);
            e.g = (unsigned char)limitar(cen[i * 3 + 1] + 0.5, 0, 63);
            e.b = (unsigned char)limitar(cen[i * 3 + 2] + 0.5, 0, 63);
        }
        // an entry equal to a theme grey would only shadow it: nudge it off
        for (int j = 0; j < GRISES_TEMA; j++)
            if (e.r == pal[1 + j].r && e.g == pal[1 + j].g && e.b == pal[1 + j].b) e.b = e.b < 63 ? e.b + 1 : 62;
    }
}

BITMAP *reducir_a_paleta(const lienzo &l, const PALETTE pal, double difusion)
{
    BITMAP *bmp = create_bitmap_ex(8, l.w, l.h);
    // Remembers the answer for each 6-bit colour, -1 meaning not yet looked up, so the 255-entry
    // search runs once per distinct colour.
    std::vector<int16_t> cache(1 << 18, -1);
    auto cercano = [&](int r, int g, int b) {
        int k = clave(r, g, b);
        if (cache[k] >= 0) return (int)cache[k];
        int mejor = 1;
        double dm = 1e30;
        // Starting at 1 keeps index 0 out of the picture. On a tie the lower index wins.
        for (int i = 1; i < 256; i++) {
            double dr = r - pal[i].r, dg = g - pal[i].g, db = b - pal[i].b;
            double d = PESO[0] * dr * dr + PESO[1] * dg * dg + PESO[2] * db * db;
            if (d < dm) { dm = d; mejor = i; }
        }
        cache[k] = (int16_t)mejor;
        return mejor;
    };
    // Two rows of error, current and next, swapped by the parity of y. One spare cell at each end
    // takes what is pushed past the picture's sides, so no edge test is needed.
    std::vector<double> err((size_t)(l.w + 2) * 2 * 3, 0.0);
    for (int y = 0; y < l.h; y++) {
        double *fila = &err[(size_t)(y & 1) * (l.w + 2) * 3];
        double *sig = &err[(size_t)((y + 1) & 1) * (l.w + 2) * 3];
        // This row still holds errors used two lines ago. The current row must not be cleared, as
        // it carries what the line above left.
        memset(sig, 0, sizeof(double) * (l.w + 2) * 3);
        bool izq = (y & 1) == 0;   // serpentine, so the error has no drift to one side
        for (int i = 0; i < l.w; i++) {
            int x = izq ? i : l.w - 1 - i;
            double v[3];
            a_6bits(l.px[(size_t)y * l.w + x], v);
            int q[3];
            for (int c = 0; c < 3; c++) q[c] = (int)limitar(v[c] + fila[(x + 1) * 3 + c] + 0.5, 0, 63);
            int idx = cercano(q[0], q[1], q[2]);
            putpixel(bmp, x, y, idx);
            int paso = izq ? 1 : -1;
            double pe[3] = {(double)pal[idx].r, (double)pal[idx].g, (double)pal[idx].b};
            for (int c = 0; c < 3; c++) {
                // The error is measured from the unclamped value, then held to 12 either way so
                // that a colour the palette cannot reach does not build up into streaks.
                double er = (v[c] + fila[(x + 1) * 3 + c] - pe[c]) * difusion;
                er = limitar(er, -12, 12);
                // Floyd-Steinberg weights, mirrored by paso with the direction of travel. An error
                // of 8 sends 3.5 ahead and 1.5, 2.5 and 0.5 to the line below; with difusion at 0
                // each pixel simply takes its nearest entry.
                fila[(x + 1 + paso) * 3 + c] += er * 7 / 16;
                sig[(x + 1 - paso) * 3 + c] += er * 3 / 16;
                sig[(x + 1) * 3 + c] += er * 5 / 16;
                sig[(x + 1 + paso) * 3 + c] += er * 1 / 16;
            }
        }
    }
    return bmp;
}

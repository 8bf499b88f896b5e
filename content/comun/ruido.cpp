// Value, fractal and cell noise over one integer hash.
#include "comun/ruido.h"

#include <cmath>

// Turns integer lattice positions and a seed into repeatable noise, with no stored state: equal
// arguments give equal results. The hash feeds value noise, which blends the corners of a lattice
// cell, and the fractal forms add octaves of that at falling weight and divide by the total weight
// to stay in range. The cell functions use the hash to place one point in each grid cell and
// search around the query. Changing a constant or a seed offset changes the pictures drawn from
// it.
uint32_t hash2(int x, int y, uint32_t s)
{
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + s * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Dividing by the largest 24-bit value lets 1.0 itself occur, unlike azar2, which stays below 1.
static double hash01(int x, int y, uint32_t semilla) { return (hash2(x, y, semilla) & 0xFFFFFF) / 16777215.0; }

// Value noise of either precision: smoothstep-weighted blend of the hashed lattice corners.
template <class T, class M> static T valor_suave(T x, T y, M muestra)
{
    // floor, not a cast, keeps the lattice even across zero: -0.3 belongs to cell -1 with fraction
    // 0.7.
    int xi = (int)std::floor(x), yi = (int)std::floor(y);
    T fx = x - xi, fy = y - yi;
    // The curve is flat at both ends (0.25 becomes 0.156), so neighbouring cells meet without a
    // crease.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    T a = muestra(xi, yi), b = muestra(xi + 1, yi);
    T c = muestra(xi, yi + 1), d = muestra(xi + 1, yi + 1);
    T ab = a + (b - a) * fx, cd = c + (d - c) * fx;
    return ab + (cd - ab) * fy;
}

double ruido_valor(double x, double y, uint32_t semilla)
{
    return valor_suave(x, y, [semilla](int i, int j) { return hash01(i, j, semilla); });
}

double ruido_fractal(double x, double y, int octavas, uint32_t semilla)
{
    double suma = 0, peso = 1, total = 0;
    for (int o = 0; o < octavas; o++) {
        // A seed of its own for each octave keeps them from repeating one pattern at different
        // sizes.
        suma += ruido_valor(x, y, semilla + o * 101) * peso;
        total += peso;
        peso *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return total > 0 ? suma / total : 0;
}

float ruido(float x, float y, uint32_t s)
{
    return valor_suave(x, y, [s](int i, int j) { return azar2(i, j, s); });
}

float fbm(float x, float y, int octavas, uint32_t s)
{
    // octavas must be at least 1, since the sum is divided by the total weight; ruido_fractal
    // returns 0 in that case instead.
    float suma = 0, peso = 1, total = 0;
    for (int i = 0; i < octavas; i++) {
        suma += ruido(x, y, s + i * 101u) * peso;
        total += peso;
        peso *= 0.5f;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 5.3f;
    }
    return suma / total;
}

float ruido1(float t, uint32_t s)
{
    // Walks along two fixed rows of the 2D noise. The weights add up to 1, so doubling and
    // subtracting 1 maps 0..1 to -1..1.
    return (ruido(t, 0.5f, s) * 0.7f + ruido(t * 2.7f, 3.5f, s + 7) * 0.3f) * 2 - 1;
}

void celda_worley(float x, float y, float tam, uint32_t s, float *dx, float *dy, int *cx, int *cy)
{
    int gx = (int)floorf(x / tam), gy = (int)floorf(y / tam);
    float mejor = 1e30f;
    // Each point lies inside its own cell, so the search covers the query's cell and the eight
    // around it. tam must be above 0.
    for (int j = -1; j <= 1; j++)
        for (int i = -1; i <= 1; i++) {
            int ex = gx + i, ey = gy + j;
            float px = (ex + 0.15f + 0.7f * azar2(ex, ey, s)) * tam;
            float py = (ey + 0.15f + 0.7f * azar2(ex, ey, s + 1)) * tam;
            // Squared distances order the points just as well and spare the root.
            float d = (x - px) * (x - px) + (y - py) * (y - py);
            if (d < mejor) {
                mejor = d;
                *dx = x - px;
                *dy = y - py;
                *cx = ex;
                *cy = ey;
            }
        }
}

static double hash3(int x, int y, int z, int s)
{
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)z * 2246822519u +
                 (uint32_t)s * 3266489917u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777216.0;
}

static double curva_s(double t) { return t * t * (3 - 2 * t); }

double ruido3(double x, double y, double z, int s)
{
    int xi = (int)floor(x), yi = (int)floor(y), zi = (int)floor(z);
    double fx = curva_s(x - xi), fy = curva_s(y - yi), fz = curva_s(z - zi);
    // Indexed [z][y][x]; the blends below go along x, then y, then z.
    double c[2][2][2];
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) c[k][j][i] = hash3(xi + i, yi + j, zi + k, s);
    double a0 = c[0][0][0] + (c[0][0][1] - c[0][0][0]) * fx;
    double a1 = c[0][1][0] + (c[0][1][1] - c[0][1][0]) * fx;
    double b0 = c[1][0][0] + (c[1][0][1] - c[1][0][0]) * fx;
    double b1 = c[1][1][0] + (c[1][1][1] - c[1][1][0]) * fx;
    double a = a0 + (a1 - a0) * fy, b = b0 + (b1 - b0) * fy;
    return a + (b - a) * fz;
}

double fbm3(double x, double y, double z, int octavas, int s)
{
    double suma = 0, amp = 0.5, norma = 0;
    for (int o = 0; o < octavas; o++) {
        suma += ruido3(x, y, z, s + o * 101) * amp;
        // Three octaves add up to 0.875, hence the division by norma at the end.
        norma += amp;
        amp *= 0.5;
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 5.3;
        z = z * 2.03 + 11.7;
    }
    return suma / norma;
}

void distancias_worley(float x, float y, float tam, uint32_t s, float *f1, float *f2)
{
    int gx = (int)floorf(x / tam), gy = (int)floorf(y / tam);
    float a = 1e30f, b = 1e30f;
    for (int j = -1; j <= 1; j++)
        for (int i = -1; i <= 1; i++) {
            int ex = gx + i, ey = gy + j;
            float px = (ex + 0.1f + 0.8f * azar2(ex, ey, s)) * tam;
            float py = (ey + 0.1f + 0.8f * azar2(ex, ey, s + 1)) * tam;
            float d = (x - px) * (x - px) + (y - py) * (y - py);
            // A new nearest point pushes the former one down to second place. Where both distances
            // are equal the query lies on the edge between two cells.
            if (d < a) { b = a; a = d; }
            else if (d < b) b = d;
        }
    *f1 = sqrtf(a);
    *f2 = sqrtf(b);
}

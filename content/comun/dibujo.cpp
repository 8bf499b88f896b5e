#include "comun/dibujo.h"

#include <math.h>

double luz_superficie(double nx, double ny, double nz)
{
    double n = sqrt(nx * nx + ny * ny + nz * nz);
    if (n <= 0) return 0.5;
    nx /= n; ny /= n; nz /= n;
    const double lx = -0.5, ly = -0.6, lz = 0.62;   // top left, somewhat in front
    double dif = nx * lx + ny * ly + nz * lz;
    if (dif < 0) dif = 0;
    // Highlight: reflection of the light against the view direction (0, 0, 1).
    double rz = 2 * dif * nz - lz;
    double brillo = rz > 0 ? pow(rz, 12) : 0;
    return 0.18 + 0.82 * dif + 0.35 * brillo;
}

void contorno_sprite(BITMAP *b, int color)
{
    std::vector<unsigned char> solido(b->w * b->h);
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) solido[y * b->w + x] = getpixel(b, x, y) != 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            if (solido[y * b->w + x]) continue;
            bool toca = false;
            for (int dy = -1; dy <= 1 && !toca; dy++)
                for (int dx = -1; dx <= 1 && !toca; dx++) {
                    int xx = x + dx, yy = y + dy;
                    if (xx >= 0 && yy >= 0 && xx < b->w && yy < b->h && solido[yy * b->w + xx]) toca = true;
                }
            if (toca) putpixel(b, x, y, color);
        }
}

static double hash01(int x, int y, uint32_t semilla)
{
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + semilla * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777215.0;
}

double ruido_valor(double x, double y, uint32_t semilla)
{
    int x0 = (int)floor(x), y0 = (int)floor(y);
    double fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    double a = hash01(x0, y0, semilla), b = hash01(x0 + 1, y0, semilla);
    double c = hash01(x0, y0 + 1, semilla), d = hash01(x0 + 1, y0 + 1, semilla);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double ruido_fractal(double x, double y, int octavas, uint32_t semilla)
{
    double suma = 0, peso = 1, total = 0;
    for (int o = 0; o < octavas; o++) {
        suma += ruido_valor(x, y, semilla + o * 101) * peso;
        total += peso;
        peso *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return total > 0 ? suma / total : 0;
}

void crear_lienzo(lienzo &l, int w, int h)
{
    l.w = w;
    l.h = h;
    l.px.assign((size_t)w * h * 4, 0.0f);
}

void lienzo_mezclar(lienzo &l, int x, int y, float r, float g, float b, float a)
{
    if (x < 0 || y < 0 || x >= l.w || y >= l.h || a <= 0) return;
    if (a > 1) a = 1;
    float *p = &l.px[((size_t)y * l.w + x) * 4];
    float ao = p[3] * (1 - a), an = a + ao;
    if (an <= 0) return;
    p[0] = (r * a + p[0] * ao) / an;
    p[1] = (g * a + p[1] * ao) / an;
    p[2] = (b * a + p[2] * ao) / an;
    p[3] = an;
}

void lienzo_pintar(lienzo &l, int x0, int y0, int x1, int y1,
                   const std::function<bool(double, double)> &dentro,
                   const std::function<void(double, double, float *)> &color, int sub)
{
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 > l.w - 1) x1 = l.w - 1;
    if (y1 > l.h - 1) y1 = l.h - 1;
    if (sub < 1) sub = 1;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            int n = 0;
            for (int sy = 0; sy < sub; sy++)
                for (int sx = 0; sx < sub; sx++)
                    if (dentro(x + (sx + 0.5) / sub, y + (sy + 0.5) / sub)) n++;
            if (!n) continue;
            float c[4] = {0, 0, 0, 1};
            color(x + 0.5, y + 0.5, c);
            lienzo_mezclar(l, x, y, c[0], c[1], c[2], c[3] * n / (float)(sub * sub));
        }
}

static void desenfocar(std::vector<float> &v, int w, int h, int radio)
{
    std::vector<float> t(v.size());
    for (int pasada = 0; pasada < 2; pasada++) {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                float s = 0;
                int n = 0;
                for (int k = -radio; k <= radio; k++) {
                    int xx = x + k;
                    s += (xx >= 0 && xx < w) ? v[y * w + xx] : 0;
                    n++;
                }
                t[y * w + x] = s / n;
            }
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                float s = 0;
                int n = 0;
                for (int k = -radio; k <= radio; k++) {
                    int yy = y + k;
                    s += (yy >= 0 && yy < h) ? t[yy * w + x] : 0;
                    n++;
                }
                v[y * w + x] = s / n;
            }
    }
}

void relieve(const std::vector<float> &cobertura, int w, int h, int radio, std::vector<float> &luz)
{
    std::vector<float> alto(cobertura);
    if (radio > 0) desenfocar(alto, w, h, radio);
    // Only the inside is raised: the blur outside the shape would light its outer edge.
    for (size_t i = 0; i < alto.size(); i++) alto[i] *= cobertura[i];
    luz.assign((size_t)w * h, 0.5f);
    double escala = radio > 0 ? radio * 1.2 : 1.0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            auto a = [&](int xx, int yy) {
                xx = xx < 0 ? 0 : (xx >= w ? w - 1 : xx);
                yy = yy < 0 ? 0 : (yy >= h ? h - 1 : yy);
                return (double)alto[yy * w + xx];
            };
            double gx = (a(x + 1, y) - a(x - 1, y)) * 0.5 * escala;
            double gy = (a(x, y + 1) - a(x, y - 1)) * 0.5 * escala;
            luz[y * w + x] = (float)luz_superficie(-gx, -gy, 1.0);
        }
}

void lienzo_a_bitmap(const lienzo &l, BITMAP *b, float umbral)
{
    for (int y = 0; y < l.h && y < b->h; y++)
        for (int x = 0; x < l.w && x < b->w; x++) {
            const float *p = &l.px[((size_t)y * l.w + x) * 4];
            if (p[3] < umbral) {
                putpixel(b, x, y, 0);
                continue;
            }
            auto c8 = [](float v) { int k = (int)lround(v * 255); return k < 0 ? 0 : (k > 255 ? 255 : k); };
            putpixel(b, x, y, color_juego_solido(c8(p[0]), c8(p[1]), c8(p[2])));
        }
}

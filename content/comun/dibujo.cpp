// Lighting, outlines and relief of the sprite generators.
#include "comun/dibujo.h"

#include <math.h>

// Computes the light and edges of shapes drawn by code. luz_superficie is the common model: it
// lights a surface direction from the top left and adds a highlight. relieve builds on it, turning
// a coverage mask into heights smoothed by desenfocar and lighting their slopes. contorno_sprite
// stands apart and works on bitmaps, where index 0 counts as empty.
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
    // A surface facing the viewer has dif and rz of about 0.62; the twelfth power is nearly 0, so
    // its light is 0.18 + 0.82 * 0.62, about 0.69.
    double brillo = rz > 0 ? pow(rz, 12) : 0;
    return 0.18 + 0.82 * dif + 0.35 * brillo;
}

void contorno_sprite(BITMAP *b, int color)
{
    // Taken before drawing, because outline pixels written into b would count as solid and make
    // the outline spread.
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

// Averages along rows into t, then along columns back into v, twice for a softer result. Pixels
// outside add 0 but still count in n, so shapes fade at the borders.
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
    // A wider blur makes gentler slopes, so they are scaled up with the radius to keep the relief
    // visible.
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
            // The normal leans against the slope: where height grows to the right it points left,
            // towards the light.
            luz[y * w + x] = (float)luz_superficie(-gx, -gy, 1.0);
        }
}

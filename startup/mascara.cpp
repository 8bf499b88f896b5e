// Pixel-exact collision masks.
#include "startup/mascara.h"

#include <stdlib.h>
#include <string.h>

// Packs solid pixels into bits, 32 to a word, so that contact between two sprites is tested many
// pixels at a time. The bitmap and memory loaders hand a pixel reader to cargar_mascara_lector,
// which fills the words iniciar_mascara allocated; probar_colision_mascaras then ANDs overlapping
// words. A mask whose bits are NULL counts as empty: loading skips it, its pixels read 0 and it
// collides with nothing.
static int columnas(int w)
{
    return w > 0 ? ((w - 1) >> 5) + 1 : 0;
}

void instalar_mascaras(void)
{
}

void iniciar_mascara(struct mascara *m, int w, int h)
{
    // Set first, so that a refused size, an empty one or a failed allocation leaves a valid empty
    // mask. Words held before the call are not freed.
    m->w = 0;
    m->h = 0;
    m->bits = NULL;
    if (w < 0 || h < 0 || w > 32767 || h > 32767) return;
    size_t n = (size_t)columnas(w) * (size_t)h;
    if (n == 0) return;
    uint32_t *bits = (uint32_t *)malloc(n * sizeof(uint32_t));
    if (!bits) return;
    m->w = (int16_t)w;
    m->h = (int16_t)h;
    m->bits = bits;
    // The fill writes every word; the last column must be clean past the width regardless.
    memset(bits + (size_t)(columnas(w) - 1) * h, 0, (size_t)h * sizeof(uint32_t));
}

void cargar_mascara_lector(struct mascara *m, void *fuente, int transparente, lector_pixel lector)
{
    if (!m || !m->bits) return;
    int cols = columnas(m->w);
    for (int c = 0; c < cols; c++) {
        for (int y = 0; y < m->h; y++) {
            uint32_t palabra = 0;
            for (int n = 0; n < 32; n++) {
                int x = 32 * c + n;
                // Bits past the width stay 0 and the reader is not called for them: with w = 40,
                // column 1 can set bits 0 to 7 only. The collision test relies on this, since it
                // compares whole words.
                if (x < m->w && lector(fuente, x, y) != transparente) palabra |= (uint32_t)1 << n;
            }
            m->bits[(size_t)c * m->h + y] = palabra;
        }
    }
}

static int leer_bitmap(void *fuente, int x, int y)
{
    return getpixel((BITMAP *)fuente, x, y);
}

void cargar_mascara_bitmap(struct mascara *m, BITMAP *bmp)
{
    if (!bmp) return;
    cargar_mascara_lector(m, bmp, bitmap_mask_color(bmp), leer_bitmap);
}

// Unlike crear_mascara_bitmap, returns an empty mask when the words cannot be allocated; NULL
// means the struct itself failed.
struct mascara *crear_mascara(int w, int h)
{
    struct mascara *m = (struct mascara *)malloc(sizeof(struct mascara));
    if (!m) return NULL;
    iniciar_mascara(m, w, h);
    return m;
}

struct mascara *crear_mascara_bitmap(BITMAP *bmp)
{
    if (!bmp) return NULL;
    struct mascara *m = (struct mascara *)malloc(sizeof(struct mascara));
    if (!m) return NULL;
    iniciar_mascara(m, bmp->w, bmp->h);
    // A bitmap with pixels but no words means the allocation failed.
    if (!m->bits && bmp->w > 0 && bmp->h > 0) {
        free(m);
        return NULL;
    }
    cargar_mascara_bitmap(m, bmp);
    return m;
}

struct memoria_pixeles {
    const unsigned char *pixeles;
    int pitch;
    int bytes_pixel;
};

static int leer_memoria(void *fuente, int x, int y)
{
    const struct memoria_pixeles *mp = (const struct memoria_pixeles *)fuente;
    const unsigned char *p = mp->pixeles + (size_t)y * mp->pitch + (size_t)x * mp->bytes_pixel;
    int v = 0;
    memcpy(&v, p, mp->bytes_pixel > (int)sizeof(int) ? sizeof(int) : (size_t)mp->bytes_pixel);
    return v;
}

void cargar_mascara_memoria(struct mascara *m, const void *pixeles, int pitch, int bytes_pixel,
                            int transparente)
{
    if (!pixeles || bytes_pixel <= 0) return;
    struct memoria_pixeles mp = {(const unsigned char *)pixeles, pitch, bytes_pixel};
    cargar_mascara_lector(m, &mp, transparente, leer_memoria);
}

int leer_pixel_mascara(const struct mascara *m, int x, int y)
{
    if (!m || !m->bits || x < 0 || y < 0 || x >= m->w || y >= m->h) return 0;
    return (m->bits[(size_t)(x >> 5) * m->h + y] >> (x & 31)) & 1;
}

void poner_pixel_mascara(struct mascara *m, int x, int y, int solido)
{
    // Refusing x past the width also keeps the spare bits of the last column 0.
    if (!m || !m->bits || x < 0 || y < 0 || x >= m->w || y >= m->h) return;
    uint32_t *p = &m->bits[(size_t)(x >> 5) * m->h + y];
    uint32_t bit = (uint32_t)1 << (x & 31);
    if (solido) *p |= bit;
    else *p &= ~bit;
}

// Leaves the struct itself allocated, so it also suits a mask held inside another object;
// destruir_mascara needs one from malloc.
void vaciar_mascara(struct mascara *m)
{
    if (!m) return;
    free(m->bits);
    m->bits = NULL;
    m->w = 0;
    m->h = 0;
}

void destruir_mascara(struct mascara *m)
{
    if (!m) return;
    free(m->bits);
    free(m);
}

int probar_colision_mascaras(const struct mascara *m1, const struct mascara *m2,
                             int x1, int y1, int x2, int y2)
{
    int w1 = m1->w, h1 = m1->h, w2 = m2->w, h2 = m2->h;

    // Touching edges do not collide: x1 = 0, w1 = 10, x2 = 10 returns 0 here.
    if (x1 >= x2 + w2 || x2 >= x1 + w1 || y1 >= y2 + h2 || y2 >= y1 + h1) return 0;
    if (!m1->bits || !m2->bits) return 0;

    int X = x1 > x2 ? x1 : x2;
    int Y = y1 > y2 ? y1 : y2;
    int o1x = X - x1, o1y = Y - y1;
    int o2x = X - x2, o2y = Y - y2;

    int n = h1 - o1y < h2 - o2y ? h1 - o1y : h2 - o2y;

    int c1 = o1x >> 5, s1 = o1x & 31;
    int c2 = o2x >> 5, s2 = o2x & 31;
    int cols1 = columnas(w1), cols2 = columnas(w2);

    // At least one of s1 and s2 is 0 on every pass, because the overlap starts at the left edge of
    // one mask. With o1x = 10 and o2x = 0, the first pass compares 22 pixels across; then c1 = 1
    // and s2 = 22 cover the next 10, after which c2 = 1 and s1 is 10 again.
    while (c1 < cols1 && c2 < cols2) {
        const uint32_t *p1 = m1->bits + (size_t)c1 * h1 + o1y;
        const uint32_t *p2 = m2->bits + (size_t)c2 * h2 + o2y;
        for (int r = 0; r < n; r++) {
            if (((p1[r] >> s1) & (p2[r] >> s2)) != 0) return 1;
        }
        if (s1 == 0 && s2 == 0) {
            c1++;
            c2++;
        }
        else if (s1 == 0) {
            c2++;
            s1 = 32 - s2;
            s2 = 0;
        }
        else {
            c1++;
            s2 = 32 - s1;
            s1 = 0;
        }
    }
    return 0;
}

// Collision masks against a per-pixel brute force.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "startup/mascara.h"

namespace {

// Only the pixels of a are walked: a collision needs a solid pixel in both bitmaps, so visiting
// one side finds every meeting point and the result is the same whichever bitmap comes first.
// Colour 0 counts as empty.
int fuerza_bruta(BITMAP *a, BITMAP *b, int x1, int y1, int x2, int y2)
{
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++) {
            if (getpixel(a, x, y) == 0) continue;
            // Goes from a's coordinates to the world and then into b's: with x = 5, x1 = 10 and x2
            // = 12 the pixel falls on column 3 of b.
            int bx = x + x1 - x2, by = y + y1 - y2;
            // The range tests must come before getpixel, which returns -1 outside a bitmap and
            // would pass for a solid pixel.
            if (bx >= 0 && by >= 0 && bx < b->w && by < b->h && getpixel(b, bx, by) != 0) return 1;
        }
    return 0;
}

BITMAP *bitmap_azar(std::mt19937 &g, int w, int h, int densidad)
{
    BITMAP *b = create_bitmap(w, h);
    // create_bitmap leaves the memory uninitialised, so without this the stray contents would
    // count as solid pixels.
    clear_bitmap(b);
    std::uniform_int_distribution<int> d(0, 999);
    // densidad is in thousandths: 60 fills about 6% of the pixels. The colour is 1 + 0..254, never
    // 0, so each pixel drawn is solid.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (d(g) < densidad) putpixel(b, x, y, 1 + d(g) % 255);
    return b;
}

TEST(Mascaras, IgualQueFuerzaBruta)
{
    std::mt19937 g(2024);
    // Widths up to 70 need one, two or three 32-bit columns. Offsets reach past the widest bitmap,
    // so pairs that lie wholly apart are tried too.
    std::uniform_int_distribution<int> tam(1, 70), dens(1, 60), desp(-75, 75);
    for (int vuelta = 0; vuelta < 300; vuelta++) {
        int w1 = tam(g), h1 = tam(g) % 40 + 1, w2 = tam(g), h2 = tam(g) % 40 + 1;
        BITMAP *a = bitmap_azar(g, w1, h1, dens(g));
        BITMAP *b = bitmap_azar(g, w2, h2, dens(g));
        mascara *ma = crear_mascara_bitmap(a);
        mascara *mb = crear_mascara_bitmap(b);
        ASSERT_NE(ma, nullptr);
        ASSERT_NE(mb, nullptr);
        for (int k = 0; k < 60; k++) {
            int x1 = desp(g), y1 = desp(g) / 2, x2 = desp(g), y2 = desp(g) / 2;
            // The first eight rounds replace only the horizontal offsets; the vertical ones stay
            // random.
            if (k < 8) {
                // Offsets exactly on and across column edges.
                x1 = 0;
                x2 = (int[]){0, 32, -32, 31, 33, -31, -33, 64}[k];
            }
            int esperado = fuerza_bruta(a, b, x1, y1, x2, y2);
            ASSERT_EQ(probar_colision_mascaras(ma, mb, x1, y1, x2, y2), esperado)
                << w1 << "x" << h1 << " at " << x1 << "," << y1 << " vs " << w2 << "x" << h2
                << " at " << x2 << "," << y2;
            // Swapping the masks together with their positions must not change the answer.
            ASSERT_EQ(probar_colision_mascaras(mb, ma, x2, y2, x1, y1), esperado);
        }
        destruir_mascara(ma);
        destruir_mascara(mb);
        destroy_bitmap(a);
        destroy_bitmap(b);
    }
}

TEST(Mascaras, UnSoloPixelComunEnCualquierColumna)
{
    // Two 70-wide masks with one solid pixel each; they meet only where the pixels coincide.
    for (int px = 0; px < 70; px++) {
        mascara *a = crear_mascara(70, 3);
        mascara *b = crear_mascara(70, 3);
        cargar_mascara_memoria(a, std::vector<unsigned char>(70 * 3, 0).data(), 70, 1, 0);
        cargar_mascara_memoria(b, std::vector<unsigned char>(70 * 3, 0).data(), 70, 1, 0);
        poner_pixel_mascara(a, px, 1, 1);
        // Tries each offset at which two 70-wide masks can share a column, from -69 to 69; those
        // that would put b's pixel outside its mask are skipped.
        for (int off = -69; off <= 69; off++) {
            int bx = px - off;  // b placed at off: its pixel bx lands on a's px
            if (bx < 0 || bx >= 70) continue;
            // Row 2 of b, with b placed at y = -1, lands on row 1 of a, where a has its pixel.
            poner_pixel_mascara(b, bx, 2, 1);
            EXPECT_EQ(probar_colision_mascaras(a, b, 0, 0, off, -1), 1) << px << " " << off;
            EXPECT_EQ(probar_colision_mascaras(a, b, 0, 0, off + 1, -1), 0) << px << " " << off;
            // Takes the pixel out again so that b has a single solid pixel at the next offset.
            poner_pixel_mascara(b, bx, 2, 0);
        }
        destruir_mascara(a);
        destruir_mascara(b);
    }
}

TEST(Mascaras, BordesQueSoloSeTocan)
{
    BITMAP *lleno = create_bitmap(10, 10);
    clear_to_color(lleno, 5);
    mascara *m = crear_mascara_bitmap(lleno);
    // The square covers 0..9, so at a distance of 10 the two are neighbours with no pixel in
    // common, while at 9,9 they share one corner pixel.
    EXPECT_EQ(probar_colision_mascaras(m, m, 0, 0, 10, 0), 0);
    EXPECT_EQ(probar_colision_mascaras(m, m, 0, 0, 0, 10), 0);
    EXPECT_EQ(probar_colision_mascaras(m, m, 0, 0, -10, 0), 0);
    EXPECT_EQ(probar_colision_mascaras(m, m, 0, 0, 9, 9), 1);
    EXPECT_EQ(probar_colision_mascaras(m, m, 0, 0, -9, -9), 1);
    destruir_mascara(m);
    destroy_bitmap(lleno);
}

TEST(Mascaras, TreintaYTresDeAnchoTieneDosColumnasLimpias)
{
    BITMAP *b = create_bitmap(33, 4);
    clear_to_color(b, 9);
    mascara *m = crear_mascara_bitmap(b);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->w, 33);
    EXPECT_EQ(m->h, 4);
    // Words are stored column by column: the first h words hold x = 0..31 and the next h hold x =
    // 32..63. Pixel 32 is the lowest bit of the second column, hence 1, and the 31 bits past the
    // width must be 0.
    for (int y = 0; y < 4; y++) {
        EXPECT_EQ(m->bits[y], 0xFFFFFFFFu);
        EXPECT_EQ(m->bits[4 + y], 1u);
    }
    EXPECT_EQ(leer_pixel_mascara(m, 32, 3), 1);
    EXPECT_EQ(leer_pixel_mascara(m, 33, 3), 0);
    destruir_mascara(m);
    destroy_bitmap(b);
}

TEST(Mascaras, VaciasYTransparentes)
{
    BITMAP *b = create_bitmap(20, 20);
    clear_bitmap(b);
    mascara *transparente = crear_mascara_bitmap(b);
    clear_to_color(b, 3);
    mascara *lleno = crear_mascara_bitmap(b);
    // A width of 20 fits in one column, so these 20 words are the whole mask.
    for (int y = 0; y < 20; y++) EXPECT_EQ(transparente->bits[y], 0u);
    EXPECT_EQ(probar_colision_mascaras(transparente, lleno, 0, 0, 0, 0), 0);
    EXPECT_EQ(probar_colision_mascaras(lleno, lleno, 0, 0, 5, 5), 1);

    mascara vacia;
    iniciar_mascara(&vacia, 0, 0);
    EXPECT_EQ(vacia.bits, nullptr);
    EXPECT_EQ(probar_colision_mascaras(&vacia, lleno, 0, 0, 0, 0), 0);
    EXPECT_EQ(probar_colision_mascaras(lleno, &vacia, 5, 5, 5, 5), 0);
    // A refused size must leave the mask empty, with no bits allocated, which is why the same
    // variable can be initialised again without being emptied first.
    iniciar_mascara(&vacia, 40000, 10);
    EXPECT_EQ(vacia.w, 0);
    EXPECT_EQ(vacia.bits, nullptr);
    iniciar_mascara(&vacia, -1, 10);
    EXPECT_EQ(vacia.h, 0);
    cargar_mascara_bitmap(NULL, b);  // accepted, nothing done

    // Emptying drops the bits but not the structure, so the mask still has to be destroyed
    // afterwards.
    vaciar_mascara(lleno);
    EXPECT_EQ(lleno->bits, nullptr);
    destruir_mascara(lleno);
    destruir_mascara(transparente);
    EXPECT_EQ(crear_mascara_bitmap(NULL), nullptr);
    destroy_bitmap(b);
}

}  // namespace

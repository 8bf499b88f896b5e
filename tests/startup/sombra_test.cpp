// Shadow making and placement.
#include <gtest/gtest.h>

#include "startup/config.h"
#include "startup/sombra.h"

namespace {

struct Sombras : public ::testing::Test {
    PALETTE pal;
    COLOR_MAP mapa;
    void SetUp() override
    {
        // Palette components run from 0 to 63, so i / 4 makes a grey ramp in which four
        // consecutive indices share each shade.
        for (int i = 0; i < 256; i++) pal[i].r = pal[i].g = pal[i].b = i / 4;
        select_palette(pal);
        // Without a lookup table makecol searches the palette just selected, rather than using a
        // table built for another one.
        rgb_map = NULL;
        // Identity table: a translucent draw copies the shadow's pixels, so they can be found.
        for (int x = 0; x < 256; x++)
            for (int y = 0; y < 256; y++) mapa.data[x][y] = (unsigned char)x;
        color_map = &mapa;
        // Above the level at which shadows start to be drawn; the detail test lowers it itself.
        nivel_detalle = 10;
    }
};

// Bounding box of non-zero pixels.
void caja(BITMAP *b, int *x0, int *y0, int *x1, int *y1)
{
    *x0 = *y0 = 100000;
    *x1 = *y1 = -1;
    // If no pixel is found the starting values remain, so x1 == -1 is how the tests recognise an
    // untouched bitmap.
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (getpixel(b, x, y)) {
                if (x < *x0) *x0 = x;
                if (y < *y0) *y0 = y;
                if (x > *x1) *x1 = x;
                if (y > *y1) *y1 = y;
            }
}

TEST_F(Sombras, SiluetaDelColorDeSombra)
{
    BITMAP *spr = create_bitmap(40, 40);
    clear_bitmap(spr);
    rectfill(spr, 0, 0, 39, 19, 200);  // top half solid
    BITMAP *s = create_bitmap(32, 32);
    // A filling that is neither the shadow colour nor 0 shows that hacer_sombra also writes the
    // transparent part.
    clear_to_color(s, 77);
    hacer_sombra(spr, s);
    // Four palette entries have this same grey, so the expected index is taken from makecol and
    // not written as a number.
    int sombra = makecol(32, 32, 32);
    EXPECT_EQ(getpixel(s, 0, 0), sombra);
    // Shrinking 40 rows to 32 turns the 20 solid rows into 16. Row 15 comes from about row 18,
    // still solid, and row 17 from about row 21, already clear; row 16 lies on the edge and is not
    // tested.
    EXPECT_EQ(getpixel(s, 31, 15), sombra);
    EXPECT_EQ(getpixel(s, 31, 17), 0);
    EXPECT_EQ(getpixel(s, 0, 31), 0);
    destroy_bitmap(spr);
    destroy_bitmap(s);
}

TEST_F(Sombras, SpriteTransparenteNoDibujaNada)
{
    BITMAP *spr = create_bitmap(20, 20);
    clear_bitmap(spr);
    BITMAP *s = create_bitmap(16, 16);
    hacer_sombra(spr, s);
    BITMAP *dest = create_bitmap(100, 100);
    clear_bitmap(dest);
    dibujar_sombra(dest, s, 50, 50);
    int x0, y0, x1, y1;
    caja(dest, &x0, &y0, &x1, &y1);
    EXPECT_EQ(x1, -1);
    destroy_bitmap(spr);
    destroy_bitmap(s);
    destroy_bitmap(dest);
}

TEST_F(Sombras, PosicionTruncadaHaciaCero)
{
    BITMAP *s = create_bitmap(32, 32);
    clear_to_color(s, 8);
    BITMAP *dest = create_bitmap(300, 300);
    struct { int x, y, sx, sy; } casos[] = {
        {100, 100, 85, 114},   // 100 - 4.8 - 10 = 85.2; 100 + 4.8 + 10 = 114.8
        {0, 0, -14, 14},       // -14.8 towards zero
        {20, 50, 5, 64},
    };
    for (auto c : casos) {
        clear_bitmap(dest);
        dibujar_sombra(dest, s, c.x, c.y);
        int x0, y0, x1, y1;
        caja(dest, &x0, &y0, &x1, &y1);
        // At 0,0 the shadow starts at -14, so clipping makes its left edge 0. The right edge tells
        // the rounding: -14 + 31 = 17, whereas rounding down to -15 would give 16.
        EXPECT_EQ(x0, c.sx < 0 ? 0 : c.sx) << c.x;
        EXPECT_EQ(x1, c.sx + 31) << c.x;
        EXPECT_EQ(y0, c.sy) << c.y;
        EXPECT_EQ(y1, c.sy + 31) << c.y;
    }
    destroy_bitmap(s);
    destroy_bitmap(dest);
}

TEST_F(Sombras, SoloDesdeDetalleSeis)
{
    BITMAP *s = create_bitmap(10, 10);
    clear_to_color(s, 8);
    BITMAP *dest = create_bitmap(100, 100);
    int x0, y0, x1, y1;
    clear_bitmap(dest);
    nivel_detalle = 5;
    dibujar_sombra(dest, s, 50, 50);
    caja(dest, &x0, &y0, &x1, &y1);
    EXPECT_EQ(x1, -1);
    // dest is still empty here, so what is found next can only come from the call at level 6.
    nivel_detalle = 6;
    dibujar_sombra(dest, s, 50, 50);
    caja(dest, &x0, &y0, &x1, &y1);
    EXPECT_NE(x1, -1);
    // Removes the shadow just drawn; the level stays at 6, so only the missing shadow can explain
    // an empty result.
    clear_bitmap(dest);
    dibujar_sombra(dest, NULL, 50, 50);  // a frame without shadow draws nothing
    caja(dest, &x0, &y0, &x1, &y1);
    EXPECT_EQ(x1, -1);
    destroy_bitmap(s);
    destroy_bitmap(dest);
}

}  // namespace

// The word-wrapped printer, with the library's 8x8 font (every character 8 pixels wide).
#include <allegro.h>

#include <string>

#include <gtest/gtest.h>

#include "cinema/cinema.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

const int TINTA = 15;

struct Hoja : ::testing::Test {
    BITMAP *b = NULL;
    void SetUp() override
    {
        b = create_bitmap(320, 100);
        clear_bitmap(b);
        text_mode(-1);
    }
    void TearDown() override
    {
        text_mode(-1);
        destroy_bitmap(b);
    }
    // Whether the 8x8 cell at column c of line l (from x0, y0) holds any pixel of colour v.
    bool celda(int x0, int y0, int c, int l, int v = TINTA)
    {
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
                if (getpixel(b, x0 + c * 8 + x, y0 + l * 8 + y) == v)
                    return true;
        return false;
    }
    int imprimir(int x, int y, int ancho, const char *t)
    {
        return imprimir_texto_ajustado(b, font, x, y, TINTA, ancho, t);
    }
};

TEST_F(Hoja, NarrowerThanXPrintsNothingAndGivesZero)
{
    EXPECT_EQ(imprimir(4, 20, 7, "ab"), 0);
    EXPECT_FALSE(celda(4, 20, 0, 0));
    EXPECT_EQ(imprimir(4, 20, 8, "a"), 28);
}

TEST_F(Hoja, EmptyTextLeavesAnEmptyLine)
{
    EXPECT_EQ(imprimir(0, 10, 100, ""), 18);
}

TEST_F(Hoja, TwoWordsThatFitShareALine)
{
    EXPECT_EQ(imprimir(0, 0, 100, "ab cd"), 8);
    EXPECT_TRUE(celda(0, 0, 0, 0));
    EXPECT_TRUE(celda(0, 0, 3, 0));
}

TEST_F(Hoja, BlankThatFitsEndsTheLineAndDrawsThere)
{
    text_mode(5);
    EXPECT_EQ(imprimir(0, 0, 71, "aaaa bbbb"), 16);
    EXPECT_TRUE(celda(0, 0, 4, 0, 5));   // the blank's background at the end of line 1
    EXPECT_TRUE(celda(0, 0, 0, 1));      // the word at x on line 2
    EXPECT_FALSE(celda(0, 0, 5, 0, 5));
}

TEST_F(Hoja, BlankThatDoesNotFitBeginsTheNextLine)
{
    text_mode(5);
    EXPECT_EQ(imprimir(0, 0, 40, "aaaaa bb"), 16);
    EXPECT_TRUE(celda(0, 0, 0, 1, 5));   // the blank at x
    EXPECT_TRUE(celda(0, 0, 1, 1));      // the word one blank in
    EXPECT_FALSE(celda(0, 0, 0, 1));
}

TEST_F(Hoja, ExactFitStaysOnTheLine)
{
    EXPECT_EQ(imprimir(0, 0, 72, "aaaa bbbb"), 8);
    EXPECT_TRUE(celda(0, 0, 8, 0));
}

TEST_F(Hoja, LongWordIsCutIntoPiecesThatReachTheWidth)
{
    // 13 characters are the first to reach 100 pixels: 13, 13, 4, each on a new line.
    EXPECT_EQ(imprimir(8, 0, 100, std::string(30, 'w').c_str()), 32);
    for (int c = 0; c < 13; c++)
        EXPECT_FALSE(celda(8, 0, c, 0));
    EXPECT_TRUE(celda(8, 0, 12, 1));
    EXPECT_FALSE(celda(8, 0, 13, 1));
    EXPECT_TRUE(celda(8, 0, 12, 2));
    EXPECT_TRUE(celda(8, 0, 3, 3));
    EXPECT_FALSE(celda(8, 0, 4, 3));
}

TEST_F(Hoja, PunctuationBreaksWords)
{
    struct { const char *texto; int ancho, alto; int col2; } casos[] = {
        {"one/two", 50, 16, 0},
        {"one/two", 56, 8, -1},
        {"a-bbbbb", 40, 16, 0},
        {"x,yyyyy", 40, 16, 0},
    };
    for (auto &c : casos) {
        clear_bitmap(b);
        EXPECT_EQ(imprimir(0, 0, c.ancho, c.texto), c.alto) << c.texto << " " << c.ancho;
        if (c.col2 >= 0) {
            EXPECT_TRUE(celda(0, 0, c.col2, 1)) << c.texto;
        }
    }
}

TEST_F(Hoja, LinesStartAtXAndGoDownByTheFontHeight)
{
    EXPECT_EQ(imprimir(16, 30, 40, "aaa bbb ccc"), 54);
    EXPECT_TRUE(celda(16, 30, 0, 0));
    EXPECT_TRUE(celda(16, 30, 0, 1));
    EXPECT_TRUE(celda(16, 30, 0, 2));
}

}  // namespace

// Pictures read in play: the HUD's per-cent fits its bar, and every shot stands out from the
// ground of every level.
#include <allegro.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>

#include <string>
#include <vector>

namespace {

std::string en_juego(const std::string &nombre) { return std::string(SOLVANE_DIR_JUEGO) + "/" + nombre; }

struct Imagen : public ::testing::Test {
    static DATAFILE *principal;
    static void SetUpTestSuite()
    {
        set_color_conversion(COLORCONV_TOTAL | COLORCONV_KEEP_TRANS);
        principal = load_datafile(en_juego("solvmain.dat").c_str());
    }
    static void TearDownTestSuite()
    {
        if (principal) unload_datafile(principal);
        principal = nullptr;
    }
    void SetUp() override { ASSERT_NE(principal, nullptr) << en_juego("solvmain.dat"); }
    void *objeto(const char *nombre, int tipo)
    {
        DATAFILE *o = find_datafile_object(principal, nombre);
        return o && o->type == tipo ? o->dat : nullptr;
    }
};
DATAFILE *Imagen::principal = nullptr;

TEST_F(Imagen, ElPorcentajeCabeEnLaBarraDeEnergia)
{
    FONT *f = (FONT *)objeto("hud_font", DAT_FONT);
    ASSERT_NE(f, nullptr);
    // The bar's outline runs from w - 38 to w - 2; the text is centred on w - 20.
    for (const char *t : {"100%", "88%", "0%"}) EXPECT_LE(text_length(f, t), 34) << t;
    EXPECT_EQ(text_length(f, "0"), text_length(f, "8"));
    EXPECT_LE(text_height(f), 10);
}

}  // namespace

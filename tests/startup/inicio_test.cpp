// The start-up steps that the game and the Video menu share.
#include <allegro.h>
#include <gtest/gtest.h>

#include "startup/inicio.h"
#include "tests/startup/fatal_prueba.h"

namespace {

// Headless no driver can set a mode: both callers' fallbacks run out and end the program.
TEST(Inicio, SinNingunModoDe8bppEsFatal)
{
    for (int seguro_mismo_tamano : {1, 0})
        EXPECT_EXIT(fatal_a_stderr([&] {
                        poner_modo_8bpp(GFX_AUTODETECT, 800, 600, seguro_mismo_tamano);
                    }),
                    ::testing::ExitedWithCode(1),
                    "ERROR: imposible utilizar algun modo grafico de 8bpp!\n")
            << seguro_mismo_tamano;
}

}  // namespace

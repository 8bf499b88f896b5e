// The AI program parser and cache.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "startup/ia.h"
#include "tests/startup/datafile_memoria.h"
#include "tests/startup/fatal_prueba.h"

namespace {

// Feeds program texts to the AI parser and inspects the records it adds to the global cache. A
// body is a run of comma-ended integers, six to a step, and each new record becomes the head of
// lista_ia, which programa returns. The cache outlives a test, so it is emptied before and after
// each one.
struct ProgramasIa : public ::testing::Test {
    void SetUp() override { liberar_cache_ia(); }
    void TearDown() override { liberar_cache_ia(); }
    nodo_ia *programa(const char *nombre, const std::string &cuerpo)
    {
        datafile_memoria m;
        agregar_texto(m, nombre, cuerpo, DAT_IA);
        DATAFILE *d = terminar_datafile(m);
        agregar_nodo_ia(&d[0]);
        return lista_ia;  // the record holds copies, m may go
    }
};

TEST_F(ProgramasIa, OrdenDeCampos)
{
    // Six different numbers, so two swapped fields would show.
    nodo_ia *n = programa("zig", "-2,2,1,3,5,0,");
    ASSERT_EQ(n->cant_pasos, 1);
    EXPECT_STREQ(n->nombre, "zig");
    paso_ia p = n->pasos[0];
    EXPECT_EQ(p.dx_min, -2);
    EXPECT_EQ(p.dx_max, 2);
    EXPECT_EQ(p.dy_min, 1);
    EXPECT_EQ(p.dy_max, 3);
    EXPECT_EQ(p.arma, 5);
    EXPECT_EQ(p.duracion, 0);
}

TEST_F(ProgramasIa, GruposYComas)
{
    // A token counts only once its comma is read, and a step only once it has six tokens: twelve
    // numbers without the final comma give one step. With no steps, pasos is null.
    struct { const char *cuerpo; int pasos; } casos[] = {
        {"0,0,2,3,-1,30,", 1},
        {"0,0,2,3,-1,30", 0},             // the last token has no comma
        {"1,1,1,1,-1,5,1,1,", 1},          // incomplete group dropped
        {"", 0},
        {"1,2,3,", 0},
        {"1,2,3,4,5,6,7,8,9,10,11,12,", 2},
        {"1,2,3,4,5,6,7,8,9,10,11,12", 1},
        {",,,,,,", 1},                     // empty tokens read as 0
    };
    for (auto c : casos) {
        nodo_ia *n = programa("p", c.cuerpo);
        EXPECT_EQ(n->cant_pasos, c.pasos) << c.cuerpo;
        EXPECT_EQ(n->pasos == nullptr, c.pasos == 0) << c.cuerpo;
    }
}

TEST_F(ProgramasIa, TokensRaros)
{
    // Blanks and line breaks around a number are skipped, 7x reads as 7, and abc and the blank
    // token as 0. The last newline has no comma and is dropped.
    nodo_ia *n = programa("t", " 12 ,\n-3\r\n, 7x,abc,\n,+4,\n");
    ASSERT_EQ(n->cant_pasos, 1);
    paso_ia p = n->pasos[0];
    EXPECT_EQ(p.dx_min, 12);
    EXPECT_EQ(p.dx_max, -3);
    EXPECT_EQ(p.dy_min, 7);
    EXPECT_EQ(p.dy_max, 0);
    EXPECT_EQ(p.arma, 0);
    EXPECT_EQ(p.duracion, 4);
}

TEST_F(ProgramasIa, DesbordesYArmaFueraDeTabla)
{
    // Tokens are cut at 255 characters, so only blanks remain and the value is 0.
    std::string largo = std::string(300, ' ') + "9";  // the digit is past 255 characters
    nodo_ia *n = programa("d", "99999999999999999999,-99999999999999999999," + largo +
                                   ",1,100,2147483648,0,0,0,0,99,1,");
    ASSERT_EQ(n->cant_pasos, 2);
    EXPECT_EQ(n->pasos[0].dx_min, INT_MAX);
    EXPECT_EQ(n->pasos[0].dx_max, INT_MIN);
    EXPECT_EQ(n->pasos[0].dy_min, 0);
    // Weapon 100 lies outside the table and becomes -1; 99 is the last one kept.
    EXPECT_EQ(n->pasos[0].arma, -1);
    EXPECT_EQ(n->pasos[0].duracion, INT_MAX);
    EXPECT_EQ(n->pasos[1].arma, 99);
}

TEST_F(ProgramasIa, BusquedaSinMayusculasGanaElUltimo)
{
    EXPECT_EQ(buscar_ia("zig"), nullptr);
    nodo_ia *primero = programa("Zig", "1,1,1,1,1,1,");
    nodo_ia *segundo = programa("ZIG", "");
    programa("otro", "");
    // The newer record hides the older one of the same name, even though it has no steps.
    EXPECT_EQ(buscar_ia("zig"), segundo);
    EXPECT_NE(buscar_ia("zig"), primero);
    EXPECT_EQ(segundo->cant_pasos, 0);
    EXPECT_EQ(buscar_ia("OTRO"), lista_ia);
    EXPECT_EQ(buscar_ia("null"), nullptr);
    EXPECT_EQ(buscar_ia(""), nullptr);
}

TEST_F(ProgramasIa, NombreAusenteOLargo)
{
    datafile_memoria m;
    agregar_texto(m, NULL, "1,1,1,1,1,1,", DAT_IA);
    std::string largo(1500, 'n');
    agregar_texto(m, largo.c_str(), "", DAT_IA);
    DATAFILE *d = terminar_datafile(m);
    agregar_nodo_ia(&d[0]);
    // A program without a name is stored under the empty name, which found nothing in the test
    // above.
    EXPECT_EQ(buscar_ia(""), lista_ia);
    agregar_nodo_ia(&d[1]);
    EXPECT_EQ(strlen(lista_ia->nombre), 1023u);
}

TEST(CacheIa, FaltaElArchivoEsFatal)
{
    // The parentheses are escaped because the message is matched as a regular expression.
    EXPECT_EXIT(fatal_a_stderr([] { hacer_cache_ia("/nonexistent/ia.dat"); }),
                ::testing::ExitedWithCode(1), "ERROR: fallo hacer_cache_ia\\(\\);");
}

}  // namespace

// Start-up switches, random bounds and the fatal-error routine.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "startup/comun.h"
#include "tests/startup/fatal_prueba.h"

namespace {

// One command line and its expected result. args leaves out the program name, which leer adds.
// sonido is compared only as zero or not zero, so -1 stands for any non-zero value, while scroll
// and trampa must match exactly.
struct caso_parametros {
    std::vector<std::string> args;
    int salir;
    int tarjeta, ancho, alto, sonido, scroll, trampa;
};

// Builds argv as main receives it: the program name first and a null pointer last, which the count
// leaves out. With "-safe" alone the count is 2.
int leer(const std::vector<std::string> &args, parametros_inicio *p)
{
    std::vector<char *> argv;
    std::string prog = "solvane";
    argv.push_back(&prog[0]);
    // argv needs writable characters and args is const, so the strings are copied. The copy must
    // outlive the call and must not grow once its pointers are taken.
    std::vector<std::string> copia = args;
    for (auto &a : copia) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    // The switches change these two globals, so they go back to their starting values before each
    // reading; otherwise one row would affect the next.
    velocidad_scroll = 1;
    trampa_activa = 0;
    return leer_parametros((int)args.size() + 1, argv.data(), p);
}

TEST(Parametros, TablaDeConmutadores)
{
    // Switches apply from left to right and the last one wins. "-safe" also sets 320x200 and turns
    // sound off, so "-Safe -640x480" ends at 640x480 and the reverse order at 320x200. Case is
    // ignored, but the whole word must match: "-safe-" does nothing.
    const caso_parametros casos[] = {
        {{}, 0, GFX_AUTODETECT, 640, 480, -1, 1, 0},
        {{"-SAFE"}, 0, GFX_SAFE, 320, 200, 0, 1, 0},
        {{"-Safe", "-640x480"}, 0, GFX_SAFE, 640, 480, 0, 1, 0},
        {{"-640x480", "-safe"}, 0, GFX_SAFE, 320, 200, 0, 1, 0},
        {{"-safe", "-fullscreen"}, 0, GFX_AUTODETECT_FULLSCREEN, 320, 200, 0, 1, 0},
        {{"-safe", "-autoscreen"}, 0, GFX_AUTODETECT, 320, 200, 0, 1, 0},
        {{"-windowscreen", "-800X600"}, 0, GFX_AUTODETECT_WINDOWED, 800, 600, -1, 1, 0},
        {{"-1024x768", "-320x240"}, 0, GFX_AUTODETECT, 320, 240, -1, 1, 0},
        {{"-320x200"}, 0, GFX_AUTODETECT, 320, 200, -1, 1, 0},
        {{"-steroids", "-crazy_speed"}, 0, GFX_AUTODETECT, 640, 480, -1, 10, 0},
        {{"-crazy_speed", "-STEROIDS"}, 0, GFX_AUTODETECT, 640, 480, -1, 5, 0},
        {{"-meldavin", "-nosound"}, 0, GFX_AUTODETECT, 640, 480, 0, 1, -1},
        {{"-nosound", "-640x480", "-autoscreen"}, 0, GFX_AUTODETECT, 640, 480, 0, 1, 0},
        {{"-bogus", "640x480", "safe", "-safe-"}, 0, GFX_AUTODETECT, 640, 480, -1, 1, 0},
    };
    for (const auto &c : casos) {
        // Left unset on purpose of the check: the row without arguments passes only if
        // leer_parametros fills in the defaults itself.
        parametros_inicio p;
        std::string nombre;
        for (auto &a : c.args) nombre += a + " ";
        SCOPED_TRACE(nombre);
        EXPECT_EQ(leer(c.args, &p), c.salir);
        EXPECT_EQ(p.tarjeta, c.tarjeta);
        EXPECT_EQ(p.ancho, c.ancho);
        EXPECT_EQ(p.alto, c.alto);
        EXPECT_EQ(p.quiere_sonido != 0, c.sonido != 0);
        EXPECT_EQ(velocidad_scroll, c.scroll);
        EXPECT_EQ(trampa_activa, c.trampa);
    }
}

TEST(Parametros, AyudaTerminaEnCualquierPosicion)
{
    const std::vector<std::vector<std::string>> casos = {
        {"-h"}, {"-H"}, {"-?"}, {"--h"}, {"--H"}, {"/?"},
        {"-safe", "-steroids", "/?"}, {"-640x480", "-h", "-crazy_speed"},
    };
    for (const auto &c : casos) {
        parametros_inicio p;
        SCOPED_TRACE(c.back());
        EXPECT_NE(leer(c, &p), 0);
    }
    // Arguments after the help switch are not looked at.
    parametros_inicio p;
    // Had the second switch been read, velocidad_scroll would be 10.
    leer({"-h", "-crazy_speed"}, &p);
    EXPECT_EQ(velocidad_scroll, 1);
}

// The larger bound is excluded whichever side it is on: -1 and 5 give -1 to 4, and 0 and 1 can
// only give 0.
TEST(AzarEntre, LimitesEnCualquierOrden)
{
    srand(12345);
    for (int i = 0; i < 2000; i++) {
        int a = azar_entre(-1, 5), b = azar_entre(5, -1);
        EXPECT_GE(a, -1);
        EXPECT_LE(a, 4);
        EXPECT_GE(b, -1);
        EXPECT_LE(b, 4);
        EXPECT_EQ(azar_entre(0, 1), 0);
        EXPECT_EQ(azar_entre(1, 0), 0);
    }
    // Every value of the range shows up.
    bool visto[6] = {};
    // Adding 1 maps the results -1 to 4 onto indexes 0 to 5.
    for (int i = 0; i < 2000; i++) visto[azar_entre(5, -1) + 1] = true;
    for (bool v : visto) EXPECT_TRUE(v);
}

// Equal bounds must not use up a random number. After two such calls, rand still returns the first
// number of the seed.
TEST(AzarEntre, IgualesNoSacanNumero)
{
    srand(777);
    int esperado = rand();
    srand(777);
    EXPECT_EQ(azar_entre(7, 7), 7);
    EXPECT_EQ(azar_entre(-3, -3), -3);
    EXPECT_EQ(rand(), esperado);
}

TEST(AzarEntre, LimitesExtremosNoDesbordan)
{
    // The distance between these bounds is 4294967295, which does not fit in an int.
    for (int i = 0; i < 200; i++) {
        int v = azar_entre(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Limitar, DentroEnLosBordesYCruzados)
{
    const struct {
        int v, minimo, maximo, r;
    } casos[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {INT_MIN, 0, 255, 0}, {INT_MAX, 0, 255, 255},
        // A weapon that carries nothing (a maximum below 0): nothing, whatever was asked.
        {3, 0, -5, 0}, {-9, 0, -5, 0},
    };
    // When the bounds cross, the minimum wins: 3 limited to 0 and -5 gives 0.
    for (const auto &c : casos)
        EXPECT_EQ(limitar(c.v, c.minimo, c.maximo), c.r) << c.v << " in " << c.minimo << ".." << c.maximo;
}

TEST(SumarHasta, TopeArribaYSinDarLaVueltaEnLosExtremos)
{
    const struct {
        int a, b, tope, r;
    } casos[] = {
        {1, 2, 10, 3}, {8, 5, 10, 10}, {-40, 100, 200, 60},
        // Already above the top: brought down to it.
        {7, 0, 5, 5},
        {INT_MAX, 1, INT_MAX, INT_MAX}, {INT_MAX - 5, INT_MAX, INT_MAX, INT_MAX},
        // Below int the sum stays at its lowest value; it never wraps into a large one.
        {INT_MIN, -1, 0, INT_MIN}, {INT_MIN, INT_MIN, INT_MAX, INT_MIN}, {-5, INT_MIN, 10, INT_MIN},
    };
    // The true sum decides: INT_MAX - 5 plus INT_MAX passes the top and gives the top, not a
    // wrapped negative number.
    for (const auto &c : casos)
        EXPECT_EQ(sumar_hasta(c.a, c.b, c.tope), c.r) << c.a << " + " << c.b << " up to " << c.tope;
}

TEST(LevantarError, MuestraElTextoYSaleConUno)
{
    // The routine ends the process, so it needs a child. The expected text has one newline more
    // than the text passed in.
    EXPECT_EXIT(fatal_a_stderr([] { levantar_error("ERROR: prueba\nsegunda linea"); }),
                ::testing::ExitedWithCode(1), "ERROR: prueba\nsegunda linea\n");
}

}  // namespace

// The settings file: round trip, partial files and values out of range.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "startup/config.h"
#include "tests/arnes/fixtura.h"

namespace {

// Every setting the file keeps besides the keys; poner_ajustes gives them in this order.
int *const ajustes[] = {&nivel_detalle, &detalle_automatico, &quiere_videos, &quiere_snd,
                        &volumen_sonido, &quiere_musica, &volumen_musica, &quiere_debug,
                        &quiere_usar_joystick, &numero_de_joystick, &quiere_usar_mouse,
                        &mouse_velocidad};
const size_t NUM_AJUSTES = sizeof ajustes / sizeof ajustes[0];

template <size_t N>
void poner_ajustes(const int (&valores)[N])
{
    static_assert(N == NUM_AJUSTES, "one value for every setting");
    for (size_t i = 0; i < N; i++) *ajustes[i] = valores[i];
}

void valores_iniciales()
{
    poner_teclas_defecto();
    poner_ajustes({10, 0, -1, -1, 255, -1, 255, 0, 0, 0, 0, 16});
}

class Configuracion : public ::testing::Test {
protected:
    char previo[4096];
    void SetUp() override
    {
        ASSERT_NE(getcwd(previo, sizeof(previo)), nullptr);
        ASSERT_EQ(chdir(crear_carpeta_temporal().c_str()), 0);
        valores_iniciales();
    }
    void TearDown() override
    {
        set_config_file("/dev/null");
        set_config_data("", 0);
        ASSERT_EQ(chdir(previo), 0);
    }
    void escribir(const std::string &texto)
    {
        std::ofstream("solvane.cfg") << texto;
    }
    std::string leer_archivo()
    {
        set_config_data("", 0);  // makes the library write the file out
        std::ifstream f("solvane.cfg");
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

TEST_F(Configuracion, TeclasPorDefecto)
{
    teclado = {};
    poner_teclas_defecto();
    EXPECT_EQ(teclado.arr, KEY_UP);
    EXPECT_EQ(teclado.abj, KEY_DOWN);
    EXPECT_EQ(teclado.der, KEY_RIGHT);
    EXPECT_EQ(teclado.izq, KEY_LEFT);
    EXPECT_EQ(teclado.sht, KEY_Z);
    EXPECT_EQ(teclado.wpn, KEY_X);
    EXPECT_EQ(teclado.bmb, KEY_C);
}

TEST_F(Configuracion, SinArchivoSeEscribenLasDiecinueveClaves)
{
    cargar_configuracion();
    EXPECT_EQ(nivel_detalle, 10);
    EXPECT_EQ(teclado.sht, KEY_Z);
    salvar_configuracion();
    std::string t = leer_archivo();
    const char *claves[] = {"arr", "abj", "izq", "der", "sht", "wpn", "bmb", "nivel_detalle",
                            "quiere_videos", "detalle_automatico", "quiere_snd", "volumen_sonido",
                            "quiere_musica", "volumen_musica", "MELDA_QUIERE_DEBUG",
                            "quiere_usar_joystick", "numero_de_joystick", "quiere_usar_mouse",
                            "mouse_velocidad"};
    size_t pos = 0;
    for (const char *c : claves) {
        size_t p = t.find(std::string(c) + " = ", pos);
        EXPECT_NE(p, std::string::npos) << c << " missing or out of order in:\n" << t;
        if (p != std::string::npos) pos = p;
    }
    EXPECT_NE(t.find("[solvane_keyboard]"), std::string::npos);
    EXPECT_NE(t.find("[MELDA_QUIERE_DEBUG]"), std::string::npos);
    EXPECT_NE(t.find("sht = 26"), std::string::npos);

    // A second run without changes writes the same file.
    cargar_configuracion();
    salvar_configuracion();
    EXPECT_EQ(leer_archivo(), t);
}

TEST_F(Configuracion, IdaYVuelta)
{
    teclado = {KEY_W, KEY_S, KEY_D, KEY_A, KEY_SPACE, KEY_LCONTROL, KEY_ENTER};
    poner_ajustes({3, -1, 0, 0, 100, 0, 7, 1, -1, 0, -1, 30});
    salvar_configuracion();
    leer_archivo();

    valores_iniciales();
    cargar_configuracion();
    EXPECT_EQ(teclado.arr, KEY_W);
    EXPECT_EQ(teclado.abj, KEY_S);
    EXPECT_EQ(teclado.der, KEY_D);
    EXPECT_EQ(teclado.izq, KEY_A);
    EXPECT_EQ(teclado.sht, KEY_SPACE);
    EXPECT_EQ(teclado.wpn, KEY_LCONTROL);
    EXPECT_EQ(teclado.bmb, KEY_ENTER);
    EXPECT_EQ(nivel_detalle, 3);
    EXPECT_EQ(detalle_automatico, -1);
    EXPECT_EQ(quiere_videos, 0);
    EXPECT_EQ(quiere_snd, 0);
    EXPECT_EQ(volumen_sonido, 100);
    EXPECT_EQ(quiere_musica, 0);
    EXPECT_EQ(volumen_musica, 7);
    EXPECT_EQ(quiere_debug, 1);
    EXPECT_EQ(quiere_usar_joystick, -1);
    EXPECT_EQ(quiere_usar_mouse, -1);
    EXPECT_EQ(mouse_velocidad, 30);
}

TEST_F(Configuracion, ArchivoParcialSoloCambiaLoQueTiene)
{
    escribir("[solvane_snd]\nquiere_musica = 0\n");
    cargar_configuracion();
    EXPECT_EQ(quiere_musica, 0);
    EXPECT_EQ(quiere_snd, -1);
    EXPECT_EQ(volumen_musica, 255);
    EXPECT_EQ(nivel_detalle, 10);
    EXPECT_EQ(quiere_videos, -1);
    EXPECT_EQ(teclado.arr, KEY_UP);
    EXPECT_EQ(mouse_velocidad, 16);
    salvar_configuracion();
    std::string t = leer_archivo();
    EXPECT_NE(t.find("quiere_musica = 0"), std::string::npos);
    EXPECT_NE(t.find("mouse_velocidad = 16"), std::string::npos);
}

TEST_F(Configuracion, ElArchivoVenceASinSonido)
{
    // "-nosound" cleared them before the file is read; the file's choice comes back.
    quiere_snd = 0;
    quiere_musica = 0;
    escribir("[solvane_snd]\nquiere_snd = -1\n");
    cargar_configuracion();
    EXPECT_EQ(quiere_snd, -1);
    EXPECT_EQ(quiere_musica, 0);
}

TEST_F(Configuracion, ValoresFueraDeRangoSeCorrigen)
{
    escribir("[solvane_keyboard]\narr = 0\nabj = -5\nder = 5000\nizq = 127\nsht = 1\nwpn = 126\n"
             "bmb = 0x20\n"
             "[solvane_detalle]\nnivel_detalle = 99\n"
             "[solvane_snd]\nvolumen_sonido = 1000\nvolumen_musica = -20\n"
             "[solvane_joystick]\nnumero_de_joystick = -3\n"
             "[solvane_mouse]\nmouse_velocidad = 33\n");
    cargar_configuracion();
    EXPECT_EQ(teclado.arr, KEY_UP);
    EXPECT_EQ(teclado.abj, KEY_DOWN);
    EXPECT_EQ(teclado.der, KEY_RIGHT);
    EXPECT_EQ(teclado.izq, KEY_LEFT);  // KEY_MAX itself is past the table
    EXPECT_EQ(teclado.sht, 1);
    EXPECT_EQ(teclado.wpn, KEY_MAX - 1);
    EXPECT_EQ(teclado.bmb, 0x20);
    EXPECT_EQ(nivel_detalle, 10);
    EXPECT_EQ(volumen_sonido, 255);
    EXPECT_EQ(volumen_musica, 0);
    EXPECT_EQ(numero_de_joystick, 0);
    EXPECT_EQ(mouse_velocidad, 32);

    escribir("[solvane_detalle]\nnivel_detalle = -1\n[solvane_mouse]\nmouse_velocidad = -1\n");
    cargar_configuracion();
    EXPECT_EQ(nivel_detalle, 0);
    EXPECT_EQ(mouse_velocidad, 0);
}

// With no joystick plugged in (none is installed headless) the player's choice is kept and
// written back; only a number that can never name a joystick is 0.
TEST_F(Configuracion, NumeroDeJoystickSeGuardaSinJoystick)
{
    ASSERT_EQ(num_joysticks, 0);
    escribir("[solvane_joystick]\nquiere_usar_joystick = -1\nnumero_de_joystick = 2\n");
    cargar_configuracion();
    EXPECT_EQ(quiere_usar_joystick, -1);
    EXPECT_EQ(numero_de_joystick, 2);
    salvar_configuracion();
    EXPECT_NE(leer_archivo().find("numero_de_joystick = 2\n"), std::string::npos);

    for (const char *v : {"8", "-1", "1000"}) {
        escribir(std::string("[solvane_joystick]\nnumero_de_joystick = ") + v + "\n");
        cargar_configuracion();
        EXPECT_EQ(numero_de_joystick, 0) << v;
    }
}

}  // namespace

// The settings file: round trip, partial files and values out of range.
#include <allegro.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

// The library's parser loops for ever on the old 5- and 6-byte UTF-8 forms; a comment holding
// one must neither hang the start nor be lost when the file is written back.
TEST_F(Configuracion, BytesQueColganAlLectorNoLoCuelgan)
{
    const std::string raro = "# \xfd\xba\xba\xba\xba\xba\n";
    escribir(raro + "[solvane_snd]\nquiere_musica = 0\n");
    cargar_configuracion();
    EXPECT_EQ(quiere_musica, 0);
    salvar_configuracion();
    EXPECT_NE(leer_archivo().find(raro), std::string::npos);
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

// Sections without blank lines between them, as a player edits them: after every run each key
// stands once in its own section with the player's value, a binding changed in the game is kept,
// and the player's own lines survive where they were.
TEST_F(Configuracion, ArchivoEditadoSinLineasEnBlanco)
{
    const std::string editado =
        "# my settings\n"
        "[solvane_keyboard]\narr = 17\nsht = 57\n"
        "[solvane_detalle]\nnivel_detalle = 4\n# keep this\nmi_clave = 1\n"
        "[otra]\nx = 1\narr = 5\n"
        "[solvane_snd]\nquiere_musica = 0\n";
    escribir(editado);
    for (int vez = 0; vez < 3; vez++) {
        valores_iniciales();
        cargar_configuracion();
        ASSERT_EQ(teclado.arr, 17) << "run " << vez;
        ASSERT_EQ(teclado.sht, 57) << "run " << vez;
        ASSERT_EQ(nivel_detalle, 4) << "run " << vez;
        ASSERT_EQ(quiere_musica, 0) << "run " << vez;
        ASSERT_EQ(teclado.wpn, vez == 0 ? KEY_X : KEY_Q) << "run " << vez;
        teclado.wpn = KEY_Q;  // changed in the keyboard dialog
        ASSERT_EQ(salvar_configuracion(), 0);
    }
    std::string t = leer_archivo();
    for (const char *c : {"abj", "izq", "der", "sht", "wpn", "bmb", "nivel_detalle", "quiere_videos",
                          "detalle_automatico", "quiere_snd", "volumen_sonido", "quiere_musica",
                          "volumen_musica", "MELDA_QUIERE_DEBUG", "quiere_usar_joystick",
                          "numero_de_joystick", "quiere_usar_mouse", "mouse_velocidad"}) {
        std::string clave = std::string("\n") + c + " = ";
        size_t p = t.find(clave);
        ASSERT_NE(p, std::string::npos) << c << " missing in:\n" << t;
        EXPECT_EQ(t.find(clave, p + 1), std::string::npos) << c << " twice in:\n" << t;
    }
    // "arr" once in its section, and the player's own "arr" of [otra] untouched.
    EXPECT_NE(t.find("[solvane_keyboard]\narr = 17\nsht = 57\n"), std::string::npos) << t;
    EXPECT_NE(t.find("[otra]\nx = 1\narr = 5\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("# my settings\n"), 0u) << t;
    EXPECT_NE(t.find("nivel_detalle = 4\n# keep this\nmi_clave = 1\n"), std::string::npos) << t;
    // Each key is read back from its own section by the library itself.
    set_config_data(t.c_str(), (int)t.size());
    EXPECT_EQ(get_config_int("solvane_keyboard", "wpn", 0), KEY_Q);
    EXPECT_EQ(get_config_int("solvane_keyboard", "bmb", 0), KEY_C);
    EXPECT_EQ(get_config_int("solvane_detalle", "quiere_videos", 0), -1);
    EXPECT_EQ(get_config_int("solvane_snd", "volumen_sonido", 0), 255);
    EXPECT_EQ(get_config_int("otra", "arr", 0), 5);
    set_config_data("", 0);
}

// A file the game wrote before holds keys in the wrong section and twice: one stands after the
// next write, in its place.
TEST_F(Configuracion, ClavesRepetidasYFueraDeSuSeccionSeQuitan)
{
    escribir("[solvane_keyboard]\narr = 30\n[solvane_snd]\nquiere_snd = 0\narr = 40\nbmb = 3\n\n"
             "[solvane_keyboard]\narr = 50\nwpn = 60\n");
    cargar_configuracion();
    EXPECT_EQ(teclado.arr, 30);
    EXPECT_EQ(teclado.wpn, 60);
    ASSERT_EQ(salvar_configuracion(), 0);
    std::string t = leer_archivo();
    EXPECT_EQ(t.find("arr = 40"), std::string::npos) << t;
    EXPECT_EQ(t.find("arr = 50"), std::string::npos) << t;
    EXPECT_NE(t.find("wpn = 60"), std::string::npos) << t;
    size_t primera = t.find("arr = 30");
    ASSERT_NE(primera, std::string::npos) << t;
    EXPECT_EQ(t.find("\narr = ", primera), std::string::npos) << t;
    EXPECT_EQ(t.find("bmb = ", t.find("[solvane_snd]")), std::string::npos) << t;
}

std::string leer_tal_cual(const char *nombre)
{
    std::ifstream f(nombre);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Nothing but "solvane.cfg" itself may be left behind.
int archivos_en_carpeta(void)
{
    int n = 0;
    for (const char *patron : {"solvane.cfg*"}) {
        std::string orden = std::string("ls -A ") + patron + " 2>/dev/null | wc -l";
        FILE *p = popen(orden.c_str(), "r");
        if (p) {
            if (fscanf(p, "%d", &n) != 1) n = -1;
            pclose(p);
        }
    }
    return n;
}

// A write that fails half-way (here the file-size limit, as a full disk would) leaves the player's
// file as it was, leaves no new file behind and is reported.
TEST_F(Configuracion, EscrituraFallidaNoDestruyeElArchivo)
{
    const std::string viejo = "[solvane_snd]\nquiere_musica = 0\n# mine\n";
    escribir(viejo);
    cargar_configuracion();
    struct rlimit antes;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    struct rlimit poco = antes;
    poco.rlim_cur = 40;
    void (*senal_antes)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &poco), 0);
    testing::internal::CaptureStdout();
    int r = salvar_configuracion();
    std::string dicho = testing::internal::GetCapturedStdout();
    setrlimit(RLIMIT_FSIZE, &antes);
    signal(SIGXFSZ, senal_antes);
    EXPECT_EQ(r, -1);
    EXPECT_NE(dicho.find("ERROR: no se pudo guardar solvane.cfg"), std::string::npos) << dicho;
    EXPECT_EQ(leer_tal_cual("solvane.cfg"), viejo);
    EXPECT_EQ(archivos_en_carpeta(), 1);
    EXPECT_EQ(salvar_configuracion(), 0) << "with room again it is written";
    EXPECT_EQ(archivos_en_carpeta(), 1);
}

// A pipe, a folder or a link to one called "solvane.cfg" is neither read nor replaced, and never
// blocks: a reader of a pipe would wait for ever for a writer.
TEST_F(Configuracion, SoloSeLeeYReemplazaUnArchivoNormal)
{
    struct caso {
        const char *nombre;
        const char *crear;
    } casos[] = {{"pipe", "mkfifo solvane.cfg"},
                 {"folder", "mkdir solvane.cfg"},
                 {"link to a pipe", "mkfifo tubo && ln -s tubo solvane.cfg"}};
    for (const caso &k : casos) {
        ASSERT_EQ(system("rm -rf solvane.cfg tubo"), 0);
        ASSERT_EQ(system(k.crear), 0) << k.nombre;
        struct stat antes;
        ASSERT_EQ(stat("solvane.cfg", &antes), 0);
        alarm(20);  // a hang ends the test run instead of holding it for ever
        valores_iniciales();
        nivel_detalle = 3;
        cargar_configuracion();
        EXPECT_EQ(nivel_detalle, 3) << k.nombre << ": read as no file";
        testing::internal::CaptureStdout();
        EXPECT_EQ(salvar_configuracion(), -1) << k.nombre;
        std::string dicho = testing::internal::GetCapturedStdout();
        alarm(0);
        EXPECT_NE(dicho.find("ERROR: no se pudo guardar solvane.cfg"), std::string::npos) << dicho;
        struct stat despues;
        ASSERT_EQ(stat("solvane.cfg", &despues), 0);
        EXPECT_EQ(despues.st_ino, antes.st_ino) << k.nombre << ": not replaced";
        EXPECT_EQ(despues.st_mode, antes.st_mode) << k.nombre;
    }
    ASSERT_EQ(system("rm -rf solvane.cfg tubo"), 0);
}

// A settings file far larger than the game's own (2 MB) is not read, and at the end it is kept
// as it stands and the message says what is wrong with it.
TEST_F(Configuracion, ArchivoDemasiadoGrandeSeDejaYSeDiceQuePorQue)
{
    std::string grande = "[solvane_snd]\nquiere_musica = 0\n";
    while (grande.size() < (2u << 20))
        grande += "# a line the player wrote\n";
    escribir(grande);
    struct stat antes;
    ASSERT_EQ(stat("solvane.cfg", &antes), 0);
    cargar_configuracion();
    EXPECT_EQ(quiere_musica, -1) << "read as no file";
    testing::internal::CaptureStdout();
    EXPECT_EQ(salvar_configuracion(), -1);
    std::string dicho = testing::internal::GetCapturedStdout();
    EXPECT_NE(dicho.find("ERROR: no se pudo guardar solvane.cfg: el archivo es demasiado grande"),
              std::string::npos)
        << dicho;
    struct stat despues;
    ASSERT_EQ(stat("solvane.cfg", &despues), 0);
    EXPECT_EQ(despues.st_ino, antes.st_ino);
    EXPECT_EQ(leer_tal_cual("solvane.cfg"), grande);
    EXPECT_EQ(archivos_en_carpeta(), 1);
}

// A link to a regular file: the file it names is written, and the link stays.
TEST_F(Configuracion, EnlaceAUnArchivoSeEscribeDondeApunta)
{
    {
        std::ofstream("real.cfg") << "[solvane_snd]\nquiere_musica = 0\n";
    }
    ASSERT_EQ(symlink("real.cfg", "solvane.cfg"), 0);
    ASSERT_EQ(chmod("real.cfg", 0640), 0);
    cargar_configuracion();
    EXPECT_EQ(quiere_musica, 0);
    ASSERT_EQ(salvar_configuracion(), 0);
    struct stat st;
    ASSERT_EQ(lstat("solvane.cfg", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat("real.cfg", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file keeps its permissions";
    EXPECT_NE(leer_tal_cual("real.cfg").find("mouse_velocidad = 16"), std::string::npos);
}

}  // namespace

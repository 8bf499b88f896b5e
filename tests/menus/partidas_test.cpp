// Saved games: the record's bytes, the slot files, what a slot must hold to be played, the
// description, and a save that cannot be written.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "menus/partidas.h"
#include "startup/comun.h"
#include "startup/definiciones.h"
#include "tests/arnes/arnes.h"
#include "tests/arnes/fixtura.h"
#include "tests/menus/falsos.h"
#include "tests/menus/traduccion_ayuda.h"
#include "world/juego.h"
#include "world/jugador.h"

namespace {

// Exercises saved games against real slot files in a scratch game folder. Loading tests write raw
// record bytes to a slot, let leer_partidas fill the global partidas table, and may then pass a
// record to restaurar_partida, which sets jugador, nivel_actual and dificultad; saving tests go
// the other way through guardar_partida or salvar_juego. Slot names are relative, so the current
// directory has to be the fixture folder while a test runs. The tests also share those globals, of
// which SetUp resets just the slots and the carrying limits, so a test sets whatever player values
// it depends on.
const int NIVELES_FIXTURA = 3;

// Every test runs in a game folder of three levels (the level check reads it) with no slot
// files, and leaves the directory it found.
class Partidas : public ::testing::Test {
protected:
    static std::string carpeta;
    std::string antes;

    // Runs once for the suite. Going back to the first directory lets SetUp record the place the
    // run started from, not the game folder.
    static void SetUpTestSuite()
    {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        carpeta = crear_juego_fixtura(NIVELES_FIXTURA);
        ASSERT_EQ(arnes_cargar_juego(carpeta.c_str()), 0);
        ASSERT_EQ(chdir(cwd), 0);
    }

    void SetUp() override
    {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        antes = cwd;
        ASSERT_EQ(chdir(carpeta.c_str()), 0);
        // The pattern also matches the .ssv.tmp names, and -r is needed because some tests leave a
        // folder under such a name.
        ASSERT_EQ(system("rm -rf solv*.ssv*"), 0);
        // The slots are global, so a description or used mark from the previous test would
        // otherwise still be there.
        memset(partidas, 0, sizeof partidas);
        // High enough that the ammo from jugador_de_prueba, such as 61 for weapon 6, comes back
        // from a load uncut.
        for (int k = 0; k < MAX_ARMAS_JUGADOR; k++)
            armas_jugador[k].cant_ammo_max = 1000;
        // Despite its name, this is the ceiling for bombs in these tests: 4 loads as 4, 99 loads
        // as 5.
        jugador.max_ammo = 5;
    }

    void TearDown() override { ASSERT_EQ(chdir(antes.c_str()), 0); }
};
std::string Partidas::carpeta;

// The bytes of a record, written by hand at the record's offsets.
std::vector<unsigned char> bytes_a_mano()
{
    // Layout used here: text in bytes 0 to 40, three reserved bytes at 41 to 43, then 4-byte ints:
    // used mark at 44, energy 48, money 52, fifteen ammo counts from 56, weapon 116, bombs 120,
    // level 124, difficulty 128. The codec under test takes no part in building it, so an offset
    // wrong in both directions still shows up.
    std::vector<unsigned char> b(TAM_PARTIDA, 0);
    const char texto[] = "10:20 01/02/2026 L002 $000000500";
    // Copies 32 characters and the ending 0, so bytes 33 to 40 are not part of the string.
    memcpy(b.data(), texto, sizeof texto);
    b[35] = 'x';  // after the ending 0: kept
    b[41] = 0xAA;
    b[42] = 0xBB;
    b[43] = 0xCC;
    // Stores the low byte first: 0x01020304 becomes 04 03 02 01, so reading in the opposite order
    // would give another number.
    auto le = [&](int pos, unsigned v) {
        for (int i = 0; i < 4; i++) b[pos + i] = (unsigned char)(v >> (8 * i));
    };
    le(44, 0xFFFFFFFFu);  // -1
    le(48, 0x01020304u);
    le(52, 0x80000000u);  // INT_MIN
    // The last count, k = 14, is 1407 at offset 112, which ends right where the weapon begins.
    // Counts above 255 need a second byte.
    for (int k = 0; k < 15; k++) le(56 + 4 * k, 100u * k + 7u);
    le(116, 14);
    le(120, 3);
    le(124, 2);
    le(128, 1);
    return b;
}

TEST_F(Partidas, BytesDelRegistro)
{
    std::vector<unsigned char> b = bytes_a_mano();
    struct partida_salvada p;
    decodificar_partida(b.data(), &p);
    EXPECT_STREQ(p.descripcion, "10:20 01/02/2026 L002 $000000500");
    // EXPECT_STREQ stops at the ending 0, so the byte behind it needs its own check.
    EXPECT_EQ(p.descripcion[35], 'x');
    EXPECT_EQ(p.usado, -1);
    EXPECT_EQ(p.energia, 0x01020304);
    EXPECT_EQ(p.dinero, INT_MIN);
    for (int k = 0; k < 15; k++) EXPECT_EQ(p.ammo[k], 100 * k + 7) << k;
    EXPECT_EQ(p.arma_actual, 14);
    EXPECT_EQ(p.bombas, 3);
    EXPECT_EQ(p.nivel, 2);
    EXPECT_EQ(p.dificultad, 1);

    // Left uninitialised, so the reserved bytes and the tail of the text have to come from
    // codificar_partida for the comparison to hold.
    unsigned char otra_vez[TAM_PARTIDA];
    codificar_partida(&p, otra_vez);
    EXPECT_EQ(std::vector<unsigned char>(otra_vez, otra_vez + TAM_PARTIDA), b)
        << "reserved bytes and bytes after the text are kept";
}

// Writes the first n bytes as an Allegro packed file; an n below TAM_PARTIDA makes a short slot,
// and 0 an empty one. A failed ASSERT leaves just this helper: the calling test records the
// failure and goes on.
void escribir_empaquetado(const char *nombre, const unsigned char *b, long n)
{
    PACKFILE *f = pack_fopen(nombre, "wp");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(pack_fwrite(b, n, f), n);
    pack_fclose(f);
}

std::vector<unsigned char> leer_empaquetado(const char *nombre)
{
    // Larger than a record, so a file with extra bytes shows as a wrong size instead of being cut
    // to the right one.
    std::vector<unsigned char> b(1000);
    PACKFILE *f = pack_fopen(nombre, "rp");
    if (!f)
        return {};
    long n = pack_fread(b.data(), (long)b.size(), f);
    pack_fclose(f);
    // A read error gives a negative count; it ends as an empty vector, the same answer as for a
    // file that cannot be opened.
    b.resize(n > 0 ? n : 0);
    return b;
}

// A record that loading accepts: weapon 2, medium, level 2.
std::vector<unsigned char> bytes_validos()
{
    std::vector<unsigned char> b = bytes_a_mano();
    // Changing the low byte is enough, since the other three bytes of weapon 14 are already 0.
    b[116] = 2;
    return b;
}

TEST_F(Partidas, LecturaDeRanuras)
{
    std::vector<unsigned char> b = bytes_validos();
    escribir_empaquetado("solv01.ssv", b.data(), TAM_PARTIDA);        // used
    // The 100 bytes reach past the used mark and the money, up to ammo 10, so it is the length
    // alone that makes this slot free.
    escribir_empaquetado("solv02.ssv", b.data(), 100);                // short, -1 at 44
    std::vector<unsigned char> libre = b;
    // Clears the used mark and nothing else: a full-length record can still be a free slot.
    memset(&libre[44], 0, 4);
    escribir_empaquetado("solv03.ssv", libre.data(), TAM_PARTIDA);    // complete, free
    // The same bytes as slot 1, but written with plain stdio and so without the header that
    // pack_fopen looks for in "rp" mode.
    FILE *f = fopen("solv04.ssv", "wb");                              // not a packfile
    ASSERT_NE(f, nullptr);
    fwrite(b.data(), 1, TAM_PARTIDA, f);
    fclose(f);
    escribir_empaquetado("solv05.ssv", b.data(), 0);                  // empty
    // Slot 0 and 6: no file.

    leer_partidas();
    const int usada[NUM_PARTIDAS] = {0, 1, 0, 0, 0, 0, 0};
    // Compared as zero or not zero because a used slot holds -1, not 1.
    for (int s = 0; s < NUM_PARTIDAS; s++) EXPECT_EQ(partidas[s].usado != 0, usada[s] != 0) << s;
    EXPECT_EQ(partidas[1].usado, -1);
    EXPECT_EQ(partidas[1].dinero, INT_MIN);
    // The short file's bytes stay in the slot.
    EXPECT_STREQ(partidas[2].descripcion, "10:20 01/02/2026 L002 $000000500");
    EXPECT_EQ(partidas[2].dinero, INT_MIN);
}

TEST_F(Partidas, LoQueNoSePuedeJugarNoEsPartida)
{
    // One field is spoiled per case in an otherwise valid record. The accepted ranges are weapon 0
    // to 14, difficulty 0 to 2, level 1 to the last level of the game folder, and a description
    // that ends within its 41 bytes.
    struct caso {
        const char *nombre;
        int pos;  // offset of the int changed, or -1 for the description
        int valor;
        bool valida;
    } casos[] = {
        {"weapon -1", 116, -1, false},   {"weapon 15", 116, 15, false},
        {"weapon 14", 116, 14, true},    {"weapon 0", 116, 0, true},
        {"difficulty -1", 128, -1, false}, {"difficulty 3", 128, 3, false},
        {"difficulty 2", 128, 2, true},  {"difficulty 0", 128, 0, true},
        {"level 0", 124, 0, false},      {"level -4", 124, -4, false},
        {"level 1", 124, 1, true},       {"last level", 124, NIVELES_FIXTURA, true},
        {"past the last level", 124, NIVELES_FIXTURA + 1, false},
        {"huge level", 124, INT_MAX, false},
        {"description of 40 characters", -1, 40, true},
        {"description without its end", -1, 41, false},
    };
    for (const caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<unsigned char> b = bytes_validos();
        if (c.pos >= 0) {
            // Shifted as unsigned, so -1 becomes four FF bytes and INT_MAX becomes FF FF FF 7F.
            for (int i = 0; i < 4; i++) b[c.pos + i] = (unsigned char)((unsigned)c.valor >> (8 * i));
        } else {
            // With 40, bytes 0 to 39 become 'A' and the 0 at byte 40 still ends the text; with 41
            // that 0 is overwritten too and the text has no end inside its field.
            memset(b.data(), 'A', c.valor);
        }
        escribir_empaquetado("solv00.ssv", b.data(), TAM_PARTIDA);
        // The same slot is read again for each case, and valid cases follow invalid ones and the
        // reverse, so the used mark has to be both set and cleared.
        leer_partidas();
        EXPECT_EQ(partidas[0].usado != 0, c.valida);
    }
}

TEST_F(Partidas, CargarLlevaCadaValorASuRango)
{
    // A limit unlike the 1000 of the other weapons, so clamping weapon 4 with another weapon's
    // limit would be noticed.
    armas_jugador[4].cant_ammo_max = 300;
    armas_jugador[6].cant_ammo_max = -5;  // a weapon that carries nothing
    struct partida_salvada p = partida_salvada();
    p.usado = -1;
    p.nivel = 2;
    p.dificultad = 2;
    p.arma_actual = 4;
    p.dinero = 777;
    // The first four columns go into the record, the _r columns are what the player must end with.
    // Energy is held to 1..200, bombs to 0..5 and ammo to 0 up to the weapon's limit, a negative
    // limit counting as 0. In the third row -300 becomes 1, 99 becomes 5, 301 becomes 300, and 1
    // becomes 0.
    struct {
        int energia, bombas, ammo4, ammo6;
        int energia_r, bombas_r, ammo4_r, ammo6_r;
    } casos[] = {
        {150, 2, 120, 0, 150, 2, 120, 0},
        {0, -1, -7, 9, 1, 0, 0, 0},
        {-300, 99, 301, 1, 1, 5, 300, 0},
        {INT_MAX, INT_MIN, INT_MAX, INT_MIN, 200, 0, 300, 0},
    };
    for (const auto &c : casos) {
        p.energia = c.energia;
        p.bombas = c.bombas;
        p.ammo[4] = c.ammo4;
        p.ammo[6] = c.ammo6;
        // Called straight on a hand-made record, so the checks leer_partidas makes on files play
        // no part in these results.
        restaurar_partida(&p);
        EXPECT_EQ(jugador.energia, c.energia_r);
        EXPECT_EQ(jugador.bombas, c.bombas_r);
        EXPECT_EQ(jugador.ammo[4], c.ammo4_r);
        EXPECT_EQ(jugador.ammo[6], c.ammo6_r);
        EXPECT_EQ(jugador.dinero, 777);
        EXPECT_EQ(jugador.arma_actual, 4);
        EXPECT_EQ(nivel_actual, 2);
        EXPECT_EQ(dificultad, 2);
    }
}

// A new game takes money and bombs from the definitions, a loaded one from its slot: both keep
// them to the same ranges, money 0..INT_MAX and bombs 0..max_ammo (5 here).
TEST_F(Partidas, NuevaYCargadaEmpiezanEnLosMismosRangos)
{
    const struct {
        int dinero, bombas;
        int dinero_r, bombas_r;
    } casos[] = {
        {1234, 3, 1234, 3},        {0, 5, 0, 5},       {INT_MAX, 6, INT_MAX, 5},
        {INT_MIN, INT_MIN, 0, 0}, {-1, -2, 0, 0},     {7, INT_MAX, 7, 5},
    };
    // These starting values belong to the loaded game, which the whole suite shares, so they are
    // put back at the end.
    int dinero_antes = jugador.init_money, bombas_antes = jugador.init_bombas;
    for (const auto &c : casos) {
        jugador.init_money = c.dinero;
        jugador.init_bombas = c.bombas;
        reiniciar_jugador_nuevo_juego();
        EXPECT_EQ(jugador.dinero, c.dinero_r) << "new game, money " << c.dinero;
        EXPECT_EQ(jugador.bombas, c.bombas_r) << "new game, bombs " << c.bombas;

        struct partida_salvada p = partida_salvada();
        p.usado = -1;
        // Level and energy get ordinary values, leaving money and bombs as the fields that vary.
        p.nivel = 1;
        p.energia = 100;
        p.dinero = c.dinero;
        p.bombas = c.bombas;
        restaurar_partida(&p);
        EXPECT_EQ(jugador.dinero, c.dinero_r) << "loaded, money " << c.dinero;
        EXPECT_EQ(jugador.bombas, c.bombas_r) << "loaded, bombs " << c.bombas;
    }
    jugador.init_money = dinero_antes;
    jugador.init_bombas = bombas_antes;
}

// struct tm counts months from 0 and years from 1900, so March 2026 is stored as tm_mon 2 and
// tm_year 126.
struct tm hora(int h, int m, int dia, int mes, int anio)
{
    struct tm t = tm();
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_mday = dia;
    t.tm_mon = mes - 1;
    t.tm_year = anio - 1900;
    return t;
}

TEST_F(Partidas, Descripcion)
{
    char d[LARGO_DESCRIPCION + 1];
    // Fills the ending byte as well, so the 0 checked at offset 40 must have been written by
    // describir_partida even though the text is short.
    memset(d, 'x', sizeof d);
    struct tm t = hora(9, 5, 7, 3, 2026);
    describir_partida(d, &t, 4, 1234);
    EXPECT_STREQ(d, "09:05 07/03/2026 L004 $000001234");
    EXPECT_EQ(strlen(d), 32u);
    // The bytes after the ending 0 keep what the slot held; offset 40 ends the field.
    for (int i = 33; i < LARGO_DESCRIPCION; i++) EXPECT_EQ(d[i], 'x') << i;
    EXPECT_EQ(d[LARGO_DESCRIPCION], 0);

    // Wide values are cut at 40 characters.
    describir_partida(d, &t, 1234567, INT_MIN);
    // 38 characters, so it still fits: the zero padding is a minimum width, and seven level digits
    // or a signed eleven-character amount simply take more room.
    EXPECT_STREQ(d, "09:05 07/03/2026 L1234567 $-2147483648");
    describir_partida(d, &t, INT_MIN, INT_MIN);
    EXPECT_EQ(strlen(d), (size_t)LARGO_DESCRIPCION);
    // The whole text would be 42 characters; the cut drops its last two digits, "48".
    EXPECT_EQ(std::string(d), std::string("09:05 07/03/2026 L-2147483648 $-2147483648").substr(0, 40));
}

// Sets a player whose values lie inside the ranges a load enforces (energy 137 of 200, bombs 4 of
// 5, level 3 of 3), so a save followed by a load must return them unchanged.
void jugador_de_prueba()
{
    jugador.energia = 137;
    jugador.dinero = 4321;
    for (int k = 0; k < MAX_ARMAS_JUGADOR; k++) jugador.ammo[k] = 10 * k + 1;
    jugador.arma_actual = 6;
    jugador.bombas = 4;
    nivel_actual = 3;
    dificultad = 0;
}

TEST_F(Partidas, GuardarYCargarDanElMismoJugador)
{
    jugador_de_prueba();
    struct tm t = hora(23, 59, 31, 12, 2025);
    ASSERT_EQ(guardar_partida(3, &t), 0);
    struct stat st;
    ASSERT_EQ(stat("solv03.ssv", &st), 0);
    EXPECT_NE(stat("solv03.ssv.tmp", &st), 0) << "no new file left behind";

    // The file holds exactly the record.
    std::vector<unsigned char> b = leer_empaquetado("solv03.ssv");
    ASSERT_EQ(b.size(), (size_t)TAM_PARTIDA);
    EXPECT_STREQ((const char *)b.data(), "23:59 31/12/2025 L003 $000004321");

    // Moves the whole saved state away from the test player, so a field that loading forgets keeps
    // a wrong value and fails below.
    jugador.energia = 1;
    jugador.dinero = 0;
    for (int k = 0; k < MAX_ARMAS_JUGADOR; k++) jugador.ammo[k] = 0;
    jugador.arma_actual = 0;
    jugador.bombas = 0;
    nivel_actual = 1;
    dificultad = 2;
    // Without this the checks could pass on what the save left in memory instead of on what is in
    // the file.
    memset(partidas, 0, sizeof partidas);
    leer_partidas();
    ASSERT_TRUE(partidas[3].usado);
    restaurar_partida(&partidas[3]);
    EXPECT_EQ(jugador.energia, 137);
    EXPECT_EQ(jugador.dinero, 4321);
    for (int k = 0; k < MAX_ARMAS_JUGADOR; k++) EXPECT_EQ(jugador.ammo[k], 10 * k + 1) << k;
    EXPECT_EQ(jugador.arma_actual, 6);
    EXPECT_EQ(jugador.bombas, 4);
    EXPECT_EQ(nivel_actual, 3);
    EXPECT_EQ(dificultad, 0);
}

// Uses lstat so that a link counts as existing even when its target is missing.
bool existe(const char *nombre)
{
    struct stat st;
    return lstat(nombre, &st) == 0;
}

// Returns 0 when there is no file. A slot replaced by a new file gets another inode, because the
// old one is still taken while the new file is being made; a slot overwritten in place would keep
// its number.
ino_t inodo(const char *nombre)
{
    struct stat st;
    return stat(nombre, &st) == 0 ? st.st_ino : 0;
}

TEST_F(Partidas, GuardarReescribeCadaRanuraUsada)
{
    std::vector<unsigned char> b = bytes_validos();
    escribir_empaquetado("solv00.ssv", b.data(), TAM_PARTIDA);
    escribir_empaquetado("solv05.ssv", b.data(), TAM_PARTIDA);
    escribir_empaquetado("solv06.ssv", b.data(), 100);  // free: left alone
    // Indexed by slot, with 0 where there is no file yet. It hides the fixture's member of the
    // same name, which holds a directory.
    ino_t antes[NUM_PARTIDAS] = {inodo("solv00.ssv"), 0, 0, 0, 0, inodo("solv05.ssv"),
                                 inodo("solv06.ssv")};
    // Marks slots 0 and 5 as used and 6 as free, so the save into 3 has two other slots to rewrite
    // and one to skip.
    leer_partidas();
    jugador_de_prueba();
    struct tm t = hora(9, 5, 7, 3, 2026);
    ASSERT_EQ(guardar_partida(3, &t), 0);

    EXPECT_NE(inodo("solv00.ssv"), antes[0]);
    EXPECT_NE(inodo("solv03.ssv"), 0u);
    EXPECT_NE(inodo("solv05.ssv"), antes[5]);
    EXPECT_EQ(inodo("solv06.ssv"), antes[6]);
    EXPECT_EQ(inodo("solv01.ssv"), 0u);
    // The others hold the bytes just read from them.
    EXPECT_EQ(leer_empaquetado("solv00.ssv"), b);
    EXPECT_EQ(leer_empaquetado("solv05.ssv"), b);
}

// The new file cannot be made (a folder, a link or a pipe of its name): the save says it failed,
// and the old slot is still there as it was. Nothing is written through the link (to a full
// disk here), and a pipe does not make the save wait for a reader.
TEST_F(Partidas, EscrituraFallidaDejaLaRanuraVieja)
{
    std::vector<unsigned char> b = bytes_validos();
    // The file x keeps the folder from being removed by a plain rmdir or remove, so the name stays
    // taken. Writes to /dev/full fail with a full-disk error, and opening a pipe for writing
    // normally waits for a reader.
    const char *bloqueos[] = {"mkdir solv02.ssv.tmp && touch solv02.ssv.tmp/x",
                              "ln -s /dev/full solv02.ssv.tmp", "mkfifo solv02.ssv.tmp"};
    for (const char *bloqueo : bloqueos) {
        SCOPED_TRACE(bloqueo);
        ASSERT_EQ(system("rm -rf solv*.ssv*"), 0);
        escribir_empaquetado("solv02.ssv", b.data(), TAM_PARTIDA);
        ASSERT_EQ(system(bloqueo), 0);
        leer_partidas();
        jugador_de_prueba();
        struct tm t = hora(9, 5, 7, 3, 2026);
        alarm(20);  // a hang ends the test run instead of holding it for ever
        EXPECT_EQ(guardar_partida(2, &t), -1);
        alarm(0);
        EXPECT_EQ(leer_empaquetado("solv02.ssv"), b);
    }

    // Another slot that cannot be rewritten keeps its file and does not fail this save.
    ASSERT_EQ(system("rm -rf solv*.ssv*"), 0);
    escribir_empaquetado("solv02.ssv", b.data(), TAM_PARTIDA);
    ASSERT_EQ(system("ln -s /dev/full solv02.ssv.tmp"), 0);
    leer_partidas();
    struct tm t = hora(9, 5, 7, 3, 2026);
    // The result speaks for the chosen slot: slot 2 is used and its new file is blocked, yet
    // saving into 4 returns 0.
    EXPECT_EQ(guardar_partida(4, &t), 0);
    EXPECT_EQ(leer_empaquetado("solv02.ssv"), b);
    EXPECT_EQ(leer_empaquetado("solv04.ssv").size(), (size_t)TAM_PARTIDA);
}

// A pipe, a folder or a link to a pipe in a slot's place is a free slot: reading the slots does
// not wait on it, and a save into that slot fails and leaves it there; the other slots work.
TEST_F(Partidas, SoloUnArchivoNormalEsUnaRanura)
{
    std::vector<unsigned char> b = bytes_validos();
    // The third case reaches the pipe through a link, so looking at the type of the link alone
    // would not reveal it.
    const char *otros[] = {"mkfifo solv03.ssv", "mkdir solv03.ssv",
                           "mkfifo tubo && ln -s tubo solv03.ssv"};
    for (const char *otro : otros) {
        SCOPED_TRACE(otro);
        ASSERT_EQ(system("rm -rf solv*.ssv* tubo"), 0);
        escribir_empaquetado("solv01.ssv", b.data(), TAM_PARTIDA);
        ASSERT_EQ(system(otro), 0);
        struct stat antes;
        // lstat describes the entry itself, so in the link case the link is compared later, not
        // the pipe behind it.
        ASSERT_EQ(lstat("solv03.ssv", &antes), 0);
        alarm(20);  // a hang ends the test run instead of holding it for ever
        leer_partidas();
        EXPECT_TRUE(partidas[1].usado);
        EXPECT_FALSE(partidas[3].usado);
        jugador_de_prueba();
        struct tm t = hora(9, 5, 7, 3, 2026);
        EXPECT_EQ(guardar_partida(3, &t), -1);
        EXPECT_EQ(guardar_partida(2, &t), 0);
        alarm(0);
        struct stat despues;
        ASSERT_EQ(lstat("solv03.ssv", &despues), 0);
        EXPECT_EQ(despues.st_ino, antes.st_ino) << "left in place";
        // The mode includes the file type, so this also shows that a pipe, folder or link is still
        // one.
        EXPECT_EQ(despues.st_mode, antes.st_mode);
        EXPECT_EQ(leer_empaquetado("solv02.ssv").size(), (size_t)TAM_PARTIDA);
        EXPECT_FALSE(existe("solv03.ssv.tmp"));
    }
    // SetUp's pattern does not match tubo, so it has to be removed here.
    ASSERT_EQ(system("rm -rf solv*.ssv* tubo"), 0);
}

// Past the file-size limit (ulimit -f) a save is a failed write like any other: with the game's
// signal set-up the write is refused instead of the game being killed, the player is told, the
// old slot file stays and no new file is left behind.
TEST_F(Partidas, LimiteDeTamanoEsUnaEscrituraFallida)
{
    std::vector<unsigned char> b = bytes_validos();
    escribir_empaquetado("solv02.ssv", b.data(), TAM_PARTIDA);
    // The size limit and the signal set-up apply to the whole process; in a child they vanish with
    // it and the later tests can still write files.
    pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // Must come before the write: by default SIGXFSZ, sent when a write passes the limit, ends
        // the process.
        instalar_senales();
        struct rlimit limite;
        getrlimit(RLIMIT_FSIZE, &limite);
        // With a soft limit of 0 a regular file cannot grow by even one byte.
        limite.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limite);
        jugador_de_prueba();
        dialogos_falsos f;
        f.respuestas = {fila(FILA_RANURA_0 + 2)};
        salvar_juego();
        // _exit skips the exit handlers and the buffered output copied from the parent. Status 3
        // means the last dialog was not the failure notice.
        _exit(f.registro.back() == "alerta The game could not be saved|-|OK|-" ? 0 : 3);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    // Checked first because the exit status has a meaning only after a normal exit.
    ASSERT_FALSE(WIFSIGNALED(estado)) << "killed by signal " << WTERMSIG(estado);
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "the player was not told";
    EXPECT_EQ(leer_empaquetado("solv02.ssv"), b);
    // Lists the folder so that a leftover under a temporary name is seen as well; the filter keeps
    // names starting with "solv0", which leaves out the game's data files.
    FILE *p = popen("ls -A", "r");
    char linea[256];
    std::string archivos;
    while (p && fgets(linea, sizeof linea, p))
        if (!strncmp(linea, "solv0", 5))
            archivos += linea;
    if (p)
        pclose(p);
    EXPECT_EQ(archivos, "solv02.ssv\n");
}

TEST_F(Partidas, DialogoMuestraLasDescripciones)
{
    std::vector<unsigned char> b = bytes_validos();
    escribir_empaquetado("solv01.ssv", b.data(), TAM_PARTIDA);
    escribir_empaquetado("solv04.ssv", b.data(), 100);
    DIALOG d[FILAS_DIALOGO_PARTIDAS];
    // The test does not call leer_partidas itself: preparing the dialog must read the slot files.
    preparar_dialogo_partidas(d, "Load game");
    // A null proc marks the end of an Allegro dialog, so the last row has to stay empty.
    EXPECT_EQ(d[FILAS_DIALOGO_PARTIDAS - 1].proc, nullptr);
    EXPECT_STREQ((const char *)d[1].dp, get_config_text("Load game"));
    for (int s = 0; s < NUM_PARTIDAS; s++) {
        SCOPED_TRACE(s);
        const char *texto = (const char *)d[FILA_RANURA_0 + s].dp;
        // Compares pointers: the row of a used slot points into partidas instead of holding a
        // copy, so what is shown follows the table.
        if (s == 1)
            EXPECT_EQ(texto, partidas[1].descripcion);
        else
            EXPECT_STREQ(texto, get_config_text("Free slot"));
        // D_EXIT makes choosing the row close the dialog, which is how the caller learns the slot.
        EXPECT_TRUE(d[FILA_RANURA_0 + s].flags & D_EXIT);
    }
    EXPECT_STREQ((const char *)d[FILA_OK_PARTIDAS].dp, get_config_text("OK"));
}

TEST_F(Partidas, DialogoDeGuardar)
{
    jugador_de_prueba();
    {
        SCOPED_TRACE("No goes back to the list without writing; OK closes");
        dialogos_falsos f;
        f.respuestas = {fila(FILA_RANURA_0 + 2), fila(FILA_OK_PARTIDAS)};
        // 2 is the second button of the question, No.
        f.respuestas_alerta = {2};
        salvar_juego();
        // The third entry must equal the first: after No the list comes back with its slots still
        // free.
        EXPECT_EQ(f.registro,
                  (std::vector<std::string>{
                      "popup Save game|Free slot|Free slot|Free slot|Free slot|Free slot|Free "
                      "slot|Free slot|OK",
                      "alerta Save game|-|Yes|No", f.registro[0]}));
        EXPECT_FALSE(existe("solv02.ssv"));
    }
    {
        SCOPED_TRACE("Esc brings the list back; Yes saves and says so");
        dialogos_falsos f;
        f.respuestas = {fila(-1), fila(FILA_RANURA_0 + 2)};
        salvar_juego();
        // The list, the list again after Esc, the question, and the notice checked next.
        ASSERT_EQ(f.registro.size(), 4u);
        EXPECT_EQ(f.registro[3], "alerta Game saved|-|OK|-");
        EXPECT_TRUE(existe("solv02.ssv"));
    }
    {
        SCOPED_TRACE("the saved slot shows its description; a failed write is told");
        // Relies on the block before it, which left a saved game in slot 2; now its new file
        // cannot be made.
        ASSERT_EQ(system("mkdir solv02.ssv.tmp && touch solv02.ssv.tmp/x"), 0);
        dialogos_falsos f;
        f.respuestas = {fila(FILA_RANURA_0 + 2)};
        salvar_juego();
        EXPECT_NE(f.registro[0].find("|Free slot|Free slot|" + std::string(partidas[2].descripcion)),
                  std::string::npos)
            << f.registro[0];
        EXPECT_EQ(f.registro.back(), "alerta The game could not be saved|-|OK|-");
    }
}

TEST_F(Partidas, DialogoDeCargar)
{
    {
        SCOPED_TRACE("no slot files: every slot is no saved game; OK answers 0");
        dialogos_falsos f;
        // Tries the first and the last slot, then leaves with OK.
        f.respuestas = {fila(FILA_RANURA_0), fila(FILA_RANURA_0 + 6), fila(FILA_OK_PARTIDAS)};
        EXPECT_EQ(cargar_juego(), 0);
        EXPECT_EQ(f.registro[1], "alerta Is not a saved game|-|OK|-");
        EXPECT_EQ(f.registro[3], "alerta Is not a saved game|-|OK|-");
        // Three lists with an alert after each of the first two.
        EXPECT_EQ(f.registro.size(), 5u);
    }
    {
        SCOPED_TRACE("Esc brings the list back; a used slot is restored");
        jugador_de_prueba();
        struct tm t = hora(9, 5, 7, 3, 2026);
        ASSERT_EQ(guardar_partida(5, &t), 0);
        // Changed after saving, so 4321 and level 3 can come back only through the load.
        jugador.dinero = 0;
        nivel_actual = 1;
        dialogos_falsos f;
        f.respuestas = {fila(-1), fila(FILA_RANURA_0 + 5)};
        // -1 reports a restored game, where leaving with OK gave 0.
        EXPECT_EQ(cargar_juego(), -1);
        EXPECT_EQ(f.registro.size(), 2u);
        EXPECT_NE(f.registro[0].find("09:05 07/03/2026 L003 $000004321"), std::string::npos);
        EXPECT_EQ(jugador.dinero, 4321);
        EXPECT_EQ(nivel_actual, 3);
    }
}

// A plain TEST: the check works on texts and needs neither the game folder nor slot files.
TEST(TextosPartidas, TodosTienenSuTraduccion)
{
    comprobar_textos_dialogo(dialogo_partidas, "the slot dialog");
    // Texts passed to alerts or set as the title are listed by hand, apart from the dialog table
    // checked above.
    const char *avisos[] = {"Save game", "Load game", "Yes", "No", "Game saved",
                            "The game could not be saved", "Is not a saved game", "OK"};
    comprobar_textos(avisos, sizeof avisos / sizeof avisos[0], "saved-game alerts and titles");
}

}  // namespace

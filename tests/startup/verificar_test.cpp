// The datafile check on files written byte by byte: damaged ones are refused before the library's
// loader sees them (which would crash on them or free memory twice), sound ones load as before.
#include <gtest/gtest.h>
#include <stdint.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "startup/datafile.h"
#include "startup/inicio.h"
#include "startup/verificar.h"
#include "tests/arnes/reloj.h"
#include "tests/startup/datafile_bytes.h"

namespace {

std::string bmp(int bits, int w, int h, int64_t pixeles)
{
    return w16(bits) + w16(w) + w16(h) + std::string((size_t)pixeles, '\x05');
}

std::string sample(int bits, int freq, int64_t largo, int64_t bytes)
{
    return w16(bits) + w16(freq) + l32(largo) + std::string((size_t)bytes, '\x80');
}

// A mono font of one range, characters desde..hasta, each 8 by 1.
std::string fuente(int rangos, int desde, int hasta, int glifos)
{
    std::string s = w16(0) + w16(rangos);
    if (rangos) s += std::string(1, '\x01') + l32(desde) + l32(hasta);
    for (int i = 0; i < glifos; i++) s += w16(8) + w16(1) + "\xff";
    return s;
}

// A font of the two old forms: 8 by alto rows each (fixed), or 8-bit bitmaps of 1 by 1.
std::string fuente_fija(int alto, int glifos)
{
    return w16(alto) + std::string((size_t)(glifos * alto), '\x18');
}
std::string fuente_proporcional(int glifos)
{
    std::string s = w16(-1);
    for (int i = 0; i < glifos; i++) s += w16(1) + w16(1) + "\x18";
    return s;
}

std::string leer_archivo(const std::string &ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The bytes of one object of a real datafile.
std::string objeto_real(const std::string &dat, const char *nombre)
{
    std::string ruta = std::string(SOLVANE_DIR_JUEGO) + "/" + dat + "#" + nombre;
    PACKFILE *f = pack_fopen(ruta.c_str(), F_READ);
    if (!f) return "";
    std::string s;
    char b[4096];
    long n;
    while ((n = pack_fread(b, sizeof b, f)) > 0) s.append(b, (size_t)n);
    pack_fclose(f);
    return s;
}

const int DAT_XM = DAT_ID('X', 'M', ' ', ' ');

struct Verificar : public ::testing::Test {
    static void SetUpTestSuite()
    {
        // As the game does: modules become the music library's objects on loading.
        registrar_lectores_modulos();
    }

    // Checked, then handed to the loading path the game uses: a refused file gives NULL.
    void esperar(const std::string &datafile, bool bueno, const char *caso)
    {
        for (bool comprimido : {false, true}) {
            SCOPED_TRACE(std::string(caso) + (comprimido ? " (packed)" : " (plain)"));
            escribir("verificar.dat", datafile, comprimido);
            EXPECT_EQ(verificar_datafile("verificar.dat") == 0, bueno);
            DATAFILE *d = cargar_datafile("verificar.dat");
            EXPECT_EQ(d != nullptr, bueno);
            if (d) unload_datafile(d);
        }
    }
};

TEST_F(Verificar, TablaDeObjetos)
{
    const std::string xm = objeto_real("nivel_1.dat", "musica");
    ASSERT_GT(xm.size(), 1000u);
    const std::string texto = objeto(DAT_DATA, "hola");
    struct { const char *caso; std::string datafile; bool bueno; } casos[] = {
        {"empty", cuerpo({}), true},
        {"text", cuerpo({texto}), true},
        {"zero-byte text", cuerpo({objeto(DAT_DATA, "")}), true},
        {"8-bit bitmap", cuerpo({objeto(DAT_BITMAP, bmp(8, 3, 2, 6))}), true},
        {"bitmap without pixels", cuerpo({objeto(DAT_BITMAP, bmp(8, 0, 4, 0))}), true},
        {"24-bit bitmap", cuerpo({objeto(DAT_BITMAP, bmp(24, 2, 2, 12))}), true},
        {"RGBA bitmap", cuerpo({objeto(DAT_BITMAP, bmp(-32, 2, 2, 16))}), true},
        {"samples", cuerpo({objeto(DAT_SAMPLE, sample(8, 11025, 4, 4)), objeto(DAT_SAMPLE, sample(-16, 22050, 2, 8))}), true},
        {"font", cuerpo({objeto(DAT_FONT, fuente(1, 32, 34, 3))}), true},
        {"fixed font of the old form", cuerpo({objeto(DAT_FONT, fuente_fija(8, 224)), texto}), true},
        {"proportional font of the old form, packed", cuerpo({objeto_comprimido(DAT_FONT, fuente_proporcional(224)), texto}), true},
        {"palette", cuerpo({objeto(DAT_PALETTE, std::string(1024, '\x01'))}), true},
        {"animation at the side limit", cuerpo({objeto(DAT_FLI, crear_flc(4096, 4096, {}, 100))}), true},
        {"animation with frames", cuerpo({objeto(DAT_FLI, crear_flc(8, 4, {1, 2}, 100))}), true},
        {"nested", cuerpo({objeto(DAT_FILE, cuerpo({texto, objeto(DAT_FILE, cuerpo({texto}))})), texto}), true},
        {"module", cuerpo({objeto(DAT_XM, xm), texto}), true},

        {"count past the objects", cuerpo({texto}, 2), false},
        {"huge count", cuerpo({texto}, 0x7fffffff), false},
        {"negative count", cuerpo({texto}, -5), false},
        {"end type as object type", cuerpo({objeto(DAT_END, "x")}), false},
        {"declared size past the end", cuerpo({objeto(DAT_DATA, "abc", 1000)}), false},
        {"huge declared size", cuerpo({objeto(DAT_DATA, "abc", 0x7ffffff0)}), false},
        {"packed size that stays negative", cuerpo({l32(DAT_DATA) + l32(3) + l32(INT32_MIN) + "abc"}), false},
        {"negative property size", cuerpo({l32(DAT_PROPERTY) + l32(DAT_NAME) + l32(-3) + texto}), false},
        {"property past the end", cuerpo({l32(DAT_PROPERTY) + l32(DAT_NAME) + l32(500) + "ab"}), false},
        {"end type as property", cuerpo({l32(DAT_PROPERTY) + l32(DAT_END) + l32(1) + "a" + texto}), false},
        {"bitmap larger than its pixels", cuerpo({objeto(DAT_BITMAP, bmp(8, 300, 300, 10))}), false},
        {"bitmap of no known depth", cuerpo({objeto(DAT_BITMAP, bmp(7, 2, 2, 4))}), false},
        {"bitmap cut in its header", cuerpo({objeto(DAT_BITMAP, w16(8) + w16(2))}), false},
        {"sample longer than its data", cuerpo({objeto(DAT_SAMPLE, sample(16, 11025, 100000, 10))}), false},
        {"sample of 12 bits", cuerpo({objeto(DAT_SAMPLE, sample(12, 11025, 2, 4))}), false},
        {"sample of negative length", cuerpo({objeto(DAT_SAMPLE, sample(8, 11025, -1, 4))}), false},
        {"sample at 0 Hz", cuerpo({objeto(DAT_SAMPLE, sample(8, 0, 4, 4))}), false},
        {"font without ranges", cuerpo({objeto(DAT_FONT, fuente(0, 0, 0, 0))}), false},
        {"font range backwards", cuerpo({objeto(DAT_FONT, fuente(1, 40, 32, 0))}), false},
        {"font with glyphs missing", cuerpo({objeto(DAT_FONT, fuente(1, 0, 0x7ffffffe, 2))}), false},
        // The loader reads 224 glyphs of the old forms. A packed object read past its end takes
        // bytes of what follows: the next object's type can come out as the empty slot of the
        // loader's type table, which it then calls.
        {"fixed font of the old form with 95 glyphs", cuerpo({objeto(DAT_FONT, fuente_fija(8, 95)), texto}), false},
        {"proportional font of the old form with 95 glyphs, packed", cuerpo({objeto_comprimido(DAT_FONT, fuente_proporcional(95)), texto, texto}), false},
        // Used as 256 entries wherever the game sets a palette: one short is read past its end.
        {"palette a few bytes short", cuerpo({objeto(DAT_PALETTE, std::string(1020, '\x01'))}), false},
        {"palette of no bytes", cuerpo({objeto(DAT_PALETTE, "")}), false},
        // The library makes a bitmap of the header's size on opening: 4 GB for this one.
        {"animation of 65535 x 65535", cuerpo({objeto(DAT_FLI, crear_flc(65535, 65535, {}, 100))}), false},
        {"animation one past the side limit", cuerpo({objeto(DAT_FLI, crear_flc(4, 4097, {}, 100))}), false},
        {"compiled sprite", cuerpo({objeto(DAT_C_SPRITE, bmp(8, 2, 2, 4))}), false},
        {"16-bit RLE sprite", cuerpo({objeto(DAT_RLE_SPRITE, w16(16) + w16(2) + w16(1) + l32(2) + "\x7f\x7f")}), false},
        {"RLE row longer than the sprite", cuerpo({objeto(DAT_RLE_SPRITE, w16(8) + w16(2) + w16(1) + l32(5) + std::string("\x04" "abcd" "\x00", 6))}), false},
        {"nested datafile cut", cuerpo({objeto(DAT_FILE, cuerpo({texto, texto}).substr(0, 20))}), false},
        {"nested datafile empty", cuerpo({objeto(DAT_FILE, "")}), false},
        {"module cut in half", cuerpo({objeto(DAT_XM, xm.substr(0, xm.size() / 2)), texto}), false},
        {"module cut in its header", cuerpo({objeto(DAT_XM, xm.substr(0, 100))}), false},
        {"module of garbage", cuerpo({objeto(DAT_XM, std::string(5000, '\x07'))}), false},
        {"module with too many orders", cuerpo({objeto(DAT_XM, xm.substr(0, 64) + "\xff\x7f" + xm.substr(66))}), false},
        // Found by fuzzing: the loader walks the song and divides by its starting tempo.
        {"module at tempo 0", cuerpo({objeto(DAT_XM, xm.substr(0, 78) + std::string(2, '\0') + xm.substr(80))}), false},
        {"module of endless rows", cuerpo({objeto(DAT_XM, xm.substr(0, 76) + "\xfa\xff\x82\xff" + xm.substr(80))}), false},
        {"module with a pattern of no rows", cuerpo({objeto(DAT_XM, xm.substr(0, 341) + std::string(2, '\0') + xm.substr(343))}), false},
    };
    for (auto &c : casos) esperar(c.datafile, c.bueno, c.caso);
}

// Cut after any byte, a datafile is refused: the library would read its end-of-file value as an
// object type and call the empty slot of its type table.
TEST_F(Verificar, CortadoEnCadaByte)
{
    const std::string completo = cuerpo({objeto(DAT_DATA, "gamescript"), objeto(DAT_BITMAP, bmp(8, 4, 4, 16)),
                                         objeto(DAT_FILE, cuerpo({objeto(DAT_SAMPLE, sample(8, 8000, 3, 3))})),
                                         objeto(DAT_FONT, fuente(1, 65, 66, 2))});
    esperar(completo, true, "whole");
    for (size_t n = 0; n < completo.size(); n++) {
        SCOPED_TRACE(n);
        for (bool comprimido : {false, true}) {
            escribir("verificar.dat", completo.substr(0, n), comprimido);
            EXPECT_NE(verificar_datafile("verificar.dat"), 0);
            EXPECT_EQ(cargar_datafile("verificar.dat"), nullptr);
        }
    }
    // Not even the magic: a file of no format at all.
    std::ofstream("verificar.dat", std::ios::binary) << "slh";
    EXPECT_NE(verificar_datafile("verificar.dat"), 0);
    std::ofstream("verificar.dat", std::ios::binary) << l32(F_NOPACK_MAGIC) << l32(DAT_ID('A', 'L', 'L', '.') + 1);
    EXPECT_NE(verificar_datafile("verificar.dat"), 0);
}

TEST_F(Verificar, SoloArchivosNormales)
{
    EXPECT_NE(verificar_datafile("no_existe.dat"), 0);
    EXPECT_NE(verificar_datafile(NULL), 0);
    rmdir("carpeta.dat");
    ASSERT_EQ(mkdir("carpeta.dat", 0755), 0);
    EXPECT_NE(verificar_datafile("carpeta.dat"), 0);
    EXPECT_EQ(cargar_datafile("carpeta.dat"), nullptr);
    rmdir("carpeta.dat");
    // Opening a pipe for reading would wait for a writer for ever.
    unlink("tubo.dat");
    ASSERT_EQ(mkfifo("tubo.dat", 0644), 0);
    EXPECT_NE(verificar_datafile("tubo.dat"), 0);
    EXPECT_EQ(cargar_datafile("tubo.dat"), nullptr);
    EXPECT_EQ(cargar_datafile_objeto("tubo.dat", "pal_game"), nullptr);
    unlink("tubo.dat");
}

// The game's own datafiles pass; cut anywhere they are refused, and with bytes flipped they are
// refused or load whole.
TEST_F(Verificar, DatafilesDelJuego)
{
    const char *nombres[] = {"solvmain.dat", "solvmnu.dat", "ia.dat", "nivel_1.dat", "nivel_6.dat"};
    for (const char *n : nombres) {
        SCOPED_TRACE(n);
        std::string ruta = std::string(SOLVANE_DIR_JUEGO) + "/" + n;
        EXPECT_EQ(verificar_datafile(ruta.c_str()), 0);
        std::string bytes = leer_archivo(ruta);
        ASSERT_GT(bytes.size(), 100u);
        for (int porcentaje : {10, 50, 99}) {
            std::ofstream("verificar.dat", std::ios::binary) << bytes.substr(0, bytes.size() * porcentaje / 100);
            EXPECT_NE(verificar_datafile("verificar.dat"), 0) << porcentaje;
            EXPECT_EQ(cargar_datafile("verificar.dat"), nullptr) << porcentaje;
        }
        srand(7);
        for (int vez = 0; vez < 6; vez++) {
            std::string d = bytes;
            for (int k = 0; k < 4; k++) d[(size_t)rand() % d.size()] ^= (char)(1 << (rand() % 8));
            std::ofstream("verificar.dat", std::ios::binary) << d;
            DATAFILE *dat = cargar_datafile("verificar.dat");
            if (dat) unload_datafile(dat);
        }
    }
}

TEST(Paletas, TamanoYRango)
{
    unsigned char bytes[1024 + 4] = {};
    DATAFILE d = {bytes, DAT_PALETTE, 1024, NULL};
    EXPECT_TRUE(paleta_valida(&d));
    bytes[4 * 255 + 2] = 63;
    EXPECT_TRUE(paleta_valida(&d));
    bytes[4 * 255 + 2] = 64;  // the colour-table builder indexes by components up to 63
    EXPECT_FALSE(paleta_valida(&d));
    bytes[4 * 255 + 2] = 0;
    d.size = 1020;
    EXPECT_FALSE(paleta_valida(&d));
    d.size = 1024;
    d.type = DAT_DATA;
    EXPECT_FALSE(paleta_valida(&d));
    EXPECT_FALSE(paleta_valida(NULL));
}

}  // namespace

namespace {

// Found by fuzzing the game script: a 6-byte form hung the library's configuration parser.
TEST(TextosConfig, FormasQueColgabanElLector)
{
    std::string colgado(42, '\xba');
    colgado += "\xfd\xba\xba\xba\xba\xba\x96";
    std::string texto = "[nivel_1]\nlevel_dat = nivel_1.dat\ntitulo = " + colgado + "\n";
    limpiar_texto_config(&texto[0], (long)texto.size());
    EXPECT_EQ(texto.find('\xfd'), std::string::npos);
    set_config_data(texto.data(), (int)texto.size());
    EXPECT_STREQ(get_config_string("nivel_1", "level_dat", ""), "nivel_1.dat");

    // Well-formed text is left as it is, up to the end of a cut sequence.
    std::string bueno = "canci\xc3\xb3n \xe2\x82\xac \xf0\x9f\x98\x80 fin";
    std::string copia = bueno;
    limpiar_texto_config(&copia[0], (long)copia.size());
    EXPECT_EQ(copia, bueno);
    std::string cortado = "ab\xe2\x82";
    limpiar_texto_config(&cortado[0], (long)cortado.size());
    EXPECT_EQ(cortado, "ab??");
}

}  // namespace

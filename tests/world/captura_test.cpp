// Screenshots: the first free name, what counts as taken, the file written; the frame capture.
#include <gtest/gtest.h>
#include <allegro.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "world/captura.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// Every case runs in a fresh folder of its own, removed afterwards.
class Captura : public ::testing::Test {
protected:
    char antes[PATH_MAX];
    std::string dir;

    void SetUp() override
    {
        ASSERT_NE(getcwd(antes, sizeof antes), nullptr);
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char plantilla[] = "/tmp/solv_captura_XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        dir = plantilla;
        // The names used by the tests are relative, so changing folder is what keeps their files
        // apart from everything else.
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }

    void TearDown() override
    {
        // The process leaves the folder before it is deleted, and later tests start from the
        // original one.
        ASSERT_EQ(chdir(antes), 0);
        std::string orden = "rm -rf '" + dir + "'";
        ASSERT_EQ(system(orden.c_str()), 0);
        // The frame capture keeps its state in globals that some tests change; this returns them
        // to their starting values.
        iniciar_captura_video();
    }

    static void tocar(const std::string &nombre)
    {
        // Opening for writing and closing leaves a file of zero bytes, a size that later shows
        // whether something wrote over it.
        FILE *f = fopen(nombre.c_str(), "w");
        ASSERT_NE(f, nullptr) << nombre;
        fclose(f);
    }

    static std::string nombre(int n)
    {
        char b[32];
        // The number is in lower-case hexadecimal without padding: 10 gives solva.bmp and 16 gives
        // solv10.bmp.
        snprintf(b, sizeof b, "solv%x.bmp", n);
        return b;
    }

    static std::string libre(const char *prefijo = "solv")
    {
        char b[1100];
        // A non-zero result means no name was found; it becomes a text that can't be confused with
        // a file name.
        if (buscar_nombre_captura(prefijo, b, sizeof b) != 0)
            return "(none)";
        return b;
    }

    static bool existe(const std::string &nombre)
    {
        struct stat st;
        // lstat looks at the link itself, so a link that leads nowhere still counts as existing.
        return lstat(nombre.c_str(), &st) == 0;
    }

    static int archivos(void)
    {
        // The -A option also counts hidden files. If the command or the reading fails the result
        // is -1, which matches no expected count.
        FILE *p = popen("ls -A | wc -l", "r");
        int n = -1;
        if (p) {
            if (fscanf(p, "%d", &n) != 1)
                n = -1;
            pclose(p);
        }
        return n;
    }
};

TEST_F(Captura, PrimerNombreLibre)
{
    // The lowest gap wins, not the number after the highest: with 0 and 2 taken the answer is 1.
    // The last case passes from one hexadecimal digit to two.
    struct caso {
        std::set<int> ocupados;
        const char *esperado;
    } casos[] = {
        {{}, "solv0.bmp"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "solva.bmp"},
        {{0, 2}, "solv1.bmp"},
        {{1, 2, 3}, "solv0.bmp"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, "solv10.bmp"},
    };
    for (const caso &k : casos) {
        ASSERT_EQ(system("rm -rf ./*"), 0);
        for (int n : k.ocupados)
            tocar(nombre(n));
        EXPECT_EQ(libre(), k.esperado);
    }
    // Other prefixes and upper-case names are other files.
    tocar("SOLV0.bmp");
    tocar("otro0.bmp");
    // Removes the lower-case solv files only, so SOLV0.bmp and otro0.bmp are what remains when the
    // name is searched again.
    ASSERT_EQ(system("rm -f solv*.bmp"), 0);
    EXPECT_EQ(libre(), "solv0.bmp");
    EXPECT_EQ(libre("otro"), "otro1.bmp");
}

TEST_F(Captura, CarpetasYEnlacesTambienOcupan)
{
    ASSERT_EQ(mkdir("solv0.bmp", 0755), 0);
    // A check that followed links would see no file here and take the name as free.
    ASSERT_EQ(symlink("no_existe", "solv1.bmp"), 0);  // a dangling link
    ASSERT_EQ(symlink("solv0.bmp", "solv2.bmp"), 0);  // a link to a folder
    EXPECT_EQ(libre(), "solv3.bmp");
}

TEST_F(Captura, TodosOcupadosNoHayNombre)
{
    // Stops one short, leaving 0xfff as the single free number, so the end of the range is tested
    // before it is full.
    for (int n = 0; n < 0xfff; n++)
        tocar(nombre(n));
    EXPECT_EQ(libre(), "solvfff.bmp") << "the last free one";
    tocar(nombre(0xfff));
    EXPECT_EQ(libre(), "(none)") << "all 4096 taken";
    EXPECT_FALSE(existe("solv1000.bmp"));
}

TEST_F(Captura, PrefijoDemasiadoLargoNoDaNombre)
{
    // Longer than the 1100-byte buffer in libre, so the name can't fit.
    std::string largo(1500, 'a');
    EXPECT_EQ(libre(largo.c_str()), "(none)");
    char corto[12];
    // The name has 9 characters and the terminator takes one more. The size passed is smaller than
    // the real array, so it is the argument that sets the limit.
    EXPECT_NE(buscar_nombre_captura("solv", corto, 9), 0) << "\"solv0.bmp\" needs 10 bytes";
    EXPECT_EQ(buscar_nombre_captura("solv", corto, 10), 0);
    EXPECT_STREQ(corto, "solv0.bmp");
}

// The screen of a graphics mode, faked: a memory bitmap and a driver that reports its size.
class CapturaPantalla : public Captura {
protected:
    GFX_DRIVER falso;
    BITMAP *pantalla_antes = nullptr;
    GFX_DRIVER *driver_antes = nullptr;
    PALETTE pal;

    void SetUp() override
    {
        Captura::SetUp();
        pantalla_antes = screen;
        driver_antes = gfx_driver;
        // Components stay within 0..63 and each channel follows its own sequence, so swapped
        // channels would show up when the palette is read back.
        for (int i = 0; i < 256; i++) {
            pal[i].r = (unsigned char)(i % 64);
            pal[i].g = (unsigned char)((i * 5) % 64);
            pal[i].b = (unsigned char)(63 - i % 64);
            pal[i].filler = 0;
        }
        // With no driver the library only records the palette.
        gfx_driver = nullptr;
        set_palette(pal);
    }

    void TearDown() override
    {
        // Destroys only a bitmap made by modo; a test may have left screen null, and the original
        // screen belongs to the library.
        if (screen && screen != pantalla_antes)
            destroy_bitmap(screen);
        screen = pantalla_antes;
        gfx_driver = driver_antes;
        Captura::TearDown();
    }

    void modo(int w, int h)
    {
        // Everything but the size is zero, so the driver has no functions to call; it serves only
        // to report w and h.
        memset(&falso, 0, sizeof falso);
        falso.w = w;
        falso.h = h;
        // A test may change mode several times, so the bitmap of the previous mode is released
        // first, but never the original screen.
        if (screen && screen != pantalla_antes)
            destroy_bitmap(screen);
        screen = create_bitmap(w, h);
        // The pattern changes with each row and every 8 columns, so shifted, flipped or wrongly
        // sized images don't match it.
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                putpixel(screen, x, y, (x / 8 + y) % 256);
        gfx_driver = &falso;
    }
};

TEST_F(CapturaPantalla, GuardaLaPantallaConSuPaleta)
{
    struct caso {
        int w, h;
    } casos[] = {{640, 480}, {320, 200}};
    int n = 0;
    for (const caso &k : casos) {
        modo(k.w, k.h);
        capturar_pantalla("solv");
        // The folder isn't emptied between cases, so the second shot must take the next name,
        // solv1.bmp.
        std::string f = nombre(n++);
        ASSERT_TRUE(existe(f)) << f;
        PALETTE leida;
        gfx_driver = nullptr;  // loading must not go through the fake driver
        BITMAP *b = load_bmp(f.c_str(), leida);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->w, k.w);
        EXPECT_EQ(b->h, k.h);
        EXPECT_EQ(bitmap_color_depth(b), 8);
        for (int y = 0; y < k.h; y += 13)
            for (int x = 0; x < k.w; x += 11)
                ASSERT_EQ(getpixel(b, x, y), (x / 8 + y) % 256) << x << ", " << y;
        for (int i = 0; i < 256; i++) {
            ASSERT_EQ(leida[i].r, pal[i].r) << i;
            ASSERT_EQ(leida[i].g, pal[i].g) << i;
            ASSERT_EQ(leida[i].b, pal[i].b) << i;
        }
        destroy_bitmap(b);
    }
    // One file for each mode and nothing else, such as a leftover temporary file.
    EXPECT_EQ(archivos(), 2);
}

// The player's files are never written over: with every name taken the caller is told so.
TEST_F(CapturaPantalla, TodosOcupadosNoEscribeEncima)
{
    for (int n = 0; n <= 0xfff; n++)
        tocar(nombre(n));
    modo(64, 32);
    EXPECT_EQ(capturar_pantalla("solv"), CAPTURA_SIN_NOMBRE);
    struct stat st;
    ASSERT_EQ(stat("solvfff.bmp", &st), 0);
    // The file made by tocar had no contents, so a size of 0 means it was not written over.
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(archivos(), 4096);
}

TEST_F(CapturaPantalla, LoQueNoSeEscribeSeDice)
{
    // Stands for having no graphics mode: there is nothing to save and the call must report it.
    screen = nullptr;
    EXPECT_EQ(capturar_pantalla("solv"), CAPTURA_FALLIDA);
    modo(64, 32);
    std::string largo(1500, 'a');
    EXPECT_EQ(capturar_pantalla(largo.c_str()), CAPTURA_FALLIDA);
    // A folder that is not there stands for one that cannot be written.
    EXPECT_EQ(capturar_pantalla("no_hay/solv"), CAPTURA_FALLIDA);
    // None of the three failures may leave a file behind, not even a partial one.
    EXPECT_EQ(archivos(), 0);
    *allegro_errno = ENOENT;  // left over from an earlier call: no failure of this one
    EXPECT_EQ(capturar_pantalla("solv"), CAPTURA_HECHA);
    EXPECT_TRUE(existe("solv0.bmp"));
}

TEST_F(Captura, CuadrosApagadosNoEscriben)
{
    iniciar_captura_video();
    EXPECT_EQ(rvideo_activo, 0);
    BITMAP *b = create_bitmap(640, 480);
    // Thirty ticks would be enough for three frames at the usual interval of ten, yet neither the
    // counter nor the frame number may move.
    for (int t = 0; t < 30; t++)
        capturar_cuadro_video(b, default_palette);
    EXPECT_EQ(rvideo_contador, 0);
    EXPECT_EQ(rvideo_numero, 1);
    EXPECT_EQ(archivos(), 0);
    destroy_bitmap(b);
}

TEST_F(Captura, CuadrosCadaDiezTicksYReducidos)
{
    // With scaling on, 640 by 480 is saved as 320 by 200, so the height is not simply halved. A
    // frame with only one of those two dimensions keeps its size, as does one with scaling off.
    struct caso {
        int w, h, escalar, guardado_w, guardado_h;
    } casos[] = {{640, 480, -1, 320, 200}, {320, 480, -1, 320, 480}, {640, 200, -1, 640, 200},
                 {640, 480, 0, 640, 480}};
    for (const caso &k : casos) {
        ASSERT_EQ(system("rm -rf ./*"), 0);
        // Puts the tick counter and the frame number back to the start for each case. It also
        // turns capture off, so the flag has to be raised after it.
        iniciar_captura_video();
        rvideo_activo = -1;
        rvideo_escalar = k.escalar;
        BITMAP *b = solido(k.w, k.h, 7);
        // Nine ticks must write nothing; the tenth writes the first frame, and the second needs
        // ten more.
        for (int t = 1; t <= 9; t++)
            capturar_cuadro_video(b, default_palette);
        EXPECT_FALSE(existe("rvideo0001.bmp"));
        capturar_cuadro_video(b, default_palette);
        ASSERT_TRUE(existe("rvideo0001.bmp"));
        for (int t = 1; t <= 10; t++)
            capturar_cuadro_video(b, default_palette);
        EXPECT_TRUE(existe("rvideo0002.bmp"));
        EXPECT_EQ(archivos(), 2);
        PALETTE p;
        BITMAP *c = load_bmp("rvideo0001.bmp", p);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->w, k.guardado_w) << k.w << "x" << k.h;
        EXPECT_EQ(c->h, k.guardado_h) << k.w << "x" << k.h;
        // A bitmap of one colour keeps that colour when reduced, so its centre can be checked at
        // either size.
        EXPECT_EQ(getpixel(c, c->w / 2, c->h / 2), 7);
        destroy_bitmap(c);
        destroy_bitmap(b);
    }
    // Numbers keep at least four digits.
    ASSERT_EQ(system("rm -rf ./*"), 0);
    iniciar_captura_video();
    rvideo_activo = -1;
    // An interval of 1 makes each call write a frame, so two calls are enough to go from 9999 to
    // 10000 and show that the fifth digit is not cut off.
    rvideo_intervalo = 1;
    rvideo_numero = 9999;
    BITMAP *b = create_bitmap(32, 32);
    capturar_cuadro_video(b, default_palette);
    capturar_cuadro_video(b, default_palette);
    EXPECT_TRUE(existe("rvideo9999.bmp"));
    EXPECT_TRUE(existe("rvideo10000.bmp"));
    destroy_bitmap(b);
}

}  // namespace

// Level loading: the game script's level section, grids, background, music, fatal texts.
#include <gtest/gtest.h>
#include <aldumb.h>
#include <allegro.h>
#include <unistd.h>

#include <string>

#include "tests/arnes/fixtura.h"
#include "startup/data.h"
#include "startup/inicio.h"
#include "startup/nivel.h"
#include "world/juego.h"

namespace {

// Each test writes fixture datafiles into a temporary folder, installs a main datafile whose
// script points at them, calls cargar_nivel and inspects the globals it fills. A second argument
// of -1 only checks that the level exists, while 0 loads it. The script has to be installed before
// either call, which nivel() does right after building the level file. Since the results live in
// globals, TearDown frees what a load left and restores the earlier values. Cases that end the
// program run in a child process through EXPECT_EXIT.
class CargaNivel : public ::testing::Test {
protected:
    std::string dir;
    // Also marks ownership: a main datafile equal to this one was there before the test and is not
    // unloaded.
    DATAFILE *principal_antes = nullptr;
    int dificultad_antes = 1;

    void SetUp() override
    {
        dir = crear_carpeta_temporal();
        principal_antes = datafile_principal;
        dificultad_antes = dificultad;
    }
    void TearDown() override
    {
        descargar_datafile_nivel();
        // The background is a bitmap apart from the level datafile, so it needs its own destroy;
        // the null keeps a later TearDown from destroying it twice.
        if (mapa_fondo) {
            destroy_bitmap(mapa_fondo);
            mapa_fondo = nullptr;
        }
        // The pointer may be null here, as one test clears it on purpose.
        if (datafile_principal && datafile_principal != principal_antes)
            unload_datafile(datafile_principal);
        datafile_principal = principal_antes;
        dificultad = dificultad_antes;
        system(("rm -rf '" + dir + "'").c_str());
    }
    // The game script names the level by its absolute path.
    void usar_guion(const std::string &guion)
    {
        // A test may change scripts halfway: the previous fixture goes first, but never the
        // datafile from before the test.
        if (datafile_principal && datafile_principal != principal_antes)
            unload_datafile(datafile_principal);
        datafile_principal = load_datafile(crear_principal_fixtura(dir, guion).c_str());
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(datafile_principal, nullptr);
    }
    std::string nivel(const opciones_nivel_fixtura &o, const char *nombre = "nivel.dat")
    {
        // The level file comes first because the script needs its path.
        std::string ruta = crear_nivel_fixtura(dir, nombre, o);
        usar_guion("[nivel_1]\nlevel_dat = " + ruta + "\n");
        return ruta;
    }
};

TEST_F(CargaNivel, SinDatafilePrincipalNadaSeLee)
{
    datafile_principal = nullptr;
    // Both modes answer -1 without a main datafile, which differs from the 1 that check mode gives
    // for a level it cannot find.
    EXPECT_EQ(cargar_nivel(1, -1), -1);
    EXPECT_EQ(cargar_nivel(1, 0), -1);
}

TEST_F(CargaNivel, ComprobarDiceSiExisteElArchivo)
{
    std::string ruta = crear_nivel_fixtura(dir, "n1.dat", opciones_nivel_fixtura());
    // Longer than the title field takes: of 100 letters, the first 79 are expected back.
    std::string titulo_largo(100, 't');
    usar_guion("[nivel_1]\nlevel_dat = " + ruta + "\ncine_in = in.dat\ncine_out = out.dat\n"
               "titulo = " + titulo_largo + "\nclima_c = 120\nclima_t = 1\nclima_d = -1\n"
               "[nivel_2]\nlevel_dat = " + dir + "/no_existe.dat\n");

    EXPECT_EQ(cargar_nivel(1, -1), 0);
    EXPECT_STREQ(info_nivel.cine_in, "in.dat");
    EXPECT_STREQ(info_nivel.cine_out, "out.dat");
    // The script section has no such key, so the text reads as the same "null" that a missing
    // section gives.
    EXPECT_STREQ(info_nivel.texto, "null");
    EXPECT_EQ(std::string(info_nivel.titulo), std::string(79, 't'));
    EXPECT_EQ(info_nivel.clima_c, 120);
    EXPECT_EQ(info_nivel.clima_t, 1);
    EXPECT_EQ(info_nivel.clima_d, -1);
    EXPECT_EQ(datafile_nivel, nullptr) << "check mode loads nothing";

    // The section exists, but the file it names does not.
    EXPECT_EQ(cargar_nivel(2, -1), 1);
    // No section: every text reads "null", which names no file.
    EXPECT_EQ(cargar_nivel(3, -1), 1);
    EXPECT_STREQ(info_nivel.level_dat, "null");
    EXPECT_STREQ(info_nivel.cine_in, "null");
    EXPECT_EQ(info_nivel.clima_c, 0);
}

// Check and load find the level as the other datafiles are found (the current folder first); a
// start from another folder, where the level lies beside the executable, is played by
// tests/programa/otra_carpeta.sh.
TEST_F(CargaNivel, ComprobarYCargarBuscanComoLosDemasDatafiles)
{
    crear_nivel_fixtura(dir, "relativo.dat", opciones_nivel_fixtura());
    usar_guion("[nivel_1]\nlevel_dat = relativo.dat\n");
    char antes[1024];
    ASSERT_NE(getcwd(antes, sizeof antes), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    EXPECT_EQ(cargar_nivel(1, -1), 0);
    EXPECT_EQ(cargar_nivel(1, 0), 0) << "a relative name from the current directory loads";
    // A grid value from the fixture shows that the file just written was the one loaded.
    EXPECT_EQ(mapa_g[0], valor_mapa_fixtura(0, 0));
    // Same script, other folder: the relative name no longer leads to the file.
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(cargar_nivel(1, -1), 1) << "found nowhere: no such level";
    // The current folder belongs to the whole process, so later tests would inherit the change.
    ASSERT_EQ(chdir(antes), 0);
}

TEST_F(CargaNivel, LosColoresDeLaCajaDeProgresoNoQuedan)
{
    nivel(opciones_nivel_fixtura());
    int fg = gui_fg_color, bg = gui_bg_color;
    // Two known values, so that finding them after the load proves the caller's colours came back.
    gui_fg_color = 5;
    gui_bg_color = 6;
    EXPECT_EQ(cargar_nivel(1, 0), 0);
    EXPECT_EQ(gui_fg_color, 5) << "the theme's colours for the level's alerts";
    EXPECT_EQ(gui_bg_color, 6);
    // The script can name the file before it is written, since the name is looked up only when
    // cargar_nivel runs.
    usar_guion("[nivel_1]\nlevel_dat = " + dir + "/roto.dat\n");
    FILE *f = fopen((dir + "/roto.dat").c_str(), "w");
    fputs("not a datafile", f);
    fclose(f);
    EXPECT_EQ(cargar_nivel(1, 0), -1);
    EXPECT_EQ(gui_fg_color, 5) << "also when the level does not load";
    gui_fg_color = fg;
    gui_bg_color = bg;
}

TEST_F(CargaNivel, RejillasColumnaAColumna)
{
    nivel(opciones_nivel_fixtura());
    ASSERT_EQ(cargar_nivel(1, 0), 0);
    ASSERT_NE(datafile_nivel, nullptr);
    for (int c = 0; c < COLUMNAS_MAPA; c++)
        for (int f = 0; f < FILAS_MAPA; f++) {
            // Grids are stored by columns of 100 rows: column 3, row 7 is index 307.
            ASSERT_EQ(mapa_g[c * 100 + f], valor_mapa_fixtura(c, f)) << c << "," << f;
            ASSERT_EQ(enem_g[c * 100 + f], valor_enem_fixtura(-1, c, f)) << c << "," << f;
        }
}

TEST_F(CargaNivel, RejillaDeEnemigosPorDificultad)
{
    struct caso {
        int dificultad;
        bool base;
        int con_dificultad;  // which enem_g_<d> the datafile holds, -1 none
        int leida;           // -1: "enem_g"
    } casos[] = {
        {2, true, 2, 2},
        {2, true, -1, -1},
        {0, true, -1, -1},
        {1, true, 2, -1},
        {0, false, 0, 0},
    };
    // The grid for the current skill wins, and enem_g is the fallback. Skill 1 with only enem_g_2
    // present reads enem_g, while skill 0 with only enem_g_0 loads without needing enem_g.
    for (const caso &k : casos) {
        opciones_nivel_fixtura o;
        // 1500 cells fill the grid, 15 columns of 100; -1 leaves the object out of the datafile.
        o.celdas_enem_g = k.base ? 1500 : -1;
        if (k.con_dificultad >= 0)
            o.celdas_enem_g_dif[k.con_dificultad] = 1500;
        nivel(o);
        dificultad = k.dificultad;
        ASSERT_EQ(cargar_nivel(1, 0), 0);
        EXPECT_EQ(enem_g[3 * 100 + 7], valor_enem_fixtura(k.leida, 3, 7))
            << "skill " << k.dificultad << " with enem_g_" << k.con_dificultad;
        // Each round loads a new background, so this one is released first.
        destroy_bitmap(mapa_fondo);
        mapa_fondo = nullptr;
    }
}

TEST_F(CargaNivel, RejillaCortaLeeMenosUno)
{
    opciones_nivel_fixtura o;
    o.celdas_mapa_g = 150;   // column 0 and half of column 1
    o.celdas_enem_g = 1;
    nivel(o);
    ASSERT_EQ(cargar_nivel(1, 0), 0);
    EXPECT_EQ(mapa_g[0], valor_mapa_fixtura(0, 0));
    // Index 149 is column 1, row 49, the last cell the datafile holds; from 150 on the grid must
    // read -1 instead of old contents.
    EXPECT_EQ(mapa_g[149], valor_mapa_fixtura(1, 49));
    EXPECT_EQ(mapa_g[150], -1);
    EXPECT_EQ(mapa_g[1499], -1);
    EXPECT_EQ(enem_g[0], valor_enem_fixtura(-1, 0, 0));
    EXPECT_EQ(enem_g[1], -1);
    EXPECT_EQ(enem_g[1499], -1);
}

TEST_F(CargaNivel, FondoEstiradoA600x4000)
{
    opciones_nivel_fixtura o;
    // Half the target size both ways, so the stretched colours can be predicted: target (26, 0)
    // comes from source (13, 0), whose colour is 1 + (1 + 0) % 2 = 2.
    o.fondo_w = 300;
    o.fondo_h = 2000;
    nivel(o);
    ASSERT_EQ(cargar_nivel(1, 0), 0);
    ASSERT_NE(mapa_fondo, nullptr);
    EXPECT_EQ(mapa_fondo->w, 600);
    EXPECT_EQ(mapa_fondo->h, 4000);
    // Source pixel (x, y) has colour 1 + (x / 10 + y / 10) % 2 and covers 2 x 2 pixels here.
    for (int y = 0; y < 4000; y += 37)
        for (int x = 0; x < 600; x += 13)
            ASSERT_EQ(getpixel(mapa_fondo, x, y), 1 + ((x / 2) / 10 + (y / 2) / 10) % 2) << x << "," << y;
}

TEST_F(CargaNivel, MusicaSoloSiEsUnModulo)
{
    nivel(opciones_nivel_fixtura());
    ASSERT_EQ(cargar_nivel(1, 0), 0);
    EXPECT_EQ(info_nivel.musica, nullptr) << "no object";

    opciones_nivel_fixtura o;
    // Now an object is present, but its type is plain data; the loader has to look at the type and
    // not just the name.
    o.musica_datos = true;
    nivel(o, "otro.dat");
    destroy_bitmap(mapa_fondo);
    mapa_fondo = nullptr;
    ASSERT_EQ(cargar_nivel(1, 0), 0);
    EXPECT_EQ(info_nivel.musica, nullptr) << "plain data is not a module";
}

TEST_F(CargaNivel, MusicaDeUnNivelReal)
{
    std::string ruta = std::string(SOLVANE_DIR_JUEGO) + "/nivel_1.dat";
    if (!exists(ruta.c_str()))
        GTEST_SKIP() << "no real content in " << SOLVANE_DIR_JUEGO;
    // The module readers must be registered before the level is loaded, or its music object would
    // not be read as a module.
    registrar_lectores_modulos();
    usar_guion("[nivel_1]\nlevel_dat = " + ruta + "\n");
    ASSERT_EQ(cargar_nivel(1, 0), 0);
    ASSERT_NE(info_nivel.musica, nullptr) << "the module object of the level";
    EXPECT_GT(duh_get_length(info_nivel.musica), 0);
    DATAFILE *d = find_datafile_object(datafile_nivel, "musica");
    ASSERT_NE(d, nullptr);
    // The music pointer is the datafile's own object and not a copy, so it is valid only while the
    // level datafile stays loaded.
    EXPECT_EQ((void *)info_nivel.musica, d->dat);
}

TEST_F(CargaNivel, DatafileIlegibleFallaLaCarga)
{
    std::string ruta = dir + "/roto.dat";
    FILE *f = fopen(ruta.c_str(), "wb");
    fputs("not a datafile", f);
    fclose(f);
    usar_guion("[nivel_1]\nlevel_dat = " + ruta + "\n");
    // Check mode looks only for the file and does not open it as a datafile, so a broken one
    // passes here and fails in the real load.
    EXPECT_EQ(cargar_nivel(1, -1), 0);
    EXPECT_EQ(cargar_nivel(1, 0), -1);
    // EXPECT_EXIT matches its text against stderr, hence the dup2 that sends stdout there too. The
    // game's own loader turns the -1 into this message and exit code 1.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            nivel_actual = 1;
            cargar_nivel_juego();
        },
        ::testing::ExitedWithCode(1), "Fallo la carga del nivel!");
}

TEST_F(CargaNivel, ObjetosQueFaltanSonFatales)
{
    // Each case spoils one thing in an otherwise complete level, so the message can only come from
    // that object.
    struct caso {
        const char *que;
        void (*preparar)(opciones_nivel_fixtura &);
        const char *texto;
    } casos[] = {
        {"mapa_g", [](opciones_nivel_fixtura &o) { o.celdas_mapa_g = -1; },
         "ERROR: no existe mapa_g en el nivel!"},
        {"enem_g", [](opciones_nivel_fixtura &o) { o.celdas_enem_g = -1; o.celdas_enem_g_dif[2] = 1500; },
         "ERROR: no existe enem_g en el nivel!"},
        {"mapa_fondo", [](opciones_nivel_fixtura &o) { o.fondo_w = 0; },
         "ERROR: no existe mapa_fondo en el nivel!"},
        {"mapa_fondo not a bitmap", [](opciones_nivel_fixtura &o) { o.fondo_no_bitmap = true; },
         "ERROR: no existe mapa_fondo en el nivel!"},
    };
    for (const caso &k : casos) {
        opciones_nivel_fixtura o;
        k.preparar(o);
        nivel(o);
        // Skill 1 makes the enem_g case fail: that datafile does hold enem_g_2, but only skill 2
        // would read it.
        dificultad = 1;
        EXPECT_EXIT(
            {
                dup2(2, 1);
                cargar_nivel(1, 0);
            },
            ::testing::ExitedWithCode(1), k.texto)
            << k.que;
    }
}

TEST_F(CargaNivel, SinGamescriptEsFatal)
{
    // A level fixture stands in as the main datafile: it loads properly but holds no game script.
    // TearDown unloads it, as it differs from the saved one.
    DATAFILE *vacio = load_datafile(crear_nivel_fixtura(dir, "sin_guion.dat", opciones_nivel_fixtura()).c_str());
    ASSERT_NE(vacio, nullptr);
    datafile_principal = vacio;
    // Even check mode ends the program here, because the script is needed to learn the level's
    // file name.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            cargar_nivel(1, -1);
        },
        ::testing::ExitedWithCode(1), "ERROR: el gamescript no esta definido en solvmain.dat");
}

}  // namespace

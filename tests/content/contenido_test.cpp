// The real content: every object the definitions name exists with its type, the game script's
// datafiles exist, and the palette keeps the colours the game draws with apart.
#include <allegro.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "menus/tienda.h"
#include "startup/datafile.h"
#include "startup/definiciones.h"
#include "startup/ia.h"
#include "tests/arnes/guarda.h"

namespace {

std::string en_juego(const std::string &nombre)
{
    return std::string(SOLVANE_DIR_JUEGO) + "/" + nombre;
}

// The three datafiles are static, so they load once for the whole suite and the tests share them.
// The configuration picked by usar_texto is global to Allegro and outlives a test, so a test has
// to select its own text before it reads a key.
struct Contenido : public ::testing::Test {
    static DATAFILE *principal, *menu, *ia;
    static void SetUpTestSuite()
    {
        // Bitmaps are converted while a datafile loads, so the mode has to be set before the first
        // load_datafile.
        set_color_conversion(COLORCONV_TOTAL | COLORCONV_KEEP_TRANS);
        principal = load_datafile(en_juego("solvmain.dat").c_str());
        menu = load_datafile(en_juego("solvmnu.dat").c_str());
        ia = load_datafile(en_juego("ia.dat").c_str());
    }
    static void TearDownTestSuite()
    {
        // A failed load leaves a null pointer here, and clearing all three afterwards leaves none
        // pointing at freed objects.
        if (principal) unload_datafile(principal);
        if (menu) unload_datafile(menu);
        if (ia) unload_datafile(ia);
        principal = menu = ia = nullptr;
    }
    void SetUp() override
    {
        // Skipping needs both conditions: the main datafile is absent and the variable is set,
        // whatever its value. A file that exists but doesn't load still reaches the assertions and
        // fails.
        if (!exists(en_juego("solvmain.dat").c_str()) && getenv("SOLVANE_SIN_CONTENIDO"))
            GTEST_SKIP() << "content not built yet";
        ASSERT_NE(principal, nullptr) << en_juego("solvmain.dat");
        ASSERT_NE(menu, nullptr) << en_juego("solvmnu.dat");
        ASSERT_NE(ia, nullptr) << en_juego("ia.dat");
    }
    // Selects a text object of the main datafile as the configuration.
    bool usar_texto(const char *nombre)
    {
        DATAFILE *d = buscar_objeto_texto(principal, nombre);
        if (!d) return false;
        set_config_data((const char *)d->dat, d->size);
        return true;
    }
};
DATAFILE *Contenido::principal = nullptr;
DATAFILE *Contenido::menu = nullptr;
DATAFILE *Contenido::ia = nullptr;

// Program names are compared without letter case, as the game looks them up.
std::string mayusculas(std::string n)
{
    // toupper is undefined for negative values, which a plain char above 127 may have, hence the
    // cast to unsigned char.
    for (auto &c : n) c = (char)toupper((unsigned char)c);
    return n;
}

// The type a definition key names, or 0 for keys that hold no object name.
int tipo_de_clave(const std::string &clave)
{
    // Must come before the prefix test below, which would take this key for a bitmap name.
    if (clave == "spr_delay") return 0;
    // rfind with position 0 can match only at the start: "spr_0" passes, "x_spr" doesn't.
    if (clave.rfind("spr", 0) == 0 || clave == "bmp" || clave == "arma" || clave == "sprite")
        return DAT_BITMAP;
    if (clave.rfind("snd", 0) == 0 || clave == "sonido" || clave == "bomba_sonido") return DAT_SAMPLE;
    return 0;
}

TEST_F(Contenido, LasDefinicionesNombranObjetosQueExisten)
{
    for (const char *texto : {"jugador", "premios", "enemigos"}) {
        ASSERT_TRUE(usar_texto(texto)) << texto;
        // The list functions allocate into the pointer they are given, so it starts as null and
        // goes back through free_config_entries. The key list is renewed and freed for each
        // section.
        const char **secciones = nullptr;
        int ns = list_config_sections(&secciones);
        EXPECT_GT(ns, 0) << texto;
        // Counts the names really looked up, so a text whose keys are all skipped fails instead of
        // passing with nothing checked.
        int revisadas = 0;
        for (int i = 0; i < ns; i++) {
            const char **claves = nullptr;
            int nc = list_config_entries(secciones[i], &claves);
            for (int k = 0; k < nc; k++) {
                int tipo = tipo_de_clave(claves[k]);
                if (!tipo) continue;
                const char *valor = get_config_string(secciones[i], claves[k], "null");
                // ustricmp gives 0 for equal strings, so "null" in any letter case means that the
                // key names no object.
                if (!ustricmp(valor, "null")) continue;
                revisadas++;
                EXPECT_NE(buscar_objeto_tipo(principal, valor, tipo), nullptr)
                    << texto << " [" << secciones[i] << "] " << claves[k] << " = " << valor
                    << (tipo == DAT_BITMAP ? " (bitmap)" : " (sample)");
            }
            free_config_entries(&claves);
        }
        free_config_entries(&secciones);
        EXPECT_GT(revisadas, 0) << texto;
    }
}

TEST_F(Contenido, FotogramasDeLaNaveYProgramasDeIa)
{
    ASSERT_TRUE(usar_texto("jugador"));
    for (const char *k : {"spr_0", "spr_1", "spr_2"}) {
        // Unlike the scan of the definitions, a missing key isn't skipped here: "null" itself is
        // looked up as a bitmap name, so all three frames are required.
        const char *n = get_config_string("jugador", k, "null");
        EXPECT_NE(buscar_objeto_tipo(principal, n, DAT_BITMAP), nullptr) << k << " = " << n;
    }

    std::set<std::string> programas;
    // A datafile is an array closed by a DAT_END entry, with no separate count.
    for (DATAFILE *d = ia; d->type != DAT_END; d++) {
        if (d->type != DAT_IA) continue;
        programas.insert(mayusculas(get_datafile_property(d, DAT_NAME)));
    }
    EXPECT_FALSE(programas.empty());
    ASSERT_TRUE(usar_texto("enemigos"));
    char sec[32];
    for (int i = 0; i < 100; i++) {
        snprintf(sec, sizeof(sec), "ENEMIGO_%d", i);
        std::string n = get_config_string(sec, "tipo_ia", "null");
        // Gaps in the numbering are allowed: a section without tipo_ia is passed over and the scan
        // goes on to 99.
        if (n == "null") continue;
        EXPECT_TRUE(programas.count(mayusculas(n))) << sec << " tipo_ia = " << n;
    }
}

TEST_F(Contenido, ObjetosFijosDeLosDatafiles)
{
    struct { DATAFILE **dat; const char *nombre; int tipo; } fijos[] = {
        {&principal, "pal_game", DAT_PALETTE}, {&principal, "hud_font", DAT_FONT},
        {&principal, "humo", DAT_BITMAP}, {&principal, "shop_bmp", DAT_BITMAP},
        {&menu, "main_menu_pal", DAT_PALETTE}, {&menu, "main_menu_bmp", DAT_BITMAP},
        {&menu, "about_bmp", DAT_BITMAP},
    };
    for (auto &f : fijos)
        EXPECT_NE(buscar_objeto_tipo(*f.dat, f.nombre, f.tipo), nullptr) << f.nombre;
    char n[32];
    for (int i = 0; i < 3; i++) {
        // With i = 2 this asks for explo_bmp_2, chispa_2 and burn_2, and the sample explo_snd_2
        // follows below.
        for (const char *fmt : {"explo_bmp_%d", "chispa_%d", "burn_%d"}) {
            snprintf(n, sizeof(n), fmt, i);
            EXPECT_NE(buscar_objeto_tipo(principal, n, DAT_BITMAP), nullptr) << n;
        }
        snprintf(n, sizeof(n), "explo_snd_%d", i);
        EXPECT_NE(buscar_objeto_tipo(principal, n, DAT_SAMPLE), nullptr) << n;
    }
    for (const char *t : {"gamescript", "jugador", "premios", "enemigos"})
        EXPECT_NE(buscar_objeto_texto(principal, t), nullptr) << t;
    for (const char *t : {"help_txt", "about_txt"}) {
        DATAFILE *d = buscar_objeto_texto(menu, t);
        // Fatal, because the next check dereferences d.
        ASSERT_NE(d, nullptr) << t;
        // The last byte becomes the terminator: it must be a spare line break.
        EXPECT_EQ(((const char *)d->dat)[d->size - 1], '\n') << t;
    }
}

TEST_F(Contenido, ElGuionNombraDatafilesQueExisten)
{
    ASSERT_TRUE(usar_texto("gamescript"));
    int niveles = 0;
    char sec[32];
    std::vector<std::string> cines = {get_config_string("cine", "game_intro", "null"),
                                      get_config_string("cine", "game_over", "null")};
    for (int n = 1; n < 1000; n++) {
        snprintf(sec, sizeof(sec), "nivel_%d", n);
        std::string dat = get_config_string(sec, "level_dat", "null");
        // Levels count from 1 without gaps: the first section lacking level_dat ends the scan, so
        // a level numbered after a gap would go unchecked.
        if (dat == "null") break;
        niveles++;
        EXPECT_TRUE(exists(en_juego(dat).c_str())) << sec << " level_dat = " << dat;
        cines.push_back(get_config_string(sec, "cine_in", "null"));
        cines.push_back(get_config_string(sec, "cine_out", "null"));
    }
    EXPECT_GT(niveles, 0);
    for (auto &c : cines) {
        if (c != "null") {
            EXPECT_TRUE(exists(en_juego(c).c_str())) << "cut-scene " << c;
        }
    }
}

// The shop shows each weapon's ammunition against its maximum: from none, buying until the shop
// refuses must end exactly there, for every weapon it sells.
TEST_F(Contenido, CadaArmaLlegaASuMaximoComprandoLotes)
{
    guarda_globales guarda;
    // The test overwrites both globals, so they are handed over before the first write.
    guarda.guardar(jugador, armas_jugador);
    ASSERT_TRUE(usar_texto("jugador"));
    int en_venta = 0;
    char sec[32];
    // Weapon 0 is left out, which is why the final count expects MAX_ARMAS_JUGADOR - 1.
    for (int k = 1; k < MAX_ARMAS_JUGADOR; k++) {
        snprintf(sec, sizeof(sec), "ARMA_%d", k);
        struct arma_jugador &a = armas_jugador[k];
        a.precio = get_config_int(sec, "precio", -1);
        a.cant_ammo = get_config_int(sec, "cant_ammo", 0);
        a.cant_ammo_max = get_config_int(sec, "cant_ammo_max", 0);
        if (!compra_habilitada(k)) continue;
        en_venta++;
        jugador.ammo[k] = 0;
        // Money is set to 1073741824 so that the ammunition limit, not the price, is what should
        // end the buying.
        jugador.dinero = 1 << 30;
        int compras = 0;
        // The second condition keeps the loop finite if the shop never refuses, as could happen
        // with a lot of 0: for a maximum of 100 it stops after 101 purchases.
        while (!rechazo_compra(k) && compras <= a.cant_ammo_max) {
            aplicar_compra(k);
            compras++;
        }
        EXPECT_EQ(jugador.ammo[k], a.cant_ammo_max)
            << sec << ": " << compras << " purchases of " << a.cant_ammo << " for a maximum of " << a.cant_ammo_max;
    }
    EXPECT_EQ(en_venta, MAX_ARMAS_JUGADOR - 1);
}

void indices_distintos(const PALETTE pal, const std::vector<std::array<int, 3>> &colores)
{
    static RGB_MAP tabla;
    // makecol8 looks colours up in rgb_map, which keeps 5 bits per channel: 208 becomes 26 and 223
    // becomes 27, so they use separate cells, yet both cells may still hold the same palette
    // index. That is the clash being tested.
    create_rgb_table(&tabla, pal, NULL);
    RGB_MAP *antes = rgb_map;
    rgb_map = &tabla;
    std::set<int> vistos;
    for (auto &c : colores) {
        int i = makecol8(c[0], c[1], c[2]);
        // insert reports false in second when the index is already in the set, meaning that two
        // colours would be drawn alike.
        EXPECT_TRUE(vistos.insert(i).second)
            << "(" << c[0] << "," << c[1] << "," << c[2] << ") shares index " << i;
    }
    // Reached even after failures, since EXPECT doesn't return. An ASSERT in the loop would leave
    // the global pointing at this function's table.
    rgb_map = antes;
}

TEST_F(Contenido, ColoresDelTemaYDelHudSonDistintos)
{
    DATAFILE *p = buscar_objeto_tipo(principal, "pal_game", DAT_PALETTE);
    ASSERT_NE(p, nullptr);
    const RGB *pal = (const RGB *)p->dat;
    indices_distintos(pal, {{208, 208, 208}, {187, 187, 187}, {223, 223, 223}, {156, 156, 156},
                            {245, 245, 245}, {0, 0, 0}});
    // A separate call has its own set, so a colour here may share an index with one of the group
    // above.
    indices_distintos(pal, {{16, 0, 0}, {128, 0, 0}, {255, 0, 0}, {32, 32, 32}, {255, 255, 255}});
}

}  // namespace

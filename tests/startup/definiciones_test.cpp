// Player, prize and enemy definitions read from text objects of an in-memory main datafile.
#include <gtest/gtest.h>

#include <string>

#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/ia.h"
#include "startup/mascara.h"
#include "tests/startup/datafile_memoria.h"
#include "tests/startup/fatal_prueba.h"

namespace {

// Fixture that builds a small main datafile in memory, so that each test feeds the loaders its own
// definition texts and then reads the global tables they fill. SetUp adds the bitmaps and the
// sample and registers one AI script, the test adds its texts with con_textos or by hand, and
// TearDown releases everything. The array handed to datafile_principal belongs to the fixture or
// to a local copy of it, so the pointer must be cleared before its owner goes.
struct Definiciones : public ::testing::Test {
    datafile_memoria m;
    // The sides differ from frame to frame, so a width or height in an expectation tells which
    // frame a shadow or mask was made from.
    BITMAP *nave40x30 = nullptr, *nave33 = nullptr, *nave1 = nullptr, *disparo = nullptr;
    BITMAP *enem = nullptr, *enem2 = nullptr;
    SAMPLE *sonido = nullptr;
    // Kept apart from m and held as a member, so the script's bytes and its entry are still there
    // when TearDown frees the AI cache.
    datafile_memoria ia;

    void SetUp() override
    {
        // A grey ramp: i / 4 turns 0..255 into 0..63, the range of Allegro's palette components.
        // With rgb_map NULL, Allegro searches the current palette for a colour instead of reading
        // a table that may belong to another palette.
        PALETTE p;
        for (int i = 0; i < 256; i++) p[i].r = p[i].g = p[i].b = i / 4;
        select_palette(p);
        rgb_map = NULL;
        nave40x30 = create_bitmap(40, 30);
        // Colour 0 is the transparent one in 8-bit sprites, so the fills with 7, 9 and 3 give
        // bitmaps whose pixels are all solid.
        clear_to_color(nave40x30, 7);
        nave33 = create_bitmap(33, 33);
        clear_to_color(nave33, 7);
        nave1 = create_bitmap(1, 1);
        clear_to_color(nave1, 7);
        disparo = create_bitmap(4, 8);
        clear_to_color(disparo, 9);
        enem = create_bitmap(45, 32);
        clear_to_color(enem, 3);
        enem2 = create_bitmap(20, 20);
        clear_to_color(enem2, 3);
        sonido = create_sample(8, 0, 11025, 10);
        // A starting value that differs from the 50 and 100 expected later, so those can only come
        // from a loader writing to the sample.
        sonido->priority = 128;
        // Upper case here and lower case in the texts: the frame is found only if the lookup
        // ignores case.
        agregar_objeto(m, "NAVE_0", DAT_BITMAP, nave40x30);
        agregar_objeto(m, "nave_1", DAT_BITMAP, nave33);
        agregar_objeto(m, "nave_2", DAT_BITMAP, nave1);
        agregar_objeto(m, "disparo", DAT_BITMAP, disparo);
        agregar_objeto(m, "enem", DAT_BITMAP, enem);
        agregar_objeto(m, "enem2", DAT_BITMAP, enem2);
        agregar_objeto(m, "tiro", DAT_SAMPLE, sonido);
        // Same name, other type: the sample lookups must not take it.
        agregar_objeto(m, "disparo", DAT_SAMPLE, sonido);

        // The cache is global. Emptying it first leaves the ZigZag script as its one entry, so a
        // name such as nadie finds nothing.
        liberar_cache_ia();
        agregar_texto(ia, "ZigZag", "1,1,1,1,1,1,", DAT_IA);
        DATAFILE *dia = terminar_datafile(ia);
        agregar_nodo_ia(&dia[0]);
    }
    void TearDown() override
    {
        // The array lives in m or in a test's own copy, so the global must not keep pointing at it
        // once the fixture is gone.
        datafile_principal = nullptr;
        liberar_cache_ia();
        // The definitions hold pointers to the fixture's own bitmaps and sample, not copies, so
        // they are released before those are destroyed.
        liberar_definiciones();
        for (BITMAP *b : {nave40x30, nave33, nave1, disparo, enem, enem2}) destroy_bitmap(b);
        destroy_sample(sonido);
    }
    // Closes m with the end marker, so call it once per test and after any extra object: an entry
    // added later would lie behind the marker and not be found. The prize and enemy texts get a
    // line break because a text of zero bytes counts as missing and its loader would end the
    // program; the player text goes in as given.
    void con_textos(const std::string &jugador_txt, const std::string &premios_txt = "",
                    const std::string &enemigos_txt = "")
    {
        agregar_texto(m, "jugador", jugador_txt);
        agregar_texto(m, "premios", premios_txt + "\n");
        agregar_texto(m, "enemigos", enemigos_txt + "\n");
        datafile_principal = terminar_datafile(m);
    }
};

// The least the player loader accepts: its three frames. Tests append sections to it, so it must
// end with a line break.
const char JUGADOR_MINIMO[] = "[jugador]\nspr_0 = nave_0\nspr_1 = NAVE_1\nspr_2 = nave_2\n";

// With only the frames given, every other field must take its default, including the weapon slots
// that have no section.
TEST_F(Definiciones, JugadorValoresPorDefecto)
{
    con_textos(JUGADOR_MINIMO);
    cargar_definicion_jugador();
    EXPECT_EQ(jugador.spr[0], nave40x30);
    EXPECT_EQ(jugador.spr[1], nave33);
    EXPECT_EQ(jugador.spr[2], nave1);
    ASSERT_NE(jugador.sombra[0], nullptr);
    // A shadow has four fifths of each side, rounded down: 40 x 30 gives 32 x 24, and 33 gives 26
    // (26.4). A side of 1 gives 0, hence no shadow for frame 2.
    EXPECT_EQ(jugador.sombra[0]->w, 32);
    EXPECT_EQ(jugador.sombra[0]->h, 24);
    EXPECT_EQ(jugador.sombra[1]->w, 26);
    EXPECT_EQ(jugador.sombra[1]->h, 26);
    EXPECT_EQ(jugador.sombra[2], nullptr);  // a 1x1 frame gives no shadow pixel
    ASSERT_NE(jugador.mascara, nullptr);
    // Only frame 1 is 33 wide, so the player's single mask is made from that frame.
    EXPECT_EQ(jugador.mascara->w, 33);
    EXPECT_EQ(jugador.init_money, 0);
    EXPECT_EQ(jugador.init_bombas, 0);
    EXPECT_EQ(jugador.reparar.cantidad, 10);
    EXPECT_EQ(jugador.reparar.precio, 1);
    EXPECT_STREQ(jugador.reparar.desc, "Fix the ship");
    EXPECT_EQ(jugador.reparar.bmp, nullptr);
    EXPECT_EQ(jugador.bomba_especial.cantidad, 10);
    EXPECT_EQ(jugador.bomba_especial.precio, 10);
    EXPECT_EQ(jugador.max_ammo, 5);
    EXPECT_STREQ(jugador.bomba_especial.desc, "Special bomb");
    EXPECT_EQ(bomba_sonido, nullptr);
    for (int i = 0; i < MAX_ARMAS_JUGADOR; i++) {
        arma_jugador &a = armas_jugador[i];
        EXPECT_EQ(a.arma, nullptr);
        // A missing text reads as the word null, not as an empty string or a null pointer.
        EXPECT_STREQ(a.desc, "null");
        EXPECT_STREQ(a.desc_short, "null");
        EXPECT_EQ(a.precio, -1);
        EXPECT_EQ(a.spr, nullptr);
        EXPECT_EQ(a.mascara, nullptr);
        EXPECT_EQ(a.snd_0, nullptr);
        EXPECT_EQ(a.vx, 0);
        EXPECT_EQ(a.vida, -1);
        EXPECT_EQ(a.estela.est_dx_min, 0);
        EXPECT_EQ(a.estela.est_rad_min, 1);
        EXPECT_EQ(a.estela.est_rad_max, 2);
    }
}

TEST_F(Definiciones, JugadorClavesYAnchos)
{
    // Longer than any description field, so both desc keys below must be cut to fit.
    std::string largo(3000, 'd');
    // The second header, in other case, continues the section opened in JUGADOR_MINIMO: the frames
    // come from the first part and init_money from the second.
    con_textos(std::string(JUGADOR_MINIMO) +
               "[JUGADOR]\ninit_money = 0x10\ninit_bombas = 010\ninit_money = 99\n"
               "[jugador_reparar]\ncantidad = 25\ndesc = " + largo + "\nbmp = disparo\n"
               "[JUGADOR_BOMBA_ESPECIAL]\nmax_ammo = 3\nbomba_sonido = TIRO\n"
               "[ARMA_1]\nspr = disparo\nsnd_0 = tiro\nvx = 2.5\nvy = -1.25\nprecio = 100\n"
               "desc_short = 123456789012345678901234\ndesc = " + largo + "\n"
               "[ARMA_2]\nsnd_1 = tiro\nvy = 40000\nvx = -40000\nspr = nada\n");
    cargar_definicion_jugador();
    EXPECT_EQ(jugador.init_money, 16);   // hexadecimal; the first of two lines counts
    EXPECT_EQ(jugador.init_bombas, 8);   // octal
    EXPECT_EQ(jugador.reparar.cantidad, 25);
    // The repair text keeps 2047 characters while a weapon's desc, checked below, keeps 2048. The
    // two limits differ by one, so they cannot share one constant.
    EXPECT_EQ(strlen(jugador.reparar.desc), 2047u);
    EXPECT_EQ(jugador.reparar.bmp, disparo);
    EXPECT_EQ(jugador.max_ammo, 3);
    EXPECT_EQ(bomba_sonido, sonido);
    arma_jugador &a1 = armas_jugador[1];
    EXPECT_EQ(a1.spr, disparo);
    ASSERT_NE(a1.mascara, nullptr);
    EXPECT_EQ(a1.mascara->w, 4);
    EXPECT_EQ(a1.snd_0, sonido);
    // Speeds are 16.16 fixed point: 2.5 * 65536 = 163840 = 0x28000, and -1.25 * 65536 = -81920 =
    // -0x14000.
    EXPECT_EQ(a1.vx, 0x28000);
    EXPECT_EQ(a1.vy, -0x14000);
    EXPECT_EQ(a1.precio, 100);
    // The 24 digits given are cut to the first 20.
    EXPECT_STREQ(a1.desc_short, "12345678901234567890");
    EXPECT_EQ(strlen(a1.desc), 2048u);
    arma_jugador &a2 = armas_jugador[2];
    // 40000 does not fit in the 16 integer bits of a signed 16.16 number, so the value stops at
    // the limit instead of wrapping to the other sign. The lower limit is the negated upper one,
    // not the smallest int.
    EXPECT_EQ(a2.vy, 0x7FFFFFFF);
    EXPECT_EQ(a2.vx, -0x7FFFFFFF);
    // A weapon naming an object that does not exist just has no sprite and no mask; it does not
    // end the program, unlike a missing player frame.
    EXPECT_EQ(a2.spr, nullptr);
    EXPECT_EQ(a2.mascara, nullptr);
    // The same sample as snd_0 of weapon 1 and snd_1 of weapon 2: the later write wins.
    EXPECT_EQ(sonido->priority, 50);
}

TEST_F(Definiciones, JugadorFaltaUnFotograma)
{
    con_textos("[jugador]\nspr_0 = nave_0\nspr_2 = nave_2\n");
    // EXPECT_EXIT runs the loader in a child process, so its exit does not stop the test program.
    // The message is a regular expression, hence the escaped asterisk.
    EXPECT_EXIT(fatal_a_stderr(cargar_definicion_jugador), ::testing::ExitedWithCode(1),
                "ERROR: en el jugador: spr_\\* no esta definido en solvmain.dat\n");
}

// Frames are measured by their sides (random offsets, shadows): one without a pixel refuses the
// definition that names it, where it would later divide by zero.
TEST_F(Definiciones, SpriteSinPixelesRechazaLaDefinicion)
{
    BITMAP *vacio = create_bitmap(0, 8);
    BITMAP *plano = create_bitmap(8, 0);
    agregar_objeto(m, "vacio", DAT_BITMAP, vacio);
    agregar_objeto(m, "plano", DAT_BITMAP, plano);
    const std::string minimo = JUGADOR_MINIMO;
    // Each row names an empty sprite in one place: a player frame, a player weapon, a prize, an
    // enemy frame, an enemy weapon. Only the loader in leer is run, and the message is the one
    // used when the whole text is missing.
    struct { std::string jugador; const char *premios, *enemigos; void (*leer)(void); const char *mensaje; } casos[] = {
        {"[jugador]\nspr_0 = nave_0\nspr_1 = vacio\nspr_2 = nave_2\n", "", "", cargar_definicion_jugador,
         "ERROR: el jugador no esta definido en solvmain.dat\n"},
        {minimo + "[ARMA_4]\nspr = plano\n", "", "", cargar_definicion_jugador, "ERROR: el jugador no esta definido en solvmain.dat\n"},
        {minimo, "[PREMIO_2]\nsprite = vacio\n", "", cargar_definicion_premios, "ERROR: los premios no estan definidos en solvmain.dat\n"},
        {minimo, "", "[ENEMIGO_7]\nspr_2 = plano\n", cargar_definicion_enemigos, "ERROR: los enemigos no estan definidos en solvmain.dat\n"},
        {minimo, "", "[ARMA_9]\nspr = vacio\n", cargar_definicion_enemigos, "ERROR: los enemigos no estan definidos en solvmain.dat\n"},
    };
    for (auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        // A fresh copy for each row, since the first text of a name is the one found and texts
        // piled up in m would hide the later rows. The copied entries still point at the names and
        // properties stored in m, so m must outlive d.
        datafile_memoria d = m;
        agregar_texto(d, "jugador", c.jugador);
        agregar_texto(d, "premios", std::string(c.premios) + "\n");
        agregar_texto(d, "enemigos", std::string(c.enemigos) + "\n");
        datafile_principal = terminar_datafile(d);
        EXPECT_EXIT(fatal_a_stderr(c.leer), ::testing::ExitedWithCode(1), c.mensaje);
    }
    // The last copy died with its loop pass, so the global points at freed memory until it is
    // cleared here.
    datafile_principal = nullptr;
    destroy_bitmap(vacio);
    destroy_bitmap(plano);
}

// Counts that make objects every tick: an edited number must neither freeze a tick nor fill the
// memory (explosions per kill from peso, trail particles per shot from est_cant).
TEST_F(Definiciones, CuentasPorTickAcotadas)
{
    // Values above, below and inside the bounds: trail counts are held to 0..50 and peso to
    // 0..1000, so 100000000 becomes 50, -40 becomes 0 and 90 stays. ARMA_0 appears in both texts
    // because player and enemy weapons are read separately.
    con_textos(std::string(JUGADOR_MINIMO) + "[ARMA_0]\nest_cant_min = 100000000\nest_cant_max = 2147483647\n", "",
               "[ENEMIGO_0]\npeso = 2147483647\n[ENEMIGO_1]\npeso = -40\n[ENEMIGO_2]\npeso = 90\n"
               "[ARMA_0]\nest_cant_min = -3\nest_cant_max = 100000000\n[ARMA_1]\nest_cant_min = 2\nest_cant_max = 4\n");
    cargar_definicion_jugador();
    cargar_definicion_enemigos();
    EXPECT_EQ(armas_jugador[0].estela.est_cant_min, 50);
    EXPECT_EQ(armas_jugador[0].estela.est_cant_max, 50);
    EXPECT_EQ(clases_enemigo[0].peso, 1000);
    EXPECT_EQ(clases_enemigo[1].peso, 0);
    EXPECT_EQ(clases_enemigo[2].peso, 90);
    EXPECT_EQ(armas_enemigo[0].estela.est_cant_min, 0);
    EXPECT_EQ(armas_enemigo[0].estela.est_cant_max, 50);
    EXPECT_EQ(armas_enemigo[1].estela.est_cant_min, 2);
    EXPECT_EQ(armas_enemigo[1].estela.est_cant_max, 4);
}

TEST_F(Definiciones, TextosAusentesOVacios)
{
    agregar_texto(m, "jugador", "");  // zero bytes count as missing
    datafile_principal = terminar_datafile(m);
    EXPECT_EXIT(fatal_a_stderr(cargar_definicion_jugador), ::testing::ExitedWithCode(1),
                "ERROR: el jugador no esta definido en solvmain.dat\n");
    // These two texts were never added, so the absent object and the empty one above must end the
    // same way.
    EXPECT_EXIT(fatal_a_stderr(cargar_definicion_premios), ::testing::ExitedWithCode(1),
                "ERROR: los premios no estan definidos en solvmain.dat\n");
    EXPECT_EXIT(fatal_a_stderr(cargar_definicion_enemigos), ::testing::ExitedWithCode(1),
                "ERROR: los enemigos no estan definidos en solvmain.dat\n");
}

TEST_F(Definiciones, Premios)
{
    // The accepted range of premiar is probed at both ends: -2 and 14 are kept, while -3 and 15
    // turn into PREMIO_NINGUNO. Section 3 is left out to show that a missing prize gets the same
    // value.
    con_textos(JUGADOR_MINIMO,
               "[PREMIO_0]\npremiar = -2\ncantidad = 3\nvida = 200\nsprite = disparo\nsonido = tiro\n"
               "[PREMIO_1]\npremiar = 14\n[PREMIO_2]\npremiar = 15\n[PREMIO_4]\npremiar = -3\n"
               "[PREMIO_5]\npremiar = -1\n");
    cargar_definicion_premios();
    EXPECT_EQ(premios[0].premiar, -2);
    EXPECT_EQ(premios[0].cantidad, 3);
    EXPECT_EQ(premios[0].vida, 200);
    EXPECT_EQ(premios[0].sprite, disparo);
    EXPECT_EQ(premios[0].sonido, sonido);
    EXPECT_EQ(premios[1].premiar, 14);
    EXPECT_EQ(premios[2].premiar, PREMIO_NINGUNO);
    EXPECT_EQ(premios[3].premiar, PREMIO_NINGUNO);
    EXPECT_EQ(premios[3].vida, 0);
    EXPECT_EQ(premios[3].sprite, nullptr);
    EXPECT_EQ(premios[4].premiar, PREMIO_NINGUNO);
    EXPECT_EQ(premios[5].premiar, -1);
    EXPECT_EQ(premios[19].vida, 0);
}

// Each trail key lands in the field of its name, in player and enemy weapons alike; a section
// without them takes the defaults, which differ only in the horizontal speed.
TEST_F(Definiciones, CadaClaveDeEstelaEnSuCampo)
{
    // Pairs each key with a pointer to its member, so one loop can compare all the fields and a
    // key stored in its neighbour's field shows up by name.
    struct clave {
        const char *nombre;
        int estela_arma::*campo;
        int defecto_jugador, defecto_enemigo;
    } claves[] = {
        {"est_vida_min", &estela_arma::est_vida_min, 0, 0},
        {"est_vida_max", &estela_arma::est_vida_max, 0, 0},
        {"est_cant_min", &estela_arma::est_cant_min, 0, 0},
        {"est_cant_max", &estela_arma::est_cant_max, 0, 0},
        {"est_color_r_min", &estela_arma::est_color_r_min, 0, 0},
        {"est_color_r_max", &estela_arma::est_color_r_max, 0, 0},
        {"est_color_g_min", &estela_arma::est_color_g_min, 0, 0},
        {"est_color_g_max", &estela_arma::est_color_g_max, 0, 0},
        {"est_color_b_min", &estela_arma::est_color_b_min, 0, 0},
        {"est_color_b_max", &estela_arma::est_color_b_max, 0, 0},
        {"est_dx_min", &estela_arma::est_dx_min, 0, 100},
        {"est_dx_max", &estela_arma::est_dx_max, 0, 100},
        {"est_dy_min", &estela_arma::est_dy_min, 0, 0},
        {"est_dy_max", &estela_arma::est_dy_max, 0, 0},
        {"est_tipo_min", &estela_arma::est_tipo_min, 0, 0},
        {"est_tipo_max", &estela_arma::est_tipo_max, 0, 0},
        {"est_rad_min", &estela_arma::est_rad_min, 1, 1},
        {"est_rad_max", &estela_arma::est_rad_max, 2, 2},
        {"est_transp", &estela_arma::est_transp, 0, 0},
    };
    // Distinct values, the counts inside their bounds.
    std::string seccion = "[ARMA_3]\n";
    // The values run from 11 for est_vida_min to 29 for est_transp, so none equals a default (0,
    // 1, 2 or 100) and a key that was never read cannot pass unnoticed.
    for (size_t i = 0; i < sizeof claves / sizeof claves[0]; i++)
        seccion += std::string(claves[i].nombre) + " = " + std::to_string(11 + i) + "\n";
    con_textos(std::string(JUGADOR_MINIMO) + seccion, "", seccion);
    cargar_definicion_jugador();
    cargar_definicion_premios();
    cargar_definicion_enemigos();
    for (size_t i = 0; i < sizeof claves / sizeof claves[0]; i++) {
        const clave &c = claves[i];
        EXPECT_EQ(armas_jugador[3].estela.*c.campo, (int)(11 + i)) << c.nombre;
        EXPECT_EQ(armas_enemigo[3].estela.*c.campo, (int)(11 + i)) << c.nombre;
        // Weapon 4 has no section in either text, so it shows the defaults.
        EXPECT_EQ(armas_jugador[4].estela.*c.campo, c.defecto_jugador) << c.nombre;
        EXPECT_EQ(armas_enemigo[4].estela.*c.campo, c.defecto_enemigo) << c.nombre;
    }
}

TEST_F(Definiciones, Enemigos)
{
    // Enemy 5 gives one sprite for all frames, 6 gives frames 0 and 2, and 7 lacks frame 0. The
    // prize indexes 19 and 20 lie on either side of the limit: 19 is kept and 20 becomes -1.
    con_textos(JUGADOR_MINIMO, "",
               "[ENEMIGO_5]\nspr = enem\ntipo_ia = zigzag\nvida = 30\npremio_idx = 3\n"
               "[ENEMIGO_6]\nspr_0 = enem\nspr_2 = enem2\ntipo_ia = nadie\npremio_idx = 20\n"
               "[ENEMIGO_7]\nspr_1 = enem2\npremio_idx = 19\n"
               "[ARMA_7]\nspr = disparo\nsnd_0 = tiro\nvx = 1.5\nvida = 40\nt = 11\n"
               "[ARMA_8]\nest_dx_min = 5\n");
    cargar_definicion_jugador();
    cargar_definicion_premios();
    cargar_definicion_enemigos();

    clase_enemigo &c5 = clases_enemigo[5];
    EXPECT_EQ(c5.vida, 30);
    EXPECT_EQ(c5.premio_idx, 3);
    ASSERT_NE(c5.tipo_ia, nullptr);
    // The text says zigzag and the script is called ZigZag: AI names are matched without regard to
    // case, and the stored spelling is the script's own.
    EXPECT_STREQ(c5.tipo_ia->nombre, "ZigZag");
    for (int j = 0; j < 4; j++) {
        EXPECT_EQ(c5.spr[j], enem);
        ASSERT_NE(c5.sombra[j], nullptr);
        // Four fifths again: 45 gives 36, and 32 gives 25 (25.6 rounded down).
        EXPECT_EQ(c5.sombra[j]->w, 36);
        EXPECT_EQ(c5.sombra[j]->h, 25);
        ASSERT_NE(c5.mascara[j], nullptr);
    }
    EXPECT_NE(c5.sombra[0], c5.sombra[1]);  // each frame its own
    EXPECT_NE(c5.mascara[0], c5.mascara[3]);

    clase_enemigo &c6 = clases_enemigo[6];
    EXPECT_EQ(c6.spr[0], enem);
    // Frames 1 and 3 are not given, so they repeat frame 0, not the nearest frame before them:
    // frame 3 is enem although frame 2 is enem2.
    EXPECT_EQ(c6.spr[1], enem);
    EXPECT_EQ(c6.spr[2], enem2);
    EXPECT_EQ(c6.spr[3], enem);
    EXPECT_EQ(c6.tipo_ia, nullptr);
    EXPECT_EQ(c6.premio_idx, -1);

    // spr_0 missing and no spr: frame 0 is none, and the frames that repeat it too.
    clase_enemigo &c7 = clases_enemigo[7];
    EXPECT_EQ(c7.spr[0], nullptr);
    EXPECT_EQ(c7.spr[1], enem2);
    EXPECT_EQ(c7.spr[2], nullptr);
    EXPECT_EQ(c7.sombra[2], nullptr);
    EXPECT_EQ(c7.mascara[2], nullptr);
    EXPECT_EQ(c7.premio_idx, 19);

    // No section for enemy 0: the class is filled with defaults and loading goes on.
    clase_enemigo &c0 = clases_enemigo[0];
    EXPECT_EQ(c0.vida, -1);
    EXPECT_EQ(c0.spr_delay, 10);
    EXPECT_EQ(c0.premio_prob, -1);
    EXPECT_EQ(c0.tipo_ia, nullptr);
    for (int j = 0; j < 4; j++) {
        EXPECT_EQ(c0.spr[j], nullptr);
        EXPECT_EQ(c0.sombra[j], nullptr);
        EXPECT_EQ(c0.mascara[j], nullptr);
    }

    arma_enemigo &a7 = armas_enemigo[7];
    EXPECT_EQ(a7.spr, disparo);
    EXPECT_NE(a7.mascara, nullptr);
    EXPECT_EQ(a7.snd_0, sonido);
    EXPECT_EQ(sonido->priority, 100);  // enemy weapons are read after the player's
    // 1.5 * 65536 = 98304 = 0x18000.
    EXPECT_EQ(a7.vx, 0x18000);
    EXPECT_EQ(a7.vida, 40);
    EXPECT_EQ(a7.t, 11);
    EXPECT_EQ(a7.estela.est_dx_min, 100);
    EXPECT_EQ(a7.estela.est_dx_max, 100);
    // Each trail key falls back on its own: giving only the minimum leaves the maximum at its
    // default of 100.
    EXPECT_EQ(armas_enemigo[8].estela.est_dx_min, 5);
    EXPECT_EQ(armas_enemigo[8].estela.est_dx_max, 100);
    EXPECT_EQ(armas_enemigo[99].vida, -1);
    EXPECT_EQ(armas_enemigo[99].spr, nullptr);
    EXPECT_EQ(armas_enemigo[99].estela.est_rad_max, 2);
}

}  // namespace

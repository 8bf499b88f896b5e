// cargar_datos_juego on a small game folder: what it loads, and which message a missing
// object gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "startup/comun.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/ia.h"
#include "tests/startup/fatal_prueba.h"
#include "tests/startup/juego_prueba.h"

namespace {

// A copy of the test folder, changed by the given shell commands run inside it.
std::string preparar(const std::string &caso, const std::vector<std::string> &cambios)
{
    // juego_prueba gives the folder with the finished datafiles, and an empty string means there
    // is none. The check is an EXPECT because gtest's ASSERT macros work only in functions that
    // return void.
    std::string base = juego_prueba();
    EXPECT_FALSE(base.empty());
    std::string dir = "caso_" + caso;
    // An old copy is removed first, so files left by an interrupted run cannot mix with this one.
    // The copy stands beside the folder juego_prueba: the case jugador_bitmap reaches its source
    // bitmap through ../juego_prueba.
    ejecutar("rm -rf " + dir + " && mkdir " + dir + " && cp " + base + "/*.dat " + dir);
    // Each command carries its own cd, joined with &&, so a failed cd and a failed edit both give
    // a non-zero result. An edit that failed unnoticed would leave an intact folder, and the case
    // would then blame the loader.
    for (auto &c : cambios) EXPECT_EQ(ejecutar("cd " + dir + " && " + c), 0) << c;
    return dir;
}

// Meant for the child process of EXPECT_EXIT: it never returns. The exit code tells the outcome: 0
// for a full load, 1 for a fatal message, 3 for a folder that could not be entered. Its chdir
// leaves the parent's directory alone, so the parent can still use the relative folder name.
void cargar_en(const std::string &dir)
{
    // EXPECT_EXIT compares its pattern with what the child writes to stderr, so the load runs
    // inside fatal_a_stderr.
    fatal_a_stderr([&] {
        if (chdir(dir.c_str()) != 0) exit(3);
        // Has to be set before the load, which takes this font for hud_font when the datafile has
        // no usable one.
        fuente_defecto = font;
        cargar_datos_juego();
    });
    exit(0);
}

// In-place edits of an unpacked datafile; PAL is the head of a 1024-byte palette object.
#define PERL "perl -0777 -pi -e '"
// Both length fields hold hex 400, which is 1024. The doubled backslashes pass the escapes on to
// Perl as text; a real zero byte here would end the command string early.
#define PAL "PAL \\x00\\x00\\x04\\x00\\x00\\x00\\x04\\x00"

// One damaged folder and the message it must give. nombre becomes part of a folder name in shell
// commands, so it must be one plain word. cambios run in order, later ones relying on earlier
// ones. mensaje is a regular expression, which is why brackets, parentheses and asterisks are
// escaped.
struct caso_fatal {
    const char *nombre;
    std::vector<std::string> cambios;
    const char *mensaje;
};

// Some cases remove two objects to fix the order of the checks: without explo_snd_1 and chispa_0
// the message names chispa, and without premios and enemigos it names premios. A new check in the
// loader must keep that order.
TEST(CargaDatosJuego, MensajesFatalesEnSuOrden)
{
    // The byte edits need files unpacked with -c0, or the patterns would not be found. They also
    // keep lengths consistent: in efecto_sin_pixeles the object shrinks from hex 106, which is 262
    // bytes (6 of header and 256 pixels), to 6, so the zero width is the only damage.
    const caso_fatal casos[] = {
        {"sin_main", {"rm solvmain.dat"}, "ERROR: no existe pal_game en solvmain.dat\n"},
        {"sin_paleta", {"dat solvmain.dat -d pal_game"}, "ERROR: no existe pal_game en solvmain.dat\n"},
        {"paleta_no_pal", {"dat solvmain.dat -d pal_game", "printf 'x\\n' > p.txt",
                           "dat -n0 solvmain.dat -a -t DATA p.txt", "dat -n0 solvmain.dat P_TXT NAME=pal_game"},
         "ERROR: no existe pal_game en solvmain.dat\n"},
        {"sin_ia", {"rm ia.dat"}, "ERROR: fallo hacer_cache_ia\\(\\);\n"},
        {"sin_guion", {"dat solvmain.dat -d gamescript"},
         "ERROR: el gamescript no esta definido en solvmain.dat\n"},
        {"orden_efectos", {"dat solvmain.dat -d explo_snd_1 chispa_0"}, "ERROR: falta un objeto chispa_\\[0..2\\]\n"},
        {"sin_burn", {"dat solvmain.dat -d burn_2"}, "ERROR: falta un objeto burn_\\[0..2\\]\n"},
        {"sin_jugador", {"dat solvmain.dat -d jugador"}, "ERROR: el jugador no esta definido en solvmain.dat\n"},
        // A bitmap where the text should be: missing, not read as text past its end.
        {"jugador_bitmap", {"dat solvmain.dat -d jugador", "cp ../juego_prueba/fuentes/nave.bmp jugador.bmp",
                            "dat -n0 solvmain.dat -a -t BMP jugador.bmp", "dat -n0 solvmain.dat JUGADOR_BMP NAME=jugador"},
         "ERROR: el jugador no esta definido en solvmain.dat\n"},
        {"sin_nave", {"dat solvmain.dat -d nave_2"},
         "ERROR: en el jugador: spr_\\* no esta definido en solvmain.dat\n"},
        {"sin_premios", {"dat solvmain.dat -d premios enemigos"},
         "ERROR: los premios no estan definidos en solvmain.dat\n"},
        {"sin_enemigos", {"dat solvmain.dat -d enemigos"},
         "ERROR: los enemigos no estan definidos en solvmain.dat\n"},
        {"sin_menu", {"rm solvmnu.dat"}, "ERROR: no se pudo abrir 'solvmnu.dat'\n"},
        {"sin_pal_menu", {"dat solvmnu.dat -d main_menu_pal"}, "ERROR: no se pudo obtener 'main_menu_pal'\n"},
        {"sin_fondo_menu", {"dat solvmnu.dat -d main_menu_bmp"},
         "ERROR: no existe 'main_menu_bmp' en 'solvmnu.dat'\n"},
        // Damaged files are refused before the library's loader sees them.
        {"main_cortado", {"head -c $(($(stat -c %s solvmain.dat) / 2)) solvmain.dat > x && mv x solvmain.dat"}, "ERROR: no se pudo cargar solvmain.dat\n"},
        {"menu_cortado", {"head -c $(($(stat -c %s solvmnu.dat) / 2)) solvmnu.dat > x && mv x solvmnu.dat"}, "ERROR: no se pudo abrir 'solvmnu.dat'\n"},
        {"ia_cortado", {"head -c $(($(stat -c %s ia.dat) / 2)) ia.dat > x && mv x ia.dat"}, "ERROR: fallo hacer_cache_ia\\(\\);\n"},
        // Palettes and sprites edited in the unpacked files: 16 entries (a damaged file, as any
        // palette short of 256 entries), a component of 64, and the first 16x16 bitmap
        // (explo_bmp_0) made 0 pixels wide.
        {"paleta_corta", {"dat -n0 solvmain.dat -c0", PERL "s/" PAL "(.{16}).{1008}/PAL \\x00\\x00\\x00\\x10\\x00\\x00\\x00\\x10$1/s' solvmain.dat"},
         "ERROR: no se pudo cargar solvmain.dat\n"},
        {"paleta_fuera_de_rango", {"dat -n0 solvmain.dat -c0", PERL "s/(" PAL ")./$1\\x40/s' solvmain.dat"},
         "ERROR: no existe pal_game en solvmain.dat\n"},
        {"pal_menu_corta", {"dat -n0 solvmnu.dat -c0", PERL "s/" PAL "(.{16}).{1008}/PAL \\x00\\x00\\x00\\x10\\x00\\x00\\x00\\x10$1/s' solvmnu.dat"},
         "ERROR: no se pudo abrir 'solvmnu.dat'\n"},
        {"efecto_sin_pixeles", {"dat -n0 solvmain.dat -c0",
                                PERL "s/BMP \\x00\\x00\\x01\\x06\\x00\\x00\\x01\\x06\\x00\\x08\\x00\\x10\\x00\\x10.{256}/"
                                     "BMP \\x00\\x00\\x00\\x06\\x00\\x00\\x00\\x06\\x00\\x08\\x00\\x00\\x00\\x10/s' solvmain.dat"},
         "ERROR: falta un objeto explo_bmp_\\[0..2\\]\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        std::string dir = preparar(c.nombre, c.cambios);
        // In the threadsafe style the child starts this test again from its beginning, so preparar
        // also runs there. It must therefore be repeatable and build the same folder each time.
        EXPECT_EXIT(cargar_en(dir), ::testing::ExitedWithCode(1), c.mensaje);
        ejecutar("rm -rf " + dir);
    }
}

// A definition text holding a 6-byte form, on which the library's parser looped for ever: loads.
TEST(CargaDatosJuego, TextoQueColgabaElLector)
{
    // The text is exported, extended and put back. printf turns octal 375 into hex FD, the first
    // byte of a 6-byte form. The old object is deleted before the new one takes its name, so only
    // one is called jugador.
    std::string dir = preparar("texto_colgado", {"dat solvmain.dat -e jugador -o j.txt",
                                                 "printf '\\375\\272\\272\\272\\272\\272\\226\\n' >> j.txt",
                                                 "dat -n0 solvmain.dat -d jugador", "dat -n0 solvmain.dat -a -t DATA j.txt",
                                                 "dat -n0 solvmain.dat J_TXT NAME=jugador"});
    EXPECT_EXIT(cargar_en(dir), ::testing::ExitedWithCode(0), "");
    ejecutar("rm -rf " + dir);
}

// Runs in the test process itself, because the loaded globals are examined afterwards. The
// directory and the globals therefore have to be put back by hand.
TEST(CargaDatosJuego, CargaCompleta)
{
    std::string dir = preparar("completo", {});
    char previo[4096];
    ASSERT_NE(getcwd(previo, sizeof(previo)), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    fuente_defecto = font;
    liberar_cache_ia();
    cargar_datos_juego();
    // Loading twice unloads the first datafiles.
    liberar_cache_ia();
    cargar_datos_juego();
    // Done before the checks, so that an ASSERT ending the test early does not leave later tests
    // in this folder.
    ASSERT_EQ(chdir(previo), 0);

    EXPECT_NE(datafile_principal, nullptr);
    EXPECT_NE(datafile_menu, nullptr);
    EXPECT_GT(bytes_cargados, 0);
    EXPECT_STREQ(game_intro, "intro.dat");
    EXPECT_STREQ(game_over, "null");
    EXPECT_EQ(hud_font, fuente_defecto);  // "hud_font" is no font
    PALETTE p;
    paleta_prueba(p);
    // Three bytes are the red, green and blue of one sample entry; the filler byte after them is
    // not compared.
    EXPECT_EQ(memcmp(&pal_game[77], &p[77], 3), 0);
    EXPECT_EQ(memcmp(&main_menu_pal[77], &p[77], 3), 0);
    EXPECT_EQ(color_map, &tabla_transparencia);
    EXPECT_EQ(rgb_map, &tabla_rgb);
    for (int i = 0; i < 3; i++) {
        EXPECT_NE(explo_bmp[i], nullptr);
        ASSERT_NE(explo_snd[i], nullptr);
        EXPECT_EQ(explo_snd[i]->priority, 30);
        EXPECT_NE(chispa[i], nullptr);
        EXPECT_NE(burn[i], nullptr);
        ASSERT_NE(jugador.spr[i], nullptr);
        EXPECT_EQ(jugador.sombra[i]->w, 32);
    }
    EXPECT_NE(humo, nullptr);
    EXPECT_NE(shop_bmp, nullptr);
    ASSERT_NE(help_txt, nullptr);
    // An exact match needs a zero byte right after the third character.
    EXPECT_STREQ(help_txt, "abc");
    // Null after a completed load: these two objects are optional, while a missing main_menu_bmp
    // is fatal.
    EXPECT_EQ(about_txt, nullptr);
    EXPECT_EQ(about_bmp, nullptr);
    ASSERT_NE(main_menu_bmp, nullptr);
    EXPECT_EQ(main_menu_bmp->w, 640);
    EXPECT_EQ(jugador.init_money, 500);
    EXPECT_NE(armas_jugador[0].mascara, nullptr);
    // Speeds are 16.16 fixed point: -8 pixels is stored as -524288, and negative y goes up the
    // screen.
    EXPECT_EQ(armas_jugador[0].vy, -8 * 65536);
    EXPECT_EQ(premios[0].vida, 300);
    ASSERT_NE(clases_enemigo[0].tipo_ia, nullptr);
    EXPECT_EQ(clases_enemigo[0].tipo_ia->cant_pasos, 2);
    EXPECT_EQ(clases_enemigo[0].tipo_ia->pasos[1].dx_min, -2);
    // Slots 0 and 3 hold the same pointer, so one bitmap can serve several slots.
    EXPECT_EQ(clases_enemigo[0].spr[3], clases_enemigo[0].spr[0]);
    EXPECT_EQ(armas_enemigo[0].vida, 90);
    // Two programs, the later one first in the cache.
    ASSERT_NE(lista_ia, nullptr);
    EXPECT_STREQ(lista_ia->nombre, "otra");
    EXPECT_EQ(lista_ia->cant_pasos, 1);
    ejecutar("rm -rf " + dir);

    // Later tests put fixtures of their own in these globals.
    liberar_definiciones();
    liberar_cache_ia();
    unload_datafile(datafile_principal);
    unload_datafile(datafile_menu);
    // A later load unloads what these pointers hold; left as they were, they would be unloaded
    // twice.
    datafile_principal = datafile_menu = nullptr;
}

}  // namespace

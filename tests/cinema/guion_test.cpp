// The script runner: lines, tokens and slots, comments, the command table, fatal lines, aborts.
#include <allegro.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cinema/cinema.h"
#include "tests/arnes/reloj.h"
#include "startup/datafile_memoria.h"
#include "startup/comun.h"
#include "startup/config.h"
#include "startup/fatal_prueba.h"
#include "tests/startup/datafile_bytes.h"
#include "world/juego.h"

namespace {

// Runs scripts with no datafile unless a test gives one, so what is checked is the runner itself:
// the globals numero_linea, cursor_x, param_str and their like after correr returns. The key
// buffer and key table start empty, since together they can abort a run.
class Guion : public ::testing::Test {
protected:
    void SetUp() override
    {
        instalar_reloj_falso();
        doble_buffer = create_bitmap(640, 480);
        clear_keybuf();
        memset((void *)key, 0, KEY_MAX);
    }
    void TearDown() override
    {
        clear_keybuf();
        memset((void *)key, 0, KEY_MAX);
        destroy_bitmap(doble_buffer);
        doble_buffer = NULL;
    }
    int correr(const std::string &texto, DATAFILE *dat = NULL)
    {
        return ejecutar_guion(texto.data(), (long)texto.size(), dat);
    }
};

TEST_F(Guion, LineEndsCountEachCarriageReturnAndLineFeed)
{
    // The count starts at 1 and grows with each CR or LF, so the four characters of two CR LF
    // pairs give 5.
    struct { const char *texto; int lineas; } casos[] = {
        {"", 1},
        {"# one", 1},
        {"#a\n#b", 2},
        {"#a\r#b\n#c\r\n", 5},   // CR LF ends two lines; the text's end runs one more
        {"\r\n\r\n", 5},
    };
    for (auto &c : casos) {
        EXPECT_EQ(correr(c.texto), 0) << c.texto;
        EXPECT_EQ(numero_linea, c.lineas) << c.texto;
    }
}

TEST_F(Guion, LongLinesEndAt2047AndLoseTheNextCharacter)
{
    std::string largo = "locate 1 2 3";
    // Pads with blanks, which trimming removes, so the command still reads as locate 1 2 3 while
    // the line is exactly full.
    largo.resize(2047, ' ');
    // The 2048th character ends the line and is lost; "locate" after it is a line of its own.
    correr(largo + "Qlocate 4 5 6");
    EXPECT_EQ(numero_linea, 2);
    EXPECT_EQ(cursor_x, 4);
    EXPECT_EQ(ancho_texto, 6);

    std::string exacto = "locate 7 8 9";
    exacto.resize(2047, ' ');
    correr(exacto);
    EXPECT_EQ(numero_linea, 1);
    EXPECT_EQ(cursor_x, 7);
}

TEST_F(Guion, ControlAndHighBytesAreBlanks)
{
    // The literals are split because a hex escape takes in every hex digit that follows: \x01 and
    // the 5 written together would be a single escape.
    correr(std::string("locate\t4\x01") + "5\xe9" + "6");
    EXPECT_EQ(cursor_x, 4);
    EXPECT_EQ(cursor_y, 5);
    EXPECT_EQ(ancho_texto, 6);
    correr("echo caf\xe9 ole");
    EXPECT_STREQ(texto_parametro, "caf  ole");
}

TEST_F(Guion, TokensFillSlotsAndTheRestOfTheLineKeepsInnerBlanks)
{
    correr("locate 10 20 logo");
    EXPECT_EQ(cant_parametros, 3);
    EXPECT_EQ(param_int[1], 20);
    EXPECT_STREQ(param_str[2], "logo");
    // A word in a numeric slot reads as 0, while its text stays in param_str.
    EXPECT_EQ(param_int[2], 0);
    EXPECT_STREQ(texto_parametro, "10 20 logo");
    correr("echo   one   two  ");
    EXPECT_STREQ(comando_guion, "echo");
    EXPECT_STREQ(texto_parametro, "one   two");
    EXPECT_EQ(cant_parametros, 2);
    EXPECT_STREQ(param_str[0], "one");
    EXPECT_STREQ(param_str[1], "two");

    // The slots hold the first 99 tokens, 0 to 98, and the other 21 are dropped from them, but
    // texto_parametro still has the whole line for echo.
    std::string muchos = "echo";
    for (int i = 1; i <= 120; i++)
        muchos += " " + std::to_string(i);
    correr(muchos);
    EXPECT_EQ(cant_parametros, 99);
    EXPECT_EQ(param_int[98], 99);
    EXPECT_STREQ(param_str[98], "99");
    EXPECT_NE(strstr(texto_parametro, " 120"), nullptr);

    correr("echo " + std::string(300, 'w') + " -12x abc");
    // A token is cut to 255 characters, and the next one still lands in its own slot. Numbers stop
    // at the first character that is not a digit, so -12x gives -12.
    EXPECT_EQ(strlen(param_str[0]), 255u);
    EXPECT_EQ(param_int[1], -12);
    EXPECT_EQ(param_int[2], 0);
}

TEST_F(Guion, CommentsAndBlankLinesRunNothing)
{
    // Cls with a capital is no command and would end the program, so reaching the next line shows
    // the comments were skipped.
    correr("locate 1 1 1\n     # Cls not run\n\n   \n#Cls");
    EXPECT_EQ(cursor_x, 1);
    // A # starts a comment only as the first thing on a line; after a command it is ordinary text.
    correr("echo # note");
    EXPECT_STREQ(texto_parametro, "# note");
}

TEST_F(Guion, TrimmingTouchesOnlyBlanks)
{
    char d[32];
    EXPECT_STREQ(recortar_espacios(d, "  a b  "), "a b");
    EXPECT_STREQ(recortar_espacios(d, "    "), "");
    EXPECT_STREQ(recortar_espacios(d, ""), "");
    EXPECT_STREQ(recortar_espacios(d, "\ta\t"), "\ta\t");
}

TEST(TablaComandos, KeywordsAndMinimumsInOrder)
{
    struct { const char *nombre; int minimo; } esperado[] = {
        {"cls", 3}, {"fade_out", 1}, {"fade_out_color", 4}, {"rect", 7}, {"rectfill", 7},
        {"line", 7}, {"locate", 3}, {"text_color", 3}, {"text_back", 3}, {"text_font", 0},
        {"echo", 0}, {"echo_centre_x", 0}, {"echo_centre_xy", 0}, {"rest", 1},
        {"set_palette", 1}, {"set_palette_default", 0}, {"blit", 3}, {"sprite", 3},
        {"stretch_blit", 5}, {"play_sample", 4}, {"play_fli", 7}, {"clear_fli_back", 3},
        {"keyboard_cancel_fli", 1},
    };
    int n = 0;
    while (comandos_cinema[n].nombre)
        n++;
    // Must hold before the loop, which indexes esperado by the same number.
    ASSERT_EQ(n, 23);
    for (int i = 0; i < n; i++) {
        EXPECT_STREQ(comandos_cinema[i].nombre, esperado[i].nombre);
        EXPECT_EQ(comandos_cinema[i].min_params, esperado[i].minimo) << esperado[i].nombre;
        EXPECT_NE(comandos_cinema[i].proc, nullptr);
    }
}

using GuionFatal = Guion;

// One argument short of each command's minimum stops the program naming the minimum.
TEST_F(GuionFatal, EveryCommandOneArgumentShortIsFatal)
{
    for (int i = 0; comandos_cinema[i].nombre; i++) {
        int m = comandos_cinema[i].min_params;
        // A command with a minimum of 0 cannot be one argument short.
        if (m == 0)
            continue;
        std::string linea = comandos_cinema[i].nombre;
        for (int k = 0; k < m - 1; k++)
            linea += " 1";
        // For cls, which needs 3, the line is cls 1 1. EXPECT_EXIT takes a regular expression, so
        // the parentheses of the message are escaped.
        std::string esperado = "linea\\(1\\)='" + linea + "'\nInsuficientes parametros \\(requiere " +
                               std::to_string(m) + "\\)!";
        EXPECT_EXIT(fatal_a_stderr([&] { correr(linea); }), ::testing::ExitedWithCode(1), esperado)
            << linea;
    }
}

TEST_F(GuionFatal, TheThreeMessages)
{
    EXPECT_EXIT(fatal_a_stderr([&] { correr("# intro\r\ncls 0 0 0\r\nCls 0 0 0"); }),
                ::testing::ExitedWithCode(1),
                "ERROR:\ncinema:\nscript:linea\\(5\\)='Cls 0 0 0'\nComando no reconocido!");
    EXPECT_EXIT(fatal_a_stderr([&] { correr("rest"); }), ::testing::ExitedWithCode(1),
                "script:linea\\(1\\)='rest'\nInsuficientes parametros \\(requiere 1\\)!");
    EXPECT_EXIT(fatal_a_stderr([&] { correr("\ntext_font nofont"); }), ::testing::ExitedWithCode(1),
                "script:linea\\(2\\)='text_font nofont'\nEl comando 'text_font' fallo\n"
                "Posibles parametros incorrectos o falta de objetos...");
    // A line of format directives is quoted as it stands.
    EXPECT_EXIT(fatal_a_stderr([&] { correr("blit 0 0 %s%n%s"); }), ::testing::ExitedWithCode(1),
                "='blit 0 0 %s%n%s'\nEl comando 'blit' fallo");
}

TEST_F(GuionFatal, AFullLengthLineIsQuotedWhole)
{
    // 4 + 2042 + 1 = 2047, the longest line. The z at the very end shows in the message only if
    // nothing was cut off.
    std::string linea = "nada" + std::string(2042, 'x') + "z";
    ASSERT_EQ(linea.size(), 2047u);
    EXPECT_EXIT(fatal_a_stderr([&] { correr(linea); }), ::testing::ExitedWithCode(1),
                "xxz'\nComando no reconocido!");
}

TEST_F(Guion, AbortNeedsAKeyWaitingAndEscEnterOrSpaceHeld)
{
    const std::string guion = "locate 1 0 0\nlocate 2 0 0";
    int teclas[] = {KEY_ESC, KEY_ENTER, KEY_SPACE};
    for (int k : teclas) {
        clear_keybuf();
        simulate_keypress(KEY_A << 8 | 'a');
        key[k] = 1;
        // The waiting key is a plain A: what it is does not matter, only that the buffer is not
        // empty while one of the three is held. The check comes after a command has run, so the
        // first locate takes effect.
        EXPECT_EQ(correr(guion), -1);
        EXPECT_EQ(cursor_x, 1) << "the line after the abort ran";
        EXPECT_TRUE(keypressed()) << "the key stays in the buffer";
        key[k] = 0;
    }
    // Either alone does not end it.
    clear_keybuf();
    key[KEY_ESC] = 1;
    EXPECT_EQ(correr(guion), 0);
    key[KEY_ESC] = 0;
    simulate_keypress(KEY_A << 8 | 'a');
    // X held with a key waiting is not one of the three, so both lines run.
    key[KEY_X] = 1;
    EXPECT_EQ(correr(guion), 0);
    EXPECT_EQ(cursor_x, 2);
    key[KEY_X] = 0;
    // Comments never look at the keys.
    clear_keybuf();
    simulate_keypress(KEY_A << 8 | 'a');
    key[KEY_ESC] = 1;
    EXPECT_EQ(correr("# a\n# b"), 0);
}

TEST_F(Guion, ARunResetsTheStateOfTheLastOne)
{
    correr("locate 5 6 7\ntext_color 0 0 0\nkeyboard_cancel_fli 0\nclear_fli_back 9 9 9");
    // Fills the buffer with a colour other than 0, so the last check proves that the run cleared
    // it.
    clear_to_color(doble_buffer, 3);
    correr("");
    EXPECT_EQ(cursor_x, 0);
    EXPECT_EQ(cursor_y, 0);
    EXPECT_EQ(ancho_texto, 640);
    EXPECT_EQ(color_texto, makecol(255, 255, 255));
    EXPECT_EQ(color_fondo_texto, -1);
    EXPECT_EQ(tecla_cancela_fli, -1);
    EXPECT_EQ(fondo_fli_r, 0);
    EXPECT_EQ(fuente_guion, font);
    EXPECT_EQ(getpixel(doble_buffer, 10, 10), 0);
}

// Each object a file for the library's dat tool; the datafile is made as the content build does.
static std::string hacer_datafile(const std::string &dir, const std::vector<std::pair<std::string, std::string>> &textos)
{
    std::string dat = dir + "/cine.dat";
    // The old file goes first because dat -a adds to an existing datafile: a second call in the
    // same directory would otherwise keep the objects of the first.
    std::string orden = "cd " + dir + " && rm -f cine.dat";
    for (auto &t : textos) {
        FILE *f = fopen((dir + "/" + t.first).c_str(), "wb");
        fwrite(t.second.data(), 1, t.second.size(), f);
        fclose(f);
        orden += " && dat cine.dat -a -t DATA " + t.first + " >/dev/null";
    }
    EXPECT_EQ(system(orden.c_str()), 0);
    return dat;
}

TEST_F(Guion, ScriptOfTheLanguageFallsBackToPlainThenEnglish)
{
    char plantilla[] = "/tmp/solv_cine_XXXXXX";
    std::string dir = mkdtemp(plantilla);
    std::string todos = hacer_datafile(dir, {{"guion_txt_es", "locate 1 0 0"}, {"guion_txt", "locate 2 0 0"},
                                              {"guion_txt_en", "locate 3 0 0"}});
    char antes[3];
    memcpy(antes, idioma, 3);
    // There is no guion_txt_fr, so fr falls to the plain guion_txt, which sets 2, although an
    // English script is there too.
    struct { const char *idioma; int x; } casos[] = {{"es", 1}, {"fr", 2}};
    for (auto &c : casos) {
        memcpy(idioma, c.idioma, 3);
        cursor_x = 0;
        reproducir_cinema(todos.c_str());
        EXPECT_EQ(cursor_x, c.x) << c.idioma;
    }
    std::string ingles = hacer_datafile(dir, {{"guion_txt_en", "locate 3 0 0"}});
    memcpy(idioma, "es", 3);
    cursor_x = 0;
    reproducir_cinema(ingles.c_str());
    EXPECT_EQ(cursor_x, 3);
    EXPECT_EQ(datafile_cinema, nullptr);

    // Cut-scenes off, or no such file: nothing runs.
    int videos = quiere_videos;
    quiere_videos = 0;
    cursor_x = 0;
    reproducir_cinema(ingles.c_str());
    EXPECT_EQ(cursor_x, 0);
    // Switched back on before the next call, so that the absent file alone is what keeps it from
    // running.
    quiere_videos = videos;
    reproducir_cinema((dir + "/none.dat").c_str());
    EXPECT_EQ(cursor_x, 0);
    memcpy(idioma, antes, 3);
    system(("rm -rf " + dir).c_str());
}

// A cut-scene datafile of objects the `dat` tool cannot store (no bytes, a palette cut short).
static std::string escribir_cine(const std::string &dir, const std::vector<std::string> &objetos)
{
    std::string ruta = dir + "/cine.dat";
    escribir(ruta, cuerpo(objetos), false);
    return ruta;
}

TEST_F(Guion, AnEmptyScriptRunsItsOneEmptyLineWithoutFallingBack)
{
    char plantilla[] = "/tmp/solv_cine_XXXXXX";
    std::string dir = mkdtemp(plantilla);
    std::string dat = escribir_cine(dir, {objeto(DAT_DATA, "", -1, "guion_txt_es"),
                                          objeto(DAT_DATA, "locate 3 0 0", -1, "guion_txt_en")});
    char antes[3];
    memcpy(antes, idioma, 3);
    memcpy(idioma, "es", 3);
    // 9 tells three outcomes apart: it stays if nothing runs, becomes 0 if the empty script runs
    // and resets the state, and 3 if the English one runs instead.
    cursor_x = 9;
    numero_linea = 0;
    reproducir_cinema(dat.c_str());
    EXPECT_EQ(cursor_x, 0) << "reset by the run of the empty script, not set by the English one";
    EXPECT_EQ(numero_linea, 1);
    memcpy(idioma, antes, 3);
    system(("rm -rf " + dir).c_str());
}

// set_palette copies 256 entries: a shorter palette object would be read past its end.
TEST_F(Guion, ACutSceneWithAPaletteCutShortPlaysNothing)
{
    char plantilla[] = "/tmp/solv_cine_XXXXXX";
    std::string dir = mkdtemp(plantilla);
    // A palette entry takes 4 bytes, so 1024 is the full 256 entries and 1020 is one short. With
    // the short one cursor_x keeps its 9: not even the reset at the start of a run took place.
    for (size_t tam : {(size_t)1024, (size_t)1020}) {
        std::string dat = escribir_cine(dir, {objeto(DAT_DATA, "set_palette paleta\nlocate 5 0 0", -1, "guion_txt"),
                                              objeto(DAT_PALETTE, std::string(tam, '\x01'), -1, "paleta")});
        cursor_x = 9;
        reproducir_cinema(dat.c_str());
        EXPECT_EQ(cursor_x, tam == 1024 ? 5 : 9) << tam;
    }
    // The full-length case has changed the palette, and makecol in later tests depends on it.
    set_palette(default_palette);
    system(("rm -rf " + dir).c_str());
}

}  // namespace

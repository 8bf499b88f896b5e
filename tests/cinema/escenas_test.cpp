// The game's own cut-scenes: every datafile the game script names passes the game's datafile check,
// every script of it parses, names objects that exist with the right type, keeps to printable
// ASCII, and together they use all 23 commands; their animations decode and start their frame
// sounds.
#include <allegro.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinema/cinema.h"
#include "startup/datafile.h"
#include "tests/arnes/reloj.h"
#include "world/juego.h"

namespace {

std::string en_juego(const std::string &f) { return std::string(SOLVANE_DIR_JUEGO) + "/" + f; }

// Reads the game script out of solvmain.dat and lists the cut-scene datafiles it names: intro,
// game over, then an entry and an exit scene a level. If the object cannot be loaded the list is
// empty, which the count in the first test catches.
std::vector<std::string> nombres_cinemas()
{
    std::vector<std::string> v;
    DATAFILE *d = load_datafile_object(en_juego("solvmain.dat").c_str(), "gamescript");
    if (!d)
        return v;
    // Makes the script text the library's current configuration, which the get_config_string calls
    // below read. The strings they return are copied into the vector, so a later change of
    // configuration does not touch the list.
    set_config_data((const char *)d->dat, (int)d->size);
    v.push_back(get_config_string("cine", "game_intro", "null"));
    v.push_back(get_config_string("cine", "game_over", "null"));
    char sec[32];
    // Stops at the first level without a level_dat, so levels after a gap in the numbering would
    // not be seen.
    for (int n = 1; n < 100; n++) {
        snprintf(sec, sizeof sec, "nivel_%d", n);
        if (strcmp(get_config_string(sec, "level_dat", "null"), "null") == 0)
            break;
        v.push_back(get_config_string(sec, "cine_in", "null"));
        v.push_back(get_config_string(sec, "cine_out", "null"));
    }
    unload_datafile_object(d);
    return v;
}

// Which argument slot of a command names an object, and of what type.
const std::map<std::string, std::pair<int, int>> objetos = {
    {"text_font", {0, DAT_FONT}},   {"set_palette", {0, DAT_PALETTE}}, {"blit", {2, DAT_BITMAP}},
    {"sprite", {2, DAT_BITMAP}},    {"stretch_blit", {4, DAT_BITMAP}}, {"play_sample", {0, DAT_SAMPLE}},
    {"play_fli", {5, DAT_FLI}},
};

TEST(Escenas, EveryScriptParsesAndNamesWhatItsDatafileHolds)
{
    std::vector<std::string> cines = nombres_cinemas();
    // Two scenes plus two for each of six levels. Adding a level to the game script changes this
    // number.
    ASSERT_EQ(cines.size(), 14u) << "intro, game over and two per level";
    std::set<std::string> usados;
    for (const std::string &c : cines) {
        ASSERT_NE(c, "null");
        DATAFILE *dat = cargar_datafile(en_juego(c).c_str());
        ASSERT_NE(dat, nullptr) << c;
        for (const char *idioma : {"guion_txt_en", "guion_txt_es"}) {
            DATAFILE *g = find_datafile_object(dat, idioma);
            ASSERT_NE(g, nullptr) << c << " " << idioma;
            std::string texto((const char *)g->dat, g->size);
            std::istringstream lineas(texto);
            std::string l;
            int n = 0;
            // Splits at line feeds alone, so a carriage return stays in the line and fails the
            // check below, as a tab does.
            while (std::getline(lineas, l)) {
                n++;
                // Unsigned, so that bytes from 128 up compare as large values and not as negative
                // ones.
                for (unsigned char ch : l)
                    ASSERT_TRUE(ch >= 32 && ch < 128) << c << " " << idioma << " line " << n;
                std::istringstream t(l);
                std::vector<std::string> tok;
                for (std::string w; t >> w;)
                    tok.push_back(w);
                if (tok.empty() || tok[0][0] == '#')
                    continue;
                const comando_cinema *k = comandos_cinema;
                while (k->nombre && tok[0] != k->nombre)
                    k++;
                ASSERT_NE(k->nombre, nullptr) << c << " line " << n << ": " << l;
                EXPECT_GE((int)tok.size() - 1, k->min_params) << c << " line " << n << ": " << l;
                usados.insert(tok[0]);
                auto o = objetos.find(tok[0]);
                // Slots count from 0 after the command word, hence the + 1: play_fli's slot 5 is
                // tok[6]. The size test passes over an argument left out, as text_font allows.
                if (o != objetos.end() && (int)tok.size() > o->second.first + 1) {
                    DATAFILE *ob = find_datafile_object(dat, tok[o->second.first + 1].c_str());
                    ASSERT_NE(ob, nullptr) << c << " line " << n << ": " << l;
                    EXPECT_EQ(ob->type, o->second.second) << c << " line " << n << ": " << l;
                }
                // Text of an echo stays inside the 640-pixel buffer at the 8-pixel font.
                if (tok[0] == "locate" && tok.size() >= 4) {
                    EXPECT_LE(atoi(tok[1].c_str()) + atoi(tok[3].c_str()), 640) << c << ": " << l;
                }
            }
        }
        unload_datafile(dat);
    }
    int total = 0;
    // The table ends at a null name. usados gathers the commands of both languages and of all the
    // datafiles, so a command needs just one script to use it.
    for (const comando_cinema *k = comandos_cinema; k->nombre; k++, total++)
        EXPECT_TRUE(usados.count(k->nombre)) << k->nombre << " is used by no script";
    EXPECT_EQ(total, 23);
}

TEST(Escenas, AnimationsDecodeAndPlayTheirFrameSounds)
{
    instalar_reloj_falso();
    instalar_sonido_falso();
    doble_buffer = create_bitmap(640, 480);
    int animaciones = 0;
    for (const std::string &c : nombres_cinemas()) {
        DATAFILE *dat = cargar_datafile(en_juego(c).c_str());
        ASSERT_NE(dat, nullptr) << c;
        DATAFILE *fli = find_datafile_object(dat, "vuelo");
        DATAFILE *lista = find_datafile_object(dat, "sonidos_vuelo");
        if (fli) {
            ASSERT_NE(lista, nullptr) << c;
            std::string t((const char *)lista->dat, lista->size);
            // One pass must start as many samples as the list has sections. A section for a frame
            // the animation does not reach, or one naming an absent sample, would leave the two
            // counts different.
            size_t secciones = 0;
            for (size_t p = t.find("[FRAME_"); p != std::string::npos; p = t.find("[FRAME_", p + 1))
                secciones++;
            muestras_tocadas.clear();
            std::string guion = "play_fli 0 0 640 480 1 vuelo sonidos_vuelo";
            // 0 means the script ran to its end and was not aborted.
            EXPECT_EQ(ejecutar_guion(guion.data(), (long)guion.size(), dat), 0) << c;
            EXPECT_EQ(muestras_tocadas.size(), secciones) << c;
            EXPECT_GT(secciones, 3u);
            animaciones++;
        }
        unload_datafile(dat);
    }
    // Datafiles without a vuelo object are passed over, so without this check the test could
    // succeed having played nothing.
    EXPECT_GE(animaciones, 1);
    destroy_bitmap(doble_buffer);
    doble_buffer = NULL;
}

}  // namespace

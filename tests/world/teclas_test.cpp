// The hot keys of play: their order within one tick, the dialogs each opens, the dimmed palette
// under them and the counters zeroed after them.
#include <aldumb.h>
#include <allegro.h>
#include <string.h>

#include <gtest/gtest.h>
#include <string>

#include "menus/configuracion.h"
#include "startup/config.h"
#include "startup/data.h"
#include "startup/inicio.h"
#include "startup/nivel.h"
#include "tests/arnes/reloj.h"
#include "tests/menus/falsos.h"
#include "world/juego.h"
#include "world/sonido.h"
#include "world/teclas.h"

namespace {

// Drives procesar_teclas_calientes by setting entries in Allegro's key array, then checks the
// globals it changed and the dialogs it opened. The fake dialogs take their answers from
// respuestas and respuestas_alerta, and log each opening as text in registro. Tables of cases
// build a fresh teclas_limpias and dialogos_falsos per case, so no held key or unused answer
// reaches the next one. The last test also needs a real music module and is skipped without it.
const char MENU_JUEGO[] = "popup Configuration|Abort Game|Resume game";
const char CONFIGURACION[] = "popup Configuration|Sound|Controls|Details|OK";

// Must be built before a test sets keys, because the constructor wipes them. The destructor wipes
// them again, so an Esc set by a fake dialog cannot leak into a later test.
struct teclas_limpias {
    teclas_limpias()
    {
        // The cast drops the volatile of Allegro's key array, which memset does not accept.
        // Entries are one byte each, so KEY_MAX is also the size.
        memset((void *)key, 0, KEY_MAX);
        // Allegro keeps typed characters in a buffer apart from key[], so clearing one does not
        // clear the other.
        clear_keybuf();
        salir_juego = 0;
    }
    ~teclas_limpias() { memset((void *)key, 0, KEY_MAX); }
};

// All three start non-zero, so a zero found afterwards can only come from the code under test.
void contadores_corriendo()
{
    contador_velocidad = 40;
    fps = 25;
    contador_cuadros = 12;
}

void esperar_contadores_a_cero()
{
    EXPECT_EQ(contador_velocidad.load(), 0);
    EXPECT_EQ(fps.load(), 0);
    EXPECT_EQ(contador_cuadros.load(), 0);
}

// P and Esc are down in the same tick. The pause alert must come first, then the menu, and the
// configuration chosen there third, all from one call.
TEST(TeclasCalientes, PausaPrimeroLuegoElMenuYSuConfiguracion)
{
    teclas_limpias t;
    dialogos_falsos f;
    // Configuration in the in-game menu opens the configuration in the same tick.
    f.respuestas = {fila(1), fila(5)};
    key[KEY_P] = 1;
    key[KEY_ESC] = 1;
    contadores_corriendo();
    procesar_teclas_calientes();
    // Stops the test here on a wrong count, since the lines below index the log.
    ASSERT_EQ(f.registro.size(), 3u);
    EXPECT_EQ(f.registro[0], "alerta Pause|-|Continue|-");
    EXPECT_EQ(f.registro[1], MENU_JUEGO);
    EXPECT_EQ(f.registro[2], CONFIGURACION);
    for (int k : {KEY_P, KEY_PAUSE, KEY_ESC, KEY_F5})
        EXPECT_EQ(key[k], 0) << k;
    esperar_contadores_a_cero();
    EXPECT_EQ(salir_juego, 0);
}

TEST(TeclasCalientes, CadaTeclaSuDialogoYContadoresACero)
{
    char ayuda[] = "help";
    char *antes = help_txt;
    help_txt = ayuda;
    const struct {
        int tecla;
        const char *dialogo;
    } casos[] = {
        {KEY_PAUSE, "alerta Pause|-|Continue|-"},
        {KEY_ESC, MENU_JUEGO},
        {KEY_F5, CONFIGURACION},
        {KEY_F1, "popup X|Help"},
    };
    for (const auto &c : casos) {
        teclas_limpias t;
        dialogos_falsos f;
        // Answers as Esc would, choosing no row, so the menu opens nothing further and the log
        // holds one entry.
        f.respuestas = {fila(-1)};
        key[c.tecla] = 1;
        contadores_corriendo();
        procesar_teclas_calientes();
        ASSERT_EQ(f.registro.size(), 1u) << c.dialogo;
        EXPECT_EQ(f.registro[0], c.dialogo);
        EXPECT_EQ(key[c.tecla], 0);
        esperar_contadores_a_cero();
    }
    // The text lives in this function's own array, so the old pointer goes back before that array
    // ends.
    help_txt = antes;
}

// P is handled ahead of Esc, so an Esc left set by the pause alert would open the menu in the same
// call and log a second entry. The key must therefore be cleared once a dialog returns.
TEST(TeclasCalientes, ElEscQueCierraUnDialogoNoAbreElMenu)
{
    char ayuda[] = "help";
    char *antes = help_txt;
    help_txt = ayuda;
    for (int tecla : {KEY_P, KEY_ESC, KEY_F5, KEY_F1, KEY_F12}) {
        teclas_limpias t;
        dialogos_falsos f;
        // Esc closes the dialog and is still held when it returns.
        f.al_abrir = []() { key[KEY_ESC] = 1; };
        f.respuestas = {fila(-1)};
        key[tecla] = 1;
        procesar_teclas_calientes();
        EXPECT_EQ(f.registro.size(), 1u) << tecla;
        EXPECT_EQ(key[KEY_ESC], 0) << tecla;
    }
    help_txt = antes;
}

TEST(TeclasCalientes, PaletaOscuraBajoElDialogoYLaDelJuegoDespues)
{
    // Allegro colour components run from 0 to 63. Entry 200 becomes 50 in the game palette and 25
    // in the dark one, so the comparisons below can tell the two apart.
    for (int i = 0; i < 256; i++) {
        pal_game[i].r = pal_game[i].g = pal_game[i].b = i / 4;
        paleta_oscura[i].r = paleta_oscura[i].g = paleta_oscura[i].b = i / 8;
    }
    for (int tecla : {KEY_P, KEY_ESC, KEY_F5, KEY_F1}) {
        teclas_limpias t;
        dialogos_falsos f;
        // Counts the openings: if no dialog opened, the palette check inside the callback would
        // never run and the test would prove nothing.
        int vistas = 0;
        f.al_abrir = [&vistas]() {
            PALETTE p;
            get_palette(p);
            EXPECT_EQ(memcmp(p, paleta_oscura, sizeof(PALETTE)), 0);
            vistas++;
        };
        key[tecla] = 1;
        procesar_teclas_calientes();
        EXPECT_EQ(vistas, 1) << tecla;
        PALETTE p;
        get_palette(p);
        EXPECT_EQ(memcmp(p, pal_game, sizeof(PALETTE)), 0) << tecla;
    }
    // The screenshot alert leaves the game as it was shown.
    teclas_limpias t;
    dialogos_falsos f;
    // Puts the game palette on display first, as F12 is expected to keep what is shown and not to
    // install a palette.
    set_palette(pal_game);
    f.al_abrir = []() {
        PALETTE p;
        get_palette(p);
        EXPECT_EQ(memcmp(p, pal_game, sizeof(PALETTE)), 0);
    };
    key[KEY_F12] = 1;
    procesar_teclas_calientes();
    EXPECT_EQ(f.registro.size(), 1u);
}

TEST(TeclasCalientes, AbandonarSoloConSi)
{
    // Each pair is the alert's answer and the expected salir_juego: Yes (1) gives -1, while No (2)
    // and Esc (-1) leave it at 0.
    const int casos[][2] = {{1, -1}, {2, 0}, {-1, 0}};
    for (const auto &c : casos) {
        teclas_limpias t;
        dialogos_falsos f;
        // Row 2 of the menu is Abort Game, which asks for confirmation through an alert. That
        // answer comes from its own queue.
        f.respuestas = {fila(2)};
        f.respuestas_alerta = {c[0]};
        key[KEY_ESC] = 1;
        procesar_teclas_calientes();
        EXPECT_EQ(salir_juego, c[1]) << "answer " << c[0];
        ASSERT_EQ(f.registro.size(), 2u);
        EXPECT_EQ(f.registro[1], "alerta Exit game|-|Yes|No");
    }
    // Resume game and Esc: nothing more.
    for (int r : {3, -1}) {
        teclas_limpias t;
        dialogos_falsos f;
        f.respuestas = {fila(r)};
        key[KEY_ESC] = 1;
        procesar_teclas_calientes();
        EXPECT_EQ(salir_juego, 0);
        EXPECT_EQ(f.registro.size(), 1u);
    }
}

TEST(TeclasCalientes, F11GuardaUnoYNoReiniciaContadores)
{
    teclas_limpias t;
    dialogos_falsos f;
    quiere_debug = 0;
    key[KEY_F11] = 1;
    contadores_corriendo();
    procesar_teclas_calientes();
    EXPECT_EQ(quiere_debug, 1);
    EXPECT_EQ(key[KEY_F11], 0);
    // F11 opens no dialog, so the running counters keep their values.
    EXPECT_EQ(contador_velocidad.load(), 40);
    // Any non-zero value counts as on: both 1 and -1 go to 0, not to their negation.
    for (int antes : {1, -1}) {
        quiere_debug = antes;
        key[KEY_F11] = 1;
        procesar_teclas_calientes();
        EXPECT_EQ(quiere_debug, 0);
    }
    // A key held over ticks acts once until it is reported down again.
    procesar_teclas_calientes();
    EXPECT_EQ(quiere_debug, 0);
    EXPECT_TRUE(f.registro.empty());
}

// F5 through the Sound dialog, which leaves its Music box checked or not, then OK.
void configurar_musica(dialogos_falsos &f, bool marcada)
{
    // The answers nest. The first runs as the Configuration dialog and calls configurar_sonido,
    // whose own dialog takes the second answer before the first one returns OK.
    f.respuestas = {[](DIALOG *) {
                        configurar_sonido();
                        return (int)FILA_CONFIGURACION_OK;
                    },
                    [marcada](DIALOG *d) {
                        // The box may already be ticked from the current setting, so both branches
                        // force it, leaving the row's other flags alone.
                        if (marcada)
                            d[FILA_SONIDO_MUSICA].flags |= D_SELECTED;
                        else
                            d[FILA_SONIDO_MUSICA].flags &= ~D_SELECTED;
                        return (int)FILA_SONIDO_OK;
                    }};
    key[KEY_F5] = 1;
    procesar_teclas_calientes();
}

TEST(TeclasCalientes, F5ReiniciaLaMusicaSoloSiCambioElInterruptor)
{
    std::string nivel = std::string(SOLVANE_DIR_JUEGO) + "/nivel_1.dat";
    if (!exists(nivel.c_str()))
        GTEST_SKIP() << "no real content in " << SOLVANE_DIR_JUEGO;
    // Must come before the load: Allegro reads an object of unregistered type as plain bytes, and
    // the cast to DUH below would then be wrong.
    registrar_lectores_modulos();
    DATAFILE *modulo = load_datafile_object(nivel.c_str(), "musica");
    ASSERT_NE(modulo, nullptr);
    instalar_sonido_falso();
    DUH *musica_antes = info_nivel.musica;
    int quiere_antes = quiere_musica;
    info_nivel.musica = (DUH *)modulo->dat;

    // What counts is the switch, not the stored number: going from 1 to -1 is still on, so the
    // music plays on, while 0 to -1 starts it from the beginning.
    enum { SIGUE, PARADA, DESDE_EL_PRINCIPIO };
    const struct {
        int quiere;  // as the settings file left it: any non-zero value is on
        bool marcada;
        int despues;
    } casos[] = {
        {1, true, SIGUE}, {-1, true, SIGUE}, {1, false, PARADA}, {0, true, DESDE_EL_PRINCIPIO},
    };
    for (const auto &c : casos) {
        teclas_limpias t;
        dialogos_falsos f;
        quiere_musica = c.quiere;
        reproducir_musica(info_nivel.musica);
        long posicion = 0;
        // There is no player when the case starts with music off. Otherwise one update moves the
        // position past 0, which later tells playing on from starting again.
        if (reproductor_musica) {
            actualizar_musica();
            posicion = al_duh_get_position(reproductor_musica);
            ASSERT_GT(posicion, 0);
        }
        configurar_musica(f, c.marcada);
        ASSERT_EQ(f.registro.size(), 2u);
        // The dialog stores -1 for on, even where the setting held 1 before.
        EXPECT_EQ(quiere_musica, c.marcada ? -1 : 0);
        if (c.despues == PARADA) {
            EXPECT_EQ(reproductor_musica, nullptr) << "from " << c.quiere;
            continue;
        }
        ASSERT_NE(reproductor_musica, nullptr) << "from " << c.quiere;
        EXPECT_EQ(al_duh_get_position(reproductor_musica), c.despues == SIGUE ? posicion : 0)
            << "from " << c.quiere;
        detener_musica();
    }
    // The module owns the music, so info_nivel must let go of it before the unload.
    info_nivel.musica = musica_antes;
    quiere_musica = quiere_antes;
    unload_datafile_object(modulo);
}

}  // namespace

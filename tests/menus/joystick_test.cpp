// Joystick set-up: the dialog's loop and switch, the number correction, the calibration alerts
// and the direction indicator read from a fake joy[].
#include <allegro.h>
#include <string.h>

#include <gtest/gtest.h>

#include "menus/joystick.h"
#include "menus/tema.h"
#include "startup/config.h"
#include "tests/menus/falsos.h"

namespace {

// The stick of joystick 0 held in a direction (-1, 0, +1 on each axis; 2 presses both ways).
void mantener_palanca(int h, int v)
{
    JOYSTICK_AXIS_INFO *x = &joy[0].stick[0].axis[0];
    JOYSTICK_AXIS_INFO *y = &joy[0].stick[0].axis[1];
    x->d1 = (h == -1 || h == 2);
    x->d2 = (h == 1 || h == 2);
    y->d1 = (v == 1 || v == 2);
    y->d2 = (v == -1 || v == 2);
}

struct joysticks_falsos {
    int antes;
    joysticks_falsos(int n) : antes(num_joysticks)
    {
        num_joysticks = n;
        memset(&joy[0], 0, sizeof(joy[0]));
    }
    ~joysticks_falsos()
    {
        num_joysticks = antes;
        memset(&joy[0], 0, sizeof(joy[0]));
    }
};

TEST(Joystick, CodigoDeDireccionPorPosicion)
{
    joysticks_falsos j(1);
    const int casos[][3] = {
        {-1, 1, 7}, {0, 1, 8},  {1, 1, 9},  {-1, 0, 4}, {0, 0, 5}, {1, 0, 6},
        {-1, -1, 1}, {0, -1, 2}, {1, -1, 3},
        // Both ways at once: right wins, up wins.
        {2, 0, 6}, {0, 2, 8}, {2, 2, 9}, {-1, 2, 7},
    };
    for (const auto &c : casos) {
        mantener_palanca(c[0], c[1]);
        EXPECT_EQ(direccion_joystick(0), c[2]) << "h " << c[0] << " v " << c[1];
    }
}

// A palette of 256 greys, so that every theme colour has an index of its own.
struct paleta_grises {
    paleta_grises()
    {
        PALETTE p;
        for (int i = 0; i < 256; i++)
            p[i].r = p[i].g = p[i].b = i / 4;
        set_palette(p);
        rgb_map = NULL;
        instalar_tema_gui();
    }
};

TEST(Joystick, IndicadorIluminaLaCeldaDeLaDireccion)
{
    paleta_grises g;
    ASSERT_NE(color_luz, color_blanco);
    joysticks_falsos j(1);
    BITMAP *antes = screen;
    screen = create_bitmap(200, 200);
    // The test dialog's 90 x 90 indicator: columns 0, 30, 60 from the left, rows 0, 29, 59 from
    // the top; a point well inside each cell.
    DIALOG d = {joystick_direccion_proc, 35, 40, 90, 90, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL};
    const int cx[3] = {35 + 15, 35 + 45, 35 + 75};
    const int cy[3] = {40 + 14, 40 + 44, 40 + 74};
    for (int codigo = 1; codigo <= 9; codigo++) {
        clear_to_color(screen, 0);
        d.d2 = codigo;
        EXPECT_EQ(joystick_direccion_proc(MSG_DRAW, &d, 0), D_O_K);
        int col = (codigo - 1) % 3, fila = 2 - (codigo - 1) / 3;
        for (int f = 0; f < 3; f++)
            for (int c = 0; c < 3; c++)
                EXPECT_EQ(getpixel(screen, cx[c], cy[f]), (f == fila && c == col) ? color_luz : color_blanco)
                    << "code " << codigo << " cell " << c << "," << f;
        // The lit cell's own edges: top-left corner and bottom-right end.
        int x0 = 35 + 30 * col, y0 = fila == 0 ? 40 : 40 + 30 * fila - 1;
        int x1 = col == 2 ? 35 + 88 : 35 + 30 * (col + 1) - 2;
        int y1 = fila == 2 ? 40 + 88 : 40 + 30 * (fila + 1) - 2;
        EXPECT_EQ(getpixel(screen, x1 - 1, y1 - 1), color_luz) << "code " << codigo;
        EXPECT_NE(getpixel(screen, x1 + 2, y1 + 2), color_luz) << "code " << codigo;
        EXPECT_NE(getpixel(screen, x0 + 1, y0 + 1), color_blanco) << "code " << codigo;
    }
    // Before any reading: no cell, and the reading asks for a redraw.
    clear_to_color(screen, 0);
    EXPECT_EQ(joystick_direccion_proc(MSG_START, &d, 0), D_O_K);
    EXPECT_EQ(d.d2, -1);
    mantener_palanca(-1, 1);
    EXPECT_EQ(joystick_direccion_proc(MSG_DRAW, &d, 0), D_REDRAWME);
    EXPECT_EQ(d.d2, 7);
    EXPECT_EQ(getpixel(screen, cx[0], cy[0]), color_blanco);
    // Idle: a redraw only when the direction changes.
    EXPECT_EQ(joystick_direccion_proc(MSG_IDLE, &d, 0), D_O_K);
    mantener_palanca(0, 0);
    EXPECT_EQ(joystick_direccion_proc(MSG_IDLE, &d, 0), D_REDRAWME);
    EXPECT_EQ(d.d2, 5);
    destroy_bitmap(screen);
    screen = antes;
}

TEST(Joystick, SinJoystickAvisaYApaga)
{
    joysticks_falsos j(0);
    dialogos_falsos f;
    quiere_usar_joystick = -1;
    configurar_joystick();
    EXPECT_EQ(quiere_usar_joystick, 0);
    ASSERT_EQ(f.registro.size(), 1u);
    EXPECT_EQ(f.registro[0], "alerta No joystick found|-|OK|-");
}

TEST(Joystick, SoloOkSaleYGuardaLaCasilla)
{
    joysticks_falsos j(1);
    dialogos_falsos f;
    quiere_usar_joystick = 0;
    numero_de_joystick = 3;  // no such joystick: the test uses joystick 0
    // Esc, Test (its dialog closed by OK), Calibrate, the box ticked and Esc, OK.
    f.respuestas = {fila(-1), fila(3), fila(4), fila(4),
                    [](DIALOG *d) {
                        // The same copy each pass.
                        EXPECT_FALSE(d[2].flags & D_SELECTED);
                        d[2].flags |= D_SELECTED;
                        return -1;
                    },
                    [](DIALOG *d) {
                        EXPECT_TRUE(d[2].flags & D_SELECTED);
                        return 5;
                    }};
    configurar_joystick();
    EXPECT_EQ(quiere_usar_joystick, -1);
    EXPECT_EQ(numero_de_joystick, 0);
    ASSERT_EQ(f.registro.size(), 8u);
    const std::string joystick = "popup Joystick|Enable|Test|Calibrate|OK";
    for (int i : {0, 1, 3, 6, 7})
        EXPECT_EQ(f.registro[i], joystick) << i;
    EXPECT_EQ(f.registro[2], "popup Joystick|Test|OK");
    // Calibrate: the driver goes, and headless it cannot come back.
    EXPECT_EQ(f.registro[4], "alerta Center the joystick|-|OK|-");
    EXPECT_EQ(f.registro[5], "alerta Error initialising joystick|No joysticks found|OK|-");
}

TEST(Joystick, PruebaCalibraAntesSiHaceFalta)
{
    joysticks_falsos j(1);
    dialogos_falsos f;
    joy[0].flags = JOYFLAG_CALIBRATE;
    probar_joystick(0);
    ASSERT_EQ(f.registro.size(), 3u);
    EXPECT_EQ(f.registro[0], "alerta Center the joystick|-|OK|-");
    EXPECT_EQ(f.registro[2], "popup Joystick|Test|OK");
    f.registro.clear();
    joy[0].flags = 0;
    num_joysticks = 1;
    probar_joystick(0);
    ASSERT_EQ(f.registro.size(), 1u);
    EXPECT_EQ(f.registro[0], "popup Joystick|Test|OK");
}

}  // namespace

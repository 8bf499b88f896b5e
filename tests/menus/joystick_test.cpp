// Joystick set-up: the dialog's loop and switch, the number correction, the calibration alerts
// and the direction indicator read from a fake joy[], over a fake driver.
#include <allegro.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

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

// A joystick driver that finds `joysticks` joysticks, joystick 0 asking `pasos` calibration
// steps of which step `falla_paso` (from 1; 0 none) fails, or that cannot be installed at all
// (`falla_instalar`, the library's reason). Its calls go into the record given, among the
// alerts, so one list shows their order.
struct driver_falso {
    std::vector<std::string> &registro;
    int joysticks = 1;
    int pasos = 0;
    int falla_paso = 0;
    const char *falla_instalar = nullptr;
    int hechos = 0;
    char nombre[32] = "";
    struct driver_joystick antes;

    driver_falso(std::vector<std::string> &r) : registro(r), antes(driver_joystick)
    {
        activo() = this;
        driver_joystick.instalar = [](int tipo) { return activo()->instalar(tipo); };
        driver_joystick.quitar = []() {
            activo()->registro.push_back("quitar");
            num_joysticks = 0;
            memset(&joy[0], 0, sizeof(joy[0]));
        };
        driver_joystick.nombre_paso = [](int n) -> const char * {
            driver_falso *d = activo();
            snprintf(d->nombre, sizeof d->nombre, "step %d of joystick %d", d->hechos + 1, n);
            return d->nombre;
        };
        driver_joystick.calibrar_paso = [](int n) { return activo()->calibrar(n); };
        driver_joystick.leer = []() { return 0; };
    }
    ~driver_falso()
    {
        driver_joystick = antes;
        activo() = nullptr;
    }

    static driver_falso *&activo()
    {
        static driver_falso *d = nullptr;
        return d;
    }

    int instalar(int tipo)
    {
        registro.push_back(tipo == JOY_TYPE_AUTODETECT ? "instalar" : "instalar otro tipo");
        if (falla_instalar) {
            snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "%s", falla_instalar);
            return -1;
        }
        // A driver just installed knows no calibration.
        num_joysticks = joysticks;
        hechos = 0;
        joy[0].flags = pasos > 0 ? JOYFLAG_CALIBRATE : 0;
        return 0;
    }

    int calibrar(int n)
    {
        registro.push_back("calibrar " + std::to_string(n));
        hechos++;
        if (hechos == falla_paso)
            return -1;
        if (hechos >= pasos)
            joy[0].flags &= ~JOYFLAG_CALIBRATE;
        return 0;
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
    std::vector<std::string> registro;
    driver_falso driver(registro);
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
    driver_falso driver(f.registro);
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
    const std::string joystick = "popup Joystick|Enable|Test|Calibrate|OK";
    EXPECT_EQ(f.registro, (std::vector<std::string>{
                              joystick, joystick, "popup Joystick|Test|OK", joystick, "quitar",
                              "alerta Center the joystick|-|OK|-", "instalar", joystick, joystick}));
}

struct caso_calibracion {
    const char *nombre;
    int joysticks, pasos, falla_paso;
    const char *falla_instalar;
    int n;  // the joystick calibrated
    std::vector<std::string> registro;
};

TEST(Joystick, Calibracion)
{
    const std::string centro = "alerta Center the joystick|-|OK|-";
    auto paso = [](int k, int n) {
        return "alerta step " + std::to_string(k) + " of joystick " + std::to_string(n) +
               "|and press ENTER|ENTER|-";
    };
    const caso_calibracion casos[] = {
        {"no step asked: the centring and the driver reinstalled", 1, 0, 0, nullptr, 0,
         {"quitar", centro, "instalar"}},
        {"every step in order, each asked before it is taken", 1, 3, 0, nullptr, 0,
         {"quitar", centro, "instalar", paso(1, 0), "calibrar 0", paso(2, 0), "calibrar 0",
          paso(3, 0), "calibrar 0"}},
        {"a step that fails ends the rest", 1, 3, 2, nullptr, 0,
         {"quitar", centro, "instalar", paso(1, 0), "calibrar 0", paso(2, 0), "calibrar 0",
          "alerta Error calibrating joystick!|-|OK|-"}},
        {"the driver cannot come back: the library's reason", 1, 3, 0, "no joystick driver", 0,
         {"quitar", centro, "instalar", "alerta Error initialising joystick|no joystick driver|OK|-"}},
        {"no joystick after the reinstall", 0, 3, 0, nullptr, 0,
         {"quitar", centro, "instalar", "alerta No joystick found|-|OK|-"}},
        {"a joystick past those found now is not calibrated", 1, 3, 0, nullptr, 1,
         {"quitar", centro, "instalar"}},
    };
    for (const caso_calibracion &c : casos) {
        SCOPED_TRACE(c.nombre);
        joysticks_falsos j(1);
        dialogos_falsos f;
        driver_falso driver(f.registro);
        driver.joysticks = c.joysticks;
        driver.pasos = c.pasos;
        driver.falla_paso = c.falla_paso;
        driver.falla_instalar = c.falla_instalar;
        calibrar_joystick(c.n);
        EXPECT_EQ(f.registro, c.registro);
    }
}

TEST(Joystick, PruebaCalibraAntesSiHaceFalta)
{
    joysticks_falsos j(1);
    dialogos_falsos f;
    driver_falso driver(f.registro);
    driver.pasos = 2;
    joy[0].flags = JOYFLAG_CALIBRATE;
    probar_joystick(0);
    EXPECT_EQ(f.registro, (std::vector<std::string>{
                              "quitar", "alerta Center the joystick|-|OK|-", "instalar",
                              "alerta step 1 of joystick 0|and press ENTER|ENTER|-", "calibrar 0",
                              "alerta step 2 of joystick 0|and press ENTER|ENTER|-", "calibrar 0",
                              "popup Joystick|Test|OK"}));
    f.registro.clear();
    probar_joystick(0);
    EXPECT_EQ(f.registro, (std::vector<std::string>{"popup Joystick|Test|OK"}));
}

}  // namespace

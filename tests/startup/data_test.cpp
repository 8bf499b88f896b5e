// Burn blend and the order of the effect objects of the main datafile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/data.h"
#include "tests/startup/datafile_memoria.h"

namespace {

RGB quemar(RGB sprite, RGB suelo)
{
    PALETTE p;
    memset(p, 0, sizeof(p));
    p[1] = sprite;
    p[2] = suelo;
    RGB r;
    mezclar_quemadura(p, 1, 2, &r);
    return r;
}

TEST(Quemadura, Casos)
{
    struct { RGB x, y, esperado; } casos[] = {
        {{2, 40, 40, 0}, {50, 20, 10, 0}, {50, 20, 10, 0}},    // a dark component leaves the ground
        {{40, 40, 3, 0}, {63, 63, 63, 0}, {63, 63, 63, 0}},
        {{63, 63, 63, 0}, {50, 20, 10, 0}, {0, 0, 0, 0}},      // inverse is black
        {{10, 10, 10, 0}, {63, 63, 63, 0}, {48, 48, 48, 0}},   // capped inverse: 192/255
        {{10, 10, 10, 0}, {40, 40, 40, 0}, {40, 40, 40, 0}},   // darker ground stays
        {{10, 10, 10, 0}, {60, 30, 0, 0}, {48, 24, 0, 0}},     // hue and saturation kept
        {{40, 50, 60, 0}, {63, 63, 63, 0}, {23, 23, 23, 0}},   // inverse (23,13,3): value 92/255
    };
    for (auto c : casos) {
        RGB r = quemar(c.x, c.y);
        EXPECT_EQ(r.r, c.esperado.r) << (int)c.x.r << "," << (int)c.x.g << "," << (int)c.x.b;
        EXPECT_EQ(r.g, c.esperado.g) << (int)c.x.r << "," << (int)c.x.g << "," << (int)c.x.b;
        EXPECT_EQ(r.b, c.esperado.b) << (int)c.x.r << "," << (int)c.x.g << "," << (int)c.x.b;
    }
}

// Only looked up and measured, never drawn: a record of 1 by 1 pixel is enough.
BITMAP bmp_falso = [] { BITMAP b{}; b.w = b.h = 1; return b; }();
int smp_falso;

const char *nombres_efectos[] = {"explo_bmp_0", "explo_snd_0", "chispa_0", "burn_0",
                                 "explo_bmp_1", "explo_snd_1", "chispa_1", "burn_1",
                                 "explo_bmp_2", "explo_snd_2", "chispa_2", "burn_2"};

// A datafile with every effect object except those named in faltan.
const char *probar_efectos(const std::vector<std::string> &faltan, std::vector<SAMPLE *> &muestras)
{
    datafile_memoria m;
    for (const char *n : nombres_efectos) {
        bool falta = false;
        for (auto &f : faltan) falta |= (f == n);
        if (falta) continue;
        if (strstr(n, "snd")) {
            muestras.push_back(create_sample(8, 0, 11025, 4));
            agregar_objeto(m, n, DAT_SAMPLE, muestras.back());
            // A bitmap of the same name must not be taken for the sample.
            agregar_objeto(m, n, DAT_BITMAP, &bmp_falso);
        }
        else {
            agregar_objeto(m, n, DAT_SAMPLE, &smp_falso);
            agregar_objeto(m, n, DAT_BITMAP, &bmp_falso);
        }
    }
    return cargar_objetos_efectos(terminar_datafile(m));
}

TEST(Efectos, ElPrimeroQueFaltaDecide)
{
    struct { std::vector<std::string> faltan; const char *mensaje; } casos[] = {
        {{}, NULL},
        {{"explo_bmp_2"}, "ERROR: falta un objeto explo_bmp_[0..2]"},
        {{"explo_snd_1", "chispa_0"}, "ERROR: falta un objeto chispa_[0..2]"},
        {{"burn_2", "explo_snd_1"}, "ERROR: falta un objeto explo_snd_[0..2]"},
        {{"burn_0", "explo_bmp_1"}, "ERROR: falta un objeto burn_[0..2]"},
        {{"chispa_2"}, "ERROR: falta un objeto chispa_[0..2]"},
    };
    for (auto &c : casos) {
        std::vector<SAMPLE *> muestras;
        const char *r = probar_efectos(c.faltan, muestras);
        if (!c.mensaje) {
            EXPECT_EQ(r, nullptr);
            for (int i = 0; i < 3; i++) {
                EXPECT_EQ(explo_bmp[i], (BITMAP *)&bmp_falso);
                EXPECT_EQ(explo_snd[i], muestras[i]);
                EXPECT_EQ(explo_snd[i]->priority, 30);
            }
        }
        else {
            EXPECT_STREQ(r, c.mensaje);
        }
        for (SAMPLE *s : muestras) destroy_sample(s);
    }
}

TEST(Carga, CuadroDeProgresoSinPantallaSoloCuenta)
{
    DATAFILE d;
    d.size = 100;
    bytes_cargados = -5;
    callback_carga(&d);
    callback_carga(&d);
    EXPECT_EQ(bytes_cargados, 200);
}

// The transparent parts of a crater leave the ground exactly as it was, on a palette whose RGB
// map cannot tell neighbouring greys (and a repeated colour) apart.
TEST(Quemadura, LoTransparenteDelCraterNoCambiaElSuelo)
{
    PALETTE p;
    for (int i = 0; i < PAL_SIZE; i++) {
        int v = i % 64;
        p[i] = RGB{(unsigned char)v, (unsigned char)v, (unsigned char)(63 - v / 2), 0};
    }
    p[0] = RGB{0, 0, 0, 0};
    RGB_MAP *rgb_antes = rgb_map;
    static RGB_MAP tabla_rgb_prueba;
    create_rgb_table(&tabla_rgb_prueba, p, nullptr);
    rgb_map = &tabla_rgb_prueba;
    static COLOR_MAP tabla;
    crear_tabla_quemadura(&tabla, p);
    for (int y = 0; y < PAL_SIZE; y++)
        ASSERT_EQ(tabla.data[0][y], y) << "ground colour " << y;

    BITMAP *suelo = create_bitmap(16, 16);
    BITMAP *crater = create_bitmap(16, 16);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            putpixel(suelo, x, y, y * 16 + x);
    clear_to_color(crater, 0);
    rectfill(crater, 6, 6, 9, 9, 40);
    COLOR_MAP *antes = color_map;
    color_map = &tabla;
    draw_trans_sprite(suelo, crater, 0, 0);
    color_map = antes;
    int cambiados = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            if (getpixel(suelo, x, y) != y * 16 + x)
                cambiados++;
    EXPECT_LE(cambiados, 16) << "only the crater's own 4 x 4 pixels may change";
    destroy_bitmap(suelo);
    destroy_bitmap(crater);
    rgb_map = rgb_antes;
}

}  // namespace

// The effects layer's arithmetic and the music layer without a module.
#include <gtest/gtest.h>

#include "startup/config.h"
#include "world/sonido.h"
#include "tests/arnes/guarda.h"

namespace {

// Compares pan, effect volume, channel count and the music calls with tables or fixed results.
// Tests that change globals hand them to guarda_globales before the first write.
TEST(Sonido, PanDesdeX)
{
    // The pans fit x * 255 / 600, cut to a whole number and held to 0..255: 300 gives 127.5, so
    // 127.
    struct { int x, pan; } casos[] = {{0, 0}, {300, 127}, {600, 255}, {1, 0}, {599, 254},
                                      {-40, 0}, {700, 255}};
    for (auto k : casos)
        EXPECT_EQ(pan_sonido_x(k.x), k.pan) << "x " << k.x;
}

TEST(Sonido, VolumenPorElDeEfectos)
{
    // The results fit efectos * pedido / 255 rounded down: 128 * 200 / 255 is 100.4, so 100.
    struct { int efectos, pedido, v; } casos[] = {
        {255, 200, 200}, {128, 200, 100}, {0, 200, 0}, {255, 0, 0}, {1, 254, 0}, {100, 255, 100}};
    guarda_globales guarda;
    guarda.guardar(volumen_sonido);
    for (auto k : casos) {
        volumen_sonido = k.efectos;
        EXPECT_EQ(volumen_efecto(k.pedido), k.v) << k.efectos << " x " << k.pedido;
    }
}

TEST(Sonido, CanalesSegunDetalle)
{
    guarda_globales guarda;
    guarda.guardar(nivel_detalle);
    struct { int detalle, canales; } casos[] = {{0, 1}, {5, 1}, {6, 2}, {10, 2}};
    for (auto k : casos) {
        nivel_detalle = k.detalle;
        EXPECT_EQ(canales_musica(), k.canales) << "detail " << k.detalle;
    }
}

TEST(Sonido, MusicaSinModuloOApagada)
{
    guarda_globales guarda;
    guarda.guardar(quiere_musica);
    // Tried before music is switched off, so the -1 for null stands apart from the 0 below.
    EXPECT_EQ(reproducir_musica(nullptr), -1);
    quiere_musica = 0;
    // Never handed to the library: music is off.
    DUH *falso = reinterpret_cast<DUH *>(0x10);
    EXPECT_EQ(reproducir_musica(falso), 0);
    EXPECT_EQ(reproductor_musica, nullptr);
    // With no player every other operation does nothing.
    actualizar_musica();
    pausar_musica();
    reanudar_musica();
    ajustar_volumen_musica();
    detener_musica();
}

}  // namespace

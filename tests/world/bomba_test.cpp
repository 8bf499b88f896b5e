// The special bomb: the seven ticks of its effect, the white flash and the rows of its blast.
#include <gtest/gtest.h>
#include <allegro.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "startup/nivel.h"
#include "world/bomba.h"
#include "world/explosiones.h"
#include "world/fuego.h"
#include "world/juego.h"
#include "world/mapa.h"
#include "world/particulas.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// Every test starts with the effect off, its timer at zero and the map as the suite had it. The
// bomb's state and the map are globals, so what one test leaves there would reach the next.
class Bomba : public ::testing::Test {
protected:
    explosion_unica explo;  // the blast's explosions need a sprite
    std::vector<int> mapa_antes;

    void SetUp() override
    {
        // The blast test overwrites every cell, so the whole map is copied here and put back in
        // TearDown.
        mapa_antes.assign(mapa_g, mapa_g + CELDAS_MAPA);
        bomba_activa = 0;
        tiempo_bomba = 0;
    }

    void TearDown() override
    {
        liberar_mundo();
        std::copy(mapa_antes.begin(), mapa_antes.end(), mapa_g);
        bomba_activa = 0;
        tiempo_bomba = 0;
    }
};

TEST_F(Bomba, EfectoDeSieteTicks)
{
    bomba_activa = -1;
    tiempo_bomba = 7;
    // Each call takes one tick off the timer: after the sixth, 1 is left and the flag is still up;
    // the seventh brings both to zero.
    for (int t = 1; t <= 6; t++) {
        mover_bomba();
        ASSERT_EQ(bomba_activa, -1) << "tick " << t;
        ASSERT_EQ(tiempo_bomba, 7 - t);
    }
    mover_bomba();
    EXPECT_EQ(bomba_activa, 0);
    EXPECT_EQ(tiempo_bomba, 0);

    // A flag raised with no time left ends at its first tick.
    bomba_activa = -1;
    tiempo_bomba = 0;
    mover_bomba();
    EXPECT_EQ(bomba_activa, 0);
    EXPECT_EQ(tiempo_bomba, 0);
}

// The last tick's numbers: the rumble's chance (and its four: x, sample, volume, frequency),
// the closing burst's chance, then a fresh bound before every sound, each sound four more.
TEST_F(Bomba, RafagaFinalConCotaNuevaAntesDeCadaSonido)
{
    int por_cantidad[4] = {0, 0, 0, 0};
    const int semillas = 500;
    for (unsigned s = 1; s <= semillas; s++) {
        srand(s);
        // The count starts at 1 for the rumble's chance and serves only the failure message.
        // Without a rumble, a burst of one sound uses 8: two chances, a bound, four for the sound
        // and the bound that stops it.
        int usados = 1;
        if (rand() % 100 < 25) {
            for (int i = 0; i < 4; i++)
                rand();
            usados += 4;
        }
        usados++;
        int sonidos = 0;
        if (rand() % 100 < 95) {
            for (;;) {
                usados++;
                // The bound is 1 to 3, so the first one never stops the burst and a third sound is
                // always the last. A burst of none comes only from a failed chance.
                if (sonidos >= rand() % 3 + 1)
                    break;
                for (int i = 0; i < 4; i++)
                    rand();
                usados += 4;
                sonidos++;
            }
        }
        por_cantidad[sonidos]++;
        // The number after the predicted ones. The same seed is then replayed through the real
        // tick, and one draw too many or too few would shift the sequence.
        int siguiente = rand();

        srand(s);
        bomba_activa = -1;
        tiempo_bomba = 1;
        mover_bomba();
        ASSERT_EQ(bomba_activa, 0);
        ASSERT_EQ(rand(), siguiente) << "seed " << s << ": " << usados << " numbers expected";
    }
    for (int n = 0; n <= 3; n++)
        EXPECT_GT(por_cantidad[n], 0) << "the seeds reach bursts of " << n;
}

TEST_F(Bomba, ApagadaNoHaceNada)
{
    srand(5);
    int primero = rand();
    srand(5);
    tiempo_bomba = 3;
    mover_bomba();
    EXPECT_EQ(tiempo_bomba, 3);
    EXPECT_EQ(rand(), primero) << "no random number drawn";
}

TEST_F(Bomba, FlashBlancoSoloActiva)
{
    BITMAP *b = solido(64, 48, 3);
    dibujar_flash_bomba(b);
    EXPECT_EQ(getpixel(b, 10, 10), 3);
    bomba_activa = -1;
    dibujar_flash_bomba(b);
    int blanco = makecol(255, 255, 255);
    for (int y = 0; y < 48; y += 7)
        for (int x = 0; x < 64; x += 7)
            ASSERT_EQ(getpixel(b, x, y), blanco);
    // Steps of 7 end at row 42, so the last row needs this check of its own.
    EXPECT_EQ(getpixel(b, 63, 47), blanco);
    destroy_bitmap(b);
}

// Ground of 1000 loses 100..199 to the blast and is not destroyed.
TEST_F(Bomba, ExplotaDesdeLaFilaDeArribaHastaElFondo)
{
    struct caso {
        // The first row hit is the top divided by 40, rounded down: 3519 gives 87 and 3520 gives
        // 88.
        int arriba, primera_fila;
    } casos[] = {{3520, 88}, {0, 0}, {3990, 99}, {3519, 87}, {39, 0}, {40, 1}};
    for (const caso &k : casos) {
        std::fill(mapa_g, mapa_g + CELDAS_MAPA, 1000);
        danar_mapa_bomba(k.arriba);
        for (int fila = 0; fila < FILAS_MAPA; fila++) {
            for (int col = 0; col < COLUMNAS_MAPA; col++) {
                // Cells are stored column by column, so the column is multiplied by the number of
                // rows.
                int v = mapa_g[col * FILAS_MAPA + fila];
                if (fila < k.primera_fila) {
                    ASSERT_EQ(v, 1000) << "arriba " << k.arriba << " row " << fila;
                } else {
                    ASSERT_GE(v, 1000 - 199) << "arriba " << k.arriba << " row " << fila;
                    ASSERT_LE(v, 1000 - 100) << "arriba " << k.arriba << " row " << fila;
                }
            }
        }
        liberar_explosiones(&explosiones_suelo);
    }
}

}  // namespace

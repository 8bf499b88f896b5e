// Ground damage and chains, craters, and the placement of enemies from the grid.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/mascara.h"
#include "startup/nivel.h"
#include "world/enemigos.h"
#include "world/explosiones.h"
#include "world/fuego.h"
#include "world/juego.h"
#include "world/mapa.h"
#include "tests/arnes/guarda.h"
#include "tests/world/mundo_ayuda.h"

namespace {

int &celda(int *grid, int columna, int fila)
{
    return grid[columna * FILAS_MAPA + fila];
}

struct Mapa : public ::testing::Test {
    guarda_globales guarda;
    explosion_unica explo;  // the explosions family needs its sprites

    void SetUp() override
    {
        guarda.guardar(mapa_g, enem_g, clases_enemigo, mapa_fondo, burn, color_map, nivel_detalle);
        memset(mapa_g, 0, sizeof mapa_g);
        memset(enem_g, 0, sizeof enem_g);
        memset(clases_enemigo, 0, sizeof clases_enemigo);
        mapa_fondo = nullptr;
        for (int i = 0; i < 3; i++) burn[i] = nullptr;
        nivel_detalle = 0;
        liberar_mundo();
    }

    void TearDown() override
    {
        liberar_mundo();
        guarda.restaurar();
    }
};

TEST_F(Mapa, DanoDeCelda)
{
    struct caso {
        int valor, dano, resultado, despues;
    } casos[] = {
        {30, 20, -2, 10},   {10, 10, -1, 0},    {10, 11, -1, 0},  {1, 0, -2, 1},
        {-1, 50, 0, 0},     {-7, 0, 0, 0},      {0, 50, 0, 0},    {1000, DANO_CADENA, -1, 0},
        {5, -3, -2, 8},     // a negative amount heals
    };
    for (const auto &c : casos) {
        celda(mapa_g, 7, 40) = c.valor;
        EXPECT_EQ(danar_celda_mapa(7, 40, c.dano), c.resultado) << c.valor << " " << c.dano;
        EXPECT_EQ(celda(mapa_g, 7, 40), c.despues) << c.valor << " " << c.dano;
    }
}

TEST_F(Mapa, FueraDeLaRejillaNoCambiaNada)
{
    for (int i = 0; i < CELDAS_MAPA; i++) mapa_g[i] = 100;
    int posiciones[][2] = {{15, 10}, {0, 100}, {-1, 0}, {0, -1}, {1000, 1000}};
    for (auto &p : posiciones) EXPECT_EQ(danar_celda_mapa(p[0], p[1], 50), 0);
    for (int i = 0; i < CELDAS_MAPA; i++) ASSERT_EQ(mapa_g[i], 100) << i;
}

TEST_F(Mapa, CadenaSobreUnaL)
{
    // An L of five ground cells, a corner neighbour, a far cell and a cell below 0 at the edge.
    int l[][2] = {{3, 10}, {3, 11}, {3, 12}, {4, 12}, {5, 12}};
    for (auto &c : l) celda(mapa_g, c[0], c[1]) = 500;
    celda(mapa_g, 6, 11) = 20;   // touches (5, 12) only at a corner
    celda(mapa_g, 9, 12) = 20;   // apart
    celda(mapa_g, 2, 10) = -4;   // left of (3, 10): the chain sets it to 0
    celda(mapa_g, 4, 11) = 0;    // inside the bend: no ground
    EXPECT_EQ(danar_celda_mapa(5, 12, 600), -1);
    for (auto &c : l) EXPECT_EQ(celda(mapa_g, c[0], c[1]), 0) << c[0] << "," << c[1];
    EXPECT_EQ(celda(mapa_g, 6, 11), 20);
    EXPECT_EQ(celda(mapa_g, 9, 12), 20);
    EXPECT_EQ(celda(mapa_g, 2, 10), 0);
    EXPECT_EQ(celda(mapa_g, 4, 11), 0);
    // A hit that does not destroy starts no chain.
    celda(mapa_g, 6, 12) = 50;
    celda(mapa_g, 7, 12) = 50;
    EXPECT_EQ(danar_celda_mapa(6, 12, 10), -2);
    EXPECT_EQ(celda(mapa_g, 7, 12), 50);
}

TEST_F(Mapa, CadenaSobreTodaLaRejilla)
{
    // 1500 connected cells in one call, a snake through the grid included.
    for (int i = 0; i < CELDAS_MAPA; i++) mapa_g[i] = 1 + i % 7;
    EXPECT_EQ(danar_celda_mapa(14, 99, 100), -1);
    for (int i = 0; i < CELDAS_MAPA; i++) ASSERT_EQ(mapa_g[i], 0) << i;
    for (int c = 0; c < COLUMNAS_MAPA; c++)
        for (int f = 0; f < FILAS_MAPA; f++)
            celda(mapa_g, c, f) = (c % 2 == 0 || (c % 4 == 1 && f == 99) || (c % 4 == 3 && f == 0)) ? 3 : 0;
    EXPECT_EQ(danar_celda_mapa(0, 0, DANO_CADENA), -1);
    for (int i = 0; i < CELDAS_MAPA; i++) ASSERT_EQ(mapa_g[i], 0) << i;
}

TEST_F(Mapa, EfectosPorCelda)
{
    nivel_detalle = 10;
    celda(mapa_g, 2, 2) = 30;
    danar_celda_mapa(2, 2, 10);
    EXPECT_EQ(contar(explosiones_suelo), 1);  // a puff
    liberar_explosiones(&explosiones_suelo);
    celda(mapa_g, 2, 3) = 5;
    danar_celda_mapa(2, 2, 100);
    EXPECT_EQ(contar(explosiones_suelo), 2);  // one explosion per destroyed cell
    liberar_explosiones(&explosiones_suelo);
    celda(mapa_g, 2, 2) = -1;
    danar_celda_mapa(2, 2, 100);
    EXPECT_EQ(contar(explosiones_suelo), 0);
}

// Every pixel of colour 7 that changed lies inside the box; returns how many changed.
int cambiados(BITMAP *b, int x0, int y0, int x1, int y1, int *fuera)
{
    int n = 0;
    *fuera = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (getpixel(b, x, y) != 7) {
                n++;
                if (x < x0 || x > x1 || y < y0 || y > y1) (*fuera)++;
            }
    return n;
}

TEST_F(Mapa, Quemadura)
{
    // Translucent triangles blend to 200 through the current map; the crater through the burn
    // table gives 100.
    static COLOR_MAP mezcla;
    memset(&mezcla, 200, sizeof mezcla);
    COLOR_MAP quemadura_antes = tabla_quemadura;
    memset(&tabla_quemadura, 100, sizeof tabla_quemadura);
    BITMAP *crater = solido(10, 8, 9);
    burn[0] = burn[1] = burn[2] = crater;
    BITMAP *b = create_bitmap(200, 200);
    for (int detalle : {0, 10}) {
        nivel_detalle = detalle;
        for (unsigned s = 1; s <= 20; s++) {
            clear_to_color(b, 7);
            color_map = &mezcla;
            srand(s);
            dibujar_quemadura(b, 100, 100, 40);
            EXPECT_EQ(color_map, &mezcla);
            int fuera;
            int n = cambiados(b, 60, 60, 139, 139, &fuera);
            EXPECT_EQ(fuera, 0);
            EXPECT_GE(n, 80);
            // The crater sprite last, centred: (95, 96) .. (104, 103).
            for (int y = 96; y <= 103; y++)
                for (int x = 95; x <= 104; x++) ASSERT_EQ(getpixel(b, x, y), 100) << x << "," << y;
            EXPECT_NE(getpixel(b, 94, 100), 100);
            EXPECT_NE(getpixel(b, 100, 95), 100);
        }
    }
    EXPECT_TRUE(modo_solido()) << "drawing is solid again afterwards";
    // No background, no crater: nothing to draw into.
    dibujar_quemadura(nullptr, 10, 10, 40);
    destroy_bitmap(b);
    destroy_bitmap(crater);
    tabla_quemadura = quemadura_antes;
}

// With radio 0 every scorch triangle is the centre pixel alone, and a colour map that adds 1 to
// the pixel under it counts them. The count is drawn once per crater: at detail 10 each of 7 to 11
// comes a fifth of the time.
TEST_F(Mapa, TriangulosDeLaQuemadura)
{
    static COLOR_MAP contador;
    for (int s = 0; s < PAL_SIZE; s++)
        for (int d = 0; d < PAL_SIZE; d++) contador.data[s][d] = (unsigned char)(d + 1);
    BITMAP *b = create_bitmap(20, 20);
    struct caso {
        int detalle, minimo, maximo;
    } casos[] = {{0, 2, 2}, {1, 2, 2}, {10, 7, 11}};
    for (const auto &c : casos) {
        nivel_detalle = c.detalle;
        int veces[16] = {0};
        const int N = 2000;
        srand(12);
        for (int i = 0; i < N; i++) {
            clear_to_color(b, 10);
            color_map = &contador;
            dibujar_quemadura(b, 10, 10, 0);
            int n = getpixel(b, 10, 10) - 10;
            ASSERT_GE(n, c.minimo) << c.detalle;
            ASSERT_LE(n, c.maximo) << c.detalle;
            veces[n]++;
        }
        if (c.detalle == 10) {
            for (int n = 7; n <= 11; n++)
                EXPECT_NEAR(veces[n] / (double)N, 0.20, 0.03) << n << " triangles";
        }
    }
    destroy_bitmap(b);
}

TEST_F(Mapa, CeldaDestruidaQuemaElFondo)
{
    static COLOR_MAP mezcla;
    memset(&mezcla, 200, sizeof mezcla);
    color_map = &mezcla;
    mapa_fondo = solido(ANCHO_NIVEL, 200, 7);
    // Cell (2, 2): centre (100, 100); the crater within 5 of it, its triangles within 40 more.
    celda(mapa_g, 2, 2) = 10;
    danar_celda_mapa(2, 2, 5);
    int fuera;
    EXPECT_EQ(cambiados(mapa_fondo, 0, 0, -1, -1, &fuera), 0);  // a puff burns nothing
    danar_celda_mapa(2, 2, 5);
    int n = cambiados(mapa_fondo, 55, 55, 144, 144, &fuera);
    EXPECT_GT(n, 0);
    EXPECT_EQ(fuera, 0);
    destroy_bitmap(mapa_fondo);
    mapa_fondo = nullptr;
}

struct Colocacion : public Mapa {
    BITMAP *ancho = nullptr, *chico = nullptr;
    struct mascara *m_ancho = nullptr, *m_chico = nullptr;

    void SetUp() override
    {
        Mapa::SetUp();
        ancho = solido(64, 32, 3);
        chico = solido(10, 10, 4);
        m_ancho = crear_mascara_bitmap(ancho);
        m_chico = crear_mascara_bitmap(chico);
        poner_clase(0, ancho, m_ancho);
        poner_clase(99, chico, m_chico);
        poner_clase(1, chico, m_chico);
    }

    void TearDown() override
    {
        Mapa::TearDown();
        destroy_bitmap(ancho);
        destroy_bitmap(chico);
        destruir_mascara(m_ancho);
        destruir_mascara(m_chico);
    }

    static void poner_clase(int i, BITMAP *b, struct mascara *m)
    {
        for (int j = 0; j < 4; j++) {
            clases_enemigo[i].spr[j] = b;
            clases_enemigo[i].mascara[j] = m;
        }
        clases_enemigo[i].vida = 10;
    }

    static std::vector<enemigo> enemigos()
    {
        std::vector<enemigo> v;
        for (enemigo *e = lista_enemigos; e; e = e->sig) v.push_back(*e);
        return v;
    }
};

TEST_F(Colocacion, CentradaEnSuCelda)
{
    celda(enem_g, 2, 50) = 1;    // class 0, 64 x 32
    celda(enem_g, 5, 50) = 100;  // class 99, 10 x 10
    celda(enem_g, 6, 50) = 101;  // past the table
    celda(enem_g, 7, 50) = 0;
    celda(enem_g, 8, 50) = -3;
    celda(enem_g, 9, 50) = 6;    // class 5: no sprite
    celda(enem_g, 2, 51) = 1;    // another row
    agregar_enemigos_fila(50);
    auto v = enemigos();
    ASSERT_EQ(v.size(), 2u);
    // Column 14 back to 0: the later column first.
    EXPECT_EQ(v[0].clase, 99);
    EXPECT_EQ(v[0].x, itofix(5 * 40 + 20 - 5));
    EXPECT_EQ(v[0].y, itofix(50 * 40 + 20 - 5));
    EXPECT_EQ(v[1].clase, 0);
    EXPECT_EQ(v[1].x, itofix(68));
    EXPECT_EQ(v[1].y, itofix(2004));
    for (int c = 0; c < COLUMNAS_MAPA; c++) EXPECT_EQ(celda(enem_g, c, 50), 0) << c;
    EXPECT_EQ(celda(enem_g, 2, 51), 1);
    // A row places once.
    agregar_enemigos_fila(50);
    EXPECT_EQ(enemigos().size(), 2u);
}

TEST_F(Colocacion, FilaLimitada)
{
    struct caso {
        int pedida, fila;
    } casos[] = {{-3, 0}, {0, 0}, {99, 99}, {120, 99}, {-100000, 0}};
    for (const auto &c : casos) {
        liberar_enemigos();
        memset(enem_g, 0, sizeof enem_g);
        celda(enem_g, 0, c.fila) = 2;
        agregar_enemigos_fila(c.pedida);
        ASSERT_EQ(enemigos().size(), 1u) << c.pedida;
        EXPECT_EQ(lista_enemigos->y, itofix(c.fila * 40 + 15)) << c.pedida;
        EXPECT_EQ(celda(enem_g, 0, c.fila), 0);
    }
}

TEST_F(Colocacion, PrimeraPantalla)
{
    for (int f = 85; f < FILAS_MAPA; f++) celda(enem_g, 1, f) = 2;
    agregar_enemigos_iniciales();
    auto v = enemigos();
    ASSERT_EQ(v.size(), 12u);
    // Rows 88..99 placed in that order: the last placed, row 99, heads the list.
    for (int i = 0; i < 12; i++) EXPECT_EQ(v[i].y, itofix((99 - i) * 40 + 15)) << i;
    EXPECT_EQ(celda(enem_g, 1, 87), 2);
    EXPECT_EQ(celda(enem_g, 1, 88), 0);
}

}  // namespace

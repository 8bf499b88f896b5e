// Object lookup by name, type and nested paths; datafile search.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "startup/datafile.h"
#include "tests/arnes/fixtura.h"
#include "tests/startup/datafile_memoria.h"

namespace {

int bmp_a, bmp_b, smp_a, vacio_a, vacio_b;

struct Busqueda : public ::testing::Test {
    datafile_memoria sprites, nivel, raiz, vacio;
    DATAFILE *dat = nullptr;
    void SetUp() override
    {
        agregar_objeto(sprites, "ship", DAT_BITMAP, &bmp_b);
        agregar_objeto(sprites, NULL, DAT_BITMAP, &vacio_b);
        DATAFILE *dsprites = terminar_datafile(sprites);

        agregar_objeto(nivel, "sprites", DAT_FILE, dsprites);
        DATAFILE *dnivel = terminar_datafile(nivel);

        agregar_objeto(raiz, "EXPLO_BMP_0", DAT_BITMAP, &bmp_a);
        agregar_objeto(raiz, "doble", DAT_BITMAP, &bmp_a);
        agregar_objeto(raiz, "doble", DAT_SAMPLE, &smp_a);
        agregar_objeto(raiz, "a", DAT_BITMAP, &bmp_a);
        agregar_objeto(raiz, "a", DAT_FILE, dnivel);
        agregar_objeto(raiz, "level", DAT_FILE, dnivel);
        agregar_objeto(raiz, NULL, DAT_FILE, dnivel);
        agregar_objeto(raiz, NULL, DAT_SAMPLE, &vacio_a);
        agregar_texto(raiz, "texto", "abc\n");
        agregar_texto(raiz, "cero", "");
        dat = terminar_datafile(raiz);
    }
    void *busca(const char *nombre, int tipo)
    {
        DATAFILE *d = buscar_objeto_tipo(dat, nombre, tipo);
        return d ? d->dat : nullptr;
    }
};

TEST_F(Busqueda, NombreSinDistinguirMayusculas)
{
    EXPECT_EQ(busca("explo_bmp_0", DAT_BITMAP), &bmp_a);
    EXPECT_EQ(busca("Explo_Bmp_0", DAT_BITMAP), &bmp_a);
    EXPECT_EQ(busca("explo_bmp_1", DAT_BITMAP), nullptr);
    EXPECT_EQ(busca("explo_bmp_0", DAT_SAMPLE), nullptr);
}

TEST_F(Busqueda, MismoNombreDistintoTipo)
{
    EXPECT_EQ(busca("doble", DAT_SAMPLE), &smp_a);
    EXPECT_EQ(busca("doble", DAT_BITMAP), &bmp_a);
    EXPECT_EQ(busca("doble", DAT_FONT), nullptr);
}

TEST_F(Busqueda, RutasAnidadasConCualquierSeparador)
{
    EXPECT_EQ(busca("level#sprites#ship", DAT_BITMAP), &bmp_b);
    EXPECT_EQ(busca("level/sprites\\ship", DAT_BITMAP), &bmp_b);
    EXPECT_EQ(busca("LEVEL#Sprites/SHIP", DAT_BITMAP), &bmp_b);
    EXPECT_EQ(busca("level#sprites#ship", DAT_SAMPLE), nullptr);
    EXPECT_EQ(busca("level#ship", DAT_BITMAP), nullptr);
    // Only the last part is tested against the type; a nested datafile itself can be found.
    EXPECT_EQ(busca("level#sprites", DAT_FILE), (void *)sprites.entradas.data());
}

TEST_F(Busqueda, ParteInteriorQueNoEsDatafile)
{
    // The first "a" is a bitmap: the lookup ends there, the nested "a" after it is not tried.
    EXPECT_EQ(busca("a#sprites#ship", DAT_BITMAP), nullptr);
    EXPECT_EQ(busca("texto#x", DAT_DATA), nullptr);
}

TEST_F(Busqueda, PartesVacias)
{
    // A leading separator: the first unnamed entry must be a nested datafile.
    EXPECT_EQ(busca("#sprites#ship", DAT_BITMAP), &bmp_b);
    // As the last part, the first unnamed entry of the type.
    EXPECT_EQ(busca("", DAT_SAMPLE), &vacio_a);
    EXPECT_EQ(busca("level#sprites#", DAT_BITMAP), &vacio_b);
    EXPECT_EQ(busca("level##ship", DAT_BITMAP), nullptr);
}

TEST_F(Busqueda, NombreLargoSeCorta)
{
    std::string largo(600, 'x');
    EXPECT_EQ(busca(largo.c_str(), DAT_BITMAP), nullptr);
    std::string ruta = std::string(700, 'y') + "#ship";
    EXPECT_EQ(busca(ruta.c_str(), DAT_BITMAP), nullptr);

    // Cut, not refused: the first 511 bytes of the part are what is compared.
    datafile_memoria m;
    std::string x511(511, 'x'), y511(511, 'y');
    agregar_objeto(m, x511.c_str(), DAT_BITMAP, &bmp_a);
    agregar_objeto(m, y511.c_str(), DAT_FILE, sprites.entradas.data());
    DATAFILE *d = terminar_datafile(m);
    DATAFILE *r = buscar_objeto_tipo(d, largo.c_str(), DAT_BITMAP);
    EXPECT_TRUE(r && r->dat == &bmp_a);
    r = buscar_objeto_tipo(d, ruta.c_str(), DAT_BITMAP);
    EXPECT_TRUE(r && r->dat == &bmp_b);
}

TEST(BusquedaVacia, SoloElFinal)
{
    datafile_memoria m;
    DATAFILE *d = terminar_datafile(m);
    EXPECT_EQ(buscar_objeto_tipo(d, "x", DAT_BITMAP), nullptr);
    EXPECT_EQ(buscar_objeto_tipo(d, "", DAT_BITMAP), nullptr);
    EXPECT_EQ(buscar_objeto_tipo(d, "a#b", DAT_BITMAP), nullptr);
}

TEST_F(Busqueda, TextoVacioCuentaComoAusente)
{
    DATAFILE *t = buscar_objeto_texto(dat, "TEXTO");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->size, 4);
    EXPECT_EQ(buscar_objeto_texto(dat, "cero"), nullptr);
    EXPECT_EQ(buscar_objeto_texto(dat, "nada"), nullptr);
}

TEST(BusquedaTexto, ObjetoQueNoEsTextoCuentaComoAusente)
{
    // The library loads these into structures; size counts the bytes on disk, not the structure.
    static int estructura[4];
    const int tipos[] = {DAT_BITMAP, DAT_SAMPLE, DAT_FONT, DAT_PALETTE, DAT_FILE, DAT_MIDI,
                         DAT_RLE_SPRITE, DAT_ID('X', 'M', ' ', ' ')};
    for (int tipo : tipos) {
        datafile_memoria m;
        agregar_objeto(m, "jugador", tipo, estructura, 4000);
        agregar_texto(m, "jugador", "[jugador]\n");  // a later one of the name is not taken
        EXPECT_EQ(buscar_objeto_texto(terminar_datafile(m), "jugador"), nullptr) << tipo;
    }
    // Plain bytes of any other type are text.
    datafile_memoria m;
    agregar_texto(m, "guion", "[cine]\n", DAT_ID('T', 'X', 'T', ' '));
    EXPECT_NE(buscar_objeto_texto(terminar_datafile(m), "guion"), nullptr);
}

// The search on disk: the name as given wins over the resource search.
TEST(ArchivoDatos, NombreExistenteTalCual)
{
    char previo[4096];
    ASSERT_NE(getcwd(previo, sizeof(previo)), nullptr);
    ASSERT_EQ(chdir(crear_carpeta_temporal().c_str()), 0);
    FILE *f = fopen("prueba.dat", "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);

    char ruta[TAM_RUTA];
    EXPECT_STREQ(buscar_archivo_datos(ruta, "prueba.dat"), "prueba.dat");
    // Not found anywhere: the name unchanged, and loading it fails cleanly.
    EXPECT_STREQ(buscar_archivo_datos(ruta, "no_existe_xyz.dat"), "no_existe_xyz.dat");
    EXPECT_EQ(cargar_datafile("no_existe_xyz.dat"), nullptr);
    EXPECT_EQ(cargar_datafile_objeto("no_existe_xyz.dat", "pal_game"), nullptr);
    // An empty file is no datafile.
    EXPECT_EQ(cargar_datafile("prueba.dat"), nullptr);
    ASSERT_EQ(chdir(previo), 0);
}

}  // namespace

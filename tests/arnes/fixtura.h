// Small game folders and level datafiles made on the fly with the library and the `dat` tool,
// so tests need no generated content.
#ifndef PRUEBAS_FIXTURA_H
#define PRUEBAS_FIXTURA_H

#include <allegro.h>

#include <string>
#include <utility>
#include <vector>

// A fresh directory under /tmp, removed when the process ends.
std::string crear_carpeta_temporal(void);

// Value stored in the fixture grids at (columna, fila): each cell differs, so column order and
// the grid actually read can be told apart.
int valor_mapa_fixtura(int columna, int fila);
int valor_enem_fixtura(int dificultad, int columna, int fila);  // dificultad -1: "enem_g"

struct opciones_nivel_fixtura {
    int celdas_mapa_g = 1500;              // cells written; -1: no "mapa_g"
    int celdas_enem_g = 1500;              // -1: no "enem_g"
    int celdas_enem_g_dif[3] = {-1, -1, -1};  // "enem_g_0" .. "enem_g_2"
    int fondo_w = 600;                     // 0: no "mapa_fondo"
    int fondo_h = 4000;
    bool fondo_no_bitmap = false;          // "mapa_fondo" as a plain data object
    bool musica_datos = false;             // "musica" as a plain data object (not a module)
    // Fills every enem_g* grid with this value instead of the fixture values (0: none placed).
    bool enem_vacio = false;
};

// Writes dir/nombre, a level datafile; returns its path. The background's pixel (x, y) has
// colour 1 + (x / 10 + y / 10) % 2.
std::string crear_nivel_fixtura(const std::string &dir, const std::string &nombre,
                                const opciones_nivel_fixtura &o);

// dir/solvmain.dat holding only the text object "gamescript".
std::string crear_principal_fixtura(const std::string &dir, const std::string &guion);

// A picture of a fixture game: w x h, filled with colour (a 1-pixel border of 0 around it), or
// one of these patterns.
const int DIBUJO_AJEDREZ = -1;  // pixel (x, y) has colour 1 + (x / 10 + y / 10) % 2
const int DIBUJO_DISCO = -2;    // a disc of colour 100 on 0
struct imagen_fixtura {
    int w = 0, h = 0;
    int color = DIBUJO_DISCO;
};

// An object more in a fixture game: a picture, the fixture sound, or (neither) the text.
struct objeto_fixtura {
    std::string datafile, tipo, nombre;
    std::string texto;
    imagen_fixtura imagen;
    bool sonido = false;
};

// What a fixture game folder holds. The defaults are the world tests' game; the loader tests
// give their own palette, sizes, definitions and programs.
struct juego_fixtura {
    std::string carpeta;             // "": a fresh temporary folder
    bool guardar_fuentes = false;    // keep carpeta/fuentes, the files the objects came from
    void (*paleta)(RGB *) = nullptr;  // nullptr: a colour cube and greys
    std::string guion;               // "": no cut-scenes and the levels below
    int niveles = 0;                 // "nivel_1.dat" .. with empty enemy grids
    imagen_fixtura img_paleta{8, 8, DIBUJO_AJEDREZ};
    imagen_fixtura explo{32, 32}, chispa{4, 4}, burn{24, 24}, nave{32, 32};
    imagen_fixtura menu{64, 48, DIBUJO_AJEDREZ};
    std::string jugador = "[jugador]\nspr_0 = nave_0\nspr_1 = nave_1\nspr_2 = nave_2\n"
                          "[JUGADOR]\ninit_money = 100\ninit_bombas = 2\n"
                          "[ARMA_0]\ndesc_short = Laser\n";
    std::string premios = "# no prizes\n";
    // Class 0: a boss that stands still, for tests that need an enemy in the list.
    std::string enemigos = "[ENEMIGO_0]\nvida = 30000\nspr = nave_1\nia_boss = -1\n";
    std::vector<std::pair<std::string, std::string>> ia{{"quieto", "0,0,0,0,-1,10,"}};
    std::vector<objeto_fixtura> extras;  // after the objects above, in this order
};

// Writes the game folder that cargar_datos_juego accepts: solvmain.dat, solvmnu.dat, ia.dat and
// the levels. Returns the folder, or "" when packing fails.
std::string crear_juego_fixtura(const juego_fixtura &j);

// The world tests' game with niveles levels.
std::string crear_juego_fixtura(int niveles);

#endif

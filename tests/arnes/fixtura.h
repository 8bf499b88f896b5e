// Small game folders and level datafiles made on the fly with the library and the `dat` tool,
// so tests need no generated content.
#ifndef PRUEBAS_FIXTURA_H
#define PRUEBAS_FIXTURA_H

#include <string>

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

// A whole game folder that cargar_datos_juego accepts: solvmain.dat, solvmnu.dat, ia.dat and
// niveles levels "nivel_1.dat" .. with empty enemy grids. Returns the folder.
std::string crear_juego_fixtura(int niveles);

#endif

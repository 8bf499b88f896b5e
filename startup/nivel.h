// One level of the game script: its description, grids, background and music.
#ifndef SOLVANE_NIVEL_H
#define SOLVANE_NIVEL_H

#include <allegro.h>
#include <aldumb.h>

#define COLUMNAS_MAPA 15
#define FILAS_MAPA 100
#define CELDAS_MAPA (COLUMNAS_MAPA * FILAS_MAPA)  // index columna * FILAS_MAPA + fila
#define LADO_CELDA 40
#define ANCHO_NIVEL 600
#define ALTO_NIVEL 4000

#define TAM_NOMBRE_NIVEL 1024

struct info_nivel {
    char titulo[80];
    char texto[300];
    char cine_in[TAM_NOMBRE_NIVEL];
    char cine_out[TAM_NOMBRE_NIVEL];
    char level_dat[TAM_NOMBRE_NIVEL];
    int clima_c;  // drops, 0 = no weather
    int clima_t;  // 0 rain, 1 snow
    int clima_d;  // direction
    DUH *musica;  // object "musica" of datafile_nivel, or NULL
};
extern struct info_nivel info_nivel;

extern int mapa_g[CELDAS_MAPA];   // ground strength; <= 0 no ground
extern int enem_g[CELDAS_MAPA];   // k > 0 places class k - 1 (no bounds check here, see mapa)
extern BITMAP *mapa_fondo;        // 600 x 4000, owned by the level loop
extern DATAFILE *datafile_nivel;

// Check mode (solo_comprobar non-zero): 1 when level_dat is found nowhere (the datafile search of
// buscar_archivo_datos), 0 when it is.
// Load mode: 0 when loaded. -1 in both modes when the main datafile is not loaded, and in load
// mode when the level datafile cannot be loaded.
int cargar_nivel(int nivel, int solo_comprobar);

// Unloads datafile_nivel (and forgets the music that lived in it).
void descargar_datafile_nivel(void);

#endif

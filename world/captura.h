// Screenshots and the (switched off) frame capture.
#ifndef SOLVANE_CAPTURA_H
#define SOLVANE_CAPTURA_H

#include <allegro.h>

extern int rvideo_intervalo;
extern int rvideo_contador;
extern int rvideo_numero;
extern int rvideo_activo;
extern int rvideo_escalar;
extern int rvideo_w;
extern int rvideo_h;
extern char rvideo_prefijo[1024];

// What became of a screenshot.
#define CAPTURA_HECHA 0
#define CAPTURA_FALLIDA (-1)     // no screen, or the file could not be written
#define CAPTURA_SIN_NOMBRE (-2)  // all 4096 names are taken

// The first free name "<prefijo><n in hex>.bmp", n from 0 to fff, into nombre (tam bytes): 0, or
// CAPTURA_SIN_NOMBRE when every one is taken, or -1 when the name does not fit.
int buscar_nombre_captura(const char *prefijo, char *nombre, int tam);
// The whole screen with the palette on display, under the first free name. No file is ever
// written over, and a file left half-written is removed.
int capturar_pantalla(const char *prefijo);
void iniciar_captura_video(void);
void capturar_cuadro_video(BITMAP *origen, const RGB *paleta);

#endif

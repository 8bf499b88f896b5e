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

// The first free name "<prefijo><n in hex>.bmp", n from 0 to fff, into nombre (tam bytes); when
// every one is taken, the last. -1 when the name does not fit.
int buscar_nombre_captura(const char *prefijo, char *nombre, int tam);
// The whole screen with the palette on display, under the first free name; nothing without a
// screen.
void capturar_pantalla(const char *prefijo);
void iniciar_captura_video(void);
void capturar_cuadro_video(BITMAP *origen, const RGB *paleta);

#endif

// Sound effects through the effects volume, and the one module player of the game.
#ifndef SOLVANE_SONIDO_H
#define SOLVANE_SONIDO_H

#include <allegro.h>
#include <aldumb.h>

extern AL_DUH_PLAYER *reproductor_musica;  // NULL: no music playing

// x on the play area (0..600) gives the pan.
void reproducir_sonido_x(int x, SAMPLE *spl, int volumen, int frecuencia);
void reproducir_sonido(SAMPLE *spl, int volumen, int pan, int frecuencia);

int reproducir_musica(DUH *musica);
void detener_musica(void);
void actualizar_musica(void);
void ajustar_volumen_musica(void);
void pausar_musica(void);
void reanudar_musica(void);

// The arithmetic of the effects layer.
int pan_sonido_x(int x);             // 0..255
int volumen_efecto(int volumen);     // scaled by volumen_sonido
int canales_musica(void);            // 2 above detail 5, else 1

#endif

// 1-bit collision masks: 32-pixel columns of 32-bit words, column by column.
#ifndef SOLVANE_MASCARA_H
#define SOLVANE_MASCARA_H

#include <allegro.h>
#include <stdint.h>

struct mascara {
    int16_t w;
    int16_t h;
    uint32_t *bits;  // columns * h words; word of column c, row y is c * h + y
};

typedef int (*lector_pixel)(void *fuente, int x, int y);

void iniciar_mascara(struct mascara *m, int w, int h);
void cargar_mascara_lector(struct mascara *m, void *fuente, int transparente, lector_pixel lector);
struct mascara *crear_mascara_bitmap(BITMAP *bmp);
int probar_colision_mascaras(const struct mascara *m1, const struct mascara *m2,
                             int x1, int y1, int x2, int y2);
void instalar_mascaras(void);

struct mascara *crear_mascara(int w, int h);
void cargar_mascara_bitmap(struct mascara *m, BITMAP *bmp);
void cargar_mascara_memoria(struct mascara *m, const void *pixeles, int pitch, int bytes_pixel,
                            int transparente);
int leer_pixel_mascara(const struct mascara *m, int x, int y);
void poner_pixel_mascara(struct mascara *m, int x, int y, int solido);
void vaciar_mascara(struct mascara *m);
void destruir_mascara(struct mascara *m);

#endif

// Level generator: the six level datafiles (grids, background) and the game script.
#ifndef CONTENIDO_NIVELES_H
#define CONTENIDO_NIVELES_H

#include <stdint.h>
#include <string>
#include <vector>

#include "comun/lienzo.h"
#include "comun/nombres.h"
#include "comun/ruido.h"
#include "comun/salida.h"
#include "startup/nivel.h"   // the level geometry the game reads the grids with

const int NUM_NIVELES = 6;

// ---- drawing on the shared canvas (components 0..255), quantized to pal_game at the end ----
color de_rampa(int rampa_id, float t);   // a palette ramp's colour, t 0 (dark) .. 1 (light)

void oscurecer(lienzo &l, int x, int y, float f);
void rect(lienzo &l, int x0, int y0, int x1, int y1, color c, float a);   // inclusive corners
void disco(lienzo &l, float cx, float cy, float r, color c, float a);     // soft edge
void elipse(lienzo &l, float cx, float cy, float rx, float ry, color c, float a);
void esfera(lienzo &l, float cx, float cy, float r, color c);             // lit from the top-left
void segmento(lienzo &l, float x0, float y0, float x1, float y1, float grosor, color c, float a);
void sombra_rect(lienzo &l, int x0, int y0, int x1, int y1, int desp, float f);
void sombra_disco(lienzo &l, float cx, float cy, float r, int desp, float f);
// Bevelled box: light top/left edges, dark bottom/right, noisy face.
void caja(lienzo &l, int x0, int y0, int x1, int y1, color c, int bisel, uint32_t semilla);
// pal_game indexes, ordered dither so ramps blend smoothly. The table is made once, before
// any level is drawn (levels are drawn on threads of their own).
void preparar_cuantizacion();
void a_indices(const lienzo &l, std::vector<unsigned char> &salida);

// ---- level description ----
enum tipo_estructura {
    E_CHOZA, E_CASA, E_TIENDA, E_CABANA, E_ALMACEN, E_BUNKER, E_COMBUSTIBLE, E_RADAR,
    E_BASE_TORRETA, E_FABRICA, E_SILO, E_TORRE, E_HANGAR, E_CHIMENEA, E_REFRIGERACION,
    E_GENERADOR, E_CUARTEL, NUM_TIPOS_ESTRUCTURA
};

struct estructura {
    int tipo;
    int col, fila, ancho, alto;   // cells
    int fuerza;
};

struct camino {        // road or river: x as a smooth function of y
    float base, amp1, amp2, periodo1, periodo2;
    uint32_t semilla;
    float grosor;
};
float camino_x(const camino &c, float y);

struct sitio { float x, y, r; };   // an oasis, a ruin: ground kept free of structures

struct nivel_gen {
    int n;                                // 1..6
    uint32_t semilla;
    std::vector<estructura> estructuras;
    int mapa_g[CELDAS_MAPA];
    int duenyo[CELDAS_MAPA];          // index of the structure on each cell, -1 none
    int enem_g[3][CELDAS_MAPA];       // easy, medium, hard
    std::vector<float> altura;            // ANCHO_NIVEL x ALTO_NIVEL height field
    camino caminos[4];
    int num_caminos;
    camino rio;
    bool hay_rio;
    std::vector<sitio> sitios;
};

inline int indice_celda(int col, int fila) { return col * FILAS_MAPA + fila; }

// Terrain of each level: whether a point is solid ground to build on, and the painter.
void preparar_terreno(nivel_gen &n);
bool edificable(const nivel_gen &n, float x, float y);
void pintar_terreno(nivel_gen &n, lienzo &l);

void colocar_estructuras(nivel_gen &n);
void pintar_estructuras(const nivel_gen &n, lienzo &l);
// A cooling tower seen from above: the structure, and the larger landmarks of the industrial level.
void torre_refrigeracion(lienzo &l, float cx, float cy, float r, int sombra, uint32_t s);
// True when the pixel lies on a structure's footprint grown by margen pixels.
bool cerca_de_estructura(const nivel_gen &n, float x, float y, float margen);

void disenar_oleadas(nivel_gen &n);

std::string texto_guion();

#endif

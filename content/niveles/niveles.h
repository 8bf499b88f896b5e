// Level generator: the six level datafiles (grids, background) and the game script.
#ifndef CONTENIDO_NIVELES_H
#define CONTENIDO_NIVELES_H

#include <stdint.h>
#include <string>
#include <vector>

#include "comun/salida.h"

const int ANCHO_NIVEL = 600;
const int ALTO_NIVEL = 4000;
const int COLUMNAS = 15;
const int FILAS = 100;
const int CELDA = 40;
const int NUM_NIVELES = 6;

// ---- true-colour canvas, quantized to pal_game at the end ----
struct color { float r, g, b; };

struct lienzo {
    int w, h;
    std::vector<color> px;
};

inline color rgb(float r, float g, float b) { return color{r, g, b}; }
inline color mezcla(color a, color b, float t)
{
    return color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline color escala(color a, float f) { return color{a.r * f, a.g * f, a.b * f}; }
color de_rampa(int rampa_id, float t);   // a palette ramp's colour, t 0 (dark) .. 1 (light)

void crear_lienzo(lienzo &l, int w, int h, color fondo);
inline bool dentro(const lienzo &l, int x, int y) { return x >= 0 && y >= 0 && x < l.w && y < l.h; }
inline color &pixel(lienzo &l, int x, int y) { return l.px[(size_t)y * l.w + x]; }
void poner(lienzo &l, int x, int y, color c, float a);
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

// ---- noise ----
uint32_t hash2(int x, int y, uint32_t s);
inline float azar2(int x, int y, uint32_t s) { return (hash2(x, y, s) & 0xFFFFFF) / 16777216.0f; }
float ruido(float x, float y, uint32_t s);              // value noise 0..1
float fbm(float x, float y, int octavas, uint32_t s);   // 0..1
float ruido1(float t, uint32_t s);                      // 1D, -1..1, smooth
// Nearest jittered point of a grid of cells of size tam: offset from the point and the cell.
void celda_worley(float x, float y, float tam, uint32_t s, float *dx, float *dy, int *cx, int *cy);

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
    int mapa_g[COLUMNAS * FILAS];
    int duenyo[COLUMNAS * FILAS];          // index of the structure on each cell, -1 none
    int enem_g[3][COLUMNAS * FILAS];       // easy, medium, hard
    std::vector<float> altura;            // ANCHO_NIVEL x ALTO_NIVEL height field
    camino caminos[4];
    int num_caminos;
    camino rio;
    bool hay_rio;
    std::vector<sitio> sitios;
};

inline int indice_celda(int col, int fila) { return col * FILAS + fila; }

// Terrain of each level: whether a point is solid ground to build on, and the painter.
void preparar_terreno(nivel_gen &n);
bool edificable(const nivel_gen &n, float x, float y);
void pintar_terreno(nivel_gen &n, lienzo &l);

void colocar_estructuras(nivel_gen &n);
void pintar_estructuras(const nivel_gen &n, lienzo &l);
// True when the pixel lies on a structure's footprint grown by margen pixels.
bool cerca_de_estructura(const nivel_gen &n, float x, float y, float margen);

void disenar_oleadas(nivel_gen &n);

std::string texto_guion();

#endif

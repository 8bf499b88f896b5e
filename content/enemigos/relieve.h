// A small relief painter for the enemy sprites: parts are painted as shapes with a
// height profile, then lit from the top-left and outlined before going to the palette.
#ifndef ENEMIGOS_RELIEVE_H
#define ENEMIGOS_RELIEVE_H

#include <allegro.h>
#include <stdint.h>
#include <vector>

#include "comun/lienzo.h"

struct punto { float x, y; };

enum { VACIO = 0, SUPERFICIE = 1, EMISIVO = 2 };
enum { PLANO = 0, BISEL = 1, DOMO = 2 };

struct tela {
    int w, h;
    std::vector<float> alt;      // surface height, only used to light it
    std::vector<color> col;      // base colour 0..255
    std::vector<uint8_t> tipo;   // VACIO, SUPERFICIE or EMISIVO
    std::vector<float> brillo;   // specular strength
    float contorno = 0.22f;      // brightness of the outline against the colours it borders
    bool borde_claro = false;    // lighten the solid pixels along the edge
};

// A shape is a coverage mask of the canvas size.
typedef std::vector<uint8_t> forma;

void tela_nueva(tela &l, int w, int h);

forma forma_vacia(const tela &l);
forma forma_poligono(const tela &l, const std::vector<punto> &p);
// Half outline on the left of the axis x = eje, mirrored to make a symmetric part.
forma forma_simetrica(const tela &l, const std::vector<punto> &mitad, float eje);
forma forma_elipse(const tela &l, float cx, float cy, float rx, float ry);
forma forma_rect(const tela &l, float x0, float y0, float x1, float y1);
forma forma_trazo(const tela &l, float x0, float y0, float x1, float y1, float grosor);
forma forma_anillo(const tela &l, float cx, float cy, float r_ext, float r_int);
void forma_unir(forma &a, const forma &b);
void forma_quitar(forma &a, const forma &b);
void forma_cortar(forma &a, const forma &b);  // keeps only a inside b

// A lit part: height z + altura x profile of the distance to its edge (radio pixels).
void pintar(tela &l, const forma &f, color c, float z, float altura, int perfil, float radio,
            float brillo = 0.3f);
// A glowing part, not lit: core colour in the middle fading to borde at its edge.
void brillar(tela &l, const forma &f, color nucleo, color borde, float radio);
// Darkens (k < 1) or lightens the base colour under a shape, keeping its relief.
void tenir(tela &l, const forma &f, float k);
void tenir_color(tela &l, const forma &f, color c, float t);

// Lights, outlines and maps the canvas to the game palette.
BITMAP *tela_a_bitmap(const tela &l);

int color_paleta(int r, int g, int b);  // cached nearest game colour, never 0

#endif

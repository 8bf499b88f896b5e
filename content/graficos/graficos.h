// Generator of the game's own graphics in solvmain.dat: palette, ship, shots, effects, HUD font,
// shop pictures, prizes, and the "jugador" and "premios" definition texts.
#ifndef GRAFICOS_GRAFICOS_H
#define GRAFICOS_GRAFICOS_H

#include <string>

#include "comun/dibujo.h"
#include "comun/nombres.h"
#include "comun/salida.h"

extern manifiesto man_graficos;
extern PALETTE pal_graficos;

// Writes name.bmp, lists it as a BMP object of the main datafile and keeps a copy for the
// contact sheet (the bitmap stays the caller's).
void guardar_sprite(const char *nombre, BITMAP *b);
// Lists a text object of the main datafile.
void guardar_definicion(const char *nombre, const std::string &texto);

// Colour of 0..1 components, for the true-colour canvas.
void rgb_rampa(int id_rampa, double t, float *c);

// Shaded solid drawn into a canvas: a mask drawn with dentro(), its relief lit from the top left,
// coloured from a ramp between t_min and t_max of it.
void pieza_relieve(lienzo &l, int x0, int y0, int x1, int y1,
                   const std::function<bool(double, double)> &dentro, int id_rampa, double t_min,
                   double t_max, int radio);
// Soft glow: a radial falloff of ramp colour, alpha a at the centre.
void brillo_radial(lienzo &l, double cx, double cy, double rx, double ry, int id_rampa, double t,
                   float a);
// Canvas to a sprite with a dark outline (the canvas leaves a 1-pixel border free for it).
BITMAP *sprite_de_lienzo(const lienzo &l, bool contorno);

// The weapon table, for the ammunition prizes.
int cant_ammo_arma(int i);
int rampa_arma(int i);
const char *nombre_corto_arma(int i);
// The special bomb's casing, centred on (cx, cy), r about half its height.
void dibujar_bomba_lienzo(lienzo &l, double cx, double cy, double r);

void hacer_efectos();
void hacer_fuente();
void hacer_nave();
void hacer_armas();      // shots, shop pictures, the "jugador" text
void hacer_premios();    // prize sprites, the "premios" text
void hacer_tienda();     // shop_bmp
// The ship drawn into a canvas of any size (the shop's hangar shows it large).
// inclinacion: -1 banking left, 0 level, +1 banking right.
void dibujar_nave_lienzo(lienzo &l, double cx, double cy, double escala, int inclinacion);

#endif

// Drawing helpers for the sprite generators: lighting, relief and outlines, over the shared
// canvas and noise. Light always comes from the top left.
#ifndef CONTENIDO_DIBUJO_H
#define CONTENIDO_DIBUJO_H

#include <allegro.h>
#include <stdint.h>
#include <vector>

#include "comun/lienzo.h"
#include "comun/paleta.h"
#include "comun/ruido.h"

// Brightness 0..~1.3 of a surface with normal (nx, ny, nz) (z towards the viewer, y down),
// lit from the top left: diffuse plus a small highlight.
double luz_superficie(double nx, double ny, double nz);

// Dark 1-pixel outline: every transparent (0) pixel touching a solid one (8 neighbours) gets color.
void contorno_sprite(BITMAP *b, int color);

// Relief of a coverage mask: a height made by blurring the mask (radius in pixels) and the
// lighting of that height field, luz_superficie per pixel, into luz (w x h).
void relieve(const std::vector<float> &cobertura, int w, int h, int radio, std::vector<float> &luz);

#endif

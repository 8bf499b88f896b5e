// Reduction of the full-colour menu pictures to one 256-colour palette.
#ifndef MENU_CUANTIZAR_H
#define MENU_CUANTIZAR_H

#include "menu/escena.h"

// Entries 1..7 are the greys of the GUI theme, in 6-bit form, each its own entry: the theme's
// makecol() finds them exactly. Entry 0 is black and never used by the pictures.
const int GRISES_TEMA = 7;
extern const int gris_tema[GRISES_TEMA];   // 0..255

// Fills pal from the colours of all the pictures given.
void hacer_paleta_menu(const std::vector<const lienzo *> &imagenes, PALETTE pal);
// Error-diffused reduction of a picture to pal (never index 0); the caller destroys the bitmap.
BITMAP *reducir_a_paleta(const lienzo &l, const PALETTE pal, double difusion);

#endif

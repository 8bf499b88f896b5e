// The cut-scene scripts, English (0) and Spanish (1). The runner prints bytes of 128 and more as
// blanks, so the Spanish texts are written without accented letters.
#ifndef CINE_GUIONES_H
#define CINE_GUIONES_H

#include <string>

#define NUM_LUGARES 6

std::string guion_intro(int idioma);
// The boss's picture is ancho_jefe by alto_jefe pixels.
std::string guion_nivel_in(int nivel, int idioma, int ancho_jefe, int alto_jefe);
std::string guion_nivel_out(int nivel, int idioma);
std::string guion_game_over(int idioma);

#endif

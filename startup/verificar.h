// Checking a datafile's structure before the library's loader sees it: the loader trusts every
// count and size in the file, so a damaged file can crash it or make it free memory twice.
#ifndef SOLVANE_VERIFICAR_H
#define SOLVANE_VERIFICAR_H

#include <allegro.h>

// 0 when the file at ruta (a path as given to load_datafile) is a regular file holding a datafile
// that the library and the music library can load whole; non-zero otherwise. Plain and packed
// files alike; a few tens of milliseconds for a level.
int verificar_datafile(const char *ruta);

// Non-zero when the data file nombre, found as the loaders find it, is there but fails the check.
int datafile_danado(const char *nombre);

// Non-zero when an object's bytes hold a whole palette: 256 entries of components 0..63.
int paleta_valida(const DATAFILE *d);

// Non-zero for a bitmap that the game can draw and measure: at least 1 pixel on each side.
int bitmap_dibujable(const BITMAP *b);

// Makes a text safe for the library's configuration parser, in place: every byte that does not
// belong to a well-formed UTF-8 sequence of up to 4 bytes becomes '?'. The parser decodes the
// old 5- and 6-byte forms to negative characters and then loops for ever.
void limpiar_texto_config(char *texto, long tam);

#endif

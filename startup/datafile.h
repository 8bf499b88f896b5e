// Finding datafiles on disk and objects inside them.
#ifndef SOLVANE_DATAFILE_H
#define SOLVANE_DATAFILE_H

#include <allegro.h>

#define TAM_RUTA 2048         // path buffers
#define TAM_PARTE_NOMBRE 512  // one part of an object path

// Writes into dest (TAM_RUTA bytes) the path under which the data file is to be opened.
char *buscar_archivo_datos(char *dest, const char *nombre);

DATAFILE *cargar_datafile(const char *nombre);
DATAFILE *cargar_datafile_callback(const char *nombre, void (*callback)(DATAFILE *));
// One object alone; release with unload_datafile_object.
DATAFILE *cargar_datafile_objeto(const char *nombre, const char *objeto);

// Entry named nombre (any case, '#', '/' or '\' descend into nested datafiles) of type tipo, or NULL.
DATAFILE *buscar_objeto_tipo(DATAFILE *dat, const char *nombre, int tipo);

// A text object found by name alone (find_datafile_object); a zero-byte object, or one the library
// loads as a structure (bitmap, sample, font, ...), counts as missing.
DATAFILE *buscar_objeto_texto(DATAFILE *dat, const char *nombre);
// The same, but a zero-byte object is the empty text (a cut-scene script of no lines).
DATAFILE *buscar_objeto_texto_o_vacio(DATAFILE *dat, const char *nombre);

#endif

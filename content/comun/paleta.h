// The game palette (pal_game): fixed colours the code asks for by value, then shading ramps.
#ifndef CONTENIDO_PALETA_H
#define CONTENIDO_PALETA_H

#include <allegro.h>

// 256 entries, 6-bit components. Index 0 is black and is the transparent colour of sprites.
void paleta_juego(PALETTE pal);

// Nearest entry for 0..255 components; 0 only for exact black (0, 0, 0).
int color_juego(int r, int g, int b);
// Nearest entry other than 0: for solid sprite pixels, even black ones.
int color_juego_solido(int r, int g, int b);

// Shading ramps, dark to light.
enum {
    RAMPA_GRIS,      // neutral greys / metal
    RAMPA_ACERO,     // steel blue
    RAMPA_TIERRA,    // ground browns
    RAMPA_ARENA,
    RAMPA_HIERBA,
    RAMPA_BOSQUE,    // dark forest green
    RAMPA_AGUA,
    RAMPA_NIEVE,     // snow and ice
    RAMPA_ROCA,
    RAMPA_FUEGO,     // black, red, orange, yellow, white
    RAMPA_HORMIGON,
    RAMPA_OXIDO,     // rust, industrial orange
    RAMPA_OLIVA,     // military olive
    RAMPA_CASCO,     // the player's hull, blue to cyan
    RAMPA_ROJO,      // enemy hulls
    RAMPA_PURPURA,
    RAMPA_VERDEGRIS,
    RAMPA_CIAN,      // shot glows
    RAMPA_MAGENTA,
    RAMPA_VERDE,
    RAMPA_AMARILLO,
    RAMPA_ORO,       // brass, gold trim
    NUM_RAMPAS
};

#define NIVELES_RAMPA 16

// Palette index of level 0..15 (clamped) of a ramp.
int rampa(int id, int nivel);
// The ramp's colour at t in 0..1 as 0..255 components, interpolated between its stops
// (for drawing in true colour before picking palette entries).
void rampa_rgb(int id, double t, int *r, int *g, int *b);

// Checks the palette's promises (fixed colours exact and apart through Allegro's 5-bit RGB
// table, ramps monotonic); prints the first broken one to stderr. Returns 0 when all hold.
int comprobar_paleta_juego();

#endif

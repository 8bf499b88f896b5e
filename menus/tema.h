// The game's look for every dialog and menu.
#ifndef SOLVANE_TEMA_H
#define SOLVANE_TEMA_H

// Palette indexes of the theme's greys; set by instalar_tema_gui for the palette in force.
extern int color_cara;
extern int color_sombra;
extern int color_luz;
extern int color_oscuro;
extern int color_blanco;
extern int color_negro;

// Run after every change of palette or rgb_map.
void instalar_tema_gui(void);

#endif

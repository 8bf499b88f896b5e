// Cut-scenes: a script text of a datafile run line by line into the back buffer.
#ifndef SOLVANE_CINEMA_H
#define SOLVANE_CINEMA_H

// Plays the cut-scene datafile of that name; nothing when it cannot be loaded.
void reproducir_cinema(const char *nombre);

#endif

// Hot keys during play: pause, in-game menu, configuration, help, frame-rate line, screenshot.
#ifndef SOLVANE_TECLAS_H
#define SOLVANE_TECLAS_H

// The last step of every tick.
void procesar_teclas_calientes(void);

#endif

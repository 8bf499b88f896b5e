// Parts shared by the enemy designs: engines, rotors, turrets, lights, treads.
#ifndef ENEMIGOS_PIEZAS_H
#define ENEMIGOS_PIEZAS_H

#include "relieve.h"

color R(int rampa_id, double t);  // a colour of a palette ramp

// Brightness of an engine glow in each animation frame: the flicker.
extern const float parpadeo[4];

// Nozzle whose mouth is at (cx, y) with an exhaust glow going up (to the rear).
void tobera(tela &l, float cx, float y, float r, float largo, int frame);
// Rotor of n blades of length r about (cx, cy), turned by angulo radians.
void rotor(tela &l, float cx, float cy, float r, int palas, float angulo, float ancho);
// Ducted fan: ring and spinning blades inside.
void ventilador(tela &l, float cx, float cy, float r, int frame);
// Round turret with barrels pointing down (towards the ship).
void torreta(tela &l, float cx, float cy, float r, int canones, float largo, color c, float z);
// Small signal light, on or off.
void luz(tela &l, float x, float y, float r, color c, bool encendida);
// A glowing round core (reactor, eye) whose size pulses with k 0..1.
void nucleo(tela &l, float cx, float cy, float r, color centro, color borde, float k);
// Caterpillar track between y0 and y1, its links moved by the frame.
void oruga(tela &l, float x0, float y0, float x1, float y1, int frame);
// A missile lying on a launcher, nose down.
void misil(tela &l, float cx, float y0, float y1, float r, float z);

#endif

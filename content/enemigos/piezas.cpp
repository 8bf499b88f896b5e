// Parts shared by the enemy designs: engines, rotors, turrets, lights, treads, missiles.
#include "piezas.h"

#include <math.h>

#include "comun/paleta.h"

// Builds the enemy parts by making coverage masks and painting them onto a shared canvas, with
// sizes scaled from the caller's radius. Later painting replaces what lies under it whatever its
// z, so the order of calls inside each part decides what stays visible, while z only affects
// lighting and shadows. Animation comes from the caller's frame, angle or pulse value, and nothing
// is remembered between calls.
color R(int rampa_id, double t)
{
    int r, g, b;
    rampa_rgb(rampa_id, t, &r, &g, &b);
    return rgb(r, g, b);
}

const float parpadeo[4] = {1.0f, 0.68f, 0.88f, 0.55f};

void tobera(tela &l, float cx, float y, float r, float largo, int frame)
{
    float k = parpadeo[frame & 3];
    pintar(l, forma_elipse(l, cx, y + r * 0.5f, r, r * 0.75f), R(RAMPA_GRIS, 0.28), 3, 1.2f, DOMO,
           r * 0.6f, 0.5f);
    float ly = largo * (0.55f + 0.45f * k);
    color centro = mezcla(rgb(255, 170, 60), rgb(255, 255, 220), k);
    // The bottom of the glow stays at y + 0.85r while its top sits at y - 0.05r - ly, so the
    // flicker changes only the tail: k 1 gives the full largo, k 0.55 about 0.8 of it.
    brillar(l, forma_elipse(l, cx, y + r * 0.4f - ly * 0.5f, r * 0.72f, r * 0.45f + ly * 0.5f), centro,
            rgb(235, 80, 20), r * 0.5f);
}

void rotor(tela &l, float cx, float cy, float r, int palas, float angulo, float ancho)
{
    forma f = forma_vacia(l);
    for (int i = 0; i < palas; i++) {
        float a = angulo + i * 2 * (float)M_PI / palas;
        // The blades are merged into one mask before painting, so the edge distance runs across
        // the whole rotor and no seams show where they meet.
        forma_unir(f, forma_trazo(l, cx, cy, cx + cosf(a) * r, cy + sinf(a) * r, ancho));
    }
    pintar(l, f, R(RAMPA_GRIS, 0.32), 9, 0.6f, DOMO, ancho * 0.5f, 0.2f);
    pintar(l, forma_elipse(l, cx, cy, ancho * 1.1f + 0.6f, ancho * 1.1f + 0.6f), R(RAMPA_GRIS, 0.55), 9.5f,
           1.5f, DOMO, ancho + 0.5f, 0.6f);
}

void ventilador(tela &l, float cx, float cy, float r, int frame)
{
    pintar(l, forma_elipse(l, cx, cy, r - 1.5f, r - 1.5f), R(RAMPA_GRIS, 0.12), 0, 0, PLANO, 1);
    forma aspas = forma_vacia(l);
    for (int i = 0; i < 3; i++) {
        // 2.094 is a third of a turn. Each frame adds about 30 degrees, so the three blades look
        // almost the same again after four frames.
        float a = frame * 0.52f + i * 2.094f;
        forma_unir(aspas, forma_trazo(l, cx, cy, cx + cosf(a) * (r - 2), cy + sinf(a) * (r - 2), r * 0.35f));
    }
    pintar(l, aspas, R(RAMPA_GRIS, 0.45), 1, 0.8f, DOMO, 1.5f, 0.3f);
    pintar(l, forma_anillo(l, cx, cy, r, r - 2), R(RAMPA_GRIS, 0.5), 3, 2, DOMO, 1.2f, 0.5f);
    pintar(l, forma_elipse(l, cx, cy, r * 0.22f + 0.5f, r * 0.22f + 0.5f), R(RAMPA_GRIS, 0.6), 2, 1, DOMO, 1.5f);
}

void torreta(tela &l, float cx, float cy, float r, int canones, float largo, color c, float z)
{
    // A single barrel has no gaps, and the test avoids dividing by zero. With r 10 and three
    // barrels, sep is 4 and they stand at cx - 4, cx and cx + 4.
    float sep = canones > 1 ? r * 0.8f / (canones - 1) : 0;
    float grosor = r * (canones > 2 ? 0.26f : 0.34f) + 0.6f;
    forma cn = forma_vacia(l);
    for (int i = 0; i < canones; i++) {
        float x = cx - r * 0.4f * (canones > 1) + sep * i;
        forma_unir(cn, forma_trazo(l, x, cy, x, cy + r + largo, grosor));
    }
    pintar(l, cn, R(RAMPA_GRIS, 0.42), z + 1.5f, 1.2f, DOMO, grosor * 0.5f, 0.6f);
    // Painted after the barrels so that it covers their inner ends, although their z is higher.
    pintar(l, forma_elipse(l, cx, cy, r, r), c, z, r * 0.7f, DOMO, r * 0.8f, 0.35f);
    // Hatch on the dome, off-centre to the rear.
    pintar(l, forma_elipse(l, cx - r * 0.15f, cy - r * 0.3f, r * 0.32f, r * 0.28f), escala(c, 0.75f),
           z + r * 0.6f, 0.5f, DOMO, 1.0f, 0.2f);
}

void luz(tela &l, float x, float y, float r, color c, bool encendida)
{
    forma f = forma_elipse(l, x, y, r, r);
    if (encendida) brillar(l, f, mezcla(c, rgb(255, 255, 240), 0.6f), c, r * 0.6f);
    else pintar(l, f, escala(c, 0.35f), 4, 0.8f, DOMO, r, 0.6f);
}

void nucleo(tela &l, float cx, float cy, float r, color centro, color borde, float k)
{
    float rr = r * (0.7f + 0.3f * k);
    brillar(l, forma_elipse(l, cx, cy, rr, rr), mezcla(borde, centro, 0.4f + 0.6f * k), borde, rr * 0.8f);
}

void oruga(tela &l, float x0, float y0, float x1, float y1, int frame)
{
    forma f = forma_rect(l, x0, y0, x1, y1);
    pintar(l, f, R(RAMPA_GRIS, 0.22), 0, 1.5f, BISEL, 1.2f, 0.2f);
    // Starts up to one link pitch above the track so no gap opens at the top as the links move
    // down; the pattern repeats every four frames.
    for (float y = y0 + (frame % 4) * 1.0f - 4; y < y1; y += 4) {
        forma eslabon = forma_rect(l, x0, y, x1, y + 1.3f);
        forma_cortar(eslabon, f);
        tenir(l, eslabon, 0.55f);
    }
}

void misil(tela &l, float cx, float y0, float y1, float r, float z)
{
    forma aletas = forma_poligono(l, {{cx - r * 2.0f, y0}, {cx + r * 2.0f, y0}, {cx + r, y0 + r * 3}, {cx - r, y0 + r * 3}});
    pintar(l, aletas, R(RAMPA_ROJO, 0.45), z, 0.8f, BISEL, 1.0f);
    forma cuerpo = forma_poligono(l, {{cx - r, y0}, {cx + r, y0}, {cx + r, y1 - r * 1.8f}, {cx, y1}, {cx - r, y1 - r * 1.8f}});
    pintar(l, cuerpo, R(RAMPA_GRIS, 0.82), z + 0.5f, r, DOMO, r, 0.5f);
    forma punta = forma_rect(l, cx - r - 1, y1 - r * 2.6f, cx + r + 1, y1 + 1);
    // The rectangle is wider than the body, so this cut gives the tip the exact outline of the
    // nose.
    forma_cortar(punta, cuerpo);
    tenir_color(l, punta, R(RAMPA_ROJO, 0.6), 0.9f);
}

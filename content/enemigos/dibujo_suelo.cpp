// Ground units (classes 20..25): they sit on the ground and scroll with it, guns pointing down.
#include <math.h>

#include "comun/paleta.h"
#include "diseno.h"
#include "piezas.h"

// Paints the ground units from a class number: dibujar_suelo picks a painter, which lays down a
// base or tracks, then the body, then guns and lamps on top. Most measures are fractions of the
// canvas, which lets one tank painter serve two sizes. The frame drives tracks, lamps, glows and
// the radar bar, while the guns keep one fixed pose.
static const color rojo_luz = {255, 60, 40};

// Concrete pad with bolts at the corners, bevelled.
static void losa(tela &l, float m, int rampa_id, float t)
{
    float W = l.w, H = l.h;
    forma f = forma_poligono(l, {{m + 3, m}, {W - m - 3, m}, {W - m, m + 3}, {W - m, H - m - 3},
                                 {W - m - 3, H - m}, {m + 3, H - m}, {m, H - m - 3}, {m, m + 3}});
    pintar(l, f, R(rampa_id, t), 0, 2.5f, BISEL, 2.5f, 0.1f);
    float b = m + 3.5f;
    for (int i = 0; i < 4; i++)
        pintar(l, forma_elipse(l, (i & 1) ? W - b : b, (i & 2) ? H - b : b, 1.2f, 1.2f), R(RAMPA_GRIS, 0.55),
               2.5f, 0.8f, DOMO, 1.2f, 0.5f);
}

static void torreta_fija(tela &l, int frame)
{
    losa(l, 1, RAMPA_HORMIGON, 0.45f);
    float c = l.w / 2.0f;
    torreta(l, c, l.h * 0.44f, l.w * 0.28f, 1, l.h * 0.3f, R(RAMPA_OLIVA, 0.5), 3);
    luz(l, c + l.w * 0.14f, l.h * 0.3f, 1.3f, rojo_luz, frame == 0 || frame == 1);
}

// Shared by classes 21 and 24, which differ in canvas size, colour ramp and number of barrels.
static void tanque(tela &l, int frame, int rampa_id, int canones)
{
    float W = l.w, H = l.h, c = W / 2;
    float ancho_oruga = W * 0.2f;
    oruga(l, 1, 2, 1 + ancho_oruga, H - 2, frame);
    oruga(l, W - 1 - ancho_oruga, 2, W - 1, H - 2, frame);
    // The hull starts 2 pixels inside the inner edge of each track and is painted after them, so
    // no gap shows. At W = 36 a track spans 1 to 8.2 and the hull begins at 6.2.
    forma casco = forma_poligono(l, {{ancho_oruga - 1, 4}, {W - ancho_oruga + 1, 4}, {W - ancho_oruga + 1, H - 6},
                                     {W - ancho_oruga - 2, H - 3}, {ancho_oruga + 2, H - 3}, {ancho_oruga - 1, H - 6}});
    pintar(l, casco, R(rampa_id, 0.48), 1.5f, 3, BISEL, 3, 0.25f);
    // Engine grille at the rear, warm when the engine runs.
    forma rejilla = forma_rect(l, c - W * 0.18f, 5.5f, c + W * 0.18f, 9);
    tenir(l, rejilla, 0.5f);
    // Slots are 2.5 pixels apart, so a wider tank gets more of them: five at W = 36, six at W =
    // 44. Only the green channel follows parpadeo, shifting the glow between red and orange.
    for (float x = c - W * 0.16f; x < c + W * 0.16f; x += 2.5f)
        brillar(l, forma_rect(l, x, 6.5f, x + 1, 8), rgb(255, 120 + 40 * parpadeo[frame], 40), rgb(150, 50, 20), 1);
    torreta(l, c, H * 0.5f, W * 0.22f, canones, H * 0.3f, R(rampa_id, 0.6), 5);
    luz(l, c - W * 0.08f, H * 0.42f, 1, rgb(255, 170, 40), frame & 1);
}

static void bateria_misiles(tela &l, int frame)
{
    losa(l, 1, RAMPA_HORMIGON, 0.38f);
    float W = l.w, H = l.h;
    pintar(l, forma_rect(l, W * 0.16f, H * 0.14f, W * 0.84f, H * 0.82f), R(RAMPA_OLIVA, 0.42), 3, 3, BISEL, 2.5f);
    for (int i = 0; i < 4; i++) {
        // At W = 40 the tube centres are about 6.1 pixels apart and the tubes 5.2 wide, leaving a
        // thin line of launcher between them.
        float x = W * (0.27f + i * 0.153f);
        pintar(l, forma_rect(l, x - 2.6f, H * 0.18f, x + 2.6f, H * 0.78f), R(RAMPA_GRIS, 0.2), 5, 0, PLANO, 1);
        misil(l, x, H * 0.2f, H * 0.8f, 1.8f, 6);
    }
    for (int i = 0; i < 2; i++) luz(l, W * (0.3f + 0.4f * i), H * 0.87f, 1.3f, rojo_luz, (frame + i) & 1);
}

static void bateria_flak(tela &l, int frame)
{
    float W = l.w, H = l.h, c = W / 2;
    pintar(l, forma_elipse(l, c, H / 2, W / 2 - 1.5f, H / 2 - 1.5f), R(RAMPA_HORMIGON, 0.42), 0, 3, BISEL, 3, 0.1f);
    forma saco = forma_anillo(l, c, H / 2, W / 2 - 1.5f, W / 2 - 5);
    tenir_color(l, saco, R(RAMPA_ARENA, 0.35), 0.5f);
    forma cn = forma_vacia(l);
    for (int i = 0; i < 4; i++) {
        // i below 2 is the left pair and odd i the outer barrel, so at W = 40 the offsets are 4
        // and 7.6 pixels. The mount is painted afterwards and hides the upper ends.
        float x = c + (i < 2 ? -1 : 1) * W * (0.1f + 0.09f * (i & 1));
        forma_unir(cn, forma_trazo(l, x, H * 0.5f, x, H * 0.9f, 2.2f));
    }
    pintar(l, cn, R(RAMPA_GRIS, 0.45), 5, 1.2f, DOMO, 1.1f, 0.6f);
    pintar(l, forma_rect(l, c - W * 0.26f, H * 0.36f, c + W * 0.26f, H * 0.6f), R(RAMPA_OLIVA, 0.5), 4, 3, BISEL,
           2.5f, 0.3f);
    // Rotating radar dish on the mount.
    float a = frame * 0.785f;
    // The vertical swing is held to 2 pixels while the horizontal one reaches W * 0.17, so the
    // turning bar looks foreshortened. At 90 degrees it shrinks to a short stub.
    pintar(l, forma_trazo(l, c - cosf(a) * W * 0.17f, H * 0.24f - sinf(a) * 2, c + cosf(a) * W * 0.17f,
                          H * 0.24f + sinf(a) * 2, 2.2f),
           R(RAMPA_GRIS, 0.7), 8, 1.2f, DOMO, 1.1f, 0.6f);
    luz(l, c, H * 0.24f, 1.2f, rojo_luz, frame == 0);
}

static void bunker(tela &l, int frame)
{
    float W = l.w, H = l.h, c = W / 2;
    std::vector<punto> oct;
    for (int i = 0; i < 8; i++) {
        // The half step turns the octagon by 22.5 degrees, so flat sides rather than corners face
        // the four canvas edges.
        float a = (i + 0.5f) * (float)M_PI / 4;
        oct.push_back({c + cosf(a) * (W / 2 - 1.2f), H / 2 + sinf(a) * (H / 2 - 1.2f)});
    }
    pintar(l, forma_poligono(l, oct), R(RAMPA_HORMIGON, 0.36), 0, 4, BISEL, 4, 0.1f);
    forma franjas = forma_vacia(l);
    // Strokes cover the bottom 8 rows, starting left of the canvas so the slanted ones fill the
    // corner. Clipping to the octagon and removing the central ellipse leaves them only along the
    // lower rim.
    for (int i = -3; i < 8; i++) forma_unir(franjas, forma_trazo(l, i * 7.0f, H, i * 7.0f + 8, H - 8, 2.5f));
    forma borde = forma_poligono(l, oct);
    forma_cortar(franjas, borde);
    forma_quitar(franjas, forma_elipse(l, c, H / 2, W * 0.42f, H * 0.42f));
    tenir_color(l, franjas, R(RAMPA_AMARILLO, 0.4), 0.6f);
    torreta(l, c, H * 0.46f, W * 0.27f, 2, H * 0.28f, R(RAMPA_GRIS, 0.5), 4);
    nucleo(l, c, H * 0.34f, 2.4f, rgb(255, 230, 120), rgb(230, 90, 20), parpadeo[frame]);
}

// frame must be 0 to 3, because the tank and bunker index parpadeo with it. An unlisted class
// draws nothing.
void dibujar_suelo(tela &l, int clase, int frame)
{
    switch (clase) {
    case 20: torreta_fija(l, frame); break;
    case 21: tanque(l, frame, RAMPA_OLIVA, 1); break;
    case 22: bateria_misiles(l, frame); break;
    case 23: bateria_flak(l, frame); break;
    case 24: tanque(l, frame, RAMPA_ARENA, 2); break;
    case 25: bunker(l, frame); break;
    }
}

// Enemy shot sprites: warm glowing cores with a dark rim, so they never pass for the
// player's cyan and blue shots and stand out on snow as on forest.
#include "dibujo.h"
#include "piezas.h"
#include "comun/paleta.h"

static const int tam_bala[NUM_ESTILOS_BALA][2] = {
    {6, 6},   // 0 small orange bullet
    {5, 8},   // 1 red pellet
    {4, 10},  // 2 yellow needle
    {4, 13},  // 3 red laser bolt
    {10, 10}, // 4 plasma ball
    {14, 14}, // 5 big plasma ball
    {7, 14},  // 6 missile
    {8, 8},   // 7 flak shell
    {6, 10},  // 8 cannon shell
    {10, 14}, // 9 heavy boss shell
    {10, 10}, // 10 mine
    {6, 11},  // 11 magenta energy bolt
    {9, 12},  // 12 bomb
    {8, 8},   // 13 amber spark
};

static void bola(tela &l, color centro, color borde)
{
    float cx = l.w / 2.0f, cy = l.h / 2.0f;
    brillar(l, forma_elipse(l, cx, cy, l.w / 2.0f - 1, l.h / 2.0f - 1), centro, borde, (l.w < l.h ? l.w : l.h) * 0.3f);
}

BITMAP *dibujar_bala(int estilo)
{
    tela l;
    tela_nueva(l, tam_bala[estilo][0], tam_bala[estilo][1]);
    float W = l.w, H = l.h, c = W / 2;
    const color blanco_calido = rgb(255, 250, 215);
    switch (estilo) {
    case 0: bola(l, blanco_calido, rgb(255, 120, 20)); break;
    case 1: bola(l, rgb(255, 220, 150), rgb(230, 40, 20)); break;
    case 2: bola(l, rgb(255, 255, 200), rgb(255, 190, 0)); break;
    case 3: bola(l, rgb(255, 235, 220), rgb(235, 30, 30)); break;
    case 4: bola(l, blanco_calido, rgb(255, 80, 40)); break;
    case 5:
        bola(l, rgb(255, 255, 230), rgb(240, 60, 30));
        brillar(l, forma_elipse(l, c - 1.5f, H / 2 - 1.5f, 2, 2), rgb(255, 255, 255), rgb(255, 230, 160), 1);
        break;
    case 6:
        brillar(l, forma_elipse(l, c, 3, 2.2f, 2.8f), rgb(255, 240, 150), rgb(255, 110, 20), 1.2f);
        misil(l, c, 4, H - 1.5f, 1.5f, 0);
        break;
    case 7:
        pintar(l, forma_elipse(l, c, H / 2, W / 2 - 1, H / 2 - 1), R(RAMPA_GRIS, 0.3), 0, 2, DOMO, 2, 0.6f);
        brillar(l, forma_elipse(l, c, H / 2, W / 2 - 2.2f, H / 2 - 2.2f), rgb(255, 250, 170), rgb(255, 140, 20), 1.5f);
        break;
    case 8:
        pintar(l, forma_elipse(l, c, H * 0.4f, W / 2 - 1, H * 0.4f - 1), R(RAMPA_ORO, 0.55), 0, 2, DOMO, 2, 0.7f);
        brillar(l, forma_elipse(l, c, H - 3, W / 2 - 1, 2.4f), rgb(255, 245, 190), rgb(255, 120, 20), 1.2f);
        break;
    case 9:
        pintar(l, forma_elipse(l, c, H * 0.42f, W / 2 - 1, H * 0.42f - 1), R(RAMPA_GRIS, 0.55), 0, 3, DOMO, 3, 0.7f);
        brillar(l, forma_elipse(l, c, H - 4, W / 2 - 1.5f, 3.2f), rgb(255, 250, 200), rgb(255, 90, 20), 2);
        break;
    case 10: {
        forma puas = forma_trazo(l, 1, H / 2, W - 1, H / 2, 1.6f);
        forma_unir(puas, forma_trazo(l, c, 1, c, H - 1, 1.6f));
        pintar(l, puas, R(RAMPA_GRIS, 0.55), 0, 1, DOMO, 1, 0.6f);
        pintar(l, forma_elipse(l, c, H / 2, 3.4f, 3.4f), R(RAMPA_GRIS, 0.3), 1, 2, DOMO, 2, 0.6f);
        brillar(l, forma_elipse(l, c, H / 2, 2, 2), rgb(255, 220, 160), rgb(255, 40, 30), 1);
        break;
    }
    case 11: bola(l, rgb(255, 230, 250), rgb(235, 40, 170)); break;
    case 12:
        pintar(l, forma_poligono(l, {{1.5f, 1}, {W - 1.5f, 1}, {c + 1, 4}, {c - 1, 4}}), R(RAMPA_OLIVA, 0.35), 0, 1, BISEL, 1);
        pintar(l, forma_elipse(l, c, H * 0.6f, W / 2 - 1.5f, H * 0.38f), R(RAMPA_OLIVA, 0.3), 1, 3, DOMO, 3, 0.6f);
        brillar(l, forma_elipse(l, c, H - 3, 2, 1.6f), rgb(255, 220, 120), rgb(255, 80, 20), 1);
        break;
    case 13: bola(l, rgb(255, 255, 190), rgb(255, 160, 20)); break;
    }
    return tela_a_bitmap(l);
}

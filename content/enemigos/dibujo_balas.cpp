// Enemy shot sprites: a white-hot core in a magenta glow, a hue no ground uses, inside a nearly
// black rim, so they read on sand and concrete as on forest and snow, and never pass for the
// player's shots or the rain.
#include "dibujo.h"
#include "piezas.h"
#include "comun/paleta.h"

static const int tam_bala[NUM_ESTILOS_BALA][2] = {
    {8, 8},   // 0 small bullet
    {7, 10},  // 1 pellet
    {6, 12},  // 2 needle
    {6, 14},  // 3 laser bolt
    {10, 10}, // 4 plasma ball
    {14, 14}, // 5 big plasma ball
    {7, 14},  // 6 missile
    {8, 8},   // 7 flak shell
    {8, 12},  // 8 cannon shell
    {10, 14}, // 9 heavy boss shell
    {10, 10}, // 10 mine
    {8, 12},  // 11 energy bolt
    {9, 12},  // 12 bomb
    {9, 9},   // 13 spark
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
    l.contorno = 0.08f;
    float W = l.w, H = l.h, c = W / 2;
    const color blanco = rgb(255, 245, 252), magenta = rgb(255, 30, 200), rosa = rgb(255, 70, 160),
                violeta = rgb(220, 40, 255);
    switch (estilo) {
    case 0: bola(l, blanco, magenta); break;
    case 1: bola(l, blanco, rosa); break;
    case 2: bola(l, blanco, violeta); break;
    case 3: bola(l, blanco, rosa); break;
    case 4: bola(l, blanco, magenta); break;
    case 5:
        bola(l, blanco, magenta);
        brillar(l, forma_elipse(l, c - 1.5f, H / 2 - 1.5f, 2, 2), rgb(255, 255, 255), rgb(255, 200, 240), 1);
        break;
    case 6:
        brillar(l, forma_elipse(l, c, 3, 2.2f, 2.8f), blanco, magenta, 1.2f);
        misil(l, c, 4, H - 1.5f, 1.5f, 0);
        tenir_color(l, forma_rect(l, 0, 0, W, H), violeta, 0.6f);   // enemy colours, not the ground's red
        break;
    case 7:   // a violet casing round the fuse: a grey one melts into concrete and stone
        pintar(l, forma_elipse(l, c, H / 2, W / 2 - 1, H / 2 - 1), R(RAMPA_MAGENTA, 0.4), 0, 2, DOMO, 2, 0.6f);
        brillar(l, forma_elipse(l, c, H / 2, W / 2 - 1.8f, H / 2 - 1.8f), blanco, magenta, 1.2f);
        break;
    case 8:
        pintar(l, forma_elipse(l, c, H * 0.4f, W / 2 - 1, H * 0.4f - 1), R(RAMPA_MAGENTA, 0.45), 0, 2, DOMO, 2, 0.7f);
        brillar(l, forma_elipse(l, c, H - 3, W / 2 - 1, 2.4f), blanco, magenta, 1.2f);
        break;
    case 9:
        pintar(l, forma_elipse(l, c, H * 0.42f, W / 2 - 1, H * 0.42f - 1), R(RAMPA_GRIS, 0.55), 0, 3, DOMO, 3, 0.7f);
        brillar(l, forma_elipse(l, c, H - 4, W / 2 - 1.5f, 3.2f), blanco, magenta, 2);
        break;
    case 10: {   // glowing spikes round a hot core: pale grey ones vanished on concrete and stone
        forma puas = forma_trazo(l, 1, H / 2, W - 1, H / 2, 1.6f);
        forma_unir(puas, forma_trazo(l, c, 1, c, H - 1, 1.6f));
        brillar(l, puas, rosa, violeta, 1);
        brillar(l, forma_elipse(l, c, H / 2, 3.4f, 3.4f), blanco, magenta, 1.6f);
        break;
    }
    case 11: bola(l, blanco, violeta); break;
    case 12:
        pintar(l, forma_poligono(l, {{1.5f, 1}, {W - 1.5f, 1}, {c + 1, 4}, {c - 1, 4}}), R(RAMPA_PURPURA, 0.5), 0, 1, BISEL, 1);
        pintar(l, forma_elipse(l, c, H * 0.6f, W / 2 - 1.5f, H * 0.38f), R(RAMPA_MAGENTA, 0.35), 1, 3, DOMO, 3, 0.6f);
        brillar(l, forma_elipse(l, c, H - 3.5f, 2.6f, 2.2f), blanco, magenta, 1);
        break;
    case 13: bola(l, blanco, magenta); break;
    }
    return tela_a_bitmap(l);
}

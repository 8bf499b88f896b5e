// Bosses (classes 26..31), one per level, with moving parts in their four frames.
#include <math.h>

#include "comun/paleta.h"
#include "diseno.h"
#include "piezas.h"

// Paints six large machines onto a canvas the caller has already sized, with dibujar_jefe choosing
// the painter by class number. The painters work from back to front, because later shapes cover
// earlier ones: hull first, then markings, then turrets, glows and lamps. The frame number changes
// only the moving parts, such as rotor angles, flames and lamp states, so a hull is identical in
// all four frames. Fixed pixel positions are mixed with W and H, so a class's canvas size and its
// drawing have to change together.
static const color rojo_luz = {255, 60, 40};

// Builds parallel diagonal strokes over the whole canvas and keeps what falls inside dentro, so
// the stripes line up between calls that use the same paso. paso must be above zero or the loop
// would not end.
static forma franjas_peligro(tela &l, const forma &dentro, float paso)
{
    forma f = forma_vacia(l);
    // Each stroke leans right by the canvas height, so starting at -l.h is what fills the top left
    // corner. With paso 4 a stroke begins every 8 pixels.
    for (float x = -l.h; x < l.w + l.h; x += paso * 2)
        forma_unir(f, forma_trazo(l, x, l.h, x + l.h, 0, paso));
    forma_cortar(f, dentro);
    return f;
}

// Level 1, coast: battle hovercraft on a rubber skirt, three turrets on deck.
static void leviatan(tela &l, int frame)
{
    float W = l.w, H = l.h, c = W / 2;
    forma faldon = forma_poligono(l, {{20, 2}, {W - 20, 2}, {W - 2, 24}, {W - 2, H - 30}, {W - 30, H - 2},
                                      {30, H - 2}, {2, H - 30}, {2, 24}});
    pintar(l, faldon, R(RAMPA_GRIS, 0.2), 0, 5, DOMO, 6, 0.2f);
    forma casco = forma_poligono(l, {{26, 8}, {W - 26, 8}, {W - 9, 28}, {W - 9, H - 34}, {W - 34, H - 9},
                                     {34, H - 9}, {9, H - 34}, {9, 28}});
    pintar(l, casco, R(RAMPA_GRIS, 0.58), 5, 4, BISEL, 4, 0.3f);
    // The band runs the full canvas width, so it is cut to the hull to keep the red off the rubber
    // skirt.
    forma banda = forma_rect(l, 0, H * 0.7f, W, H * 0.75f);
    forma_cortar(banda, casco);
    tenir_color(l, banda, R(RAMPA_ROJO, 0.55), 0.75f);
    // The fans sit at x 34 and W - 34, and the right one runs two frames ahead so the pair does
    // not turn in step.
    for (int i = 0; i < 2; i++) ventilador(l, i ? W - 34 : 34, 26, 15, frame + i * 2);
    // Bridge with its windows.
    pintar(l, forma_rect(l, c - 22, 14, c + 22, 46), R(RAMPA_GRIS, 0.68), 9, 5, BISEL, 3, 0.3f);
    pintar(l, forma_rect(l, c - 18, 38, c + 18, 43), R(RAMPA_ORO, 0.55), 14, 1, BISEL, 1, 0.9f);
    // 0.785 is an eighth of a turn. Four frames cover half a turn, after which a two-armed bar
    // looks the same, so the loop closes without a jump.
    rotor(l, c, 24, 12, 2, frame * 0.785f, 2.2f);  // radar bar
    torreta(l, c, H * 0.64f, 17, 2, 24, R(RAMPA_GRIS, 0.48), 10);
    torreta(l, 38, H * 0.56f, 11, 1, 14, R(RAMPA_GRIS, 0.48), 9);
    torreta(l, W - 38, H * 0.56f, 11, 1, 14, R(RAMPA_GRIS, 0.48), 9);
    // Bit 0 of i picks the side and bit 1 the row. Frame plus i is even for the left lamps on even
    // frames and for the right lamps on odd ones, so the sides alternate.
    for (int i = 0; i < 4; i++)
        luz(l, (i & 1) ? W - 14 : 14, (i & 2) ? H - 38 : 30, 2, rojo_luz, ((frame + i) & 1) == 0);
    tobera(l, c - 50, 6, 4, 6, frame);
    tobera(l, c + 50, 6, 4, 6, (frame + 2) & 3);
}

// Level 2, forest: quad-rotor gunship with a chin cannon and missile racks.
static void hidra(tela &l, int frame)
{
    float W = l.w, H = l.h, c = W / 2, cy = H * 0.48f;
    // Half the spacing between rotor hubs. On the 150 by 140 canvas this gives 45 and 39.2, which
    // leaves a rotor of reach 27 about one pixel from the top edge.
    float rx = W * 0.3f, ry = H * 0.28f;
    forma brazos = forma_trazo(l, c - rx, cy - ry, c + rx, cy + ry, 9);
    forma_unir(brazos, forma_trazo(l, c + rx, cy - ry, c - rx, cy + ry, 9));
    pintar(l, brazos, R(RAMPA_BOSQUE, 0.55), 2, 4, DOMO, 4.5f, 0.3f);
    for (int i = 0; i < 4; i++) {
        // Bit 0 of i selects left or right and bit 1 top or bottom. The rotor loop at the end
        // repeats this formula, and both must agree or the blades leave their hubs.
        float x = c + ((i & 1) ? rx : -rx), y = cy + ((i & 2) ? ry : -ry);
        pintar(l, forma_elipse(l, x, y, 8, 8), R(RAMPA_GRIS, 0.35), 5, 4, DOMO, 6, 0.5f);
    }
    // Only the left half of the outline is listed; it is mirrored about x = c, so an edit to these
    // points changes both sides.
    forma cuerpo = forma_simetrica(l, {{c - 18, 6}, {c - 30, 30}, {c - 30, H - 40}, {c - 14, H - 10}}, c);
    pintar(l, cuerpo, R(RAMPA_OLIVA, 0.5), 6, 7, BISEL, 6, 0.3f);
    forma camo = forma_elipse(l, c - 12, H * 0.4f, 9, 14);
    forma_unir(camo, forma_elipse(l, c + 14, H * 0.62f, 8, 12));
    forma_cortar(camo, cuerpo);
    tenir_color(l, camo, R(RAMPA_BOSQUE, 0.3), 0.6f);
    // s mirrors the racks and k steps outwards, putting missiles 22 and 27 pixels from the centre
    // line on both sides.
    for (int s = -1; s <= 1; s += 2)
        for (int k = 0; k < 2; k++) misil(l, c + s * (22 + k * 5), H * 0.42f, H * 0.68f, 2, 14);
    pintar(l, forma_elipse(l, c, H - 26, 10, 8), R(RAMPA_ORO, 0.55), 14, 2, DOMO, 3, 0.9f);
    torreta(l, c, H - 16, 7, 3, 8, R(RAMPA_GRIS, 0.45), 13);
    tobera(l, c - 9, 8, 4, 6, frame);
    tobera(l, c + 9, 8, 4, 6, (frame + 1) & 3);
    // The rotors come last so that the blades pass over arms, body and turret.
    for (int i = 0; i < 4; i++) {
        float x = c + ((i & 1) ? rx : -rx), y = cy + ((i & 2) ? ry : -ry);
        // A step of 0.524 is 30 degrees, so four frames make 120, the symmetry of three blades,
        // and the loop is seamless. Rotors 0 and 3, on one diagonal, turn against 1 and 2, and
        // adding i staggers their starting angles.
        rotor(l, x, y, 27, 3, frame * 0.524f * ((i == 0 || i == 3) ? 1 : -1) + i, 3);
    }
}

// Level 3, desert: flying wing with four engines and two wing turrets.
static void escorpion(tela &l, int frame)
{
    float W = l.w, H = l.h, c = W / 2;
    forma ala = forma_simetrica(l, {{c, 8}, {3, 56}, {3, 72}, {22, 78}, {40, 66}, {60, 80}, {80, 70}, {c, H - 3}}, c);
    pintar(l, ala, R(RAMPA_ARENA, 0.42), 0, 6, BISEL, 6, 0.25f);
    forma puntas = forma_rect(l, 0, 0, 30, H);
    forma_unir(puntas, forma_rect(l, W - 30, 0, W, H));
    forma_cortar(puntas, ala);
    tenir_color(l, puntas, R(RAMPA_ROJO, 0.5), 0.7f);
    forma paneles = forma_vacia(l);
    // The seams stand 25, 50 and 75 pixels from the centre, starting lower as they go outwards to
    // follow the swept edge: y 32, 44 and 56.
    for (int i = 1; i < 4; i++) {
        forma_unir(paneles, forma_trazo(l, c - 25 * i, 20 + 12 * i, c - 25 * i, 60 + 6 * i, 1));
        forma_unir(paneles, forma_trazo(l, c + 25 * i, 20 + 12 * i, c + 25 * i, 60 + 6 * i, 1));
    }
    forma_cortar(paneles, ala);
    tenir(l, paneles, 0.72f);
    for (int i = 0; i < 4; i++) {
        // i below 2 is the left wing and odd i the outer engine, giving offsets of 18 and 44
        // pixels.
        float x = c + (i < 2 ? -1 : 1) * (18 + (i & 1) * 26);
        // The same offset times 0.45 lowers the outer engines along the sweep: y is about 32 for
        // the inner pair and 44 for the outer.
        float y = 24 + (18 + (i & 1) * 26) * 0.45f;
        pintar(l, forma_elipse(l, x, y + 10, 7, 14), R(RAMPA_GRIS, 0.45), 6, 5, DOMO, 6, 0.5f);
        tobera(l, x, y, 5, 9, (frame + i) & 3);
    }
    pintar(l, forma_simetrica(l, {{c - 12, 20}, {c - 16, 50}, {c - 8, H - 6}}, c), R(RAMPA_ARENA, 0.58), 7, 6,
           DOMO, 10, 0.35f);
    pintar(l, forma_simetrica(l, {{c - 4, 58}, {c - 7, 72}, {c - 2, 88}}, c), R(RAMPA_ORO, 0.55), 13, 1.5f, DOMO,
           3, 0.9f);
    torreta(l, c - 62, 62, 9, 2, 12, R(RAMPA_OXIDO, 0.5), 7);
    torreta(l, c + 62, 62, 9, 2, 12, R(RAMPA_OXIDO, 0.5), 7);
    // The two wingtip lamps share the cycle, left for frames 0 and 1, right for 2 and 3, so
    // exactly one is lit.
    luz(l, 8, 64, 2, rojo_luz, frame < 2);
    luz(l, W - 8, 64, 2, rojo_luz, frame >= 2);
}

// Level 4, snowfield: round hover fortress, chasing rim lights, radar dish, four turret pods.
static void glaciar(tela &l, int frame)
{
    float W = l.w, H = l.h, c = W / 2, cy = H / 2;
    pintar(l, forma_elipse(l, c, cy, W / 2 - 2, H / 2 - 2), R(RAMPA_ACERO, 0.45), 0, 8, DOMO, 12, 0.35f);
    forma borde = forma_anillo(l, c, cy, W / 2 - 2, W / 2 - 12);
    tenir(l, borde, 0.75f);
    forma raya = forma_rect(l, 0, cy - 4, W, cy + 4);
    forma_unir(raya, forma_rect(l, c - 4, 0, c + 4, H));
    forma_cortar(raya, forma_elipse(l, c, cy, W / 2 - 2, H / 2 - 2));
    tenir_color(l, raya, R(RAMPA_ROJO, 0.5), 0.7f);
    for (int i = 0; i < 12; i++) {
        float a = i * (float)M_PI / 6;
        // Lamps sit every 30 degrees in the middle of the darkened rim. Three are lit at once, for
        // example 0, 4 and 8 in frame 0, then 1, 5 and 9; after four frames the pattern meets
        // itself.
        luz(l, c + cosf(a) * (W / 2 - 7), cy + sinf(a) * (H / 2 - 7), 2, rgb(255, 150, 40), i % 4 == frame);
    }
    for (int i = 0; i < 4; i++) {
        // Starting at 45 degrees puts the pods between the arms of the red cross.
        float a = (float)M_PI / 4 + i * (float)M_PI / 2;
        float x = c + cosf(a) * W * 0.29f, y = cy + sinf(a) * H * 0.29f;
        pintar(l, forma_elipse(l, x, y, 15, 15), R(RAMPA_NIEVE, 0.45), 8, 4, BISEL, 4, 0.3f);
        torreta(l, x, y, 10, 2, 10, R(RAMPA_ACERO, 0.55), 12);
    }
    pintar(l, forma_elipse(l, c, cy, 28, 28), R(RAMPA_NIEVE, 0.6), 8, 12, DOMO, 26, 0.5f);
    nucleo(l, c, cy + 12, 6, rgb(255, 235, 150), rgb(240, 90, 20), parpadeo[frame]);
    float a = frame * (float)M_PI / 4;
    // The bar turns 45 degrees per frame and repeats after 180. It is painted after the core
    // because in frame 2 it stands upright and crosses it.
    forma antena = forma_trazo(l, c - cosf(a) * 20, cy - 4 - sinf(a) * 20, c + cosf(a) * 20, cy - 4 + sinf(a) * 20, 5);
    pintar(l, antena, R(RAMPA_GRIS, 0.7), 24, 2, DOMO, 2.5f, 0.6f);
    pintar(l, forma_elipse(l, c, cy - 4, 4, 4), R(RAMPA_GRIS, 0.5), 26, 2, DOMO, 3, 0.6f);
}

// Level 5, industrial zone: crawler-carrier with a pulsing reactor, smokestacks and pistons.
static void fundicion(tela &l, int frame)
{
    float W = l.w, H = l.h, c = W / 2;
    for (int s = 0; s < 2; s++) {
        float x = s ? W - 7 : 7;
        // The half-turn offset makes the pistons work in opposition: over the four frames the left
        // value runs 14, 20, 14, 8 and the right 14, 8, 14, 20.
        float largo = 14 + 6 * sinf(frame * (float)M_PI / 2 + s * (float)M_PI);
        pintar(l, forma_rect(l, x - 4, H * 0.3f, x + 4, H * 0.3f + largo + 20), R(RAMPA_GRIS, 0.6), 2, 3, DOMO,
               4, 0.7f);
    }
    forma casco = forma_poligono(l, {{28, 10}, {W - 28, 10}, {W - 14, 30}, {W - 14, H - 30}, {W - 38, H - 4},
                                     {38, H - 4}, {14, H - 30}, {14, 30}});
    pintar(l, casco, R(RAMPA_OXIDO, 0.45), 3, 6, BISEL, 5, 0.2f);
    forma fr = forma_rect(l, 12, H - 36, W - 12, H - 26);
    tenir_color(l, franjas_peligro(l, fr, 4), R(RAMPA_AMARILLO, 0.45), 0.8f);
    forma fr2 = forma_rect(l, 12, H - 36, W - 12, H - 26);
    forma_cortar(fr2, casco);
    // Taking the same stripes out of the same band leaves just the gaps, which are darkened
    // between the yellow. Both calls need equal paso and rectangle to interlock.
    forma_quitar(fr2, franjas_peligro(l, fr2, 4));
    tenir(l, fr2, 0.4f);
    forma remaches = forma_vacia(l);
    for (int i = 0; i < 9; i++) forma_unir(remaches, forma_elipse(l, 26 + i * 15, 20, 1.5f, 1.5f));
    pintar(l, remaches, R(RAMPA_GRIS, 0.6), 10, 1, DOMO, 1.5f, 0.5f);
    for (int s = -1; s <= 1; s += 2) {
        float x = c + s * 42;
        pintar(l, forma_elipse(l, x, 28, 11, 11), R(RAMPA_GRIS, 0.35), 9, 6, DOMO, 8, 0.4f);
        brillar(l, forma_elipse(l, x, 28, 6.5f, 6.5f), mezcla(rgb(255, 120, 30), rgb(255, 230, 120), parpadeo[frame]),
                rgb(150, 40, 10), 4);
    }
    pintar(l, forma_elipse(l, c, H * 0.46f, 30, 30), R(RAMPA_GRIS, 0.45), 9, 6, BISEL, 5, 0.4f);
    // The sine gives 0.5, 1, 0.5, 0 over the four frames, so the glow rises and falls smoothly.
    float k = 0.5f + 0.5f * sinf(frame * (float)M_PI / 2);
    nucleo(l, c, H * 0.46f, 22, rgb(255, 255, 200), rgb(255, 90, 10), k);
    forma rejilla = forma_vacia(l);
    for (int i = -2; i <= 2; i++) forma_unir(rejilla, forma_rect(l, c + i * 8 - 1, H * 0.46f - 22, c + i * 8 + 1, H * 0.46f + 22));
    // The grille is cut to radius 23, one more than the core, so its bars reach just past the glow
    // they cover.
    forma_cortar(rejilla, forma_elipse(l, c, H * 0.46f, 23, 23));
    pintar(l, rejilla, R(RAMPA_GRIS, 0.3), 12, 1, DOMO, 1, 0.4f);
    torreta(l, c - 40, H * 0.7f, 12, 2, 16, R(RAMPA_GRIS, 0.5), 10);
    torreta(l, c + 40, H * 0.7f, 12, 2, 16, R(RAMPA_GRIS, 0.5), 10);
    luz(l, 20, 36, 2, rojo_luz, frame & 1);
    luz(l, W - 20, 36, 2, rojo_luz, !(frame & 1));
}

// Level 6, fortress: the flagship, an arrowhead with five turrets and a great pulsing core.
static void emperador(tela &l, int frame)
{
    float W = l.w, H = l.h, c = W / 2;
    forma ala = forma_simetrica(l, {{c - 30, 4}, {4, 70}, {4, 104}, {30, 110}, {50, 96}, {70, 126}, {c - 20, H - 3}}, c);
    pintar(l, ala, R(RAMPA_ROJO, 0.35), 0, 6, BISEL, 7, 0.25f);
    // This strip follows the leading edge of the wing and reuses its first two points, so a change
    // to the wing's nose or tip has to be made here too.
    forma bordes = forma_simetrica(l, {{c - 30, 4}, {4, 70}, {4, 80}, {c - 22, 16}}, c);
    forma_cortar(bordes, ala);
    tenir_color(l, bordes, R(RAMPA_ORO, 0.5), 0.6f);
    for (int i = 0; i < 4; i++) {
        float x = c + (i < 2 ? -1 : 1) * (40 + (i & 1) * 30);
        float y = 30 + (i & 1) * 22;
        pintar(l, forma_elipse(l, x, y + 10, 8, 15), R(RAMPA_GRIS, 0.35), 6, 5, DOMO, 6, 0.5f);
        tobera(l, x, y, 6, 10, (frame + i) & 3);
    }
    forma cuerpo = forma_simetrica(l, {{c - 22, 10}, {c - 34, 50}, {c - 30, 120}, {c - 10, H - 6}}, c);
    pintar(l, cuerpo, R(RAMPA_PURPURA, 0.4), 7, 9, BISEL, 8, 0.35f);
    pintar(l, forma_elipse(l, c, 72, 21, 21), R(RAMPA_GRIS, 0.3), 14, 5, BISEL, 4, 0.5f);
    // A cosine starts this core at full strength: 1, 0.5, 0, 0.5.
    float k = 0.5f + 0.5f * cosf(frame * (float)M_PI / 2);
    nucleo(l, c, 72, 16, rgb(255, 230, 255), rgb(230, 30, 90), k);
    pintar(l, forma_simetrica(l, {{c - 6, 110}, {c - 9, 128}, {c - 3, 146}}, c), R(RAMPA_ORO, 0.55), 16, 2, DOMO, 4, 0.9f);
    torreta(l, c, H - 22, 9, 3, 10, R(RAMPA_GRIS, 0.5), 16);
    torreta(l, c - 48, 92, 11, 2, 14, R(RAMPA_PURPURA, 0.55), 9);
    torreta(l, c + 48, 92, 11, 2, 14, R(RAMPA_PURPURA, 0.55), 9);
    torreta(l, c - 82, 96, 8, 1, 10, R(RAMPA_PURPURA, 0.55), 8);
    torreta(l, c + 82, 96, 8, 1, 10, R(RAMPA_PURPURA, 0.55), 8);
    for (int i = 0; i < 3; i++) {
        bool on = i == (frame % 3);
        luz(l, c - 20 + i * 20, 104, 2, rgb(255, 80, 200), on);
    }
    luz(l, 8, 92, 2.2f, rojo_luz, frame < 2);
    luz(l, W - 8, 92, 2.2f, rojo_luz, frame >= 2);
}

// Expects a frame from 0 to 3, since some painters index parpadeo with it directly. A class
// outside 26 to 31 leaves the canvas untouched.
void dibujar_jefe(tela &l, int clase, int frame)
{
    switch (clase) {
    case 26: leviatan(l, frame); break;
    case 27: hidra(l, frame); break;
    case 28: escorpion(l, frame); break;
    case 29: glaciar(l, frame); break;
    case 30: fundicion(l, frame); break;
    case 31: emperador(l, frame); break;
    }
}

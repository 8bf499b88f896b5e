// Cut-scene datafiles: the intro, an opening and a closing scene for each level, the game over.
// Pictures are painted here in the game palette from the game's own places and sprites (read from
// what the other generators wrote beside this folder); the scripts place sprites, text and sound.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "cine/fli.h"
#include "cine/guiones.h"
#include "comun/dibujo.h"
#include "comun/nombres.h"
#include "comun/paleta.h"
#include "comun/salida.h"

// Paints the cut-scene pictures and flights, writes the scripts, and lists every object under the
// datafile that will carry it. main fills the three shared variables first, because leer needs
// raiz, quemar and the flight encoder need pal, and each listing goes to lista. It then makes the
// pictures that don't depend on a level and runs once per level for the view, the burnt ground,
// the flight and the two scripts. The intro is gathered during that loop, since it borrows the
// view of each level and the flight of the first.
static manifiesto lista;
static PALETTE pal;
static std::string raiz;   // the content output folder that holds every area

// Returns a new bitmap that the caller destroys. A file that cannot be read ends the program with
// code 1, so callers do not test for NULL. The NULL passed to load_bmp drops the file's own
// palette: pixel values are taken as indexes of the game palette.
static BITMAP *leer(const std::string &area, const std::string &archivo)
{
    std::string ruta = raiz + "/" + area + "/" + archivo;
    BITMAP *b = load_bmp(ruta.c_str(), NULL);
    if (!b) {
        fprintf(stderr, "gen_cine: cannot read %s\n", ruta.c_str());
        exit(1);
    }
    return b;
}

static void listar(const char *dat, const char *tipo, const char *nombre, const std::string &ruta)
{
    agregar_objeto(lista, dat, tipo, nombre, ruta.c_str());
}

// Deep space with a nebula, stars and the curve of a planet below: the intro and the game over.
static BITMAP *pintar_espacio(void)
{
    lienzo l;
    crear_lienzo(l, 640, 480);
    azar_gen g = {0x5EEDC1u};
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            double n = ruido_fractal(x / 170.0, y / 150.0, 5, 71);
            double m = ruido_fractal(x / 90.0 + 7, y / 80.0, 4, 72);
            // Noise of 0.45 or less leaves plain dark sky; 0.7 gives 0.25 * 2.2 * 0.55 = 0.30,
            // which raises blue to 0.06 + 0.30 * 0.7 = 0.27. The second noise acts on red alone,
            // so the nebula varies in hue as well as in strength.
            double neb = limitar((n - 0.45) * 2.2, 0, 1) * 0.55;
            float r = (float)(0.02 + neb * 0.55 * m), gg = (float)(0.02 + neb * 0.25), b = (float)(0.06 + neb * 0.7);
            lienzo_mezclar(l, x, y, r, gg, b, 1);
        }
    for (int i = 0; i < 700; i++) {
        int x = azar_rango(g, 0, 639), y = azar_rango(g, 0, 479);
        float k = (float)(0.4 + 0.6 * azar_01(g));
        lienzo_mezclar(l, x, y, k, k, (float)(k * 0.95 + 0.05), 1);
        if (k > 0.93f) {
            lienzo_mezclar(l, x + 1, y, k, k, k, 0.4f);
            lienzo_mezclar(l, x - 1, y, k, k, k, 0.4f);
            lienzo_mezclar(l, x, y + 1, k, k, k, 0.4f);
            lienzo_mezclar(l, x, y - 1, k, k, k, 0.4f);
        }
    }
    // The planet: a lit limb from the upper left, atmosphere glow, cloud bands.
    double cx = 420, cy = 1180, r = 860;
    // The circle's top is at 1180 - 860 = 320 and the glow adds 14 pixels, so nothing of the
    // planet lies above row 306 and a start at 250 misses none of it.
    for (int y = 250; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            double dx = x - cx, dy = y - cy, d = sqrt(dx * dx + dy * dy);
            if (d < r) {
                // Depth of a unit sphere at this point, which with dx / r and dy / r makes the
                // normal that luz_superficie expects. limitar keeps rounding at the rim from
                // putting a negative number under the root.
                double nz = sqrt(limitar(1 - (d / r) * (d / r), 0, 1));
                double luz = limitar(luz_superficie(dx / r, dy / r, nz) * 0.9, 0.05, 1.2);
                double nube = ruido_fractal(x / 60.0, y / 14.0, 4, 73);
                double tierra = ruido_fractal(x / 110.0, y / 40.0, 4, 74);
                float rr = (float)((0.12 + 0.25 * tierra) * luz), gg = (float)((0.22 + 0.3 * tierra) * luz),
                      bb = (float)((0.35 + 0.2 * tierra) * luz);
                // Clouds fade in above 0.55: noise of 0.65 gives k = 0.4. What they add is
                // multiplied by luz, so they darken with the ground below them.
                if (nube > 0.55) {
                    double k = limitar((nube - 0.55) * 4, 0, 1);
                    rr += (float)(k * 0.7 * luz);
                    gg += (float)(k * 0.7 * luz);
                    bb += (float)(k * 0.75 * luz);
                }
                lienzo_mezclar(l, x, y, rr, gg, bb, 1);
            } else if (d < r + 14) {
                // The glow fades with a square: opacity 0.8 at the rim, 0.2 halfway out at 7
                // pixels, 0 at 14.
                double k = 1 - (d - r) / 14.0;
                lienzo_mezclar(l, x, y, 0.35f, 0.6f, 1.0f, (float)(k * k * 0.8));
            }
        }
    BITMAP *b = create_bitmap_ex(8, 640, 480);
    lienzo_a_bitmap(l, b, 0.0f);
    return b;
}

// "SOLVANE" in the library's letters, five times their size, shaded gold from top to bottom with
// a dark rim, centred near the top.
static void pintar_titulo(BITMAP *b)
{
    const char *t = "SOLVANE";
    // Each font pixel becomes a block of 7 by 7. With the library's 8 by 8 letters the word
    // measures 392 by 56, starts at x 124 and ends at y 175, above the line guion_intro prints at
    // y 200.
    const int k = 7;
    BITMAP *letras = create_bitmap_ex(8, text_length(font, t), text_height(font));
    clear_bitmap(letras);
    textout_ex(letras, font, t, 0, 0, 1, -1);
    int x0 = (b->w - letras->w * k) / 2, y0 = 120;
    for (int y = -2; y < letras->h * k + 2; y++)
        for (int x = -2; x < letras->w * k + 2; x++) {
            // Tells whether a point of the enlarged word is ink; points outside count as empty.
            // The sign tests must come before the division, because -1 / 7 is 0 and would read the
            // first column of the letters.
            auto tinta = [&](int px, int py) {
                return px >= 0 && py >= 0 && px < letras->w * k && py < letras->h * k &&
                       getpixel(letras, px / k, py / k) == 1;
            };
            if (tinta(x, y)) {
                int r, g, bb;
                rampa_rgb(RAMPA_ORO, 1.0 - 0.7 * y / (letras->h * k), &r, &g, &bb);
                putpixel(b, x0 + x, y0 + y, color_juego_solido(r, g, bb));
            } else if (tinta(x - 2, y - 2) || tinta(x + 2, y + 2) || tinta(x - 2, y + 2) || tinta(x + 2, y - 2)) {
                // The rim: a point that is not ink but has ink two pixels away along both axes.
                // The loops run 2 pixels past the word on all sides to leave room for it.
                putpixel(b, x0 + x, y0 + y, color_juego_solido(30, 16, 4));
            }
        }
    destroy_bitmap(letras);
}

// A view of the level from its middle: the place the briefing speaks of.
static BITMAP *recortar(BITMAP *fondo, int y0, int w, int h)
{
    // The piece is centred across and starts at row y0. The new bitmap is not cleared and blit
    // copies no more than the source has, so fondo must be at least w wide and y0 + h high.
    BITMAP *b = create_bitmap_ex(8, w, h);
    blit(fondo, b, (fondo->w - w) / 2, y0, 0, 0, w, h);
    return b;
}

// The top of the level after the battle: burn marks, fires and drifting smoke over the ground.
static BITMAP *quemar(BITMAP *lugar, uint32_t semilla)
{
    // The layers go on in order: darkened ground, fires, then smoke over both. The picture passed
    // in is left as it was, and the result is a new bitmap for the caller to destroy.
    lienzo l;
    crear_lienzo(l, lugar->w, lugar->h);
    for (int y = 0; y < lugar->h; y++)
        for (int x = 0; x < lugar->w; x++) {
            // Palette components run from 0 to 63, hence the division below; the factors darken
            // the ground, so a full red of 63 becomes 0.8.
            int c = getpixel(lugar, x, y);
            lienzo_mezclar(l, x, y, pal[c].r / 63.0f * 0.8f, pal[c].g / 63.0f * 0.75f, pal[c].b / 63.0f * 0.8f, 1);
        }
    azar_gen g = {semilla};
    for (int i = 0; i < 9; i++) {
        double fx = azar_rango(g, 40, lugar->w - 40), fy = azar_rango(g, 40, lugar->h - 30);
        double rad = azar_rango(g, 14, 30);
        for (int y = (int)(fy - rad * 2); y < fy + rad; y++)
            for (int x = (int)(fx - rad); x < fx + rad; x++) {
                // A fire near the top reaches outside the picture: with fy = 40 and a radius of 30
                // the loop starts at row -20.
                if (x < 0 || y < 0 || x >= l.w || y >= l.h) continue;
                double dx = (x - fx) / rad, dy = (y - fy) / rad;
                double d = sqrt(dx * dx + dy * dy);
                if (d < 1)   // scorch
                    lienzo_mezclar(l, x, y, 0.05f, 0.04f, 0.03f, (float)((1 - d) * 0.8));
                // Flames weaken outwards. With noise 0.6 the value is 0.8 in the centre, 0.2 at
                // half the radius and 0 at two thirds, beyond which just the scorch shows. The dy
                // test that follows keeps flames out of the lower part, as y grows downwards.
                double llama = ruido_fractal(x / 6.0, y / 5.0, 3, semilla + i) * (1 - d) * 2 - 0.4;
                if (dy < 0.3 && llama > 0) {
                    double t = limitar(llama, 0, 1);
                    int r, gg, b;
                    rampa_rgb(RAMPA_FUEGO, 0.45 + 0.55 * t, &r, &gg, &b);
                    lienzo_mezclar(l, x, y, r / 255.0f, gg / 255.0f, b / 255.0f, (float)limitar(t * 1.6, 0, 1));
                }
            }
    }
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) {
            double h = ruido_fractal(x / 50.0 + y / 90.0, y / 35.0, 4, semilla + 99);
            // Smoke starts at noise 0.5: 0.7 gives an opacity of 0.3, and 0.9 or more gives the
            // limit of 0.6, so the ground still shows through.
            if (h > 0.5)
                lienzo_mezclar(l, x, y, 0.25f, 0.24f, 0.24f, (float)limitar((h - 0.5) * 1.5, 0, 0.6));
        }
    BITMAP *b = create_bitmap_ex(8, lugar->w, lugar->h);
    lienzo_a_bitmap(l, b, 0.0f);
    return b;
}

// Frame list of a flight over a level: the view climbs, the ship fires, a fighter comes down
// and bursts. The sound of each frame is returned as a sound-list text.
static std::vector<uint8_t> animar_vuelo(BITMAP *fondo, BITMAP *nave, BITMAP *bala, BITMAP *enemigo[4],
                                         BITMAP *explo, std::string &sonidos)
{
    const int W = 320, H = 160, N = 48;
    std::vector<BITMAP *> cuadros;
    sonidos.clear();
    int impacto = 30;
    for (int f = 0; f < N; f++) {
        BITMAP *c = create_bitmap_ex(8, W, H);
        // The view climbs 3 pixels a frame, from row fondo->h - 200 to fondo->h - 341 in the last
        // frame, so the background must be at least 341 high.
        int top = fondo->h - H - 40 - f * 3;
        blit(fondo, c, (fondo->w - W) / 2, top, 0, 0, W, H);
        int nx = W / 2 - nave->w / 2 + (int)lround(18 * sin(f / 9.0)), ny = H - nave->h - 14;
        // shots every fourth frame rise from the ship at 12 pixels a frame
        for (int s = 0; s <= f && s < impacto; s += 4) {
            int sy = ny - 6 - (f - s) * 12;
            // s is the frame in which the shot was fired. Using it in the sine, where the ship
            // uses f, keeps the shot in the column the ship had then.
            int sx = W / 2 - bala->w / 2 + (int)lround(18 * sin(s / 9.0));
            // From the impact on, the shots of frames 24 and 28 are no longer drawn, while earlier
            // ones fly on until they leave the picture.
            if (sy > -bala->h && sy < H && !(f >= impacto && s >= impacto - 8))
                draw_sprite(c, bala, sx, sy);
        }
        // The first frame of an animation plays no sound: the first shot is heard on the second.
        if (f % 4 == 0 && f < impacto)
            sonidos += "[FRAME_" + std::to_string(f == 0 ? 2 : f + 1) + "]\nsnd = disparo\n";
        // The fighter comes down from just above the picture, and the (f * 30) / impacto below
        // takes it left until it would be centred at frame 30. The burst subtracts the same 30 to
        // appear on that spot.
        int ex = W / 2 - enemigo[0]->w / 2 + 30, ey = -enemigo[0]->h + f * 3;
        if (f < impacto)
            draw_sprite(c, enemigo[f % 4], ex - (f * 30) / impacto, ey);
        else if (f < impacto + 12) {
            // The burst grows from 60 to 170 percent of its width in 12 frames; taking off half of
            // tam keeps it centred on the fighter as it grows.
            int k = f - impacto, tam = explo->w * (6 + k) / 10;
            stretch_sprite(c, explo, ex - 30 + enemigo[0]->w / 2 - tam / 2, ey + enemigo[0]->h / 2 - tam / 2, tam, tam);
        }
        if (f == impacto)
            sonidos += "[FRAME_" + std::to_string(f + 1) + "]\nsnd = explosion\n";
        draw_sprite(c, nave, nx, ny);
        cuadros.push_back(c);
    }
    std::vector<uint8_t> v = codificar_flc(cuadros, pal, 70);
    for (BITMAP *c : cuadros)
        destroy_bitmap(c);
    return v;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: gen_cine OUTPUT_FOLDER SOURCE_FOLDER\n");
        return 1;
    }
    iniciar_generador();
    paleta_juego(pal);
    set_palette(pal);
    abrir_manifiesto(lista, argv[1], "cine");
    // The other areas are folders beside this program's own, so leer starts one level above it.
    raiz = std::string(argv[1]) + "/..";

    BITMAP *espacio = pintar_espacio();
    std::string ruta_espacio = guardar_bmp8(lista, "espacio.bmp", espacio, pal);

    BITMAP *nave = leer("graficos", bmp(spr_nave(1)));
    // The title over space, and the ship large over space, for the intro and the game over.
    BITMAP *titulo = create_bitmap_ex(8, 640, 480);
    blit(espacio, titulo, 0, 0, 0, 0, 640, 480);
    pintar_titulo(titulo);
    std::string ruta_titulo = guardar_bmp8(lista, "titulo.bmp", titulo, pal);
    BITMAP *retrato = create_bitmap_ex(8, 640, 480);
    blit(espacio, retrato, 0, 0, 0, 0, 640, 480);
    stretch_sprite(retrato, nave, 320 - nave->w * 2, 70, nave->w * 4, nave->h * 4);
    std::string ruta_retrato = guardar_bmp8(lista, "retrato.bmp", retrato, pal);
    destroy_bitmap(titulo);
    destroy_bitmap(retrato);

    BITMAP *bala = leer("graficos", bmp(spr_disparo(0)));
    BITMAP *explo = leer("graficos", bmp(spr_explosion(0)));
    // The ship going down in flames, for the game over.
    BITMAP *derribo = create_bitmap_ex(8, 640, 480);
    blit(espacio, derribo, 0, 0, 0, 0, 640, 480);
    // rotate_sprite does not scale, so the ship is enlarged on a bitmap of its own, cleared to 0
    // to be transparent around it. Angles are in 256ths of a turn: 160 is 225 degrees.
    BITMAP *grande = create_bitmap_ex(8, nave->w * 3, nave->h * 3);
    clear_bitmap(grande);
    stretch_sprite(grande, nave, 0, 0, grande->w, grande->h);
    rotate_sprite(derribo, grande, 300, 150, itofix(160));
    stretch_sprite(derribo, explo, 300, 170, explo->w * 2, explo->h * 2);
    stretch_sprite(derribo, explo, 350, 140, explo->w, explo->h);
    std::string ruta_derribo = guardar_bmp8(lista, "derribo.bmp", derribo, pal);
    destroy_bitmap(grande);
    destroy_bitmap(derribo);
    destroy_bitmap(espacio);
    BITMAP *caza[4];
    for (int k = 0; k < 4; k++)
        caza[k] = leer("enemigos", bmp(spr_enemigo(2, k)));

    // Flat screens to lay down while the palette is faded: a blit keeps its palette indexes,
    // where a colour asked for by value under a flat palette would be any entry.
    auto plano = [&](const char *archivo, int color) {
        BITMAP *b = create_bitmap_ex(8, 640, 480);
        clear_to_color(b, color);
        std::string r = guardar_bmp8(lista, archivo, b, pal);
        destroy_bitmap(b);
        return r;
    };
    std::string ruta_negro = plano("negro.bmp", 0);
    std::string ruta_azul = plano("azul.bmp", color_juego_solido(8, 12, 28));
    std::string ruta_rojo = plano("rojo.bmp", color_juego_solido(40, 4, 0));

    // What every cut-scene datafile carries: palette, fonts, sprites and sounds of the game.
    auto comunes = [&](const char *dat) {
        // The scripts use these object names in their commands, so a change here needs the same
        // change in guiones.cpp.
        listar(dat, "PAL", "paleta", de_area("graficos", ARCHIVO_PALETA));
        listar(dat, "FONT", "letra", de_area("graficos", ARCHIVO_FUENTE_HUD));
        listar(dat, "BMP", "nave", de_area("graficos", bmp(spr_nave(1))));
        listar(dat, "BMP", "negro", ruta_negro);
        listar(dat, "SAMP", "explosion", de_area("sonido", wav(snd_explosion(0))));
        listar(dat, "SAMP", "disparo", de_area("sonido", wav(snd_disparo_arma(0))));
        listar(dat, "SAMP", "estruendo", de_area("sonido", wav(SND_BOMBA)));
        listar(dat, "SAMP", "aviso", de_area("sonido", wav(snd_premio(0))));
    };

    for (int n = 1; n <= NUM_LUGARES; n++) {
        BITMAP *fondo = leer("niveles", archivo_fondo_nivel(n));
        // The piece covers rows 1900 to 2199, so backgrounds must be at least 2200 high. It serves
        // the briefing at full size and the intro shrunk.
        BITMAP *lugar = recortar(fondo, 1900, 600, 300);
        std::string r_lugar = guardar_bmp8(lista, ("lugar_" + std::to_string(n) + ".bmp").c_str(), lugar, pal);
        BITMAP *cima = recortar(fondo, 0, 600, 300);
        BITMAP *quemado = quemar(cima, 0xF1E00u + n);
        std::string r_quemado = guardar_bmp8(lista, ("quemado_" + std::to_string(n) + ".bmp").c_str(), quemado, pal);
        std::string sonidos;
        std::vector<uint8_t> flc = animar_vuelo(fondo, nave, bala, caza, explo, sonidos);
        std::string r_flc = guardar_binario(lista, ("vuelo_" + std::to_string(n) + ".flc").c_str(), flc.data(), flc.size());
        std::string r_snd = guardar_texto(lista, ("vuelo_" + std::to_string(n) + ".txt").c_str(), sonidos);
        std::string jefe = bmp(spr_enemigo(clase_jefe(n), 0));
        // Loaded just to be measured, since guion_nivel_in places the boss by its width and
        // height; the datafile takes the picture straight from the enemigos area.
        BITMAP *jefe_bmp = leer("enemigos", jefe);

        std::string in = dat_cine_in(n);
        comunes(in.c_str());
        listar(in.c_str(), "BMP", "lugar", r_lugar);
        listar(in.c_str(), "BMP", "jefe", de_area("enemigos", jefe));
        listar(in.c_str(), "DATA", "guion_txt_en", guardar_texto(lista, ("nivel_" + std::to_string(n) + "_in_en.txt").c_str(), guion_nivel_in(n, 0, jefe_bmp->w, jefe_bmp->h)));
        listar(in.c_str(), "DATA", "guion_txt_es", guardar_texto(lista, ("nivel_" + std::to_string(n) + "_in_es.txt").c_str(), guion_nivel_in(n, 1, jefe_bmp->w, jefe_bmp->h)));
        destroy_bitmap(jefe_bmp);

        std::string out = dat_cine_out(n);
        comunes(out.c_str());
        listar(out.c_str(), "BMP", "quemado", r_quemado);
        listar(out.c_str(), "FLIC", "vuelo", r_flc);
        listar(out.c_str(), "DATA", "sonidos_vuelo", r_snd);
        listar(out.c_str(), "DATA", "guion_txt_en", guardar_texto(lista, ("nivel_" + std::to_string(n) + "_out_en.txt").c_str(), guion_nivel_out(n, 0)));
        listar(out.c_str(), "DATA", "guion_txt_es", guardar_texto(lista, ("nivel_" + std::to_string(n) + "_out_es.txt").c_str(), guion_nivel_out(n, 1)));

        // The intro shows the flight of level 1, so it is listed in the first pass, along with the
        // objects that do not depend on the level. The lugar_ listing stands outside this block
        // because the intro needs the view of all six.
        if (n == 1) {
            comunes(DAT_INTRO);
            listar(DAT_INTRO, "BMP", "titulo", ruta_titulo);
            listar(DAT_INTRO, "BMP", "retrato", ruta_retrato);
            listar(DAT_INTRO, "BMP", "azul", ruta_azul);
            listar(DAT_INTRO, "FLIC", "vuelo", r_flc);
            listar(DAT_INTRO, "DATA", "sonidos_vuelo", r_snd);
            listar(DAT_INTRO, "BMP", "caza", de_area("enemigos", bmp(spr_enemigo(2, 0))));
        }
        listar(DAT_INTRO, "BMP", ("lugar_" + std::to_string(n)).c_str(), r_lugar);
        destroy_bitmap(quemado);
        destroy_bitmap(cima);
        destroy_bitmap(lugar);
        destroy_bitmap(fondo);
    }
    listar(DAT_INTRO, "DATA", "guion_txt_en", guardar_texto(lista, "intro_en.txt", guion_intro(0)));
    listar(DAT_INTRO, "DATA", "guion_txt_es", guardar_texto(lista, "intro_es.txt", guion_intro(1)));

    comunes(DAT_GAME_OVER);
    listar(DAT_GAME_OVER, "BMP", "retrato", ruta_retrato);
    listar(DAT_GAME_OVER, "BMP", "derribo", ruta_derribo);
    listar(DAT_GAME_OVER, "BMP", "rojo", ruta_rojo);
    listar(DAT_GAME_OVER, "DATA", "guion_txt_en", guardar_texto(lista, "gameover_en.txt", guion_game_over(0)));
    listar(DAT_GAME_OVER, "DATA", "guion_txt_es", guardar_texto(lista, "gameover_es.txt", guion_game_over(1)));

    // Kept until here because the flight of each level draws them.
    destroy_bitmap(nave);
    destroy_bitmap(bala);
    destroy_bitmap(explo);
    for (BITMAP *c : caza)
        destroy_bitmap(c);
    cerrar_manifiesto(lista);
    return 0;
}

// gen_graficos: the palette, then every painter of solvmain.dat's graphics, and the contact sheet.
#include "graficos/graficos.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <vector>

// Shared by all the painters; main() opens it before the first object is added and closes it after
// the last.
manifiesto man_graficos;
PALETTE pal_graficos;

// The list owns these bitmaps; main() destroys them once the contact sheet is written.
struct hoja_entrada { std::string nombre; BITMAP *bmp; };
static std::vector<hoja_entrada> hoja;

void guardar_sprite(const char *nombre, BITMAP *b)
{
    std::string archivo = std::string(nombre) + ".bmp";
    std::string ruta = guardar_bmp8(man_graficos, archivo.c_str(), b, pal_graficos);
    agregar_objeto(man_graficos, DAT_PRINCIPAL, "BMP", nombre, ruta.c_str());
    // A real copy is needed because callers such as hacer_nave() destroy their bitmap straight
    // after this call.
    BITMAP *copia = create_bitmap_ex(8, b->w, b->h);
    blit(b, copia, 0, 0, 0, 0, b->w, b->h);
    hoja.push_back({nombre, copia});
}

void guardar_definicion(const char *nombre, const std::string &texto)
{
    std::string archivo = std::string(nombre) + ".txt";
    std::string ruta = guardar_texto(man_graficos, archivo.c_str(), texto);
    agregar_objeto(man_graficos, DAT_PRINCIPAL, "DATA", nombre, ruta.c_str());
}

// Writes four floats, alpha included, so c needs room for four.
void rgb_rampa(int id_rampa, double t, float *c)
{
    int r, g, b;
    rampa_rgb(id_rampa, t, &r, &g, &b);
    c[0] = r / 255.0f;
    c[1] = g / 255.0f;
    c[2] = b / 255.0f;
    c[3] = 1.0f;
}

void pieza_relieve(lienzo &l, int x0, int y0, int x1, int y1,
                   const std::function<bool(double, double)> &dentro, int id_rampa, double t_min,
                   double t_max, int radio)
{
    // Coverage first, on a canvas-sized mask, so the relief can be taken from it.
    lienzo m;
    crear_lienzo(m, l.w, l.h);
    // The white painted here is never read; the mask is used for its alpha alone.
    lienzo_pintar(m, x0, y0, x1, y1, dentro, [](double, double, float *c) { c[0] = c[1] = c[2] = 1; });
    std::vector<float> cob((size_t)l.w * l.h), luz;
    for (size_t i = 0; i < cob.size(); i++) cob[i] = m.px[i].a;
    relieve(cob, l.w, l.h, radio, luz);
    for (int y = 0; y < l.h; y++)
        for (int x = 0; x < l.w; x++) {
            float a = cob[y * l.w + x];
            if (a <= 0) continue;
            // Light from 0 to 1.15 is spread over t_min to t_max, and anything brighter is held at
            // t_max. With 0.2 and 0.9, a light of 0.575 gives 0.55.
            double v = luz[y * l.w + x];
            if (v > 1.15) v = 1.15;
            float c[4];
            rgb_rampa(id_rampa, t_min + (t_max - t_min) * (v / 1.15), c);
            lienzo_mezclar(l, x, y, c[0], c[1], c[2], a);
        }
}

void brillo_radial(lienzo &l, double cx, double cy, double rx, double ry, int id_rampa, double t,
                   float a)
{
    for (int y = (int)(cy - ry) - 1; y <= (int)(cy + ry) + 1; y++)
        for (int x = (int)(cx - rx) - 1; x <= (int)(cx + rx) + 1; x++) {
            // Distance is taken from the pixel's centre in units of the radii, which therefore
            // must not be zero.
            double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry, d = sqrt(u * u + v * v);
            if (d >= 1) continue;
            float c[4];
            // Colour and alpha share one squared falloff. Halfway out it is 0.25, so t = 0.6 gives
            // ramp position 0.7 and a quarter of the alpha; the centre reaches the end of the
            // ramp.
            rgb_rampa(id_rampa, t + (1 - t) * (1 - d) * (1 - d), c);
            lienzo_mezclar(l, x, y, c[0], c[1], c[2], a * (float)((1 - d) * (1 - d)));
        }
}

// The caller owns the bitmap returned and has to destroy it.
BITMAP *sprite_de_lienzo(const lienzo &l, bool contorno)
{
    BITMAP *b = create_bitmap_ex(8, l.w, l.h);
    lienzo_a_bitmap(l, b, 0.5f);
    if (contorno) contorno_sprite(b, rampa(RAMPA_GRIS, 0));
    return b;
}

// Every sprite at twice its size on a mid grey, big pictures at their own size, then the palette.
static void hacer_hoja_contactos(const char *carpeta)
{
    // Positions are worked out in a first pass because the sheet's height must be known before its
    // bitmap can be created.
    const int ancho = 1280;
    int x = 4, y = 4, alto_fila = 0;
    struct sitio { int x, y, esc; };
    std::vector<sitio> sitios;
    for (auto &e : hoja) {
        int esc = (e.bmp->w > 160) ? 1 : 2;
        int w = e.bmp->w * esc, h = e.bmp->h * esc;
        // A row closes when the next picture would cross the right margin, and the tallest picture
        // in it sets the step down.
        if (x + w > ancho - 4) { x = 4; y += alto_fila + 6; alto_fila = 0; }
        sitios.push_back({x, y, esc});
        x += w + 6;
        if (h > alto_fila) alto_fila = h;
    }
    // The last 40 pixels are kept for the palette strip, drawn from 36 pixels above the bottom
    // edge.
    int alto = y + alto_fila + 6 + 40;
    BITMAP *h = create_bitmap_ex(8, ancho, alto);
    clear_to_color(h, rampa(RAMPA_GRIS, 7));
    for (size_t i = 0; i < hoja.size(); i++) {
        BITMAP *b = hoja[i].bmp;
        int esc = sitios[i].esc;
        // Scaling goes through a temporary bitmap because stretch_blit() copies colour 0 as well;
        // draw_sprite() then skips it, and the grey shows through.
        BITMAP *t = create_bitmap_ex(8, b->w * esc, b->h * esc);
        stretch_blit(b, t, 0, 0, b->w, b->h, 0, 0, t->w, t->h);
        draw_sprite(h, t, sitios[i].x, sitios[i].y);
        destroy_bitmap(t);
    }
    for (int i = 0; i < 256; i++) rectfill(h, 4 + i * 5, alto - 36, 8 + i * 5, alto - 6, i);
    std::string ruta = std::string(carpeta) + "/hoja_contactos.bmp";
    save_bmp(ruta.c_str(), h, pal_graficos);
    destroy_bitmap(h);
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "use: gen_graficos <output folder> <source folder>\n");
        return 1;
    }
    iniciar_generador();
    // Checked before the manifest is opened, so a failure ends the run with nothing listed.
    if (comprobar_paleta_juego() != 0) return 1;
    // The palette has to be filled before any painter runs, since guardar_sprite() writes it into
    // each picture.
    paleta_juego(pal_graficos);
    abrir_manifiesto(man_graficos, argv[1], "graficos");

    std::string ruta = guardar_muestra_paleta(man_graficos, ARCHIVO_PALETA, pal_graficos);
    agregar_objeto(man_graficos, DAT_PRINCIPAL, "PAL", "pal_game", ruta.c_str());

    hacer_fuente();
    hacer_efectos();
    hacer_nave();
    hacer_armas();
    hacer_premios();
    hacer_tienda();

    cerrar_manifiesto(man_graficos);
    // The sheet is saved directly and never listed as an object, so it can follow the closing of
    // the manifest. It needs the copies in hoja, which are freed afterwards.
    hacer_hoja_contactos(argv[1]);
    for (auto &e : hoja) destroy_bitmap(e.bmp);
    return 0;
}

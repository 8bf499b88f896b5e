// Menu datafile generator: the title picture and its palette, the help and about texts and the
// about picture of solvmnu.dat.
#include "comun/nombres.h"
#include "menu/cuantizar.h"
#include "menu/escena.h"

#include <math.h>
#include <stdio.h>
#include <string>

// Paints two scenes in floating point, derives one 8-bit palette from both, reduces each picture
// to that palette and writes the pictures, a palette sample and two wrapped texts as named objects
// of the menu datafile. Every object goes through this one manifest, opened near the start of main
// and closed at its end. The checks on the palette and the texts add to a shared failure count,
// which main reads last: any failure gives exit status 1 and leaves the manifest unclosed.
static manifiesto lista;

// ---------------------------------------------------------------- pictures

static void escena_titulo(lienzo &l)
{
    azar_gen g = {0x7171E5u};
    crear_lienzo(l, 640, 480, rgb(0, 0, 0));
    // the menu bar covers the top rows: keep them dark and quiet
    pintar_espacio(l, g, 22);
    luz_planeta luz = {-0.75, -0.35, 0.45};
    // Parts are laid over one another on the same pixels, so the call order runs from far to near;
    // the ship and the title come after the sky and the planet, which could otherwise cover them.
    pintar_luna(l, 570, 214, 24, luz, 41);
    // Centre 1045 less radius 740 puts the planet's top at row 305, so the 480-row canvas shows a
    // wide curved horizon rather than a disc.
    pintar_planeta(l, 230, 1045, 740, luz, 5);
    pintar_sol(l, 34, 296, 11, 1.1);
    pintar_nave(l, 470, 250, 0.95, 14);
    double alto = 92, ancho = ancho_titulo(alto);
    double x = (640 - ancho) / 2, y = 52;
    pintar_titulo(l, x, y, alto);
    // Both glints are placed from the word's own corner, width and height, so they stay on the
    // lettering if alto changes.
    pintar_destello(l, x + alto * 0.32, y + 2, 26, rgb(1.0, 0.95, 0.85));
    pintar_destello(l, x + ancho - alto * 0.05, y + alto * 0.8, 18, rgb(0.8, 0.9, 1.0));
}

static void escena_acerca_de(lienzo &l)
{
    azar_gen g = {0xAB0u};
    crear_lienzo(l, 144, 168, rgb(0, 0, 0));
    pintar_espacio(l, g, 0);
    luz_planeta luz = {-0.8, -0.35, 0.25};
    pintar_planeta(l, 40, 470, 340, luz, 5);
    pintar_sol(l, 6, 124, 4, 0.8);
    pintar_nave(l, 76, 88, 0.42, 8);
    double alto = 15, ancho = ancho_titulo(alto);
    pintar_titulo(l, (144 - ancho) / 2, 10, alto);
}

// ---------------------------------------------------------------- texts

// Word-wraps paragraphs to a column count, so the text box lays them out as written.
static std::string ajustar(const std::string &parrafo, size_t columnas)
{
    std::string sal, linea, palabra;
    // Moves the pending word to the line, first ending the line if the word and its space don't
    // fit. At 16 columns "A vertically" holds 12, and "scrolling" would make 22, so it starts a
    // new line. A word longer than a line is kept whole.
    auto volcar = [&]() {
        if (palabra.empty()) return;
        if (!linea.empty() && linea.size() + 1 + palabra.size() > columnas) {
            sal += linea + "\n";
            linea.clear();
        }
        linea += (linea.empty() ? "" : " ") + palabra;
        palabra.clear();
    };
    for (char c : parrafo) {
        if (c == ' ') volcar();
        else palabra += c;
    }
    // The last word has no space after it and would be lost without this call.
    volcar();
    if (!linea.empty()) sal += linea + "\n";
    return sal;
}

// A wrapped paragraph and the blank line after it.
static void parrafo(std::string &t, const std::string &texto, size_t columnas)
{
    t += ajustar(texto, columnas) + "\n";
}

static std::string texto_ayuda()
{
    const size_t C = 35;
    std::string t;
    t += "SOLVANE - HOW TO PLAY\n\n";
    t += "CONTROLS\n";
    t += "Arrow keys  move the ship\n";
    t += "Z           fire\n";
    t += "X           next weapon\n";
    t += "C           special bomb\n";
    t += "P           pause\n";
    t += "Esc         game menu\n";
    t += "F1          this help\n";
    t += "F5          configuration\n";
    t += "F11         show the frame rate\n";
    t += "F12         save a screenshot\n\n";
    parrafo(t, "The keys for moving, firing, changing weapon and the bomb can be changed in "
               "Configuration, Controls; a joystick or the mouse can be used too.", C);
    t += "HOW TO PLAY\n";
    parrafo(t, "Fly north across six lands, from the coast to the enemy fortress, and fight "
               "your way through.", C);
    parrafo(t, "Shoot down the aircraft and destroy the ground targets: gun turrets, tanks, "
               "missile and flak batteries.", C);
    parrafo(t, "Some wrecks leave prizes behind. Fly over them to collect energy, "
               "ammunition and special bombs.", C);
    parrafo(t, "Every hit drains your energy; when it runs out the ship is lost. Keep the "
               "special bomb for the worst moments: its blast hits the enemies around you.", C);
    parrafo(t, "Between levels, buy new weapons and ammunition in the shop with the money "
               "you have earned. Change weapon with X while you fly.", C);
    parrafo(t, "At the end of each level a boss holds the way. Destroy it to go on.", C);
    t += "Good luck, pilot!\n";
    return t;
}

static std::string texto_acerca_de()
{
    const size_t C = 16;
    std::string t;
    t += "SOLVANE\n\n";
    parrafo(t, "A vertically scrolling shoot-'em-up.", C);
    parrafo(t, "Solvane is free software: you may use, share and change it.", C);
    parrafo(t, "Made with the Allegro game library and the DUMB music library.", C);
    parrafo(t, "Pictures, sounds and music are made by the game's own generators.", C);
    t += "Credits:\n";
    t += "the Solvane team\n";
    return t;
}

// ---------------------------------------------------------------- checks

static int fallos = 0;

// Reports a failed check and goes on, so one run can list several problems.
static void comprobar(bool ok, const char *que)
{
    if (!ok) {
        fprintf(stderr, "gen_menu: %s\n", que);
        fallos++;
    }
}

static void comprobar_paleta(const PALETTE pal)
{
    for (int i = 0; i < GRISES_TEMA; i++) {
        // Allegro palette components run from 0 to 63, hence the shift: a grey of 200 is looked up
        // as 50. Index 0 is left out of the search, being the transparent colour of 8-bit sprites.
        int v = gris_tema[i] >> 2, veces = 0;
        for (int k = 1; k < 256; k++)
            if (pal[k].r == v && pal[k].g == v && pal[k].b == v) veces++;
        comprobar(veces == 1, "a theme grey is missing from the palette or is there twice");
    }
}

static void comprobar_texto(const std::string &t, size_t columnas)
{
    comprobar(!t.empty() && t.back() == '\n', "a text does not end with a line break");
    size_t col = 0;
    for (char c : t) {
        col = c == '\n' ? 0 : col + 1;
        comprobar(col <= columnas, "a text line is wider than its box");
        // One report is enough for a line that is too wide; without the break each further
        // character would add another.
        if (col > columnas) break;
    }
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: gen_menu <output folder> [source folder]\n");
        return 1;
    }
    iniciar_generador();
    abrir_manifiesto(lista, argv[1], "menu");

    lienzo titulo, acerca;
    escena_titulo(titulo);
    escena_acerca_de(acerca);
    PALETTE pal;
    // Both scenes must be finished here, as the two pictures share the palette.
    hacer_paleta_menu({&titulo, &acerca}, pal);
    comprobar_paleta(pal);

    agregar_objeto(lista, DAT_MENU, "PAL", "main_menu_pal",
                   guardar_muestra_paleta(lista, "main_menu_pal.bmp", pal).c_str());

    BITMAP *bmp = reducir_a_paleta(titulo, pal, 0.8);
    agregar_objeto(lista, DAT_MENU, "BMP", "main_menu_bmp",
                   guardar_bmp8(lista, "main_menu_bmp.bmp", bmp, pal).c_str());
    destroy_bitmap(bmp);

    std::string ayuda = texto_ayuda(), acerca_txt = texto_acerca_de();
    // One column more than the 35 the text is wrapped to; hand-written lines skip ajustar, so this
    // is what holds them to the width.
    comprobar_texto(ayuda, 36);
    comprobar_texto(acerca_txt, 17);
    agregar_objeto(lista, DAT_MENU, "DATA", "help_txt", guardar_texto(lista, "help.txt", ayuda).c_str());
    agregar_objeto(lista, DAT_MENU, "DATA", "about_txt",
                   guardar_texto(lista, "about.txt", acerca_txt).c_str());

    bmp = reducir_a_paleta(acerca, pal, 0.6);
    agregar_objeto(lista, DAT_MENU, "BMP", "about_bmp",
                   guardar_bmp8(lista, "about_bmp.bmp", bmp, pal).c_str());
    destroy_bitmap(bmp);

    if (fallos) return 1;
    cerrar_manifiesto(lista);
    return 0;
}

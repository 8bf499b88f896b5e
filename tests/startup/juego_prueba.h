// The loader tests' game folder (solvmain.dat, solvmnu.dat, ia.dat): the shared fixture game
// with a palette, sizes, definitions and programs whose values the tests check.
#ifndef PRUEBAS_JUEGO_PRUEBA_H
#define PRUEBAS_JUEGO_PRUEBA_H

#include <allegro.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "tests/arnes/fixtura.h"

// Palette: 0 black, 1..254 a colour ramp, 255 white.
inline void paleta_prueba(PALETTE p)
{
    for (int i = 0; i < 256; i++) {
        p[i].r = (unsigned char)((i * 7) % 64);
        p[i].g = (unsigned char)((i * 3) % 64);
        p[i].b = (unsigned char)(i / 4);
        p[i].filler = 0;
    }
    p[0].r = p[0].g = p[0].b = 0;
    p[255].r = p[255].g = p[255].b = 63;
}

inline int ejecutar(const std::string &orden)
{
    return system(("(" + orden + ") >/dev/null 2>&1").c_str());
}

// Newer than the file at ruta (or it cannot be read).
inline bool mas_nuevo_que(const struct stat &hecho, const std::string &ruta)
{
    struct stat fuente;
    return stat(ruta.c_str(), &fuente) != 0 || fuente.st_mtime < hecho.st_mtime;
}

// Builds the folder once and reuses it while it is newer than its builders, so a death test's
// child finds it ready. Returns the folder, or "" when packing fails.
inline std::string juego_prueba()
{
    std::string dir = "juego_prueba";
    std::string listo = dir + "/listo";
    struct stat hecho;
    if (stat(listo.c_str(), &hecho) == 0 && mas_nuevo_que(hecho, __FILE__) &&
        mas_nuevo_que(hecho, std::string(SOLVANE_DIR_FUENTES) + "/tests/arnes/fixtura.cpp"))
        return dir;
    ejecutar("rm -rf " + dir + " && mkdir " + dir);

    juego_fixtura j;
    j.carpeta = dir;
    j.guardar_fuentes = true;  // cases copy a picture from fuentes/
    j.paleta = paleta_prueba;
    j.guion = "[cine]\ngame_intro = intro.dat\n[nivel_1]\nlevel_dat = nivel1.dat\n";
    j.img_paleta = {4, 4, 1};
    // explo_bmp_0 is the first 16x16 bitmap: a case edits it in the packed file.
    j.explo = j.chispa = j.burn = {16, 16, 100};
    j.nave = {40, 30, 200};
    j.menu = {640, 480, 60};
    j.jugador = "[jugador]\nspr_0 = nave_0\nspr_1 = nave_1\nspr_2 = nave_2\n"
                "[JUGADOR]\ninit_money = 500\ninit_bombas = 2\n"
                "[ARMA_0]\nspr = tiro\nsnd_0 = tiro_snd\nvy = -8\nvida = 60\npunch = 5\nfirerate = 4\n"
                "desc_short = Gun\n";
    j.premios = "[PREMIO_0]\npremiar = -1\ncantidad = 20\nvida = 300\nsprite = tiro\n";
    j.enemigos = "[ENEMIGO_0]\nvida = 10\npeso = 5\nspr = nave_1\ntipo_ia = BAJAR\npremio_idx = 0\n"
                 "premio_prob = 50\n[ARMA_0]\nspr = tiro\nvy = 4\nvida = 90\npunch = 3\n";
    j.ia = {{"bajar", "0,0,2,3,-1,30,\n-2,2,1,3,0,0,\n"}, {"otra", "1,1,1,1,-1,5,"}};
    auto texto = [](const char *dat, const char *nombre, const char *t) {
        objeto_fixtura o;
        o.datafile = dat;
        o.tipo = "DATA";
        o.nombre = nombre;
        o.texto = t;
        return o;
    };
    auto imagen = [](const char *nombre, imagen_fixtura im) {
        objeto_fixtura o;
        o.datafile = "solvmain.dat";
        o.tipo = "BMP";
        o.nombre = nombre;
        o.imagen = im;
        return o;
    };
    objeto_fixtura tiro_snd;
    tiro_snd.datafile = "solvmain.dat";
    tiro_snd.tipo = "SAMP";
    tiro_snd.nombre = "tiro_snd";
    tiro_snd.sonido = true;
    j.extras = {texto("solvmain.dat", "hud_font", "not a font\n"), imagen("humo", {16, 16, 100}),
                imagen("tiro", {4, 8, 250}), tiro_snd, imagen("shop_bmp", {64, 48, 30}),
                texto("solvmnu.dat", "help_txt", "abc\n")};
    if (crear_juego_fixtura(j).empty()) return "";
    std::ofstream(listo) << "";
    return dir;
}
#endif

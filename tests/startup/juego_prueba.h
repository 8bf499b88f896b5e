// A small but complete game folder (solvmain.dat, solvmnu.dat, ia.dat) made with the content
// packer, so loaders can be tested before and apart from the real content.
#ifndef PRUEBAS_JUEGO_PRUEBA_H
#define PRUEBAS_JUEGO_PRUEBA_H

#include <allegro.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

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

inline void bmp_prueba(const std::string &ruta, int w, int h, int color)
{
    PALETTE p;
    paleta_prueba(p);
    BITMAP *b = create_bitmap_ex(8, w, h);
    clear_bitmap(b);
    rectfill(b, 1, 1, w - 2, h - 2, color);
    save_bmp(ruta.c_str(), b, p);
    destroy_bitmap(b);
}

// 8-bit mono PCM WAV, written by hand (the library's sample savers need the sound system).
inline void wav_prueba(const std::string &ruta)
{
    const int n = 64;
    std::ofstream f(ruta, std::ios::binary);
    auto u32 = [&](unsigned v) { for (int i = 0; i < 4; i++) f.put((char)((v >> (8 * i)) & 255)); };
    auto u16 = [&](unsigned v) { f.put((char)(v & 255)); f.put((char)(v >> 8)); };
    f.write("RIFF", 4);
    u32(36 + n);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(11025);
    u32(11025);
    u16(1);
    u16(8);
    f.write("data", 4);
    u32(n);
    for (int i = 0; i < n; i++) f.put((char)(128 + (i % 8) * 8));
}

inline void texto_prueba(const std::string &ruta, const std::string &texto)
{
    std::ofstream(ruta) << texto;
}

inline int ejecutar(const std::string &orden)
{
    return system(("(" + orden + ") >/dev/null 2>&1").c_str());
}

// Builds the folder once and reuses it while it is newer than this file, so a death test's
// child finds it ready. Returns the folder, or "" when packing fails.
inline std::string juego_prueba()
{
    std::string dir = "juego_prueba";
    std::string listo = dir + "/listo";
    struct stat fuente, hecho;
    if (stat(listo.c_str(), &hecho) == 0 &&
        (stat(__FILE__, &fuente) != 0 || fuente.st_mtime < hecho.st_mtime))
        return dir;
    ejecutar("rm -rf " + dir);
    std::string src = dir + "/fuentes";
    ejecutar("mkdir -p " + src);

    std::string lst;
    auto obj = [&](const char *dat, const char *tipo, const std::string &nombre, const std::string &archivo) {
        lst += std::string(dat) + " " + tipo + " " + nombre + " " + archivo + "\n";
    };
    bmp_prueba(src + "/pal.bmp", 4, 4, 1);
    obj("solvmain.dat", "PAL", "pal_game", "pal.bmp");
    texto_prueba(src + "/gamescript.txt", "[cine]\ngame_intro = intro.dat\n[nivel_1]\nlevel_dat = nivel1.dat\n");
    obj("solvmain.dat", "DATA", "gamescript", "gamescript.txt");
    texto_prueba(src + "/nofont.txt", "not a font\n");
    obj("solvmain.dat", "DATA", "hud_font", "nofont.txt");
    bmp_prueba(src + "/efecto.bmp", 16, 16, 100);
    wav_prueba(src + "/efecto.wav");
    for (int i = 0; i < 3; i++) {
        std::string n = std::to_string(i);
        obj("solvmain.dat", "BMP", "explo_bmp_" + n, "efecto.bmp");
        obj("solvmain.dat", "SAMP", "explo_snd_" + n, "efecto.wav");
        obj("solvmain.dat", "BMP", "chispa_" + n, "efecto.bmp");
        obj("solvmain.dat", "BMP", "burn_" + n, "efecto.bmp");
    }
    obj("solvmain.dat", "BMP", "humo", "efecto.bmp");
    bmp_prueba(src + "/nave.bmp", 40, 30, 200);
    obj("solvmain.dat", "BMP", "nave_0", "nave.bmp");
    obj("solvmain.dat", "BMP", "nave_1", "nave.bmp");
    obj("solvmain.dat", "BMP", "nave_2", "nave.bmp");
    bmp_prueba(src + "/tiro.bmp", 4, 8, 250);
    obj("solvmain.dat", "BMP", "tiro", "tiro.bmp");
    obj("solvmain.dat", "SAMP", "tiro_snd", "efecto.wav");
    texto_prueba(src + "/jugador.txt",
                 "[jugador]\nspr_0 = nave_0\nspr_1 = nave_1\nspr_2 = nave_2\n"
                 "[JUGADOR]\ninit_money = 500\ninit_bombas = 2\n"
                 "[ARMA_0]\nspr = tiro\nsnd_0 = tiro_snd\nvy = -8\nvida = 60\npunch = 5\nfirerate = 4\n"
                 "desc_short = Gun\n");
    obj("solvmain.dat", "DATA", "jugador", "jugador.txt");
    texto_prueba(src + "/premios.txt", "[PREMIO_0]\npremiar = -1\ncantidad = 20\nvida = 300\nsprite = tiro\n");
    obj("solvmain.dat", "DATA", "premios", "premios.txt");
    texto_prueba(src + "/enemigos.txt",
                 "[ENEMIGO_0]\nvida = 10\npeso = 5\nspr = nave_1\ntipo_ia = BAJAR\npremio_idx = 0\n"
                 "premio_prob = 50\n[ARMA_0]\nspr = tiro\nvy = 4\nvida = 90\npunch = 3\n");
    obj("solvmain.dat", "DATA", "enemigos", "enemigos.txt");
    bmp_prueba(src + "/tienda.bmp", 64, 48, 30);
    obj("solvmain.dat", "BMP", "shop_bmp", "tienda.bmp");

    bmp_prueba(src + "/menu.bmp", 640, 480, 60);
    obj("solvmnu.dat", "PAL", "main_menu_pal", "menu.bmp");
    obj("solvmnu.dat", "BMP", "main_menu_bmp", "menu.bmp");
    texto_prueba(src + "/ayuda.txt", "abc\n");
    obj("solvmnu.dat", "DATA", "help_txt", "ayuda.txt");

    texto_prueba(src + "/bajar.txt", "0,0,2,3,-1,30,\n-2,2,1,3,0,0,\n");
    obj("ia.dat", "IA", "bajar", "bajar.txt");
    texto_prueba(src + "/otra.txt", "1,1,1,1,-1,5,");
    obj("ia.dat", "IA", "otra", "otra.txt");

    texto_prueba(src + "/prueba.lst", lst);
    std::string empaquetar = std::string(SOLVANE_DIR_FUENTES) + "/content/empaquetar.sh";
    if (ejecutar("bash " + empaquetar + " " + dir + " " + src + "/prueba.lst") != 0) return "";
    texto_prueba(listo, "");
    return dir;
}

#endif

// Names that more than one generator writes or reads: the datafiles, the objects that a
// definition text or a cut-scene names, the files one generator reads from another's output
// folder, and the roster's families with the boss of each level.
#ifndef CONTENIDO_NOMBRES_H
#define CONTENIDO_NOMBRES_H

#include <string>

// ---- datafiles beside the executable ----
#define DAT_PRINCIPAL "solvmain.dat"
#define DAT_IA "ia.dat"
#define DAT_MENU "solvmnu.dat"
#define DAT_INTRO "intro.dat"
#define DAT_GAME_OVER "gameover.dat"
inline std::string dat_nivel(int n) { return "nivel_" + std::to_string(n) + ".dat"; }
inline std::string dat_cine_in(int n) { return "cine_in_" + std::to_string(n) + ".dat"; }
inline std::string dat_cine_out(int n) { return "cine_out_" + std::to_string(n) + ".dat"; }

// ---- objects of solvmain.dat; the generator that makes one writes it as its name plus
// ".bmp" or ".wav" into its own output folder ----
inline std::string spr_nave(int frame) { return "nave_" + std::to_string(frame); }
inline std::string spr_disparo(int arma) { return "disparo_" + std::to_string(arma); }
inline std::string spr_explosion(int i) { return "explo_bmp_" + std::to_string(i); }
inline std::string spr_enemigo(int clase, int frame)
{
    return "enemigo_" + std::to_string(clase) + "_" + std::to_string(frame);
}
inline std::string spr_bala_enemiga(int estilo) { return "bala_enemiga_" + std::to_string(estilo); }
inline std::string spr_premio(int i) { return "premio_" + std::to_string(i); }
inline std::string snd_premio(int i) { return "premio_snd_" + std::to_string(i); }
inline std::string snd_explosion(int i) { return "explo_snd_" + std::to_string(i); }
inline std::string snd_disparo_arma(int arma) { return "arma_disparo_" + std::to_string(arma); }
inline std::string snd_impacto_arma(int arma) { return "arma_impacto_" + std::to_string(arma); }
inline std::string snd_disparo_enemigo(int i) { return "enemigo_disparo_" + std::to_string(i); }
inline std::string snd_impacto_enemigo(int i) { return "enemigo_impacto_" + std::to_string(i); }
#define SND_BOMBA "bomba_snd"
inline std::string bmp(const std::string &nombre) { return nombre + ".bmp"; }
inline std::string wav(const std::string &nombre) { return nombre + ".wav"; }

// Files that are no object of the same name: the palette swatch, the HUD font's grid and the
// level backgrounds (object "mapa_fondo" of each level datafile).
#define ARCHIVO_PALETA "pal_game_paleta.bmp"
#define ARCHIVO_FUENTE_HUD "hud_font_rejilla.bmp"
inline std::string archivo_fondo_nivel(int n) { return "mapa_fondo_" + std::to_string(n) + ".bmp"; }

// A file of another generator's output folder, as a path from a generator's own folder.
inline std::string de_area(const char *area, const std::string &archivo)
{
    return std::string("../") + area + "/" + archivo;
}

// ---- the enemy roster: classes by family, in this order ----
const int PRIMERA_CLASE_LIGERA = 0;   // light fighters
const int PRIMERA_CLASE_PESADA = 12;  // heavy aircraft
const int PRIMERA_CLASE_SUELO = 20;   // ground units
const int PRIMERA_CLASE_JEFE = 26;    // one boss per level
const int NUM_CLASES = 32;
// The boss that holds level n (1..6) until it is destroyed.
inline int clase_jefe(int nivel) { return PRIMERA_CLASE_JEFE + nivel - 1; }

#endif

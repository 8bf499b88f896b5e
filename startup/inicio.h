// Start-up steps that more than the program entry runs: the game, the Video menu, the headless
// harness, the fuzz targets and the tests call these, so each step is written once.
#ifndef SOLVANE_INICIO_H
#define SOLVANE_INICIO_H

// The music library's readers for module objects of the types "IT  ", "XM  " and "S3M ": from
// then on such objects of any datafile load as playable music.
void registrar_lectores_modulos(void);

// 8-bit colour and the mode asked for; when it cannot be set, the safe driver at the size asked
// for (only with seguro_mismo_tamano non-zero, as at start-up), then at 640x480, then at
// 320x200. Fatal when none of them can be set.
void poner_modo_8bpp(int tarjeta, int ancho, int alto, int seguro_mismo_tamano);

#endif

// Level loading: the [nivel_<n>] section of the game script and the level datafile.
#include "startup/nivel.h"

#include <stdio.h>
#include <string.h>

#include "startup/comun.h"
#include "startup/data.h"
#include "startup/datafile.h"
#include "startup/verificar.h"
#include "world/juego.h"

struct info_nivel info_nivel;
int mapa_g[CELDAS_MAPA];
int enem_g[CELDAS_MAPA];
BITMAP *mapa_fondo = NULL;
DATAFILE *datafile_nivel = NULL;

static void copiar_texto(char *dest, size_t tam, const char *seccion, const char *clave)
{
    const char *v = get_config_string(seccion, clave, "null");
    snprintf(dest, tam, "%s", v ? v : "null");
}

void descargar_datafile_nivel(void)
{
    if (datafile_nivel) {
        unload_datafile(datafile_nivel);
        datafile_nivel = NULL;
    }
    // The module lived in that datafile.
    info_nivel.musica = NULL;
}

// Reads 1500 cells column by column; cells past a short object read the end-of-data value -1.
static int leer_rejilla(const char *ruta, int *rejilla)
{
    PACKFILE *f = pack_fopen(ruta, "r");
    if (!f)
        return -1;
    for (int columna = 0; columna < COLUMNAS_MAPA; columna++)
        for (int fila = 0; fila < FILAS_MAPA; fila++)
            rejilla[columna * FILAS_MAPA + fila] = (int)pack_igetl(f);
    pack_fclose(f);
    return 0;
}

static int es_modulo(const DATAFILE *d)
{
    return d->type == DAT_ID('I', 'T', ' ', ' ') || d->type == DAT_ID('X', 'M', ' ', ' ') ||
           d->type == DAT_ID('S', '3', 'M', ' ');
}

int cargar_nivel(int nivel, int solo_comprobar)
{
    if (!datafile_principal)
        return -1;

    DATAFILE *guion = buscar_objeto_texto(datafile_principal, "gamescript");
    if (!guion)
        levantar_error("ERROR: el gamescript no esta definido en solvmain.dat");
    set_config_data((const char *)guion->dat, guion->size);

    char seccion[32];
    snprintf(seccion, sizeof seccion, "nivel_%d", nivel);
    copiar_texto(info_nivel.level_dat, sizeof info_nivel.level_dat, seccion, "level_dat");
    copiar_texto(info_nivel.cine_in, sizeof info_nivel.cine_in, seccion, "cine_in");
    copiar_texto(info_nivel.cine_out, sizeof info_nivel.cine_out, seccion, "cine_out");
    copiar_texto(info_nivel.texto, sizeof info_nivel.texto, seccion, "texto");
    copiar_texto(info_nivel.titulo, sizeof info_nivel.titulo, seccion, "titulo");
    info_nivel.clima_c = get_config_int(seccion, "clima_c", 0);
    info_nivel.clima_t = get_config_int(seccion, "clima_t", 0);
    info_nivel.clima_d = get_config_int(seccion, "clima_d", 0);
    info_nivel.musica = NULL;

    // Found the way every other datafile is, so a game started from another folder has levels.
    char ruta_nivel[TAM_RUTA];
    buscar_archivo_datos(ruta_nivel, info_nivel.level_dat);
    if (solo_comprobar)
        return exists(ruta_nivel) ? 0 : 1;

    // White on black for the progress box only: the alerts of the level take these colours and
    // must keep the theme's black on grey.
    int fg_antes = gui_fg_color, bg_antes = gui_bg_color;
    gui_fg_color = makecol(255, 255, 255);
    gui_bg_color = makecol(0, 0, 0);
    bytes_cargados = 0;
    descargar_datafile_nivel();
    gui_bg_color = makecol(0, 0, 0);
    gui_fg_color = makecol(255, 255, 255);

    datafile_nivel = cargar_datafile_callback(ruta_nivel, callback_carga);
    gui_fg_color = fg_antes;
    gui_bg_color = bg_antes;
    if (!datafile_nivel)
        return -1;

    char ruta[TAM_RUTA + 32];
    snprintf(ruta, sizeof ruta, "%s#mapa_g", ruta_nivel);
    if (leer_rejilla(ruta, mapa_g) != 0)
        levantar_error("ERROR: no existe mapa_g en el nivel!");

    snprintf(ruta, sizeof ruta, "%s#enem_g_%d", ruta_nivel, dificultad);
    if (leer_rejilla(ruta, enem_g) != 0) {
        snprintf(ruta, sizeof ruta, "%s#enem_g", ruta_nivel);
        if (leer_rejilla(ruta, enem_g) != 0)
            levantar_error("ERROR: no existe enem_g en el nivel!");
    }

    // Found by name; anything but a bitmap cannot be stretched, so it counts as missing.
    DATAFILE *fondo = find_datafile_object(datafile_nivel, "mapa_fondo");
    if (!fondo || fondo->type != DAT_BITMAP || !bitmap_dibujable((BITMAP *)fondo->dat))
        levantar_error("ERROR: no existe mapa_fondo en el nivel!");

    if (mapa_fondo)
        destroy_bitmap(mapa_fondo);
    mapa_fondo = create_bitmap(ANCHO_NIVEL, ALTO_NIVEL);
    if (!mapa_fondo)
        levantar_error("ERROR: data:cargar_nivel()\nInsuficiente memoria RAM para cargar el mapa del "
                       "nivel!\n(~2.3MB requeridos!)");
    BITMAP *origen = (BITMAP *)fondo->dat;
    stretch_blit(origen, mapa_fondo, 0, 0, origen->w, origen->h, 0, 0, ANCHO_NIVEL, ALTO_NIVEL);

    // Only a module the music library registered can be played.
    DATAFILE *musica = find_datafile_object(datafile_nivel, "musica");
    info_nivel.musica = (musica && es_modulo(musica)) ? (DUH *)musica->dat : NULL;
    return 0;
}

// Datafile search on disk and object lookup by name and type.
#include "startup/datafile.h"

#include <stdio.h>

#include "startup/verificar.h"

char *buscar_archivo_datos(char *dest, const char *nombre)
{
    char exe[TAM_RUTA];
    char junto_exe[TAM_RUTA];

    get_executable_name(exe, sizeof(exe));
    replace_filename(junto_exe, exe, nombre, sizeof(junto_exe));

    if (exists(nombre)) {
        snprintf(dest, TAM_RUTA, "%s", nombre);
    }
    else if (exists(junto_exe)) {
        snprintf(dest, TAM_RUTA, "%s", junto_exe);
    }
    else {
        char dir_exe[TAM_RUTA];
        char hallado[TAM_RUTA];
        replace_filename(dir_exe, exe, "", sizeof(dir_exe));
        hallado[0] = 0;
        if (find_allegro_resource(hallado, nombre, get_extension(nombre), NULL, NULL, NULL,
                                  dir_exe, sizeof(hallado)) == 0)
            snprintf(dest, TAM_RUTA, "%s", hallado);
        else
            snprintf(dest, TAM_RUTA, "%s", nombre);
    }
    return dest;
}

DATAFILE *cargar_datafile(const char *nombre)
{
    char ruta[TAM_RUTA];
    // A damaged file would crash the library's loader: it is refused as one that cannot load.
    if (verificar_datafile(buscar_archivo_datos(ruta, nombre)) != 0) return NULL;
    return load_datafile(ruta);
}

DATAFILE *cargar_datafile_callback(const char *nombre, void (*callback)(DATAFILE *))
{
    char ruta[TAM_RUTA];
    if (verificar_datafile(buscar_archivo_datos(ruta, nombre)) != 0) return NULL;
    return load_datafile_callback(ruta, callback);
}

DATAFILE *cargar_datafile_objeto(const char *nombre, const char *objeto)
{
    char ruta[TAM_RUTA];
    if (verificar_datafile(buscar_archivo_datos(ruta, nombre)) != 0) return NULL;
    return load_datafile_object(ruta, objeto);
}

DATAFILE *buscar_objeto_tipo(DATAFILE *dat, const char *nombre, int tipo)
{
    if (!dat || !nombre) return NULL;

    char parte[TAM_PARTE_NOMBRE];
    int pos = 0;
    int bajar = 0;
    const char *p = nombre;

    for (;;) {
        const char *antes = p;
        int c = ugetxc(&p);
        if (c == 0) {
            p = antes;  // keep pointing at the terminator
            break;
        }
        if (c == '#' || c == '/' || c == '\\') {
            bajar = 1;
            break;
        }
        // A part longer than the buffer is cut to what fits.
        if (pos + ucwidth(c) + ucwidth(0) <= (int)sizeof(parte))
            pos += usetc(parte + pos, c);
    }
    usetc(parte + pos, 0);

    for (DATAFILE *d = dat; d->type != DAT_END; d++) {
        if (ustricmp(parte, get_datafile_property(d, DAT_NAME)) != 0) continue;
        if (bajar) {
            if (d->type == DAT_FILE) return buscar_objeto_tipo((DATAFILE *)d->dat, p, tipo);
            return NULL;
        }
        if (d->type == tipo) return d;
    }
    return NULL;
}

// Types the library turns into a structure on loading: their data is not the object's bytes, and
// reading size bytes of it as text would run past the structure.
static int es_estructura(int tipo)
{
    switch (tipo) {
    case DAT_FILE: case DAT_BITMAP: case DAT_RLE_SPRITE: case DAT_C_SPRITE: case DAT_XC_SPRITE:
    case DAT_SAMPLE: case DAT_MIDI: case DAT_FONT: case DAT_PALETTE:
    case DAT_ID('I', 'T', ' ', ' '): case DAT_ID('X', 'M', ' ', ' '): case DAT_ID('S', '3', 'M', ' '):
        return 1;
    default:
        return 0;
    }
}

DATAFILE *buscar_objeto_texto_o_vacio(DATAFILE *dat, const char *nombre)
{
    if (!dat) return NULL;
    DATAFILE *d = find_datafile_object(dat, nombre);
    if (!d || d->size < 0 || (d->size > 0 && !d->dat) || es_estructura(d->type)) return NULL;
    return d;
}

DATAFILE *buscar_objeto_texto(DATAFILE *dat, const char *nombre)
{
    DATAFILE *d = buscar_objeto_texto_o_vacio(dat, nombre);
    // Zero bytes hold no text, not even a terminator's worth.
    return d && d->size > 0 && d->dat ? d : NULL;
}

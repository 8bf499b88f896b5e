// Screenshots on request, and the frame capture (switched off: nothing turns it on).
#include "world/captura.h"

#include <stdio.h>
#include <string.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int rvideo_intervalo = 10;
int rvideo_contador = 0;
int rvideo_numero = 1;
int rvideo_activo = 0;
int rvideo_escalar = -1;
int rvideo_w = 320;
int rvideo_h = 200;
char rvideo_prefijo[1024] = "rvideo";

#define ULTIMA_CAPTURA 0xfff

// Anything by that name, a dangling link or a folder too, keeps the name taken.
static int nombre_ocupado(const char *nombre)
{
    struct stat st;
    return lstat(nombre, &st) == 0;
}

int buscar_nombre_captura(const char *prefijo, char *nombre, int tam)
{
    for (int n = 0; n <= ULTIMA_CAPTURA; n++) {
        int largo = snprintf(nombre, tam, "%s%x.bmp", prefijo, n);
        // A cut name would be some other file's.
        if (largo < 0 || largo >= tam)
            return -1;
        if (!nombre_ocupado(nombre))
            return 0;
    }
    // All taken: the player's files are kept.
    return CAPTURA_SIN_NOMBRE;
}

int capturar_pantalla(const char *prefijo)
{
    char nombre[1024 + 32];
    if (!screen)
        return CAPTURA_FALLIDA;
    int r = buscar_nombre_captura(prefijo, nombre, sizeof nombre);
    if (r != 0)
        return r == CAPTURA_SIN_NOMBRE ? r : CAPTURA_FALLIDA;
    BITMAP *sub = create_sub_bitmap(screen, 0, 0, SCREEN_W, SCREEN_H);
    if (!sub)
        return CAPTURA_FALLIDA;
    // The name is claimed first: a file that appeared since the search is not written over.
    int fd = open(nombre, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        destroy_bitmap(sub);
        return CAPTURA_FALLIDA;
    }
    close(fd);
    PALETTE pal;
    get_palette(pal);
    // The writer reports through the library's error value, which nothing else clears, and a
    // failed last flush only shows when the file is closed.
    *allegro_errno = 0;
    PACKFILE *f = pack_fopen(nombre, F_WRITE);
    int mal = !f || save_bmp_pf(f, sub, pal) != 0;
    if (f && pack_fclose(f) != 0) mal = 1;
    destroy_bitmap(sub);
    if (mal) {
        remove(nombre);
        return CAPTURA_FALLIDA;
    }
    return CAPTURA_HECHA;
}

void iniciar_captura_video(void)
{
    rvideo_intervalo = 10;
    rvideo_contador = 0;
    rvideo_numero = 1;
    rvideo_activo = 0;
    rvideo_escalar = -1;
    rvideo_w = 320;
    rvideo_h = 200;
    strcpy(rvideo_prefijo, "rvideo");
}

void capturar_cuadro_video(BITMAP *origen, const RGB *paleta)
{
    if (!rvideo_activo)
        return;
    rvideo_contador++;
    if (rvideo_contador < rvideo_intervalo)
        return;

    char nombre[sizeof rvideo_prefijo + 32];
    snprintf(nombre, sizeof nombre, "%s%04d.bmp", rvideo_prefijo, rvideo_numero);
    rvideo_numero++;

    if (rvideo_escalar && origen->w != rvideo_w && origen->h != rvideo_h) {
        BITMAP *b = create_bitmap(rvideo_w, rvideo_h);
        // Skipped: the number has moved on and the count stays, so the next tick tries again.
        if (!b)
            return;
        stretch_blit(origen, b, 0, 0, origen->w, origen->h, 0, 0, rvideo_w, rvideo_h);
        save_bmp(nombre, b, paleta);
        destroy_bitmap(b);
    } else {
        save_bmp(nombre, origen, paleta);
    }
    rvideo_contador = 0;
}

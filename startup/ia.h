// AI programs: read once from "ia.dat" into a cache list.
#ifndef SOLVANE_IA_H
#define SOLVANE_IA_H

#include <allegro.h>

#define DAT_IA DAT_ID('I', 'A', ' ', ' ')
#define TAM_NOMBRE_IA 1024

struct paso_ia {
    int dx_min;
    int dy_min;
    int dx_max;    // excluded
    int dy_max;    // excluded
    int arma;      // index into armas_enemigo; < 0 fires nothing
    int duracion;  // the step lasts duracion + 1 ticks (at least one)
};

struct nodo_ia {
    struct paso_ia *pasos;
    int cant_pasos;
    char nombre[TAM_NOMBRE_IA];
    struct nodo_ia *sig;
};

extern struct nodo_ia *lista_ia;

void hacer_cache_ia(const char *archivo);
int agregar_nodo_ia(DATAFILE *objeto);
struct nodo_ia *buscar_ia(const char *nombre);
void liberar_cache_ia(void);

#endif

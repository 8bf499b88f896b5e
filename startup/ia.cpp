// AI program cache, read from the AI datafile.
#include "startup/ia.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

#include "startup/comun.h"
#include "startup/datafile.h"
#include "startup/definiciones.h"

// Reads the AI programs of a datafile once into a linked list, where enemy classes find them by
// name. Comma-separated text becomes an array of six-number steps, copied so that the datafile can
// be unloaded at once. Lookups return pointers into the list, so it must outlive the classes' use
// of them.
struct nodo_ia *lista_ia = NULL;

#define TAM_TOKEN 256

// Decimal integer with leading blanks and a sign; digits stop at the first other character.
// Saturates instead of overflowing: content is not trusted.
static int leer_entero(const char *s)
{
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\v' || *s == '\f') s++;
    int negativo = 0;
    if (*s == '+' || *s == '-') negativo = (*s++ == '-');
    // Holding at INT_MAX + 1 leaves room for -2147483648 to come out exact, while 9999999999 gives
    // 2147483647. A token without digits gives 0.
    long long v = 0;
    while (*s >= '0' && *s <= '9') {
        v = v * 10 + (*s++ - '0');
        if (v > (long long)INT_MAX + 1) v = (long long)INT_MAX + 1;
    }
    if (negativo) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return (int)v;
}

int agregar_nodo_ia(DATAFILE *objeto)
{
    struct nodo_ia *nodo = (struct nodo_ia *)malloc(sizeof(struct nodo_ia));
    if (!nodo) levantar_error("FATAL!: Sin memoria en agregar_nodo_ia()!");
    nodo->pasos = NULL;
    nodo->cant_pasos = 0;
    // New nodes go in front, so of two programs with the same name buscar_ia finds the one added
    // last.
    nodo->sig = lista_ia;
    lista_ia = nodo;

    snprintf(nodo->nombre, sizeof(nodo->nombre), "%s", get_datafile_property(objeto, DAT_NAME));

    char token[TAM_TOKEN];
    int largo = 0;
    int grupo[6];
    int cant = 0;
    const char *cuerpo = (const char *)objeto->dat;

    // A number counts only once its comma arrives, so the last one needs a comma too.
    // "-2,3,0,1,4,9," makes one step: dx -2 to 3, dy 0 to 1, weapon 4, duracion 9.
    for (long i = 0; cuerpo && i < objeto->size; i++) {
        char c = cuerpo[i];
        if (c != ',') {
            // Characters past 255 of one token are dropped.
            if (largo < TAM_TOKEN - 1) token[largo++] = c;
            continue;
        }
        token[largo] = 0;
        largo = 0;
        grupo[cant++] = leer_entero(token);
        if (cant < 6) continue;
        cant = 0;

        struct paso_ia *nuevos = (struct paso_ia *)realloc(
            nodo->pasos, sizeof(struct paso_ia) * (size_t)(nodo->cant_pasos + 1));
        if (!nuevos) levantar_error("FATAL!: Sin memoria en agregar_nodo_ia()!");
        nodo->pasos = nuevos;
        struct paso_ia *p = &nodo->pasos[nodo->cant_pasos++];
        // The text gives both dx limits before the dy ones, unlike the field order of paso_ia.
        p->dx_min = grupo[0];
        p->dx_max = grupo[1];
        p->dy_min = grupo[2];
        p->dy_max = grupo[3];
        // A weapon past the table would be fired as an index: make it "none".
        p->arma = grupo[4] >= MAX_ARMAS_ENEMIGO ? -1 : grupo[4];
        p->duracion = grupo[5];
    }
    return nodo->cant_pasos;
}

void hacer_cache_ia(const char *archivo)
{
    DATAFILE *dat = cargar_datafile(archivo);
    if (!dat) levantar_error("ERROR: fallo hacer_cache_ia();");
    for (DATAFILE *d = dat; d->type != DAT_END; d++)
        if (d->type == DAT_IA) agregar_nodo_ia(d);
    unload_datafile(dat);
}

struct nodo_ia *buscar_ia(const char *nombre)
{
    if (!nombre) return NULL;
    for (struct nodo_ia *n = lista_ia; n; n = n->sig)
        if (ustricmp(n->nombre, nombre) == 0) return n;
    return NULL;
}

// Leaves the tipo_ia pointers of the enemy classes dangling, so they must not be followed
// afterwards.
void liberar_cache_ia(void)
{
    struct nodo_ia *n = lista_ia;
    lista_ia = NULL;
    while (n) {
        struct nodo_ia *sig = n->sig;
        free(n->pasos);
        free(n);
        n = sig;
    }
}

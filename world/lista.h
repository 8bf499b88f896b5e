// The two walks every world family makes over its singly linked list (nodes linked by sig,
// allocated with malloc): free them all, and step each one, unlinking those that are done.
#ifndef SOLVANE_LISTA_H
#define SOLVANE_LISTA_H

#include <stdlib.h>

// Frees every node; the list is empty before the first free.
template <class T>
void liberar_lista(T **lista)
{
    T *n = *lista;
    *lista = NULL;
    while (n) {
        T *sig = n->sig;
        free(n);
        n = sig;
    }
}

// Calls paso on each node in order; a node for which it returns false is unlinked and freed
// at once, the others keep their place. paso may push nodes onto other lists, not onto this one.
template <class T, class Paso>
void recorrer_lista(T **lista, Paso paso)
{
    T **enlace = lista;
    while (*enlace) {
        T *n = *enlace;
        if (paso(n)) {
            enlace = &n->sig;
        } else {
            *enlace = n->sig;
            free(n);
        }
    }
}

#endif

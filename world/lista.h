// The two walks every world family makes over its singly linked list (nodes linked by sig,
// allocated with malloc): free them all, and step each one, unlinking those that are done.
// The families that make thousands of nodes a tick keep the spent ones on a free list, and
// walk with a look-ahead.
#ifndef SOLVANE_LISTA_H
#define SOLVANE_LISTA_H

#include <stdlib.h>

#include <utility>
#include <vector>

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

// A node from the family's free list, or a new one when it is empty, starting a cache line of
// its own: walking a long list costs a memory fetch per line a node touches. free() takes it.
template <class T>
T *tomar_nodo(T **libres)
{
    T *n = *libres;
    if (!n)
        return (T *)aligned_alloc(64, (sizeof(T) + 63) / 64 * 64);
    *libres = n->sig;
    return n;
}

// As recorrer_lista, with the nodes that are done kept on the free list for tomar_nodo: a family
// that makes and drops thousands of nodes a tick then reuses the same memory.
template <class T, class Paso>
void recorrer_lista(T **lista, T **libres, Paso paso)
{
    T **enlace = lista;
    while (*enlace) {
        T *n = *enlace;
        if (paso(n)) {
            enlace = &n->sig;
        } else {
            *enlace = n->sig;
            n->sig = *libres;
            *libres = n;
        }
    }
}

// How many nodes ahead a walk asks for.
#define NODOS_ANTICIPADOS 32

// A long list spread over the heap costs a cache miss per node when walked link by link. This
// keeps the order of the nodes at the last walk; as the next walk meets them again (new nodes
// only ever go in front) it asks the memory for those a little ahead. Only hints: the walk itself
// still follows the links, so a list changed in any other way is walked just as well.
template <class T>
struct anticipo_lista {
    std::vector<T *> previo, actual;
    size_t k = 0;

    void empezar()
    {
        k = 0;
        actual.clear();
        for (size_t i = 0; i < previo.size() && i < NODOS_ANTICIPADOS; i++)
            __builtin_prefetch(previo[i]);
    }
    // Call for every node met, then guardar for those that stay in the list.
    void visitar(const T *n)
    {
        if (k < previo.size() && previo[k] == n) {
            k++;
            if (k + NODOS_ANTICIPADOS < previo.size())
                __builtin_prefetch(previo[k + NODOS_ANTICIPADOS]);
        }
    }
    void guardar(T *n) { actual.push_back(n); }
    void terminar() { std::swap(previo, actual); }
    void olvidar()
    {
        previo.clear();
        actual.clear();
        k = 0;
    }
};

#endif

// One guard for the globals a test touches: each one given to guardar is put back, as it was
// then, by restaurar or when the guard goes (tear-down, or a test that stops half-way).
#ifndef PRUEBAS_GUARDA_H
#define PRUEBAS_GUARDA_H

#include <string.h>

#include <type_traits>
#include <utility>
#include <vector>

class guarda_globales {
public:
    template <typename... T>
    void guardar(T &...globales)
    {
        (guardar_uno(globales), ...);
    }
    // Latest first, so a global given twice ends as it was the first time.
    void restaurar()
    {
        for (auto c = copias.rbegin(); c != copias.rend(); ++c)
            memcpy(c->first, c->second.data(), c->second.size());
        copias.clear();
    }
    ~guarda_globales() { restaurar(); }

private:
    template <typename T>
    void guardar_uno(T &g)
    {
        static_assert(std::is_trivially_copyable<T>::value, "plain records and arrays only");
        const unsigned char *p = reinterpret_cast<const unsigned char *>(&g);
        copias.emplace_back(static_cast<void *>(&g), std::vector<unsigned char>(p, p + sizeof g));
    }
    std::vector<std::pair<void *, std::vector<unsigned char>>> copias;
};

#endif

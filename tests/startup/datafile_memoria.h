// Builds a DATAFILE array in memory, with names, for lookup and loader tests.
#ifndef PRUEBAS_DATAFILE_MEMORIA_H
#define PRUEBAS_DATAFILE_MEMORIA_H

#include <allegro.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

struct datafile_memoria {
    std::deque<std::string> nombres;
    std::deque<std::string> textos;
    std::deque<std::array<DATAFILE_PROPERTY, 2>> props;
    std::vector<DATAFILE> entradas;
};

// nombre NULL: an entry without a name property.
inline void agregar_objeto(datafile_memoria &m, const char *nombre, int tipo, void *dat, long size = 0)
{
    DATAFILE e;
    e.dat = dat;
    e.type = tipo;
    e.size = size;
    e.prop = NULL;
    if (nombre) {
        m.nombres.push_back(nombre);
        m.props.push_back({});
        auto &p = m.props.back();
        p[0].dat = &m.nombres.back()[0];
        p[0].type = DAT_NAME;
        p[1].dat = NULL;
        p[1].type = DAT_END;
        e.prop = p.data();
    }
    m.entradas.push_back(e);
}

// A text object; its bytes are kept by m.
inline void agregar_texto(datafile_memoria &m, const char *nombre, const std::string &texto,
                          int tipo = DAT_DATA)
{
    m.textos.push_back(texto);
    agregar_objeto(m, nombre, tipo, m.textos.back().empty() ? NULL : &m.textos.back()[0],
                   (long)texto.size());
}

// Adds the end marker; the array stays valid while m lives and gets no more objects.
inline DATAFILE *terminar_datafile(datafile_memoria &m)
{
    DATAFILE fin;
    fin.dat = NULL;
    fin.type = DAT_END;
    fin.size = 0;
    fin.prop = NULL;
    m.entradas.push_back(fin);
    return m.entradas.data();
}

#endif

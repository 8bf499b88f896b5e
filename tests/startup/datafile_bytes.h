// Datafiles written byte by byte, for the datafile check and for fixtures the `dat` tool cannot
// make (an object of no bytes, a palette cut short).
#ifndef PRUEBAS_DATAFILE_BYTES_H
#define PRUEBAS_DATAFILE_BYTES_H

#include <allegro.h>
#include <gtest/gtest.h>
#include <stdint.h>
#include <stdio.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::string l32(int64_t v)
{
    uint32_t u = (uint32_t)v;
    return std::string{(char)(u >> 24), (char)(u >> 16), (char)(u >> 8), (char)u};
}
inline std::string w16(int v) { return std::string{(char)((v >> 8) & 255), (char)(v & 255)}; }

// One object with its NAME property; the two sizes of its chunk as given, or the data's own.
inline std::string objeto(int tipo, const std::string &datos, int64_t tam = -1, const std::string &nombre = "obj")
{
    int64_t t = tam < 0 ? (int64_t)datos.size() : tam;
    return l32(DAT_PROPERTY) + l32(DAT_NAME) + l32((int64_t)nombre.size()) + nombre + l32(tipo) + l32(t) + l32(t) +
           datos;
}

// The same with its chunk packed on its own, as `dat -c1` stores objects: the library's writer
// gives the packed bytes after its magic.
inline std::string objeto_comprimido(int tipo, const std::string &datos, const std::string &nombre = "obj")
{
    const char *tmp = "objeto_comprimido.tmp";
    PACKFILE *f = pack_fopen(tmp, F_WRITE_PACKED);
    if (!f) return "";
    pack_fwrite(datos.data(), (long)datos.size(), f);
    pack_fclose(f);
    std::ifstream in(tmp, std::ios::binary);
    std::string comprimido((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    remove(tmp);
    comprimido.erase(0, 4);
    return l32(DAT_PROPERTY) + l32(DAT_NAME) + l32((int64_t)nombre.size()) + nombre + l32(tipo) +
           l32((int64_t)comprimido.size()) + l32(-(int64_t)datos.size()) + comprimido;
}

// The count of objects as given, or the true one.
inline std::string cuerpo(const std::vector<std::string> &objetos, int64_t cuenta = INT64_MIN)
{
    std::string s = l32(cuenta == INT64_MIN ? (int64_t)objetos.size() : cuenta);
    for (auto &o : objetos) s += o;
    return s;
}

// The body after the magic of the file format; packed through the library's own writer.
inline void escribir(const std::string &ruta, const std::string &datafile, bool comprimido)
{
    std::string todo = l32(DAT_MAGIC) + datafile;
    if (comprimido) {
        PACKFILE *f = pack_fopen(ruta.c_str(), F_WRITE_PACKED);
        ASSERT_NE(f, nullptr);
        pack_fwrite(todo.data(), (long)todo.size(), f);
        pack_fclose(f);
    } else {
        std::ofstream(ruta, std::ios::binary) << l32(F_NOPACK_MAGIC) << todo;
    }
}

#endif

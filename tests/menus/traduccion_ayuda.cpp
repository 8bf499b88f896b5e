// The shipped language tables: looked up as the library does, keys checked, a language loaded.
#include "tests/menus/traduccion_ayuda.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <sstream>

std::string ruta_textos(const char *lengua)
{
    return std::string(SOLVANE_DIR_JUEGO) + "/" + lengua + "text.cfg";
}

std::string texto_de_tabla(const char *lengua, const char *clave)
{
    // Read with the library's own parser, from memory, so that no file is ever written back.
    std::ifstream f(ruta_textos(lengua), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string datos = ss.str();
    std::string k = clave;
    for (char &c : k)
        if (c == ' ' || c == '=' || c == '#')
            c = '_';
    push_config_state();
    set_config_data(datos.data(), (int)datos.size());
    const char *v = get_config_string("language", k.c_str(), NULL);
    // The value belongs to the configuration that the pop discards, so it is copied first.
    std::string r = v ? v : "";
    pop_config_state();
    return r;
}

bool necesita_traduccion(const char *clave)
{
    // ustrlen counts characters, not bytes, so a single accented letter also counts as one.
    if (!clave || ustrlen(clave) <= 1)
        return false;
    for (const char *p = clave; *p; p++)
        if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))
            return true;
    return false;
}

static void comprobar_clave(const char *clave, const char *donde)
{
    if (necesita_traduccion(clave) && texto_de_tabla("es", clave).empty())
        ADD_FAILURE() << donde << ": no Spanish text for \"" << clave << "\" in "
                      << ruta_textos("es");
}

void comprobar_textos_dialogo(const DIALOG *plantilla, const char *donde)
{
    for (const DIALOG *d = plantilla; d->proc; d++)
        if (d->dp)
            comprobar_clave((const char *)d->dp, donde);
}

void comprobar_textos_menu(const MENU *menu, const char *donde)
{
    for (const MENU *m = menu; m->text; m++) {
        comprobar_clave(m->text, donde);
        if (m->child)
            comprobar_textos_menu(m->child, donde);
    }
}

void comprobar_textos(const char *const *claves, int cuantas, const char *donde)
{
    for (int i = 0; i < cuantas; i++)
        comprobar_clave(claves[i], donde);
}

// reload_config_texts looks for the file beside the executable and, before that, in $ALLEGRO.
static void cargar_idioma(const char *lengua, const char *carpeta)
{
    const char *antes = getenv("ALLEGRO");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string guardado = antes ? antes : "";
    if (carpeta)
        setenv("ALLEGRO", carpeta, 1);
    else
        unsetenv("ALLEGRO");
    // reload_config_texts writes the language into the current configuration.
    push_config_state();
    // An empty configuration on top takes the language setting that the reload writes, and the pop
    // throws it away.
    set_config_data("", 0);
    reload_config_texts(lengua);
    pop_config_state();
    if (antes)
        setenv("ALLEGRO", guardado.c_str(), 1);
    else
        unsetenv("ALLEGRO");
}

idioma_cargado::idioma_cargado(const char *lengua)
{
    cargar_idioma(lengua, SOLVANE_DIR_JUEGO);
}

idioma_cargado::~idioma_cargado()
{
    // A language nobody ships: no table.
    cargar_idioma("zz", NULL);
}

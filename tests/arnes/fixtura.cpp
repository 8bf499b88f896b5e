// Fixture datafiles: files written with the library, packed with `dat`.
#include "fixtura.h"

#include <allegro.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

// Removed at exit, also by a death test's child that ends through levantar_error.
static std::vector<std::string> *carpetas = nullptr;

// Runs from atexit. If the directory cannot be changed, nothing is removed.
static void borrar_carpetas(void)
{
    // The harness may have made one of them the current directory.
    if (chdir("/") != 0)
        return;
    for (const std::string &c : *carpetas)
        system(("rm -rf '" + c + "'").c_str());
}

std::string crear_carpeta_temporal(void)
{
    // mkdtemp fills in the X characters inside this array and returns a pointer to it, so the name
    // is copied into strings before the array goes.
    char plantilla[] = "/tmp/solvane_fixtura_XXXXXX";
    const char *d = mkdtemp(plantilla);
    if (!d)
        return "/tmp";
    if (!carpetas) {
        // The vector is never deleted, so the exit handler can still read it whatever static
        // destructors have run. The handler is registered once, with the first folder.
        carpetas = new std::vector<std::string>;
        atexit(borrar_carpetas);
    }
    carpetas->push_back(d);
    return d;
}

int valor_mapa_fixtura(int columna, int fila)
{
    // Column 3, row 7 gives 3008. The added 1 keeps cell (0, 0) from being zero, which would look
    // like an empty cell.
    return columna * 1000 + fila + 1;
}

int valor_enem_fixtura(int dificultad, int columna, int fila)
{
    // Each grid has its own hundred thousand: -1 starts at 100000, 0 at 200000 and 2 at 400000.
    // Column 14, row 99 of difficulty 2 is 401499, so the grids never overlap at these sizes.
    return (dificultad + 2) * 100000 + columna * 100 + fila;
}

static void ejecutar(const std::string &orden)
{
    // A failed command is only reported on stderr; the caller carries on, and the test sees the
    // result in the files.
    std::string o = orden + " >/dev/null 2>&1";
    if (system(o.c_str()) != 0)
        fprintf(stderr, "fixture: failed: %s\n", orden.c_str());
}

static void escribir_bytes(const std::string &ruta, const std::vector<unsigned char> &b)
{
    FILE *f = fopen(ruta.c_str(), "wb");
    if (!f)
        return;
    // An empty vector still leaves an empty file behind, which is how a grid of 0 cells is made.
    if (!b.empty())
        fwrite(b.data(), 1, b.size(), f);
    fclose(f);
}

static void escribir_texto(const std::string &ruta, const std::string &t)
{
    escribir_bytes(ruta, std::vector<unsigned char>(t.begin(), t.end()));
}

// Little-endian 32-bit cells, column by column, as the level loader reads them.
static void escribir_rejilla(const std::string &ruta, int celdas, int (*valor)(int, int, int), int d)
{
    std::vector<unsigned char> b;
    for (int i = 0; i < celdas; i++) {
        // A column holds 100 cells, so cell 1234 is column 12, row 34, and the map grid stores
        // 12035 there. The default 1500 cells make 15 columns.
        unsigned int v = (unsigned int)valor(d, i / 100, i % 100);
        for (int k = 0; k < 4; k++)
            b.push_back((unsigned char)(v >> (8 * k)));
    }
    escribir_bytes(ruta, b);
}

static int valor_mapa_d(int d, int c, int f) { return valor_mapa_fixtura(c, f); }
static int valor_enem_d(int d, int c, int f) { return valor_enem_fixtura(d, c, f); }
static int valor_cero(int d, int c, int f) { return 0; }

static void paleta_fixtura(PALETTE pal)
{
    // A colour cube and greys: every colour the game asks for has a near entry.
    for (int i = 0; i < 256; i++) {
        // Components run from 0 to 63. The first 216 entries are 6 x 6 x 6 steps: entry 100 has
        // steps 2, 4, 4 and becomes 25, 50, 50. The last 40 are greys from 0 at entry 216 to 63 at
        // entry 255.
        if (i < 216) {
            pal[i].r = (i / 36) * 63 / 5;
            pal[i].g = ((i / 6) % 6) * 63 / 5;
            pal[i].b = (i % 6) * 63 / 5;
        } else {
            pal[i].r = pal[i].g = pal[i].b = (i - 216) * 63 / 39;
        }
    }
}

static void guardar_bmp(const std::string &ruta, const imagen_fixtura &im, void (*paleta)(RGB *))
{
    PALETTE pal;
    (paleta ? paleta : paleta_fixtura)(pal);
    // The bitmap is 8-bit whatever colour depth is current, so the pixel values written below are
    // palette indices. A new bitmap's memory is undefined, hence the clear to 0 for the border and
    // the ground round the disc.
    BITMAP *b = create_bitmap_ex(8, im.w, im.h);
    clear_bitmap(b);
    if (im.color == DIBUJO_AJEDREZ) {
        for (int y = 0; y < im.h; y++)
            for (int x = 0; x < im.w; x++)
                putpixel(b, x, y, 1 + (x / 10 + y / 10) % 2);
    } else if (im.color == DIBUJO_DISCO) {
        // For a 32 x 32 picture this is centre (16, 16) and radius 15, which keeps the disc inside
        // the bitmap.
        circlefill(b, im.w / 2, im.h / 2, im.w / 2 - 1, 100);
    } else {
        rectfill(b, 1, 1, im.w - 2, im.h - 2, im.color);
    }
    save_bmp(ruta.c_str(), b, pal);
    destroy_bitmap(b);
}

static void guardar_wav(const std::string &ruta)
{
    // A tenth of a second at 22050 samples a second, 8-bit mono.
    const int n = 2205;
    std::vector<unsigned char> b;
    auto u32 = [&](unsigned int v) { for (int k = 0; k < 4; k++) b.push_back((v >> (8 * k)) & 255); };
    auto u16 = [&](unsigned int v) { b.push_back(v & 255); b.push_back((v >> 8) & 255); };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, then the samples.
    u32(36 + n);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16); u16(1); u16(1); u32(22050); u32(22050); u16(1); u16(8);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(n);
    // A square wave round the unsigned midpoint 128: 25 samples at 88, then 25 at 168, which is
    // 441 Hz.
    for (int i = 0; i < n; i++)
        b.push_back((unsigned char)(128 + ((i / 25) % 2 ? 40 : -40)));
    escribir_bytes(ruta, b);
}

// dat names objects after the file; give them the game's names.
static void agregar(const std::string &dat, const std::string &dir, const char *tipo,
                    const std::string &archivo, const std::string &nombre)
{
    // The command runs inside dir so that dat sees the bare file name. The datafile path must
    // therefore be absolute, or it would be looked up from dir.
    ejecutar("cd '" + dir + "' && dat '" + dat + "' -a -t '" + tipo + "' '" + archivo + "'");
    std::string auto_nombre;
    // This rebuilds the name dat gave the object: fondo.bmp becomes FONDO_BMP, which the second
    // command finds and renames. Lower-case names such as mapa_g need the rename too, since dat
    // stored MAPA_G.
    for (char c : archivo)
        auto_nombre += (c == '.') ? '_' : (char)toupper((unsigned char)c);
    if (auto_nombre != nombre)
        ejecutar("cd '" + dir + "' && dat '" + dat + "' '" + auto_nombre + "' NAME=" + nombre);
}

std::string crear_nivel_fixtura(const std::string &dir, const std::string &nombre,
                                const opciones_nivel_fixtura &o)
{
    std::string ruta = dir + "/" + nombre;
    // dat -a adds to an existing datafile, so an old one is removed or its objects would remain.
    unlink(ruta.c_str());
    std::string fuentes = crear_carpeta_temporal();
    auto rejilla = [&](const std::string &obj, int celdas, int (*valor)(int, int, int), int d) {
        // A negative count leaves the object out altogether; 0 still adds an empty one.
        if (celdas < 0)
            return;
        // The map is recognised by its value function, so enem_vacio zeroes the enemy grids and
        // leaves the map's values alone.
        escribir_rejilla(fuentes + "/" + obj, celdas, o.enem_vacio && valor != valor_mapa_d ? valor_cero : valor, d);
        agregar(ruta, fuentes, "DATA", obj, obj);
    };
    rejilla("mapa_g", o.celdas_mapa_g, valor_mapa_d, 0);
    rejilla("enem_g", o.celdas_enem_g, valor_enem_d, -1);
    for (int d = 0; d < 3; d++)
        rejilla("enem_g_" + std::to_string(d), o.celdas_enem_g_dif[d], valor_enem_d, d);
    if (o.fondo_no_bitmap) {
        escribir_texto(fuentes + "/fondo", "not a picture");
        agregar(ruta, fuentes, "DATA", "fondo", "mapa_fondo");
    } else if (o.fondo_w > 0) {
        guardar_bmp(fuentes + "/fondo.bmp", {o.fondo_w, o.fondo_h, DIBUJO_AJEDREZ}, nullptr);
        agregar(ruta, fuentes, "BMP", "fondo.bmp", "mapa_fondo");
    }
    if (o.musica_datos) {
        escribir_texto(fuentes + "/musica", "not a module");
        agregar(ruta, fuentes, "DATA", "musica", "musica");
    }
    // Compression and stripping come last, after the objects have been added and renamed.
    ejecutar("cd '" + dir + "' && dat '" + ruta + "' -c2 -s1");
    ejecutar("rm -rf '" + fuentes + "'");
    return ruta;
}

std::string crear_principal_fixtura(const std::string &dir, const std::string &guion)
{
    std::string ruta = dir + "/solvmain.dat";
    unlink(ruta.c_str());
    escribir_texto(dir + "/gamescript", guion);
    agregar(ruta, dir, "DATA", "gamescript", "gamescript");
    unlink((dir + "/gamescript").c_str());
    return ruta;
}

// The content build's packer, from this file's place in the source tree.
static std::string empaquetador(void)
{
    std::string aqui = __FILE__;
    // The cut keeps the final slash. With no slash, rfind gives npos, npos + 1 wraps to 0 and the
    // prefix is empty.
    return aqui.substr(0, aqui.rfind('/') + 1) + "../../content/empaquetar.sh";
}

std::string crear_juego_fixtura(const juego_fixtura &j)
{
    std::string dir = j.carpeta.empty() ? crear_carpeta_temporal() : j.carpeta;
    std::string f = dir + "/fuentes";
    // Only the fuentes subfolder is emptied; other files in a folder given by the caller stay.
    // mkdir -p also creates that folder if needed.
    ejecutar("rm -rf '" + f + "' && mkdir -p '" + f + "'");

    std::string lista;
    // Nothing is packed here: each call adds one line to the list (datafile, type, name, file),
    // which the script reads in one go further down.
    auto objeto = [&](const std::string &dat, const std::string &tipo, const std::string &nombre,
                      const std::string &archivo) {
        lista += dat + " " + tipo + " " + nombre + " " + archivo + "\n";
    };
    // This and texto write the source file and hand its name back, so the call can stand as the
    // last argument of objeto.
    auto imagen = [&](const std::string &archivo, const imagen_fixtura &im) {
        guardar_bmp(f + "/" + archivo, im, j.paleta);
        return archivo;
    };
    auto texto = [&](const std::string &archivo, const std::string &t) {
        escribir_texto(f + "/" + archivo, t);
        return archivo;
    };

    std::string guion = j.guion;
    if (guion.empty()) {
        // The section and file names must match the levels written at the end: niveles = 2 names
        // nivel_1.dat and nivel_2.dat.
        guion = "[cine]\ngame_intro = null\ngame_over = null\n";
        for (int n = 1; n <= j.niveles; n++)
            guion += "[nivel_" + std::to_string(n) + "]\nlevel_dat = nivel_" + std::to_string(n) +
                     ".dat\n";
    }
    objeto("solvmain.dat", "DATA", "gamescript", texto("gamescript.txt", guion));
    objeto("solvmain.dat", "PAL", "pal_game", imagen("paleta.bmp", j.img_paleta));
    guardar_wav(f + "/sonido.wav");
    // These pictures are written once and listed three times below under numbered names, so the
    // variants of each share one image.
    imagen("explo.bmp", j.explo);
    imagen("chispa.bmp", j.chispa);
    imagen("burn.bmp", j.burn);
    imagen("nave.bmp", j.nave);
    for (int i = 0; i < 3; i++) {
        std::string s = std::to_string(i);
        objeto("solvmain.dat", "BMP", "explo_bmp_" + s, "explo.bmp");
        objeto("solvmain.dat", "SAMP", "explo_snd_" + s, "sonido.wav");
        objeto("solvmain.dat", "BMP", "chispa_" + s, "chispa.bmp");
        objeto("solvmain.dat", "BMP", "burn_" + s, "burn.bmp");
    }
    for (int i = 0; i < 3; i++)
        objeto("solvmain.dat", "BMP", "nave_" + std::to_string(i), "nave.bmp");
    objeto("solvmain.dat", "DATA", "jugador", texto("jugador.txt", j.jugador));
    objeto("solvmain.dat", "DATA", "premios", texto("premios.txt", j.premios));
    objeto("solvmain.dat", "DATA", "enemigos", texto("enemigos.txt", j.enemigos));

    objeto("solvmnu.dat", "PAL", "main_menu_pal", imagen("menu.bmp", j.menu));
    objeto("solvmnu.dat", "BMP", "main_menu_bmp", "menu.bmp");

    for (const auto &p : j.ia)
        objeto("ia.dat", "IA", p.first, texto("ia_" + p.first + ".txt", p.second));

    // sonido wins over a picture, and a picture with a width wins over the text. The extension is
    // appended to archivo inside the call, so objeto then lists the full file name.
    for (const objeto_fixtura &o : j.extras) {
        std::string archivo = "extra_" + o.nombre;
        if (o.sonido)
            archivo = "sonido.wav";
        else if (o.imagen.w > 0)
            imagen(archivo += ".bmp", o.imagen);
        else
            texto(archivo += ".txt", o.texto);
        objeto(o.datafile, o.tipo, o.nombre, archivo);
    }

    escribir_texto(f + "/juego.lst", lista);
    std::string orden = "bash '" + empaquetador() + "' '" + dir + "' '" + f +
                        "/juego.lst' >/dev/null 2>&1";
    // A packing failure returns before any level is written, and the sources stay in fuentes for a
    // look.
    if (system(orden.c_str()) != 0) {
        fprintf(stderr, "fixture: failed: %s\n", orden.c_str());
        return "";
    }

    opciones_nivel_fixtura o;
    // The levels do not go through the list; each is built directly, with zeroed enemy grids so
    // nothing is placed.
    o.enem_vacio = true;
    for (int n = 1; n <= j.niveles; n++)
        crear_nivel_fixtura(dir, "nivel_" + std::to_string(n) + ".dat", o);
    if (!j.guardar_fuentes)
        ejecutar("rm -rf '" + f + "'");
    return dir;
}

std::string crear_juego_fixtura(int niveles)
{
    juego_fixtura j;
    j.niveles = niveles;
    return crear_juego_fixtura(j);
}

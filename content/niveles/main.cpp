// gen_niveles: the six level datafiles and the game script.
//   gen_niveles <output folder> <source folder>
// Besides the manifest's files it writes hoja_niveles.bmp (every background reduced, with the
// ground cells outlined and the medium placement marked) and detalle_<n>.bmp, for checking.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <thread>

#include "comun/paleta.h"
#include "niveles/niveles.h"

// Generates the levels in parallel, then checks and writes them one after another. Each thread
// fills only its own slot in niveles and fondos, so they need no lock, and the main thread reads
// the slots after joining them all. The quantization table has to be ready before the threads
// start. Library bitmaps, the manifest and the error count are handled on the main thread alone. A
// failed check does not stop the writing: it is counted, and the exit status reports it at the
// end.
static nivel_gen niveles[NUM_NIVELES];
static std::vector<unsigned char> fondos[NUM_NIVELES];

// Everything of one level that needs no library call; the levels are independent, so each
// runs on its own thread.
static void generar_nivel(int n)
{
    nivel_gen &g = niveles[n - 1];
    g.n = n;
    // A fixed seed for each level makes every run repeat the same random choices; level 1 gets
    // 20641 + 7919 = 28560.
    g.semilla = 0x50A1u + (uint32_t)n * 7919u;
    // The order counts: the waves read the structure list to place ground units, so structures
    // must be settled first.
    preparar_terreno(g);
    colocar_estructuras(g);
    disenar_oleadas(g);
    lienzo l;
    crear_lienzo(l, ANCHO_NIVEL, ALTO_NIVEL, rgb(0, 0, 0));
    // Terrain goes first, as the structures are painted over it on the same canvas.
    pintar_terreno(g, l);
    pintar_estructuras(g, l);
    a_indices(l, fondos[n - 1]);
    // Swapping with an empty vector gives the memory back, which clear() need not do. Nothing
    // after the painting here reads the heights.
    std::vector<float>().swap(g.altura);
}
// Needs no lock, because fallo is reached only from comprobar, after the threads have finished.
static int errores = 0;

static void fallo(int n, const char *que)
{
    fprintf(stderr, "gen_niveles: level %d: %s\n", n, que);
    errores++;
}

// Each cell becomes 4 bytes, lowest first, whatever the machine: 13 is written as 0D 00 00 00.
static std::string grid_bytes(const int *g)
{
    std::string b;
    for (int i = 0; i < CELDAS_MAPA; i++) {
        uint32_t v = (uint32_t)g[i];
        for (int k = 0; k < 4; k++) b += (char)((v >> (8 * k)) & 255);
    }
    return b;
}

// Chain number of each cell, -1 while unvisited; shared by all levels, so comprobar resets it.
static int region[CELDAS_MAPA];

// Flood fill over the four side neighbours. Cells touching only at a corner stay in separate
// chains, and the test for a cell already numbered is what ends the recursion.
static void marcar_region(const nivel_gen &n, int c, int f, int id)
{
    if (c < 0 || c >= COLUMNAS_MAPA || f < 0 || f >= FILAS_MAPA) return;
    int i = indice_celda(c, f);
    if (n.mapa_g[i] <= 0 || region[i] >= 0) return;
    region[i] = id;
    marcar_region(n, c - 1, f, id);
    marcar_region(n, c + 1, f, id);
    marcar_region(n, c, f - 1, id);
    marcar_region(n, c, f + 1, id);
}

// Takes class numbers, both ends included, while the grid stores class + 1: a range of 0 to 2
// counts the values 1 to 3.
static int contar(const int *g, int desde, int hasta)
{
    int k = 0;
    for (int i = 0; i < CELDAS_MAPA; i++)
        if (g[i] >= desde + 1 && g[i] <= hasta + 1) k++;
    return k;
}

// The rules the game relies on: one chain region per structure, a boss on top, a quiet
// first screen, placements away from the side edges, sensible enemy counts.
static void comprobar(const nivel_gen &n)
{
    for (int &r : region) r = -1;
    int regiones = 0;
    for (int c = 0; c < COLUMNAS_MAPA; c++)
        for (int f = 0; f < FILAS_MAPA; f++) {
            int i = indice_celda(c, f);
            if ((n.mapa_g[i] > 0) != (n.duenyo[i] >= 0)) fallo(n.n, "ground cell without its structure");
            // Each ground cell not yet reached starts a new chain, so regiones ends up as the
            // number of chains.
            if (n.mapa_g[i] > 0 && region[i] < 0) marcar_region(n, c, f, regiones++);
        }
    // Two structures sharing a cell side merge and lower the count. A merge and a split together
    // could still give the right total, so the next loop looks at each structure's own cells.
    if (regiones != (int)n.estructuras.size()) fallo(n.n, "structures joined into one chain");
    for (const estructura &e : n.estructuras) {
        int id = region[indice_celda(e.col, e.fila)];
        for (int c = e.col; c < e.col + e.ancho; c++)
            for (int f = e.fila; f < e.fila + e.alto; f++)
                if (region[indice_celda(c, f)] != id) fallo(n.n, "a structure split over chains");
    }
    // Below any possible count, so the first difficulty passes the comparison and only the later
    // ones are held to the one before.
    int antes = -1;
    for (int d = 0; d < 3; d++) {
        const int *g = n.enem_g[d];
        int jefes = 0;
        for (int c = 0; c < COLUMNAS_MAPA; c++)
            for (int f = 0; f < FILAS_MAPA; f++) {
                int v = g[indice_celda(c, f)];
                if (v <= 0) continue;
                int k = v - 1;   // the class placed
                if (k >= NUM_CLASES) fallo(n.n, "class outside the roster");
                if (c == 0 || c == COLUMNAS_MAPA - 1) fallo(n.n, "enemy on an edge column");
                if (k == clase_jefe(n.n)) {
                    jefes++;
                    if (f > 9) fallo(n.n, "boss not in the top rows");
                } else if (k >= PRIMERA_CLASE_JEFE) fallo(n.n, "another level's boss");
                if (f >= 88 && k < PRIMERA_CLASE_SUELO) fallo(n.n, "aircraft on the first screen");
                // The 3 by 3 block around the unit is searched, so a tank waiting on the row just
                // below its building passes.
                if (k >= PRIMERA_CLASE_SUELO && k < PRIMERA_CLASE_JEFE) {   // ground units stand on or beside a structure
                    bool junto = false;
                    for (int j = -1; j <= 1; j++)
                        for (int i = -1; i <= 1; i++) {
                            int cc = c + i, ff = f + j;
                            if (cc >= 0 && cc < COLUMNAS_MAPA && ff >= 0 && ff < FILAS_MAPA && n.mapa_g[indice_celda(cc, ff)] > 0)
                                junto = true;
                        }
                    if (!junto) fallo(n.n, "ground unit away from any structure");
                }
            }
        if (jefes != 1) fallo(n.n, "not exactly one boss");
        // The total takes in ground units and the boss as well as the aircraft.
        int total = contar(g, 0, NUM_CLASES - 1), inicio = 0;
        for (int c = 0; c < COLUMNAS_MAPA; c++)
            for (int f = 88; f < FILAS_MAPA; f++)
                if (g[indice_celda(c, f)] > 0) inicio++;
        if (inicio > 1) fallo(n.n, "first screen too busy");
        if (d == 1 && (total < 40 || total > 80)) fallo(n.n, "medium enemy count outside 40..80");
        // Strictly more is required: with 40 enemies on medium, easy may have at most 39.
        if (total <= antes) fallo(n.n, "a harder difficulty with no more enemies");
        antes = total;
    }
}

// ---- checking sheets ----
static void color_de(const PALETTE pal, int i, int *r, int *g, int *b)
{
    *r = pal[i].r * 255 / 63;
    *g = pal[i].g * 255 / 63;
    *b = pal[i].b * 255 / 63;
}

// Draws one level's panel, starting at ox: the background reduced four times, then the ground
// outlines, then the enemies on top.
static void hoja_nivel(BITMAP *hoja, int ox, const BITMAP *fondo, const PALETTE pal, const nivel_gen &n)
{
    const int E = 4;
    for (int y = 0; y < ALTO_NIVEL / E; y++)
        for (int x = 0; x < ANCHO_NIVEL / E; x++) {
            int R = 0, G = 0, B = 0;
            for (int j = 0; j < E; j++)
                for (int i = 0; i < E; i++) {
                    int r, g, b;
                    color_de(pal, fondo->line[y * E + j][x * E + i], &r, &g, &b);
                    R += r;
                    G += g;
                    B += b;
                }
            // Each sheet pixel is the mean of 16 background pixels. The sums are made on colours,
            // since averaging palette indexes would give unrelated colours.
            putpixel(hoja, ox + x, y, makecol24(R / 16, G / 16, B / 16));
        }
    // Outline the ground cells: an edge is drawn where a ground cell meets a non-ground one.
    int amarillo = makecol24(255, 230, 0);
    const int C = LADO_CELDA / E;
    for (int c = 0; c < COLUMNAS_MAPA; c++)
        for (int f = 0; f < FILAS_MAPA; f++) {
            if (n.mapa_g[indice_celda(c, f)] <= 0) continue;
            int x0 = ox + c * C, y0 = f * C, x1 = x0 + C - 1, y1 = y0 + C - 1;
            // Sides between two ground cells are left undrawn, so structures that have run
            // together show up as a single outline.
            if (c == 0 || n.mapa_g[indice_celda(c - 1, f)] <= 0) vline(hoja, x0, y0, y1, amarillo);
            if (c == COLUMNAS_MAPA - 1 || n.mapa_g[indice_celda(c + 1, f)] <= 0) vline(hoja, x1, y0, y1, amarillo);
            if (f == 0 || n.mapa_g[indice_celda(c, f - 1)] <= 0) hline(hoja, x0, y0, x1, amarillo);
            if (f == FILAS_MAPA - 1 || n.mapa_g[indice_celda(c, f + 1)] <= 0) hline(hoja, x0, y1, x1, amarillo);
        }
    for (int c = 0; c < COLUMNAS_MAPA; c++)
        for (int f = 0; f < FILAS_MAPA; f++) {
            int v = n.enem_g[1][indice_celda(c, f)];
            if (v <= 0) continue;
            int cx = ox + c * C + C / 2, cy = f * C + C / 2;
            int k = v - 1;
            // These tests rely on the class numbers being ordered light, heavy, ground, boss.
            // Light shows red, heavy magenta, ground orange and the boss white with the largest
            // dot.
            bool jefe = k >= PRIMERA_CLASE_JEFE, ligero = k < PRIMERA_CLASE_PESADA;
            int col = ligero ? makecol24(255, 40, 40) : k < PRIMERA_CLASE_SUELO ? makecol24(255, 0, 255)
                    : !jefe ? makecol24(255, 140, 0) : makecol24(255, 255, 255);
            circlefill(hoja, cx, cy, jefe ? 6 : !ligero ? 3 : 2, col);
            circle(hoja, cx, cy, jefe ? 7 : !ligero ? 4 : 3, makecol24(0, 0, 0));
        }
}

// Copies 800 rows from y0 at full size, so y0 + 800 must not pass the height of the background.
static void guardar_detalle(const char *carpeta, int n, const BITMAP *fondo, const PALETTE pal, int y0)
{
    BITMAP *b = create_bitmap_ex(24, ANCHO_NIVEL, 800);
    for (int y = 0; y < 800; y++)
        for (int x = 0; x < ANCHO_NIVEL; x++) {
            int r, g, bb;
            color_de(pal, fondo->line[y0 + y][x], &r, &g, &bb);
            putpixel(b, x, y, makecol24(r, g, bb));
        }
    char ruta[1024];
    snprintf(ruta, sizeof ruta, "%s/detalle_%d.bmp", carpeta, n);
    save_bmp(ruta, b, NULL);
    destroy_bitmap(b);
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: gen_niveles <output folder> <source folder>\n");
        return 1;
    }
    iniciar_generador();
    PALETTE pal;
    paleta_juego(pal);
    manifiesto m;
    abrir_manifiesto(m, argv[1], "niveles");

    std::string guion = texto_guion();
    agregar_objeto(m, DAT_PRINCIPAL, "DATA", "gamescript", guardar_texto(m, "gamescript.txt", guion).c_str());

    BITMAP *hoja = create_bitmap_ex(24, NUM_NIVELES * 160, ALTO_NIVEL / 4);
    clear_to_color(hoja, makecol24(40, 40, 40));
    preparar_cuantizacion();
    std::thread hilos[NUM_NIVELES];
    for (int n = 1; n <= NUM_NIVELES; n++) hilos[n - 1] = std::thread(generar_nivel, n);
    // From here on the slots are complete and belong to this thread.
    for (std::thread &h : hilos) h.join();
    for (int n = 1; n <= NUM_NIVELES; n++) {
        nivel_gen &nivel = niveles[n - 1];
        comprobar(nivel);
        BITMAP *fondo = create_bitmap_ex(8, ANCHO_NIVEL, ALTO_NIVEL);
        // The background vector is packed with no gaps between rows, while a bitmap is reached
        // through its line pointers, hence the copy row by row.
        for (int y = 0; y < ALTO_NIVEL; y++) memcpy(fondo->line[y], &fondos[n - 1][(size_t)y * ANCHO_NIVEL], ANCHO_NIVEL);

        char arch[64];
        std::string nombre_dat = dat_nivel(n);
        const char *dat = nombre_dat.c_str();
        snprintf(arch, sizeof arch, "mapa_g_%d.bin", n);
        std::string b = grid_bytes(nivel.mapa_g);
        agregar_objeto(m, dat, "DATA", "mapa_g", guardar_binario(m, arch, b.data(), b.size()).c_str());
        for (int d = 0; d < 3; d++) {
            char nombre[32];
            snprintf(arch, sizeof arch, "enem_g_%d_%d.bin", n, d);
            snprintf(nombre, sizeof nombre, "enem_g_%d", d);
            b = grid_bytes(nivel.enem_g[d]);
            agregar_objeto(m, dat, "DATA", nombre, guardar_binario(m, arch, b.data(), b.size()).c_str());
        }
        // The medium grid is stored a second time, under a name without a difficulty number.
        snprintf(arch, sizeof arch, "enem_g_%d.bin", n);
        b = grid_bytes(nivel.enem_g[1]);
        agregar_objeto(m, dat, "DATA", "enem_g", guardar_binario(m, arch, b.data(), b.size()).c_str());
        agregar_objeto(m, dat, "BMP", "mapa_fondo", guardar_bmp8(m, archivo_fondo_nivel(n).c_str(), fondo, pal).c_str());

        // Each level has a strip 160 pixels wide, so level 3 starts at x = 320.
        hoja_nivel(hoja, (n - 1) * 160, fondo, pal, nivel);
        // The busiest stretch near the end of the level, at full size.
        guardar_detalle(argv[1], n, fondo, pal, 600);
        printf("level %d: %d structures, enemies easy %d, medium %d, hard %d\n", n,
               (int)nivel.estructuras.size(), contar(nivel.enem_g[0], 0, NUM_CLASES - 1),
               contar(nivel.enem_g[1], 0, NUM_CLASES - 1), contar(nivel.enem_g[2], 0, NUM_CLASES - 1));
        destroy_bitmap(fondo);
    }
    std::string ruta = std::string(argv[1]) + "/hoja_niveles.bmp";
    save_bmp(ruta.c_str(), hoja, NULL);
    destroy_bitmap(hoja);
    cerrar_manifiesto(m);
    // The files are already written by now; the status of 1 lets whatever ran the generator notice
    // the failure.
    if (errores) {
        fprintf(stderr, "gen_niveles: %d check(s) failed\n", errores);
        return 1;
    }
    return 0;
}

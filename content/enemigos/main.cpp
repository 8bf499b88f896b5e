// gen_enemigos: the enemy frames and shot sprites and the text "enemigos" of solvmain.dat,
// and the AI programs of ia.dat.
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "comun/nombres.h"
#include "comun/paleta.h"
#include "comun/salida.h"
#include "dibujo.h"
#include "hoja.h"
#include "tablas.h"

// Draws the enemy and shot sprites, writes them with the class and weapon tables and the AI
// programs as files, and lists each in a manifest. The texts come straight from the tables, while
// verificar checks those tables and the drawn frames against fixed limits. Broken rules do not
// stop the run: they are counted here, so one run reports them all. main reads the count at the
// end and closes the manifest only when it is 0, so a failed run leaves files but no new list.
static int errores = 0;

// Every format must take a string and then an int, in that order. Callers with only a number pass
// "" for %s; those with only a name use %.0d with 0, which prints nothing.
static void fallo(const char *fmt, const char *a, int n)
{
    fprintf(stderr, "gen_enemigos: ");
    fprintf(stderr, fmt, a, n);
    fprintf(stderr, "\n");
    errores++;
}

static std::string programa_texto(const def_programa &p)
{
    std::string s;
    char b[96];
    for (const def_paso &q : p.pasos) {
        // The comma after the last value matters: leer_programa ends a token only at a comma. The
        // newline then leads the next token, where atoi skips it.
        snprintf(b, sizeof b, "%d,%d,%d,%d,%d,%d,\n", q.dx_min, q.dx_max, q.dy_min, q.dy_max, q.arma, q.duracion);
        s += b;
    }
    return s;
}

// Reads a program text back the way the game does: comma-ended tokens, six to a step.
static std::vector<def_paso> leer_programa(const std::string &s)
{
    std::vector<def_paso> r;
    std::string token;
    int grupo[6], n = 0;
    for (char ch : s) {
        if (ch != ',') { token += ch; continue; }
        grupo[n++] = atoi(token.c_str());
        token.clear();
        if (n == 6) {
            r.push_back({grupo[0], grupo[1], grupo[2], grupo[3], grupo[4], grupo[5]});
            n = 0;
        }
    }
    return r;
}

static const def_programa *buscar_programa(const char *nombre)
{
    for (const def_programa &p : programas)
        if (strcasecmp(p.nombre, nombre) == 0) return &p;
    return nullptr;
}

static bool es_igual(const def_paso &a, const def_paso &b)
{
    // A field added to def_paso must be added here, in programa_texto and in leer_programa, or the
    // read-back check will not cover it.
    return a.dx_min == b.dx_min && a.dx_max == b.dx_max && a.dy_min == b.dy_min && a.dy_max == b.dy_max &&
           a.arma == b.arma && a.duracion == b.duracion;
}

// The roster's promises; the build fails when one is broken.
static void verificar(const std::vector<BITMAP *> &frames)
{
    if (num_clases < 32) fallo("%s%d classes, at least 32 wanted", "", num_clases);
    if (num_armas < 32) fallo("%s%d weapons, at least 32 wanted", "", num_armas);
    bool patron[12] = {};
    for (int i = 0; i < num_armas; i++) {
        const def_arma &a = armas[i];
        if (a.t < 0 || a.t > 11) fallo("weapon %s%d: pattern outside 0..11", "", i);
        else patron[a.t] = true;
        if (a.snd_0 < 0 || a.snd_0 > 9 || a.snd_1 < 0 || a.snd_1 > 3) fallo("weapon %s%d: sound outside the roster", "", i);
        if (a.estilo < 0 || a.estilo >= NUM_ESTILOS_BALA) fallo("weapon %s%d: no such shot look", "", i);
        if (a.punch <= 0 || a.punch > 40 || a.vida <= 0) fallo("weapon %s%d: punch or life out of range", "", i);
        // Bursts spread by whole pixels of vx and vy: below 1 they would not spread.
        if (a.t >= 9 && (a.vx < 1 || a.vy < 1)) fallo("weapon %s%d: burst needs vx and vy of 1 or more", "", i);
    }
    for (int t = 0; t < 12; t++)
        if (!patron[t]) fallo("%sno weapon uses pattern %d", "", t);
    for (const def_programa &p : programas) {
        if (p.pasos.empty()) fallo("program %s%.0d has no step", p.nombre, 0);
        for (const def_paso &q : p.pasos) {
            if (q.arma >= num_armas) fallo("program %s fires weapon %d, which is not defined", p.nombre, q.arma);
            // duracion counts the ticks after the first, as the message shows, so the limit of 4
            // allows five in a row. A negative arma passes both weapon checks.
            if (q.arma >= 0 && q.duracion > 4) fallo("program %s fires for %d ticks in a row", p.nombre, q.duracion + 1);
            if (q.dx_max < q.dx_min || q.dy_max < q.dy_min) fallo("program %s%.0d: bounds in the wrong order", p.nombre, 0);
        }
        // The search returns the first match and ignores case, so a later program with the same
        // name gets another one's address and is reported.
        if (!buscar_programa(p.nombre) || buscar_programa(p.nombre) != &p)
            fallo("program name %s%.0d is not unique", p.nombre, 0);
        std::vector<def_paso> leidos = leer_programa(programa_texto(p));
        bool igual = leidos.size() == p.pasos.size();
        // A size mismatch has already cleared igual and stops the loop at once, so p.pasos is
        // never indexed past its end.
        for (size_t i = 0; igual && i < leidos.size(); i++) igual = es_igual(leidos[i], p.pasos[i]);
        if (!igual) fallo("program %s%.0d does not read back as written", p.nombre, 0);
    }
    if (programas.size() < 20) fallo("%sonly %d AI programs", "", (int)programas.size());
    for (int k = 0; k < num_clases; k++) {
        const def_clase &c = clases[k];
        const def_programa *p = buscar_programa(c.tipo_ia);
        // The checks below read p, so a class without a program skips them all.
        if (!p) { fallo("class %s%d names no AI program", c.tipo_ia, k); continue; }
        bool suelo = k >= PRIMERA_CLASE_SUELO && k < PRIMERA_CLASE_JEFE, jefe = k >= PRIMERA_CLASE_JEFE;
        if (jefe != (c.ia_boss != 0)) fallo("class %s%d: boss flag does not match the roster", "", k);
        for (const def_paso &q : p->pasos)
            if (suelo && (q.dy_min != 0 || q.dy_max != 0)) fallo("ground class %s%d moves vertically", "", k);
        if (c.premio_idx > 19) fallo("class %s%d: prize outside 0..19", "", k);
        // main stores four frames per class in class order, so class 5 starts at index 20.
        int w = frames[k * 4]->w, h = frames[k * 4]->h;
        int lo = 20, hi = 32;
        // Order matters: ground and boss classes also pass the heavy test, and the later lines
        // replace its range. Only the longer side counts: class 24 at 44 x 48 is judged as 48 and
        // fits 32..48.
        if (k >= PRIMERA_CLASE_PESADA) { lo = 40; hi = 64; }
        if (suelo) { lo = 32; hi = 48; }
        if (jefe) { lo = 96; hi = 200; }
        int mayor = w > h ? w : h;
        if (mayor < lo || mayor > hi) fallo("class %s%d: size outside the roster's range", "", k);
        for (int f = 0; f < 4; f++) {
            BITMAP *b = frames[k * 4 + f];
            int solidos = 0;
            for (int y = 0; y < b->h; y++)
                for (int x = 0; x < b->w; x++) solidos += getpixel(b, x, y) != 0;
            // Whole-number division: a 32 x 32 frame needs 204 non-zero pixels, and 203 fail.
            if (solidos < b->w * b->h / 5) fallo("class %s%d: a frame is nearly empty", "", k);
        }
    }
}

static std::string decimal(float v)
{
    char b[32];
    snprintf(b, sizeof b, "%.2f", v);
    return b;
}

static std::string texto_enemigos()
{
    std::string s = "# Enemy classes and enemy weapons (made by gen_enemigos).\n";
    char b[256];
    for (int k = 0; k < num_clases; k++) {
        const def_clase &c = clases[k];
        // papel must stay short: snprintf cuts at the size of b, and the section name comes after
        // it.
        snprintf(b, sizeof b, "\n# %s\n[ENEMIGO_%d]\n", c.papel, k);
        s += b;
        snprintf(b, sizeof b, "vida = %d\npeso = %d\ndinero = %d\npremio_idx = %d\npremio_prob = %d\nspr_delay = %d\n",
                 c.vida, c.peso, c.dinero, c.premio_idx, c.premio_prob, c.spr_delay);
        s += b;
        snprintf(b, sizeof b, "tipo_ia = %s\nia_azar = %d\nia_boss = %d\n", c.tipo_ia, c.ia_azar, c.ia_boss);
        s += b;
        for (int f = 0; f < 4; f++) {
            // The same spr_enemigo call names the bitmap in main, which keeps these references and
            // the listed objects in step.
            snprintf(b, sizeof b, "spr_%d = %s\n", f, spr_enemigo(k, f).c_str());
            s += b;
        }
    }
    for (int i = 0; i < num_armas; i++) {
        const def_arma &a = armas[i];
        // estela is an index into estelas, so weapons may share one trail, and its keys are
        // written out again in each section.
        const def_estela &e = estelas[a.estela];
        snprintf(b, sizeof b, "\n# %s\n[ARMA_%d]\n", a.papel, i);
        s += b;
        s += "spr = " + spr_bala_enemiga(a.estilo) + "\nsnd_0 = " + snd_disparo_enemigo(a.snd_0) +
             "\nsnd_1 = " + snd_impacto_enemigo(a.snd_1) + "\n";
        s += "vx = " + decimal(a.vx) + "\nvy = " + decimal(a.vy) + "\n";
        snprintf(b, sizeof b, "vida = %d\npunch = %d\nt = %d\n", a.vida, a.punch, a.t);
        s += b;
        s += lineas_estela(e);
    }
    return s;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "use: gen_enemigos <output folder> <source folder>\n");
        return 1;
    }
    iniciar_generador();
    PALETTE pal;
    paleta_juego(pal);
    manifiesto m;
    abrir_manifiesto(m, argv[1], "enemigos");

    std::vector<BITMAP *> frames, balas;
    for (int k = 0; k < NUM_CLASES; k++)
        for (int f = 0; f < 4; f++) {
            BITMAP *b = dibujar_enemigo(k, f);
            // Kept until the checks and the contact sheet have used them; the push order is the
            // one verificar indexes by.
            frames.push_back(b);
            std::string nombre = spr_enemigo(k, f);
            agregar_objeto(m, DAT_PRINCIPAL, "BMP", nombre.c_str(), guardar_bmp8(m, bmp(nombre).c_str(), b, pal).c_str());
        }
    for (int i = 0; i < NUM_ESTILOS_BALA; i++) {
        BITMAP *b = dibujar_bala(i);
        balas.push_back(b);
        std::string nombre = spr_bala_enemiga(i);
        agregar_objeto(m, DAT_PRINCIPAL, "BMP", nombre.c_str(), guardar_bmp8(m, bmp(nombre).c_str(), b, pal).c_str());
    }
    agregar_objeto(m, DAT_PRINCIPAL, "DATA", "enemigos", guardar_texto(m, "enemigos.txt", texto_enemigos()).c_str());
    for (const def_programa &p : programas) {
        std::string archivo = std::string("ia_") + p.nombre + ".txt";
        agregar_objeto(m, DAT_IA, "IA", p.nombre, guardar_texto(m, archivo.c_str(), programa_texto(p)).c_str());
    }

    verificar(frames);
    // Runs whatever verificar counted, so a failed run gets its contact sheet too.
    hacer_hoja(m, "hoja_enemigos.bmp", frames, balas, pal);
    for (BITMAP *b : frames) destroy_bitmap(b);
    for (BITMAP *b : balas) destroy_bitmap(b);
    if (errores) return 1;
    cerrar_manifiesto(m);
    return 0;
}

// Enemy placement: each level is a sequence of waves from the bottom row (met first) to the
// boss near the top. The three difficulties share the waves; harder ones fill them out, add
// waves and bring tougher classes.
#include <algorithm>

#include "niveles/niveles.h"

enum forma { F_V, F_LINEA, F_COLUMNA, F_DIAGONAL, F_PINZA, F_PESADO, F_PAR_PESADO, NUM_FORMAS };

struct oleada {
    int fila, forma, col, tam, clase_rel, dir;
    int desde;   // lowest difficulty that gets this wave
};

// First light and heavy class of each level's mix; harder difficulties shift it up.
static const int LIGERO_BASE[NUM_NIVELES] = {0, 1, 3, 4, 6, 7};
static const int PESADO_BASE[NUM_NIVELES] = {12, 12, 13, 14, 15, 16};
// Ground units by role: gun turret, tank, missile battery, flak battery.
static const int TORRETA[NUM_NIVELES] = {20, 20, 20, 24, 24, 24};
static const int TANQUE[NUM_NIVELES] = {21, 21, 21, 21, 25, 25};
static const int MISILES = 22, ANTIAEREO = 23;
// Ships added to (or taken from) each formation, by difficulty.
static const int MAS_NAVES[3] = {-1, 0, 2};
// Steps up the roster from the level's own mix, by difficulty.
static const int CLASE_MAS[3] = {-1, 0, 3};


static void poner(nivel_gen &n, int d, int col, int fila, int clase)
{
    if (col < 1 || col > COLUMNAS_MAPA - 2 || fila < 0 || fila >= FILAS_MAPA) return;
    int &c = n.enem_g[d][indice_celda(col, fila)];
    if (c == 0) c = clase + 1;
}

static int ligero(const nivel_gen &n, int d, int rel)
{
    return std::clamp(LIGERO_BASE[n.n - 1] + rel + CLASE_MAS[d], PRIMERA_CLASE_LIGERA, PRIMERA_CLASE_PESADA - 1);
}
static int pesado(const nivel_gen &n, int d, int rel)
{
    return std::clamp(PESADO_BASE[n.n - 1] + rel + CLASE_MAS[d], PRIMERA_CLASE_PESADA, PRIMERA_CLASE_SUELO - 1);
}

static void poner_oleada(nivel_gen &n, int d, const oleada &o)
{
    int tam = o.tam + MAS_NAVES[d] * (o.forma == F_V ? 2 : 1);   // easy loses ships of a formation, hard gains
    if (tam < 1) tam = 1;
    int cl = ligero(n, d, o.clase_rel);
    switch (o.forma) {
    case F_V: {
        if (tam % 2 == 0) tam++;
        int alas = tam / 2;
        if (alas > 3) alas = 3;
        poner(n, d, o.col, o.fila + alas, cl);   // the leader enters first
        for (int i = 1; i <= alas; i++) {
            poner(n, d, o.col - i, o.fila + alas - i, cl);
            poner(n, d, o.col + i, o.fila + alas - i, cl);
        }
        break;
    }
    case F_LINEA: {
        if (tam > 6) tam = 6;
        int x0 = o.col - (tam - 1);
        for (int i = 0; i < tam; i++) poner(n, d, std::clamp(x0 + i * 2, 1, 13), o.fila, cl);
        break;
    }
    case F_COLUMNA:
        if (tam > 6) tam = 6;
        for (int i = 0; i < tam; i++) poner(n, d, o.col, o.fila + tam - 1 - i, cl);
        break;
    case F_DIAGONAL:
        if (tam > 6) tam = 6;
        for (int i = 0; i < tam; i++) poner(n, d, std::clamp(o.col + i * 2 * o.dir, 1, 13), o.fila + tam - 1 - i, cl);
        break;
    case F_PINZA: {
        int lado = (tam + 1) / 2;
        if (lado > 4) lado = 4;
        for (int i = 0; i < lado; i++) {
            poner(n, d, 2, o.fila + lado - 1 - i, cl);
            poner(n, d, 12, o.fila + lado - 1 - i, cl);
        }
        break;
    }
    case F_PESADO: {
        poner(n, d, std::clamp(o.col, 2, 12), o.fila, pesado(n, d, o.clase_rel / 2));
        if (d >= 1) {
            poner(n, d, std::clamp(o.col - 2, 1, 13), o.fila + 1, cl);
            poner(n, d, std::clamp(o.col + 2, 1, 13), o.fila + 1, cl);
        }
        if (d >= 2) {
            poner(n, d, std::clamp(o.col - 3, 1, 13), o.fila + 2, cl);
            poner(n, d, std::clamp(o.col + 3, 1, 13), o.fila + 2, cl);
        }
        break;
    }
    case F_PAR_PESADO: {
        int ph = pesado(n, d, o.clase_rel / 2 + 1);
        poner(n, d, std::clamp(o.col - 3, 2, 12), o.fila + 1, ph);
        if (d >= 1) poner(n, d, std::clamp(o.col + 3, 2, 12), o.fila + 1, ph);
        if (d >= 2) poner(n, d, std::clamp(o.col, 2, 12), o.fila, ph);
        break;
    }
    }
}

// Rows a wave covers, so the next one starts above it.
static int alto_oleada(const oleada &o)
{
    switch (o.forma) {
    case F_V: return 4;
    case F_COLUMNA: case F_DIAGONAL: return o.tam + 2 > 6 ? 6 : o.tam + 2;
    case F_PINZA: return 4;
    case F_PESADO: return 3;
    case F_PAR_PESADO: return 2;
    default: return 1;
    }
}

void disenar_oleadas(nivel_gen &n)
{
    for (int d = 0; d < 3; d++)
        for (int i = 0; i < CELDAS_MAPA; i++) n.enem_g[d][i] = 0;
    azar_gen az = {n.semilla ^ 0x0EAD5u};
    std::vector<oleada> oleadas;
    // Rows 88..99 are the first screen: no aircraft there, the player gets a moment to settle.
    int fila = 84;
    while (fila > 10) {
        float p = (84 - fila) / 74.0f;   // progress through the level
        oleada o;
        o.dir = azar_rango(az, 0, 1) ? 1 : -1;
        o.clase_rel = azar_rango(az, 0, 1 + (int)(p * 3));
        o.desde = 0;
        // Early on light formations; heavies join after the first third.
        int r = azar_rango(az, 0, 99);
        if (p > 0.3f && r < 12 + (int)(p * 22)) o.forma = p > 0.55f && r % 2 ? F_PAR_PESADO : F_PESADO;
        else {
            static const int ligeras[] = {F_V, F_LINEA, F_COLUMNA, F_DIAGONAL, F_PINZA};
            o.forma = ligeras[azar_rango(az, 0, 4)];
        }
        o.tam = azar_rango(az, 3, 4) + (p > 0.5f ? 1 : 0);
        if (o.forma == F_V) o.tam = p > 0.5f ? 5 : 3;
        switch (o.forma) {
        case F_V: o.col = azar_rango(az, 4, 10); break;
        case F_LINEA: o.col = azar_rango(az, 5, 9); break;
        case F_DIAGONAL: o.col = o.dir > 0 ? azar_rango(az, 1, 3) : azar_rango(az, 11, 13); break;
        case F_PAR_PESADO: o.col = azar_rango(az, 5, 9); break;
        default: o.col = azar_rango(az, 2, 12); break;
        }
        int alto = alto_oleada(o);
        o.fila = fila - alto + 1;
        if (o.fila < 10) break;
        oleadas.push_back(o);
        int hueco = azar_rango(az, 2, 3) + (p < 0.2f ? 1 : 0) + (n.n <= 2 ? 1 : 0);   // the first levels breathe more
        // Hard: an extra pair of fighters in the gap; medium and hard from the middle on.
        if (hueco >= 2) {
            oleada e = {o.fila - 1, F_LINEA, azar_rango(az, 3, 11), 0, 0, 1, p > 0.4f ? 1 : 2};
            if (e.desde == 1) e.tam = 1;
            oleadas.push_back(e);
        }
        fila = o.fila - hueco;
    }
    for (int d = 0; d < 3; d++) {
        for (const oleada &o : oleadas)
            if (d >= o.desde) poner_oleada(n, d, o);
        // Escorts of the boss on the hardest difficulty.
        if (d == 2) {
            poner(n, d, 3, 8, pesado(n, d, 1));
            poner(n, d, 11, 8, pesado(n, d, 1));
        }
        poner(n, d, 7, 4, clase_jefe(n.n));   // the boss holds the level until destroyed
    }

    // Ground units on or beside the military sites.
    azar_gen ag = {n.semilla ^ 0x6A0Du};
    int en_inicio[3] = {0, 0, 0}, en_tierra[3] = {0, 0, 0};
    static const int MAX_TIERRA[3] = {5, 6, 14};
    static const float PROB[3] = {0.3f, 0.5f, 0.85f};
    for (const estructura &e : n.estructuras) {
        float r = (float)azar_01(ag);
        int col = e.col + azar_rango(ag, 0, e.ancho - 1);
        int fila_e = e.fila + azar_rango(ag, 0, e.alto - 1);
        int tipo = -1;
        switch (e.tipo) {
        case E_BASE_TORRETA: case E_TORRE: tipo = 0; break;
        case E_BUNKER: tipo = e.ancho > 1 ? 2 : 0; break;
        case E_RADAR: case E_GENERADOR: tipo = 3; break;
        case E_HANGAR: case E_CUARTEL: case E_ALMACEN: tipo = 1; break;
        case E_FABRICA: case E_REFRIGERACION: tipo = 3; break;
        default: break;
        }
        if (tipo < 0) continue;
        if (tipo == 1) fila_e = e.fila + e.alto;   // tanks wait on the apron in front
        if (fila_e < 9) continue;
        for (int d = 0; d < 3; d++) {
            if (r >= PROB[d] || en_tierra[d] >= MAX_TIERRA[d]) continue;
            if (fila_e >= 88) {   // the first screen: at most one gun, and none on easy
                if (d == 0 || en_inicio[d] >= 1) continue;
                en_inicio[d]++;
            }
            int clase;
            switch (tipo) {
            case 0: clase = d == 2 ? 24 : TORRETA[n.n - 1]; break;
            case 1: clase = d == 2 ? 25 : TANQUE[n.n - 1]; break;
            case 2: clase = MISILES; break;
            default: clase = ANTIAEREO; break;
            }
            poner(n, d, col, fila_e, clase);
            en_tierra[d]++;
        }
    }
}

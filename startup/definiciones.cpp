// Player, weapon, prize and enemy definitions from the text objects of the main datafile.
#include "startup/definiciones.h"

#include <stdio.h>
#include <string.h>

#include "startup/comun.h"
#include "startup/data.h"
#include "startup/datafile.h"
#include "startup/ia.h"
#include "startup/mascara.h"
#include "startup/sombra.h"
#include "startup/verificar.h"

// Turns the text objects "jugador", "premios" and "enemigos" of the main datafile into the global
// tables below. Each loader finds its object, makes it the current configuration with
// set_config_data and reads it section by section through the leer_* helpers, so those helpers
// work on whichever text was set last. datafile_principal has to be loaded before a loader runs.
// Sprites and samples stay the datafile's own, while shadows and masks are made here and released
// by liberar_definiciones. A missing text object, a missing player frame or a named sprite without
// pixels is fatal.
struct jugador jugador;
struct arma_jugador armas_jugador[MAX_ARMAS_JUGADOR];
SAMPLE *bomba_sonido = NULL;
struct premio premios[MAX_PREMIOS];
struct clase_enemigo clases_enemigo[MAX_CLASES_ENEMIGO];
struct arma_enemigo armas_enemigo[MAX_ARMAS_ENEMIGO];

// Counts that make objects every tick are kept to these; far above any content, they stop an edited
// number from freezing the game or filling the memory (the trail's own: startup/estela.h).
#define MAX_PESO 1000

// The default goes through the limit as well. With the range 0 to 1000 used for peso, 5000 becomes
// 1000 and -3 becomes 0.
static int entero_acotado(const char *sec, const char *clave, int defecto, int min, int max)
{
    return limitar(get_config_int(sec, clave, defecto), min, max);
}

// The fatal text of the definition being read: a sprite it names that has no pixel refuses it.
static const char *mensaje_definicion = "";

// The trail keys, the same for player and enemy weapons but for their defaults.
static void leer_estela(struct estela_arma *e, const char *sec, int de_enemigo)
{
// The field name doubles as the key through #campo, so a row added to CAMPOS_ESTELA is declared
// and read without touching this function. For est_dx_min, an absent key gives 0 to a player
// weapon and 100 to an enemy one.
#define LEER_CAMPO_ESTELA(campo, defecto_jugador, defecto_enemigo, minimo, maximo) \
    e->campo = entero_acotado(sec, #campo, de_enemigo ? defecto_enemigo : defecto_jugador, \
                              minimo, maximo);
    CAMPOS_ESTELA(LEER_CAMPO_ESTELA)
#undef LEER_CAMPO_ESTELA
}

// The result is borrowed from the datafile, so its holder must not destroy it. An absent key looks
// up the name "null"; when no bitmap entry has the name, the result is NULL and the caller decides
// whether that is fatal. A loader has to set mensaje_definicion before its first call here.
static BITMAP *leer_bitmap(const char *seccion, const char *clave)
{
    const char *nombre = get_config_string(seccion, clave, "null");
    DATAFILE *d = buscar_objeto_tipo(datafile_principal, nombre, DAT_BITMAP);
    if (!d) return NULL;
    // Frames are measured by their width and height (random offsets, shadows): none may be 0.
    if (!bitmap_dibujable((BITMAP *)d->dat)) levantar_error(mensaje_definicion);
    return (BITMAP *)d->dat;
}

static SAMPLE *leer_sample(const char *seccion, const char *clave)
{
    const char *nombre = get_config_string(seccion, clave, "null");
    DATAFILE *d = buscar_objeto_tipo(datafile_principal, nombre, DAT_SAMPLE);
    return d ? (SAMPLE *)d->dat : NULL;
}

// The priority is written into the datafile's own SAMPLE, not into the weapon. When two weapons
// name the same sample they share it, and the one read last sets its priority.
static SAMPLE *leer_sample_prioridad(const char *seccion, const char *clave, int prioridad)
{
    SAMPLE *s = leer_sample(seccion, clave);
    if (s) s->priority = prioridad;
    return s;
}

// Text that does not fit is cut and still terminated: desc_short, with 21 bytes, keeps at most 20
// bytes of text.
static void leer_texto(const char *seccion, const char *clave, const char *defecto, char *dest,
                       size_t tam)
{
    snprintf(dest, tam, "%s", get_config_string(seccion, clave, defecto));
}

// Converts to 16.16 fixed point, so 1.5 in the text is stored as 98304. An absent key gives 0, no
// movement on that axis.
static fixed leer_fixed(const char *seccion, const char *clave)
{
    return ftofix(get_config_float(seccion, clave, 0.0f));
}

// A shadow bitmap of 0.8 times the frame, the shadow painted in; NULL for a frame too small
// to give one pixel.
static BITMAP *crear_sombra(BITMAP *spr)
{
    // The cast drops the fraction: a 32x32 frame gives a 25x25 shadow, and a side of 1 pixel gives
    // 0 and so no shadow.
    int w = (int)(spr->w * 0.8);
    int h = (int)(spr->h * 0.8);
    if (w <= 0 || h <= 0) return NULL;
    BITMAP *s = create_bitmap(w, h);
    if (s) hacer_sombra(spr, s);
    return s;
}

// Run this before loading definitions a second time, because the loaders overwrite these pointers
// without freeing what they held. Each pointer is cleared after its release so that nothing keeps
// a dangling address.
void liberar_definiciones(void)
{
    for (int i = 0; i < 3; i++) {
        if (jugador.sombra[i]) destroy_bitmap(jugador.sombra[i]);
        jugador.sombra[i] = NULL;
    }
    destruir_mascara(jugador.mascara);
    jugador.mascara = NULL;
    for (int k = 0; k < MAX_ARMAS_JUGADOR; k++) {
        destruir_mascara(armas_jugador[k].mascara);
        armas_jugador[k].mascara = NULL;
    }
    for (int i = 0; i < MAX_CLASES_ENEMIGO; i++) {
        struct clase_enemigo *c = &clases_enemigo[i];
        for (int j = 0; j < 4; j++) {
            if (c->sombra[j]) destroy_bitmap(c->sombra[j]);
            c->sombra[j] = NULL;
            destruir_mascara(c->mascara[j]);
            c->mascara[j] = NULL;
        }
    }
    for (int i = 0; i < MAX_ARMAS_ENEMIGO; i++) {
        destruir_mascara(armas_enemigo[i].mascara);
        armas_enemigo[i].mascara = NULL;
    }
}

void cargar_definicion_jugador(void)
{
    DATAFILE *obj = buscar_objeto_texto(datafile_principal, "jugador");
    if (!obj) levantar_error("ERROR: el jugador no esta definido en solvmain.dat");
    mensaje_definicion = "ERROR: el jugador no esta definido en solvmain.dat";
    set_config_data((const char *)obj->dat, obj->size);

    char clave[32];
    for (int i = 0; i < 3; i++) {
        snprintf(clave, sizeof(clave), "spr_%d", i);
        jugador.spr[i] = leer_bitmap("jugador", clave);
        if (!jugador.spr[i]) levantar_error("ERROR: en el jugador: spr_* no esta definido en solvmain.dat");
        jugador.sombra[i] = crear_sombra(jugador.spr[i]);
    }

    // The library ignores case in section names, so "JUGADOR" here and "jugador" in the frame loop
    // are the same section.
    jugador.init_money = get_config_int("JUGADOR", "init_money", 0);
    jugador.init_bombas = get_config_int("JUGADOR", "init_bombas", 0);

    jugador.reparar.cantidad = get_config_int("JUGADOR_REPARAR", "cantidad", 10);
    jugador.reparar.precio = get_config_int("JUGADOR_REPARAR", "precio", 1);
    leer_texto("JUGADOR_REPARAR", "desc", "Fix the ship", jugador.reparar.desc, sizeof(jugador.reparar.desc));
    jugador.reparar.bmp = leer_bitmap("JUGADOR_REPARAR", "bmp");

    const char *sb = "JUGADOR_BOMBA_ESPECIAL";
    jugador.bomba_especial.cantidad = get_config_int(sb, "cantidad", 10);
    jugador.bomba_especial.precio = get_config_int(sb, "precio", 10);
    jugador.max_ammo = get_config_int(sb, "max_ammo", 5);
    leer_texto(sb, "desc", "Special bomb", jugador.bomba_especial.desc, sizeof(jugador.bomba_especial.desc));
    jugador.bomba_especial.bmp = leer_bitmap(sb, "bmp");
    bomba_sonido = leer_sample(sb, "bomba_sonido");

    // Only the straight frame gets a mask. The loop above has already ensured that spr[1] exists.
    jugador.mascara = crear_mascara_bitmap(jugador.spr[1]);

    char sec[32];
    // An absent ARMA_n section is not an error: its entry gets the defaults, with precio and vida
    // at -1 and no sprite or mask.
    for (int i = 0; i < MAX_ARMAS_JUGADOR; i++) {
        struct arma_jugador *a = &armas_jugador[i];
        snprintf(sec, sizeof(sec), "ARMA_%d", i);
        a->arma = leer_bitmap(sec, "arma");
        leer_texto(sec, "desc", "null", a->desc, sizeof(a->desc));
        leer_texto(sec, "desc_short", "null", a->desc_short, sizeof(a->desc_short));
        a->precio = get_config_int(sec, "precio", -1);
        a->cant_ammo = get_config_int(sec, "cant_ammo", 0);
        a->cant_ammo_max = get_config_int(sec, "cant_ammo_max", 0);
        a->spr = leer_bitmap(sec, "spr");
        a->mascara = a->spr ? crear_mascara_bitmap(a->spr) : NULL;
        a->snd_0 = leer_sample_prioridad(sec, "snd_0", 140);
        a->snd_1 = leer_sample_prioridad(sec, "snd_1", 50);
        a->vx = leer_fixed(sec, "vx");
        a->vy = leer_fixed(sec, "vy");
        a->vida = get_config_int(sec, "vida", -1);
        a->punch = get_config_int(sec, "punch", 0);
        a->firerate = get_config_int(sec, "firerate", 0);
        a->t = get_config_int(sec, "t", 0);
        leer_estela(&a->estela, sec, 0);
    }
}

void cargar_definicion_premios(void)
{
    DATAFILE *obj = buscar_objeto_texto(datafile_principal, "premios");
    if (!obj) levantar_error("ERROR: los premios no estan definidos en solvmain.dat");
    mensaje_definicion = "ERROR: los premios no estan definidos en solvmain.dat";
    set_config_data((const char *)obj->dat, obj->size);

    char sec[32];
    for (int i = 0; i < MAX_PREMIOS; i++) {
        struct premio *p = &premios[i];
        snprintf(sec, sizeof(sec), "PREMIO_%d", i);
        // Values from -2 to 14 are kept; 15 or -3 turns into PREMIO_NINGUNO, the same as an absent
        // key.
        p->premiar = get_config_int(sec, "premiar", PREMIO_NINGUNO);
        // Ammunition of a weapon past the table would index out of it: give nothing instead.
        if (p->premiar < -2 || p->premiar >= MAX_ARMAS_JUGADOR) p->premiar = PREMIO_NINGUNO;
        p->cantidad = get_config_int(sec, "cantidad", 0);
        p->vida = get_config_int(sec, "vida", 0);
        p->sprite = leer_bitmap(sec, "sprite");
        p->sonido = leer_sample(sec, "sonido");
    }
}

static void leer_clase_enemigo(int i)
{
    struct clase_enemigo *c = &clases_enemigo[i];
    char sec[32];
    char clave[32];
    snprintf(sec, sizeof(sec), "ENEMIGO_%d", i);

    c->vida = get_config_int(sec, "vida", -1);
    c->peso = entero_acotado(sec, "peso", 0, 0, MAX_PESO);
    c->dinero = get_config_int(sec, "dinero", 0);
    c->premio_idx = get_config_int(sec, "premio_idx", -1);
    // Past the prize table means no prize.
    if (c->premio_idx >= MAX_PREMIOS) c->premio_idx = -1;
    c->premio_prob = get_config_int(sec, "premio_prob", -1);
    c->spr_delay = get_config_int(sec, "spr_delay", 10);
    // The entry keeps a pointer to a node of the AI cache, so the cache must be filled before the
    // enemies are read and must outlive their use.
    c->tipo_ia = buscar_ia(get_config_string(sec, "tipo_ia", "null"));
    c->ia_azar = get_config_int(sec, "ia_azar", 0);
    c->ia_boss = get_config_int(sec, "ia_boss", 0);

    for (int j = 0; j < 4; j++) {
        snprintf(clave, sizeof(clave), "spr_%d", j);
        c->spr[j] = leer_bitmap(sec, clave);
        // Frame 0 falls back to the key "spr", the others to frame 0. With only spr_0 and spr_2
        // given, the frames are 0, 0, 2, 0. Frame 0 has to be read first for this to work.
        if (!c->spr[j]) c->spr[j] = (j == 0) ? leer_bitmap(sec, "spr") : c->spr[0];
        // Frames that share a bitmap still get a shadow and a mask of their own, which lets
        // liberar_definiciones free all four slots without releasing anything twice.
        c->sombra[j] = c->spr[j] ? crear_sombra(c->spr[j]) : NULL;
        c->mascara[j] = c->spr[j] ? crear_mascara_bitmap(c->spr[j]) : NULL;
    }
}

static void leer_arma_enemigo(int i)
{
    struct arma_enemigo *a = &armas_enemigo[i];
    char sec[32];
    // Player weapons use the same section names, but in another text object; the two don't mix
    // because set_config_data has replaced the earlier text.
    snprintf(sec, sizeof(sec), "ARMA_%d", i);

    a->spr = leer_bitmap(sec, "spr");
    a->mascara = a->spr ? crear_mascara_bitmap(a->spr) : NULL;
    a->snd_0 = leer_sample_prioridad(sec, "snd_0", 100);
    a->snd_1 = leer_sample_prioridad(sec, "snd_1", 40);
    a->vx = leer_fixed(sec, "vx");
    a->vy = leer_fixed(sec, "vy");
    a->vida = get_config_int(sec, "vida", -1);
    a->punch = get_config_int(sec, "punch", 0);
    a->t = get_config_int(sec, "t", 0);
    leer_estela(&a->estela, sec, 1);
}

void cargar_definicion_enemigos(void)
{
    DATAFILE *obj = buscar_objeto_texto(datafile_principal, "enemigos");
    if (!obj) levantar_error("ERROR: los enemigos no estan definidos en solvmain.dat");
    mensaje_definicion = "ERROR: los enemigos no estan definidos en solvmain.dat";
    set_config_data((const char *)obj->dat, obj->size);

    // One index serves both tables, which holds only while MAX_CLASES_ENEMIGO and
    // MAX_ARMAS_ENEMIGO are equal.
    for (int i = 0; i < MAX_CLASES_ENEMIGO; i++) {
        leer_clase_enemigo(i);
        leer_arma_enemigo(i);
    }
}

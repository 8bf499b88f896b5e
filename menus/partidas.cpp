// Saved games: the slot record and its files, and the save and load dialogs.
#include "menus/partidas.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "menus/dialogos.h"
#include "menus/tema.h"
#include "startup/allegro_interno.h"
#include "startup/comun.h"
#include "startup/nivel.h"
#include "world/juego.h"
#include "world/jugador.h"

// Keeps the save slots in partidas[] and moves them between memory and one packed file per slot.
// Saving copies the player's state into a slot, encodes it as bytes, writes and checks a temporary
// file, and renames it over the old one. Preparing either dialog reads the files again and marks
// missing, short or invalid ones as free. Loading then copies the chosen slot into the game state,
// limiting most values to their ranges. The slot buttons show text held in partidas[] itself, so
// the dialogs depend on that array staying in place.
struct partida_salvada partidas[NUM_PARTIDAS];

// The numbers start at this offset, four bytes each, after the description and the three reserved
// bytes.
#define POS_USADO 44

static void poner_le32(unsigned char *b, int v)
{
    // Going through unsigned keeps the bit pattern of a negative number: -1, the mark of a used
    // slot, becomes four bytes of 255.
    unsigned int u = (unsigned int)v;
    b[0] = (unsigned char)(u & 255);
    b[1] = (unsigned char)((u >> 8) & 255);
    b[2] = (unsigned char)((u >> 16) & 255);
    b[3] = (unsigned char)((u >> 24) & 255);
}

static int tomar_le32(const unsigned char *b)
{
    // Lowest byte first: 300 is stored as 44, 1, 0, 0 and read back as 44 + 256. Each byte is
    // widened to unsigned before its shift, so a high bit in b[3] does not overflow an int.
    unsigned int u = (unsigned int)b[0] | ((unsigned int)b[1] << 8) | ((unsigned int)b[2] << 16) |
                     ((unsigned int)b[3] << 24);
    return (int)u;
}

// Writing field by field keeps the file free of the struct's padding and the processor's byte
// order. The order here has to match decodificar_partida, or old files would load into the wrong
// fields.
void codificar_partida(const struct partida_salvada *p, unsigned char *bytes)
{
    memcpy(bytes, p->descripcion, LARGO_DESCRIPCION + 1);
    memcpy(bytes + LARGO_DESCRIPCION + 1, p->reservado, 3);
    const int campos[] = {p->usado, p->energia, p->dinero};
    unsigned char *b = bytes + POS_USADO;
    for (int v : campos) {
        poner_le32(b, v);
        b += 4;
    }
    // usado, energia and dinero take 12 bytes, so ammo starts at 44 + 12 = 56, and the remaining
    // fields follow its last entry.
    for (int k = 0; k < MAX_ARMAS_JUGADOR; k++, b += 4)
        poner_le32(b, p->ammo[k]);
    const int resto[] = {p->arma_actual, p->bombas, p->nivel, p->dificultad};
    for (int v : resto) {
        poner_le32(b, v);
        b += 4;
    }
}

void decodificar_partida(const unsigned char *bytes, struct partida_salvada *p)
{
    // Copied as it comes, possibly without an ending 0; partida_valida tests for that before a
    // used slot is shown.
    memcpy(p->descripcion, bytes, LARGO_DESCRIPCION + 1);
    memcpy(p->reservado, bytes + LARGO_DESCRIPCION + 1, 3);
    const unsigned char *b = bytes + POS_USADO;
    int *campos[] = {&p->usado, &p->energia, &p->dinero};
    for (int *c : campos) {
        *c = tomar_le32(b);
        b += 4;
    }
    for (int k = 0; k < MAX_ARMAS_JUGADOR; k++, b += 4)
        p->ammo[k] = tomar_le32(b);
    int *resto[] = {&p->arma_actual, &p->bombas, &p->nivel, &p->dificultad};
    for (int *c : resto) {
        *c = tomar_le32(b);
        b += 4;
    }
}

void nombre_partida(int ranura, char *nombre, size_t tam)
{
    // Slot 3 gives solv03.ssv.
    snprintf(nombre, tam, "solv%02d.ssv", ranura);
}

// The level check fills info_nivel and selects the game script: the shop's level keeps its own.
static int existe_nivel(int nivel)
{
    struct info_nivel antes = info_nivel;
    int r = cargar_nivel(nivel, -1);
    info_nivel = antes;
    return r == 0;
}

int partida_valida(const struct partida_salvada *p)
{
    // The dialog shows the description as a string, so it has to end inside its field.
    if (!memchr(p->descripcion, 0, LARGO_DESCRIPCION + 1))
        return 0;
    if (p->arma_actual < 0 || p->arma_actual >= MAX_ARMAS_JUGADOR)
        return 0;
    if (p->dificultad < 0 || p->dificultad > 2)
        return 0;
    // The level is tried last, after the cheap tests, and a number below 1 never reaches
    // cargar_nivel.
    return p->nivel >= 1 && existe_nivel(p->nivel);
}

// Up to tam bytes of the packed file nombre, or -1 when it is no regular file or does not open
// as a packed one: a pipe in a slot's place would hold the open for ever.
static long leer_empaquetado(const char *nombre, unsigned char *bytes, long tam)
{
    int fd = abrir_archivo_normal(nombre, NULL);
    if (fd < 0)
        return -1;
    // The library opens a packed file from a descriptor only through its internal opener. A file
    // that is no packed one it refuses and closes; only when memory runs out does it leave the
    // descriptor open, and then it cannot be told apart from a closed one here.
    PACKFILE *f = _pack_fdopen(fd, "rp");
    if (!f)
        return -1;
    long n = pack_fread(bytes, tam, f);
    pack_fclose(f);
    return n;
}

static void leer_partida(int ranura)
{
    struct partida_salvada *p = &partidas[ranura];
    // Bytes a short file does not reach keep what the slot held.
    unsigned char bytes[TAM_PARTIDA];
    codificar_partida(p, bytes);
    char nombre[32];
    nombre_partida(ranura, nombre, sizeof nombre);
    long leidos = leer_empaquetado(nombre, bytes, TAM_PARTIDA);
    if (leidos < 0)
        return;
    decodificar_partida(bytes, p);
    if (leidos < TAM_PARTIDA || (p->usado && !partida_valida(p)))
        p->usado = 0;
}

void leer_partidas(void)
{
    // Cleared first, because leer_partida returns early on a missing file and would otherwise
    // leave an old mark standing.
    for (int s = 0; s < NUM_PARTIDAS; s++)
        partidas[s].usado = 0;
    for (int s = 0; s < NUM_PARTIDAS; s++)
        leer_partida(s);
}

// The new file, as a regular file of ours: never through a link, and never waiting on a pipe of
// its name. NULL, with that name left as it was, when it holds something else.
static PACKFILE *crear_empaquetado(const char *nombre)
{
    int fd = open(nombre, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0)
        return NULL;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return NULL;
    }
    PACKFILE *f = _pack_fdopen(fd, "wp");
    if (!f) {
        close(fd);
        remove(nombre);
    }
    return f;
}

// A packed write that failed may only show when the library flushes at close, which does not
// report it: the file is read back instead.
static int escribir_y_comprobar(PACKFILE *f, const char *nombre, const unsigned char *bytes)
{
    long escritos = pack_fwrite(bytes, TAM_PARTIDA, f);
    int error = pack_ferror(f);
    if (pack_fclose(f) != 0 || error || escritos != TAM_PARTIDA)
        return -1;

    unsigned char leidos[TAM_PARTIDA + 1];
    long n = leer_empaquetado(nombre, leidos, TAM_PARTIDA + 1);
    if (n != TAM_PARTIDA || memcmp(leidos, bytes, TAM_PARTIDA) != 0)
        return -1;

    // On disk before it replaces the old file, so a crash leaves one or the other.
    int fd = abrir_archivo_normal(nombre, NULL);
    if (fd < 0)
        return -1;
    int r = fsync(fd);
    int error_sync = errno;
    close(fd);
    if (r != 0 && error_sync != EINVAL)
        return -1;
    return 0;
}

int escribir_partida(int ranura)
{
    unsigned char bytes[TAM_PARTIDA];
    codificar_partida(&partidas[ranura], bytes);
    char nombre[32], nuevo[40];
    nombre_partida(ranura, nombre, sizeof nombre);
    // A pipe, a device or a folder of the slot's name is no slot: it is not replaced.
    struct stat st;
    if (stat(nombre, &st) == 0 ? !S_ISREG(st.st_mode) : errno != ENOENT)
        return -1;
    snprintf(nuevo, sizeof nuevo, "%s.tmp", nombre);
    PACKFILE *f = crear_empaquetado(nuevo);
    if (!f)
        return -1;
    if (escribir_y_comprobar(f, nuevo, bytes) != 0 || rename(nuevo, nombre) != 0) {
        remove(nuevo);
        return -1;
    }
    return 0;
}

void describir_partida(char *descripcion, const struct tm *t, int nivel, int dinero)
{
    char texto[96];
    // With a four-digit year, a three-digit level and nine digits of money this takes 32
    // characters. tm_mon counts from 0 and tm_year from 1900, hence the additions.
    snprintf(texto, sizeof texto, "%02d:%02d %02d/%02d/%04d L%03d $%09d", t->tm_hour, t->tm_min,
             t->tm_mday, t->tm_mon + 1, t->tm_year + 1900, nivel, dinero);
    size_t n = strlen(texto);
    // A longer text, from a larger level or sum, is cut to the field.
    if (n > LARGO_DESCRIPCION)
        n = LARGO_DESCRIPCION;
    // The bytes after the ending 0 keep what the slot held.
    memcpy(descripcion, texto, n);
    descripcion[n] = 0;
    descripcion[LARGO_DESCRIPCION] = 0;
}

int guardar_partida(int ranura, const struct tm *t)
{
    struct partida_salvada *p = &partidas[ranura];
    describir_partida(p->descripcion, t, nivel_actual, jugador.dinero);
    // Marked before the loop below, which skips free slots; unmarked, the chosen slot would not be
    // written and the answer would stay -1.
    p->usado = -1;
    p->energia = jugador.energia;
    p->dinero = jugador.dinero;
    memcpy(p->ammo, jugador.ammo, sizeof p->ammo);
    p->arma_actual = jugador.arma_actual;
    p->bombas = jugador.bombas;
    p->nivel = nivel_actual;
    p->dificultad = dificultad;

    // Every used slot is written back; only the chosen one decides the answer, since a failed
    // rewrite of another leaves its file as it was.
    int resultado = -1;
    for (int s = 0; s < NUM_PARTIDAS; s++) {
        if (!partidas[s].usado)
            continue;
        int r = escribir_partida(s);
        if (s == ranura)
            resultado = r;
    }
    return resultado;
}

void restaurar_partida(const struct partida_salvada *p)
{
    // Energy at 0 or below would start the level with a dying ship.
    jugador.energia = limitar(p->energia, 1, ENERGIA_MAXIMA);
    for (int k = 0; k < MAX_ARMAS_JUGADOR; k++)
        jugador.ammo[k] = limitar(p->ammo[k], 0, armas_jugador[k].cant_ammo_max);
    jugador.arma_actual = limitar(p->arma_actual, 0, MAX_ARMAS_JUGADOR - 1);
    poner_dinero_y_bombas(p->dinero, p->bombas);
    nivel_actual = p->nivel;
    dificultad = limitar(p->dificultad, 0, 2);
}

// The slot buttons have to stay on consecutive rows in slot order, because rows and slots are
// converted by adding or subtracting FILA_RANURA_0. D_EXIT makes a click close the dialog and
// return its row.
const DIALOG dialogo_partidas[FILAS_DIALOGO_PARTIDAS] = {
    {tema_shadow_box_proc, 96, 40, 320, 200, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_text_proc, 104, 48, 144, 12, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    {tema_button_proc, 104, 64, 304, 16, 0, 0, 0, D_EXIT, 0, 0, (void *)"Free slot", NULL, NULL},
    {tema_button_proc, 104, 84, 304, 16, 0, 0, 0, D_EXIT, 0, 0, (void *)"Free slot", NULL, NULL},
    {tema_button_proc, 104, 104, 304, 16, 0, 0, 0, D_EXIT, 0, 0, (void *)"Free slot", NULL, NULL},
    {tema_button_proc, 104, 124, 304, 16, 0, 0, 0, D_EXIT, 0, 0, (void *)"Free slot", NULL, NULL},
    {tema_button_proc, 104, 144, 304, 16, 0, 0, 0, D_EXIT, 0, 0, (void *)"Free slot", NULL, NULL},
    {tema_button_proc, 104, 164, 304, 16, 0, 0, 0, D_EXIT, 0, 0, (void *)"Free slot", NULL, NULL},
    {tema_button_proc, 104, 184, 304, 16, 0, 0, 0, D_EXIT, 0, 0, (void *)"Free slot", NULL, NULL},
    {tema_button_proc, 208, 208, 104, 24, 0, 0, 0, D_EXIT, 0, 0, (void *)"OK", NULL, NULL},
    {NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
};

void preparar_dialogo_partidas(DIALOG *dialogo, const char *titulo)
{
    memcpy(dialogo, dialogo_partidas, sizeof dialogo_partidas);
    dialogo[FILA_TITULO_PARTIDAS].dp = (void *)titulo;
    preparar_dialogo(dialogo, 1);
    leer_partidas();
    // After the translation: descriptions are shown as they stand.
    for (int s = 0; s < NUM_PARTIDAS; s++)
        if (partidas[s].usado)
            dialogo[FILA_RANURA_0 + s].dp = partidas[s].descripcion;
}

static int ranura_de_fila(int fila)
{
    // The first slot button gives 0 and the third gives 2; OK, Esc and the other rows give -1.
    return (fila >= FILA_RANURA_0 && fila < FILA_RANURA_0 + NUM_PARTIDAS) ? fila - FILA_RANURA_0
                                                                           : -1;
}

void salvar_juego(void)
{
    DIALOG dialogo[FILAS_DIALOGO_PARTIDAS];
    preparar_dialogo_partidas(dialogo, "Save game");
    for (;;) {
        int fila = correr_popup(dialogo, 0);
        int ranura = ranura_de_fila(fila);
        if (ranura >= 0) {
            if (alerta_traducida("Save game", NULL, "Yes", "No") != ALERTA_PRIMER_BOTON)
                continue;
            time_t ahora = time(NULL);
            struct tm cero = tm();
            const struct tm *t = localtime(&ahora);
            int r = guardar_partida(ranura, t ? t : &cero);
            alerta_traducida(r == 0 ? "Game saved" : "The game could not be saved", NULL, "OK", NULL);
            return;
        }
        if (fila == FILA_OK_PARTIDAS)
            return;
        // Esc: the same dialog again.
    }
}

int cargar_juego(void)
{
    DIALOG dialogo[FILAS_DIALOGO_PARTIDAS];
    preparar_dialogo_partidas(dialogo, "Load game");
    for (;;) {
        // do_dialog does not put back what lay beneath, and need not: either play follows or the
        // title is painted again.
        int fila = correr_dialogo(dialogo, 0);
        int ranura = ranura_de_fila(fila);
        if (ranura >= 0) {
            // Missing, short and invalid files all end up with usado 0, so this one test refuses
            // them.
            if (!partidas[ranura].usado) {
                alerta_traducida("Is not a saved game", NULL, "OK", NULL);
                continue;
            }
            restaurar_partida(&partidas[ranura]);
            // Nonzero tells atender_opcion_menu to start play from the restored state.
            return -1;
        }
        if (fila == FILA_OK_PARTIDAS)
            return 0;
    }
}

// Settings globals and the settings file "solvane.cfg".
#include "startup/config.h"

#include <allegro.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "startup/comun.h"
#include "startup/verificar.h"

struct teclado teclado;

int nivel_detalle = 10;
int detalle_automatico = 0;
int quiere_videos = -1;
int quiere_snd = -1;
int volumen_sonido = 255;
int quiere_musica = -1;
int volumen_musica = 255;
int quiere_debug = 0;
int quiere_usar_joystick = 0;
int numero_de_joystick = 0;
int quiere_usar_mouse = 0;
int mouse_velocidad = 16;

static const char ARCHIVO_CONFIG[] = "solvane.cfg";
#define TAM_MAXIMO_CONFIG (1 << 20)  // the game's own file is a few hundred bytes

#define LIMITAR INT_MIN  // si_fuera: a value out of range is brought to the nearer bound
#define SIN_LIMITE INT_MIN, INT_MAX

// One row per key of the file, in the order the keys are written (and stand in a file written from
// scratch). Each setting's limits are here only: the file reader and the dialogs keep values that
// index tables or reach the sound library to them; an edited file could hold anything.
struct ajuste {
    const char *seccion;
    const char *clave;
    int *variable;
    int minimo, maximo;
    int si_fuera;  // taken when the value is out of range (key bindings: their default), or LIMITAR
};

static const char TECLADO[] = "solvane_keyboard";

static const struct ajuste ajustes[] = {
    {TECLADO, "arr", &teclado.arr, 1, KEY_MAX - 1, KEY_UP},
    {TECLADO, "abj", &teclado.abj, 1, KEY_MAX - 1, KEY_DOWN},
    {TECLADO, "izq", &teclado.izq, 1, KEY_MAX - 1, KEY_LEFT},
    {TECLADO, "der", &teclado.der, 1, KEY_MAX - 1, KEY_RIGHT},
    {TECLADO, "sht", &teclado.sht, 1, KEY_MAX - 1, KEY_Z},
    {TECLADO, "wpn", &teclado.wpn, 1, KEY_MAX - 1, KEY_X},
    {TECLADO, "bmb", &teclado.bmb, 1, KEY_MAX - 1, KEY_C},
    {"solvane_detalle", "nivel_detalle", &nivel_detalle, 0, 10, LIMITAR},
    {"solvane_detalle", "quiere_videos", &quiere_videos, SIN_LIMITE, LIMITAR},
    {"solvane_detalle", "detalle_automatico", &detalle_automatico, SIN_LIMITE, LIMITAR},
    {"solvane_snd", "quiere_snd", &quiere_snd, SIN_LIMITE, LIMITAR},
    {"solvane_snd", "volumen_sonido", &volumen_sonido, 0, 255, LIMITAR},
    {"solvane_snd", "quiere_musica", &quiere_musica, SIN_LIMITE, LIMITAR},
    {"solvane_snd", "volumen_musica", &volumen_musica, 0, 255, LIMITAR},
    {"MELDA_QUIERE_DEBUG", "MELDA_QUIERE_DEBUG", &quiere_debug, SIN_LIMITE, LIMITAR},
    {"solvane_joystick", "quiere_usar_joystick", &quiere_usar_joystick, SIN_LIMITE, LIMITAR},
    // Kept while the stick is unplugged; the ship and the set-up check it against num_joysticks.
    {"solvane_joystick", "numero_de_joystick", &numero_de_joystick, 0, MAX_JOYSTICKS - 1, 0},
    {"solvane_mouse", "quiere_usar_mouse", &quiere_usar_mouse, SIN_LIMITE, LIMITAR},
    {"solvane_mouse", "mouse_velocidad", &mouse_velocidad, 0, 32, LIMITAR},
};
#define NUM_AJUSTES ((int)(sizeof ajustes / sizeof ajustes[0]))

void poner_teclas_defecto(void)
{
    for (int i = 0; i < NUM_AJUSTES; i++)
        if (ajustes[i].seccion == TECLADO)
            *ajustes[i].variable = ajustes[i].si_fuera;
}

static int en_rango(const struct ajuste *a, int v)
{
    if (v >= a->minimo && v <= a->maximo)
        return v;
    if (a->si_fuera != LIMITAR)
        return a->si_fuera;
    return limitar(v, a->minimo, a->maximo);
}

static const struct ajuste *ajuste_de(const int *variable)
{
    for (int i = 0; i < NUM_AJUSTES; i++)
        if (ajustes[i].variable == variable)
            return &ajustes[i];
    return NULL;
}

int maximo_ajuste(const int *variable)
{
    const struct ajuste *a = ajuste_de(variable);
    return a ? a->maximo : INT_MAX;
}

int ajuste_en_rango(const int *variable, int valor)
{
    const struct ajuste *a = ajuste_de(variable);
    return a ? en_rango(a, valor) : valor;
}

// What leer_texto_config found under the name "solvane.cfg".
#define CONFIG_NINGUNO 0        // nothing
#define CONFIG_NORMAL 1         // a regular file, read
#define CONFIG_NO_NORMAL (-1)   // a pipe, a folder, a device, an unreadable file
#define CONFIG_GRANDE (-2)      // a regular file too large to be the game's

// The file's text when "solvane.cfg" is a regular file that can be read (malloc'd and
// terminated, *tam its length); NULL otherwise, *estado saying why. A pipe never hangs the game:
// it is opened without blocking and tested before any read.
static char *leer_texto_config(int *tam, int *estado)
{
    *tam = 0;
    *estado = CONFIG_NINGUNO;
    struct stat st;
    int fd = abrir_archivo_normal(ARCHIVO_CONFIG, &st);
    if (fd < 0) {
        if (errno != ENOENT || lstat(ARCHIVO_CONFIG, &st) == 0)
            *estado = CONFIG_NO_NORMAL;
        return NULL;
    }
    if (st.st_size > TAM_MAXIMO_CONFIG) {
        close(fd);
        *estado = CONFIG_GRANDE;
        return NULL;
    }
    char *texto = (char *)malloc((size_t)st.st_size + 1);
    int largo = 0;
    while (texto && largo < st.st_size) {
        ssize_t n = read(fd, texto + largo, (size_t)(st.st_size - largo));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        largo += (int)n;
    }
    close(fd);
    if (!texto) {
        *estado = CONFIG_NO_NORMAL;
        return NULL;
    }
    texto[largo] = 0;
    *tam = largo;
    *estado = CONFIG_NORMAL;
    return texto;
}

void cargar_configuracion(void)
{
    int tam, estado;
    char *texto = leer_texto_config(&tam, &estado);
    // Only the copy the parser reads: the writer keeps the player's own bytes.
    if (texto)
        limpiar_texto_config(texto, tam);
    set_config_data(texto ? texto : "", tam);
    free(texto);
    for (int i = 0; i < NUM_AJUSTES; i++) {
        const struct ajuste *a = &ajustes[i];
        *a->variable = en_rango(a, get_config_int(a->seccion, a->clave, *a->variable));
    }
    // The settings stay in memory: the library must not write this text anywhere.
    set_config_data("", 0);
}

// A growing text; a failed allocation is remembered and the result is not written.
struct texto_config {
    char *datos;
    int largo, capacidad, sin_memoria;
};

static void agregar(struct texto_config *t, const char *s, int n)
{
    if (t->sin_memoria)
        return;
    if (t->largo + n + 1 > t->capacidad) {
        int nueva = (t->largo + n + 1) * 2;
        char *d = (char *)realloc(t->datos, (size_t)nueva);
        if (!d) {
            t->sin_memoria = 1;
            return;
        }
        t->datos = d;
        t->capacidad = nueva;
    }
    memcpy(t->datos + t->largo, s, (size_t)n);
    t->largo += n;
    t->datos[t->largo] = 0;
}

static void agregar_clave(struct texto_config *t, const struct ajuste *a)
{
    char linea[128];
    int n = snprintf(linea, sizeof linea, "%s = %d\n", a->clave, *a->variable);
    agregar(t, linea, n);
}

static int es_blanco(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The section a line opens ("[name]"), copied into nombre; 0 when it opens none.
static int leer_seccion(const char *l, int n, char *nombre, int tam)
{
    int i = 0;
    while (i < n && es_blanco(l[i]))
        i++;
    if (i >= n || l[i] != '[')
        return 0;
    int k = 0;
    for (i++; i < n && l[i] != ']'; i++)
        if (k < tam - 1)
            nombre[k++] = l[i];
    nombre[k] = 0;
    return 1;
}

// The key of a "key = value" line, read as the library reads it; 0 for blanks and comments.
static int leer_clave(const char *l, int n, char *nombre, int tam)
{
    int i = 0;
    while (i < n && es_blanco(l[i]))
        i++;
    if (i >= n || l[i] == '#' || l[i] == '=')
        return 0;
    int k = 0;
    for (; i < n && !es_blanco(l[i]) && l[i] != '='; i++)
        if (k < tam - 1)
            nombre[k++] = l[i];
    nombre[k] = 0;
    return 1;
}

static int es_linea_blanca(const char *l, int n)
{
    for (int i = 0; i < n; i++)
        if (!es_blanco(l[i]))
            return 0;
    return 1;
}

// Our row of that section and key (any case, as the library finds them), or -1.
static int buscar_ajuste(const char *seccion, const char *clave)
{
    for (int i = 0; i < NUM_AJUSTES; i++)
        if (!ustricmp(ajustes[i].seccion, seccion) && !ustricmp(ajustes[i].clave, clave))
            return i;
    return -1;
}

static int es_clave_nuestra(const char *clave)
{
    for (int i = 0; i < NUM_AJUSTES; i++)
        if (!ustricmp(ajustes[i].clave, clave))
            return 1;
    return 0;
}

static int es_seccion_nuestra(const char *seccion)
{
    for (int i = 0; i < NUM_AJUSTES; i++)
        if (!ustricmp(ajustes[i].seccion, seccion))
            return 1;
    return 0;
}

// The keys of that section the old text does not hold in it, in the write order.
static void agregar_faltantes(struct texto_config *t, const char *seccion, const int *presente)
{
    for (int i = 0; i < NUM_AJUSTES; i++)
        if (!ustricmp(ajustes[i].seccion, seccion) && !presente[i])
            agregar_clave(t, &ajustes[i]);
}

// The new text: the old one with every key of ours once, in its own section, holding the
// global's value. Lines the player added (comments, other keys, other sections) stay where they
// were; a key missing from its section goes after that section's last line (the library would put
// it before the next blank line, which may lie in another section); missing sections follow at
// the end, so a file written from scratch holds the sections and keys in the write order.
static void componer_config(struct texto_config *t, const char *viejo, int tam)
{
    int presente[NUM_AJUSTES] = {0};
    int escrito[NUM_AJUSTES] = {0};
    char seccion[64] = "";
    char clave[64];

    // First pass: which keys already stand in their own section.
    for (int p = 0; p < tam;) {
        const char *l = viejo + p;
        const char *fin = (const char *)memchr(l, '\n', (size_t)(tam - p));
        int n = fin ? (int)(fin - l) : tam - p;
        p += n + 1;
        if (leer_seccion(l, n, seccion, sizeof seccion))
            continue;
        int k = leer_clave(l, n, clave, sizeof clave) ? buscar_ajuste(seccion, clave) : -1;
        if (k >= 0)
            presente[k] = 1;
    }

    // Second pass: the lines, with blank lines held back until the section goes on, so the keys
    // a section lacks can be put after its last line.
    char seccion_vista[NUM_AJUSTES] = {0};  // by row: its section's first block was completed
    struct texto_config blancos = {NULL, 0, 0, 0};
    seccion[0] = 0;
    int nuestra = 0, primera_vez = 0;
    for (int p = 0; p <= tam;) {
        const char *l = viejo + p;
        const char *fin = p < tam ? (const char *)memchr(l, '\n', (size_t)(tam - p)) : NULL;
        int n = p < tam ? (fin ? (int)(fin - l) : tam - p) : 0;
        int final = p >= tam;
        p += n + 1;

        char nueva[64];
        int abre = !final && leer_seccion(l, n, nueva, sizeof nueva);
        if (final || abre) {
            if (nuestra && primera_vez)
                agregar_faltantes(t, seccion, presente);
            if (nuestra)
                for (int i = 0; i < NUM_AJUSTES; i++)
                    if (!ustricmp(ajustes[i].seccion, seccion))
                        seccion_vista[i] = 1;
            agregar(t, blancos.datos ? blancos.datos : "", blancos.largo);
            blancos.largo = 0;
            if (final)
                break;
            snprintf(seccion, sizeof seccion, "%s", nueva);
            nuestra = es_seccion_nuestra(seccion);
            primera_vez = 0;
            for (int i = 0; nuestra && i < NUM_AJUSTES; i++)
                if (!ustricmp(ajustes[i].seccion, seccion) && !seccion_vista[i])
                    primera_vez = 1;
            agregar(t, l, n);
            agregar(t, "\n", 1);
            continue;
        }
        if (es_linea_blanca(l, n)) {
            agregar(&blancos, l, n);
            agregar(&blancos, "\n", 1);
            continue;
        }
        agregar(t, blancos.datos ? blancos.datos : "", blancos.largo);
        blancos.largo = 0;
        if (leer_clave(l, n, clave, sizeof clave)) {
            int k = buscar_ajuste(seccion, clave);
            if (k >= 0) {
                if (!escrito[k])
                    agregar_clave(t, &ajustes[k]);
                escrito[k] = 1;
                continue;
            }
            // One of our keys in another of our sections was put there by a bad write.
            if (nuestra && es_clave_nuestra(clave))
                continue;
        }
        agregar(t, l, n);
        agregar(t, "\n", 1);
    }
    free(blancos.datos);
    if (blancos.sin_memoria)
        t->sin_memoria = 1;

    // Sections the old text lacks, in the write order, a blank line before each.
    for (int i = 0; i < NUM_AJUSTES; i++) {
        const struct ajuste *a = &ajustes[i];
        if (seccion_vista[i])
            continue;
        if (t->largo > 0 && !(t->largo >= 2 && t->datos[t->largo - 2] == '\n'))
            agregar(t, "\n", 1);
        agregar(t, "[", 1);
        agregar(t, a->seccion, (int)strlen(a->seccion));
        agregar(t, "]\n", 2);
        agregar_faltantes(t, a->seccion, presente);
        for (int j = 0; j < NUM_AJUSTES; j++)
            if (!ustricmp(ajustes[j].seccion, a->seccion))
                seccion_vista[j] = 1;
    }
}

static int escribir_todo(int fd, const char *datos, int largo)
{
    while (largo > 0) {
        ssize_t n = write(fd, datos, (size_t)largo);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        datos += n;
        largo -= (int)n;
    }
    return 0;
}

static int no_guardado(const char *motivo)
{
    printf("ERROR: no se pudo guardar %s: %s\n", ARCHIVO_CONFIG, motivo);
    fflush(stdout);
    return -1;
}

int salvar_configuracion(void)
{
    int tam, estado;
    char *viejo = leer_texto_config(&tam, &estado);
    if (estado == CONFIG_GRANDE)
        return no_guardado("el archivo es demasiado grande (mas de 1 MB); se deja como esta");
    if (estado < 0)
        return no_guardado("no es un archivo normal que se pueda leer; se deja como esta");
    struct stat st;
    if (estado == CONFIG_NORMAL && (access(ARCHIVO_CONFIG, W_OK) != 0 || stat(ARCHIVO_CONFIG, &st) != 0)) {
        free(viejo);
        return no_guardado("el archivo es de solo lectura; se deja como esta");
    }
    struct texto_config t = {NULL, 0, 0, 0};
    componer_config(&t, viejo ? viejo : "", tam);
    free(viejo);
    if (t.sin_memoria) {
        free(t.datos);
        return no_guardado("sin memoria");
    }

    // A new file beside the old one (or beside what its link names), renamed over it once it is
    // whole: a failed write leaves the player's file as it was.
    char destino[PATH_MAX];
    if (estado != CONFIG_NORMAL || !realpath(ARCHIVO_CONFIG, destino))
        snprintf(destino, sizeof destino, "%s", ARCHIVO_CONFIG);
    char temporal[PATH_MAX + 16];
    snprintf(temporal, sizeof temporal, "%s.XXXXXX", destino);
    int fd = mkstemp(temporal);
    if (fd < 0) {
        free(t.datos);
        return no_guardado(strerror(errno));
    }
    mode_t mascara = umask(0);
    umask(mascara);
    mode_t modo = estado == CONFIG_NORMAL ? (st.st_mode & 07777) : (0666 & ~mascara);
    int error = 0;
    if (escribir_todo(fd, t.datos ? t.datos : "", t.largo) != 0 || fsync(fd) != 0)
        error = errno ? errno : EIO;
    if (!error && fchmod(fd, modo) != 0)
        error = errno;
    if (close(fd) != 0 && !error)
        error = errno;
    if (!error && rename(temporal, destino) != 0)
        error = errno;
    free(t.datos);
    if (error) {
        unlink(temporal);
        return no_guardado(strerror(error));
    }
    return 0;
}

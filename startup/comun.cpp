// Fatal errors, random numbers, the start-up switches and the end of the program.
#include "startup/comun.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>

#include "startup/config.h"
#include "world/sonido.h"

// Process-wide services: a SIGTERM handler that swaps itself out, a random range, command-line
// parsing and a fatal exit. leer_parametros fills the caller's struct for graphics and sound, but
// writes scroll speed and cheat mode straight into the globals here. instalar_senal_fin has to run
// after the library has installed its own handler, because the handler it saves is the one a later
// signal falls back to.
int trampa_activa = 0;
int velocidad_scroll = 1;
int sonido_instalado = 0;
char idioma[3] = "";
FONT *fuente_defecto = NULL;

// Set by the handler on whatever thread the signal hits, read by the game's own thread: an atomic
// that needs no lock, which a handler may write (a volatile flag is only safe within one thread).
static std::atomic<int> fin_pedido{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal flag must need no lock");

// Only a flag: shutting the library down here, as its own handler does, would race the game's
// own thread (ending on SIGABRT, or killed by the signal itself).
static void al_recibir_fin(int numero)
{
    (void)numero;
    fin_pedido = 1;
}

void instalar_senales(void)
{
    struct sigaction nueva;
    memset(&nueva, 0, sizeof nueva);
    nueva.sa_handler = al_recibir_fin;
    sigemptyset(&nueva.sa_mask);
    // The library's calls that wait must not fail with EINTR.
    nueva.sa_flags = SA_RESTART;
    const int senales[] = {SIGTERM, SIGINT, SIGHUP};
    for (int s : senales)
        sigaction(s, &nueva, NULL);
    signal(SIGXFSZ, SIG_IGN);
}

void atender_fin_pedido(void)
{
    if (fin_pedido)
        terminar_programa();
}

void terminar_programa(void)
{
    detener_musica();
    exit(salvar_configuracion() == 0 ? 0 : 1);
}

int leer_tecla(void)
{
    // Without a keyboard driver readkey answers at once.
    while (keyboard_driver && !keypressed()) {
        atender_fin_pedido();
        rest(1);
    }
    return readkey();
}

int abrir_archivo_normal(const char *nombre, struct stat *st)
{
    struct stat propio;
    if (!st)
        st = &propio;
    // Without O_NONBLOCK the open of a pipe waits for a writer; a regular file ignores it.
    int fd = open(nombre, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

void levantar_error(const char *mensaje)
{
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("%s\n", mensaje);
    exit(1);
}

int azar_entre(int a, int b)
{
    // Equal bounds would make span 0, and the modulo below would divide by zero.
    if (a == b) return a;
    int lo = a < b ? a : b;
    int hi = a < b ? b : a;
    // Unsigned span: bounds far apart must not overflow.
    unsigned int span = (unsigned int)hi - (unsigned int)lo;
    // For bounds 5 and -3, lo is -3 and span is 8, so the result runs from -3 to 4.
    return (int)((unsigned int)lo + (unsigned int)rand() % span);
}

int leer_parametros(int argc, char **argv, struct parametros_inicio *p)
{
    p->tarjeta = GFX_AUTODETECT;
    p->ancho = 640;
    p->alto = 480;
    p->quiere_sonido = -1;

    static const struct { const char *nombre; int ancho, alto; } tamanos[] = {
        {"-320x200", 320, 200}, {"-320x240", 320, 240}, {"-640x480", 640, 480},
        {"-800x600", 800, 600}, {"-1024x768", 1024, 768},
    };

    // Switches apply from left to right and a later one wins: "-safe -640x480" keeps GFX_SAFE but
    // asks for 640x480.
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        if (!a) continue;
        if (!stricmp(a, "-h") || !stricmp(a, "-?") || !stricmp(a, "--h") || !stricmp(a, "/?"))
            return 1;
        if (!stricmp(a, "-steroids")) velocidad_scroll = 5;
        else if (!stricmp(a, "-crazy_speed")) velocidad_scroll = 10;
        else if (!stricmp(a, "-meldavin")) trampa_activa = -1;
        else if (!stricmp(a, "-safe")) {
            p->tarjeta = GFX_SAFE;
            p->ancho = 320;
            p->alto = 200;
            p->quiere_sonido = 0;
        }
        else if (!stricmp(a, "-windowscreen")) p->tarjeta = GFX_AUTODETECT_WINDOWED;
        else if (!stricmp(a, "-fullscreen")) p->tarjeta = GFX_AUTODETECT_FULLSCREEN;
        else if (!stricmp(a, "-autoscreen")) p->tarjeta = GFX_AUTODETECT;
        else if (!stricmp(a, "-nosound")) p->quiere_sonido = 0;
        else {
            for (const auto &t : tamanos) {
                if (!stricmp(a, t.nombre)) {
                    p->ancho = t.ancho;
                    p->alto = t.alto;
                }
            }
        }
    }
    return 0;
}

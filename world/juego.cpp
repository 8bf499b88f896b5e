// The level loop and the game tick.
#include "world/juego.h"

#include <stdlib.h>

#include "cinema/cinema.h"
#include "menus/tema.h"
#include "menus/tienda.h"
#include "startup/comun.h"
#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "world/bomba.h"
#include "world/captura.h"
#include "world/clima.h"
#include "world/disparos_enemigos.h"
#include "world/disparos_jugador.h"
#include "world/enemigos.h"
#include "world/explosiones.h"
#include "world/fuego.h"
#include "world/jugador.h"
#include "world/mapa.h"
#include "world/pantalla.h"
#include "world/particulas.h"
#include "world/premios.h"
#include "world/sonido.h"
#include "world/teclas.h"

// Runs a game level by level: jugar opens each with empezar_nivel, alternates ticks and frames
// until a flag goes up, and closes it with acabar_nivel. The 30 Hz timer merely counts the ticks
// due; the loop pays them off through actualizar_juego and then draws, so game speed does not
// follow drawing speed. nivel_terminado ends the level and is cleared at each level start, while
// salir_juego ends the whole game and is cleared once in jugar. The back buffer is created before
// the first level because the weather start is handed it.
int nivel_actual = 0;
int dificultad = 1;
int salir_juego = 0;
int nivel_terminado = 0;
BITMAP *doble_buffer = NULL;

std::atomic<int> contador_velocidad{0};
std::atomic<int> contador_cuadros{0};
std::atomic<int> fps{0};
std::atomic<int> fps_med{0};
int fps_max = 0;
int fps_min = 0;

PALETTE paleta_oscura;
int scroll_mapa = 0;

void timer_velocidad(void)
{
    contador_velocidad++;
}
END_OF_FUNCTION(timer_velocidad)

void timer_fps(void)
{
    // Taken and zeroed in one step: a frame counted meanwhile by the loop is not lost.
    int cuadros = contador_cuadros.exchange(0);
    fps = cuadros;
    // Integer halving that favours recent seconds: from 0 with a steady 30 frames it gives 15, 22,
    // 26, 28, 29 and then stays at 29.
    fps_med = (fps_med.load() + cuadros) / 2;
}
END_OF_FUNCTION(timer_fps)

static int es_color_gui(int i)
{
    return i == color_negro || i == color_cara || i == color_blanco || i == color_luz ||
           i == color_sombra || i == color_oscuro || i == gui_fg_color || i == gui_mg_color ||
           i == gui_bg_color;
}

void oscurecer_paleta(float cantidad)
{
    // Starts from the palette now in force, not from the last dimmed copy, so the game palette has
    // to be set before the call.
    get_palette(paleta_oscura);
    for (int i = 0; i < PAL_SIZE; i++) {
        // Dialogs drawn in the theme's colours stay bright over the dimmed game.
        if (es_color_gui(i))
            continue;
        float h, s, v;
        // Palette entries run 0..63 and the conversion wants 0..255, hence the 4. With cantidad
        // 0.25 a white of 63 becomes 252, loses a quarter of full brightness to reach 188, and is
        // stored as 47.
        rgb_to_hsv(paleta_oscura[i].r * 4, paleta_oscura[i].g * 4, paleta_oscura[i].b * 4, &h, &s,
                   &v);
        v -= cantidad;
        // The amount is subtracted, not scaled, so entries darker than cantidad would go negative;
        // they end up black.
        if (v < 0)
            v = 0;
        int r, g, b;
        hsv_to_rgb(h, s, v, &r, &g, &b);
        paleta_oscura[i].r = r / 4;
        paleta_oscura[i].g = g / 4;
        paleta_oscura[i].b = b / 4;
    }
}

void restaurar_paleta_juego(void)
{
    set_palette(pal_game);
    color_map = &tabla_transparencia;
    rgb_map = &tabla_rgb;
    set_trans_blender(128, 128, 128, 128);
    // Both guards matter: this also runs when no game holds a buffer or no graphics mode is set.
    if (doble_buffer)
        clear_to_color(doble_buffer, 0);
    if (screen)
        clear_to_color(screen, 0);
    clear_keybuf();
    instalar_tema_gui();
    set_mouse_sprite(NULL);
    // After the theme: its colours are left undimmed.
    oscurecer_paleta(0.25f);
}

void crear_doble_buffer(void)
{
    // A second call replaces the buffer instead of leaking the first.
    destruir_doble_buffer();
    // create_system_bitmap needs a graphics driver; the headless harness and tests have none
    // (screen NULL) and get a memory bitmap instead.
    if (screen)
        doble_buffer = create_system_bitmap(ANCHO_BUFFER, ALTO_BUFFER);
    else
        doble_buffer = create_bitmap(ANCHO_BUFFER, ALTO_BUFFER);
    if (!doble_buffer)
        levantar_error("ERROR: fallo la creacion del doble buffer! (falta RAM?)");
}

void destruir_doble_buffer(void)
{
    if (doble_buffer) {
        destroy_bitmap(doble_buffer);
        doble_buffer = NULL;
    }
}

void liberar_mundo(void)
{
    liberar_enemigos();
    liberar_disparos_enemigos();
    liberar_disparos_jugador();
    liberar_particulas();
    liberar_explosiones(&explosiones_suelo);
    liberar_explosiones(&explosiones_aire);
    liberar_emisores_fuego();
    liberar_particulas_fuego();
    liberar_premios();
}

// Per-level start before the shop: flags, ship, level check, lists, scroll. Returns the check
// mode's answer of cargar_nivel (non-zero: no such level).
static int preparar_nivel(void)
{
    nivel_terminado = 0;
    reiniciar_jugador_nivel();
    int r = cargar_nivel(nivel_actual, -1);
    if (r != 0)
        return r;
    // Only after the check has passed: for a level that does not exist, the old lists stay until
    // jugar frees them on its way out.
    liberar_mundo();
    scroll_mapa = SCROLL_INICIAL;
    return 0;
}

void cargar_nivel_juego(void)
{
    if (cargar_nivel(nivel_actual, 0) != 0)
        levantar_error("Fallo la carga del nivel!");
    // Needs the freshly loaded enemy grid, and must come after liberar_mundo, which would delete
    // the enemies placed here.
    agregar_enemigos_iniciales();
}

// Level music and weather.
static void arrancar_nivel(void)
{
    reproducir_musica(info_nivel.musica);
    iniciar_clima(doble_buffer, info_nivel.clima_c, info_nivel.clima_t, info_nivel.clima_d);
}

void terminar_nivel(void)
{
    // The module lives in the level datafile: stop it first.
    detener_musica();
    descargar_datafile_nivel();
    if (mapa_fondo) {
        destroy_bitmap(mapa_fondo);
        mapa_fondo = NULL;
    }
}

static void aviso(const char *texto)
{
    restaurar_paleta_juego();
    if (screen)
        clear_to_color(screen, 0);
    clear_keybuf();
    alert(get_config_text(texto), NULL, NULL, get_config_text("OK"), NULL, 0, 0);
}

int empezar_nivel(int interactivo)
{
    int r = preparar_nivel();
    if (r != 0)
        return r;
    restaurar_paleta_juego();
    if (interactivo) {
        ejecutar_tienda();
        reproducir_cinema(info_nivel.cine_in);
    }
    // The shop and the cut-scene have run since the first call, so palette, colour maps and
    // buffers are set up again for play.
    restaurar_paleta_juego();
    cargar_nivel_juego();

    if (interactivo) {
        if (install_int_ex(timer_velocidad, BPS_TO_TIMER(30)) != 0)
            levantar_error("ERROR: no hay espacio para instalar el timer a 30 fps\n");
        if (install_int(timer_fps, 1000) != 0)
            levantar_error("ERROR: no hay espacio para instalar el timer a 1000 milisegundos!\n");
    }
    // Cleared after the slow loading and the timer start, so the first frame has no backlog of
    // ticks to catch up.
    contador_velocidad = 0;
    fps = 0;
    contador_cuadros = 0;
    arrancar_nivel();
    return 0;
}

int acabar_nivel(int interactivo)
{
    detener_musica();
    if (interactivo) {
        remove_int(timer_fps);
        remove_int(timer_velocidad);
    }
    terminar_nivel();

    // Tested before completion: a ship destroyed in the tick that also completes the level still
    // means game over, and nivel_actual does not advance.
    if (nave_destruida) {
        nivel_terminado = 0;
        salir_juego = -1;
        if (interactivo) {
            reproducir_cinema(game_over);
            aviso("Game Over");
        }
        return -1;
    }
    if (nivel_terminado) {
        if (interactivo)
            reproducir_cinema(info_nivel.cine_out);
        // May step past the last level; the next empezar_nivel then fails its check and jugar
        // shows the closing message. A level left with neither flag of success nor a destroyed
        // ship keeps its number.
        nivel_actual++;
    }
    return 0;
}

void jugar(int continuar)
{
    salir_juego = 0;
    if (continuar == 0) {
        nivel_actual = 1;
        reiniciar_jugador_nuevo_juego();
    }
    // The largest int, so the first second with frames becomes the minimum.
    fps_min = 2147483647;
    fps_max = 0;
    fps_med = 0;

    LOCK_VARIABLE(fps_med);
    LOCK_VARIABLE(contador_velocidad);
    LOCK_FUNCTION(timer_velocidad);
    LOCK_VARIABLE(contador_cuadros);
    LOCK_VARIABLE(fps);
    LOCK_FUNCTION(timer_fps);

    crear_doble_buffer();
    restaurar_paleta_juego();
    if (nivel_actual == 1)
        reproducir_cinema(game_intro);
    iniciar_captura_video();

    while (!salir_juego) {
        // Leaving here skips acabar_nivel, which is right because a failed check returns before
        // timers, music or level data are set up.
        if (empezar_nivel(-1) != 0) {
            aviso("This is the end of the game");
            salir_juego = -1;
            break;
        }

        while (!nivel_terminado && !salir_juego) {
            // Between two frames, where ending is safe.
            atender_fin_pedido();
            // A frame that took 100 ms leaves about 3 ticks due, run back to back before one
            // drawing. With none due, the unchanged world is drawn again and still counts as a
            // frame.
            while (contador_velocidad > 0) {
                actualizar_juego();
                contador_velocidad--;
            }
            dibujar_juego();
            contador_cuadros++;
            int f = fps;
            if (f > fps_max)
                fps_max = f;
            if (f < fps_min && f > 0)
                fps_min = f;
            // 30 frames a second ask for detail 10, 6 ask for 2. The value gates work elsewhere:
            // damage smoke needs more than 8, weather movement more than 1.
            if (detalle_automatico)
                nivel_detalle = ajuste_en_rango(&nivel_detalle, f / 3);
        }

        acabar_nivel(-1);
    }

    liberar_mundo();
    destruir_doble_buffer();
}

// The level-end fly-out: towards the middle, then straight up out of the view.
static void paso_salida_nivel(void)
{
    int w = jugador.spr[1] ? jugador.spr[1]->w : 0;
    int cx = fixtoi(jugador.x) + w / 2;
    if (abs(cx - ANCHO_NIVEL / 2) > 2 * w) {
        if (cx > ANCHO_NIVEL / 2)
            jugador.dx = fixsub(jugador.dx, itofix(3));
        else
            jugador.dx = fixadd(jugador.dx, itofix(3));
    } else {
        jugador.dx = 0;
    }
    // The position itself is moved, since controlar_jugador may zero the speed later in the same
    // tick. From y = 200 with the speed zeroed, 20 ticks reach 0 and the next one ends the level.
    if (fixtoi(jugador.y) > 5) {
        jugador.y = fixsub(jugador.y, itofix(10));
        jugador.dy = fixsub(jugador.dy, ftofix(3.75));
    } else {
        nivel_terminado = -1;
    }
}

void actualizar_juego(void)
{
    actualizar_musica();
    // The buffer still holds the last drawn frame, so ticks run back to back offer the same
    // picture again.
    capturar_cuadro_video(doble_buffer, pal_game);

    scroll_mapa -= abs(velocidad_scroll);
    // Reaching exactly 0 is not enough: at speed 1, tick 3520 brings the view to 0 and the one
    // after goes negative and tries the exit. It waits until the enemy list is empty, and a dying
    // ship never takes it.
    if (scroll_mapa < 0) {
        scroll_mapa = 0;
        if (!lista_enemigos && jugador.energia > 0)
            paso_salida_nivel();
    }
    // The ship climbs with the view, 1 pixel whatever the scroll speed.
    if (scroll_mapa > 0)
        jugador.y = fixsub(jugador.y, itofix(1));

    if (keyboard_needs_poll())
        poll_keyboard();
    // Controls set the speed that mover_jugador applies next, and scroll_mapa is already final for
    // this tick, so all the movers below work with the same view.
    controlar_jugador();
    mover_jugador(scroll_mapa);
    mover_bomba();
    mover_enemigos(scroll_mapa);
    mover_disparos_jugador(scroll_mapa);
    mover_disparos_enemigos(scroll_mapa);
    if (nivel_detalle > 0)
        mover_particulas(0, scroll_mapa, ANCHO_NIVEL, ALTO_BUFFER);
    mover_explosiones(&explosiones_suelo);
    mover_explosiones(&explosiones_aire);
    mover_emisores_fuego(0, scroll_mapa, ANCHO_NIVEL, ALTO_BUFFER);
    mover_particulas_fuego(0, scroll_mapa, ANCHO_NIVEL, ALTO_BUFFER);
    mover_premios(0, scroll_mapa, ANCHO_NIVEL, ALTO_BUFFER);
    if (nivel_detalle > 1)
        mover_clima(doble_buffer);
    // The same row is asked for on many ticks, but its cells are zeroed once read, so each enemy
    // appears once. Coming after mover_enemigos, new ones first move on the next tick.
    agregar_enemigos_fila(scroll_mapa / LADO_CELDA);
    procesar_teclas_calientes();
}

// The player's ship: controls, movement, damage smoke, dying, resets and drawing.
#include "world/jugador.h"

#include <stdlib.h>

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "startup/sombra.h"
#include "world/bomba.h"
#include "world/disparos_jugador.h"
#include "world/explosiones.h"
#include "world/juego.h"
#include "world/particulas.h"
#include "world/sonido.h"

// Turns input into the ship's motion, shots and bombs, and runs its slow death. Each tick
// controlar_jugador merges mouse, joystick and keyboard into one control word and changes speed,
// weapon or bomb; mover_jugador then applies the speed, keeps the ship in the view and, once
// energy is gone, hands over to secuencia_muerte. That sequence sets nave_destruida and
// salir_juego, which end the level and make acabar_nivel report a game over. They share the global
// jugador, with positions in 16.16 fixed-point level pixels and its size taken from the middle
// frame.
int nave_destruida = 0;

// The next-weapon and bomb keys as they were at the last tick.
static int arma_antes = 0;
static int bomba_antes = 0;

#define ACELERACION 0x28000     // 2.5 px per tick
#define VELOCIDAD_MAXIMA 0xA0000 // 10.0
#define FRICCION 1311           // about 0.02 px per tick
// With acceleration 2.5 and friction 0.02, a ship at rest reaches about 4.96 on its second tick
// and banks then.
#define INCLINACION 0x48000     // 4.5: from here on the banking frames show

static int ancho_nave(void)
{
    return jugador.spr[1] ? jugador.spr[1]->w : 0;
}

static int alto_nave(void)
{
    return jugador.spr[1] ? jugador.spr[1]->h : 0;
}

// rand() % n that stays defined for a ship without a frame.
static int azar_hasta(int n)
{
    return n > 0 ? rand() % n : 0;
}

// The settings file may hold any scancode: only real entries of key[] are read.
static int tecla_pulsada(int codigo)
{
    return codigo > 0 && codigo < KEY_MAX && key[codigo];
}

static int leer_mouse(void)
{
    int c = 0;
    if (mouse_needs_poll())
        poll_mouse();
    int mx, my;
    get_mouse_mickeys(&mx, &my);
    // Movement counts once it passes 32 - mouse_velocidad mickeys: at 20, an mx of -13 steers left
    // and -12 does not.
    if (mx < mouse_velocidad - 32)
        c |= CONTROL_IZQUIERDA;
    if (mx > 32 - mouse_velocidad)
        c |= CONTROL_DERECHA;
    if (my < mouse_velocidad - 32)
        c |= CONTROL_ARRIBA;
    if (my > 32 - mouse_velocidad)
        c |= CONTROL_ABAJO;
    if (mouse_b & 1)
        c |= CONTROL_DISPARO;
    if (mouse_b & 2)
        c |= CONTROL_ARMA;
    if (mouse_b & 4)
        c |= CONTROL_BOMBA;
    return c;
}

static int leer_joystick(void)
{
    int c = 0;
    poll_joystick();
    // A number from the settings file that names no installed joystick reads nothing.
    if (numero_de_joystick < 0 || numero_de_joystick >= num_joysticks)
        return 0;
    JOYSTICK_INFO *j = &joy[numero_de_joystick];
    if (j->stick[0].axis[0].d1)
        c |= CONTROL_IZQUIERDA;
    if (j->stick[0].axis[0].d2)
        c |= CONTROL_DERECHA;
    if (j->stick[0].axis[1].d1)
        c |= CONTROL_ARRIBA;
    if (j->stick[0].axis[1].d2)
        c |= CONTROL_ABAJO;
    // Both are read before button 1 is cleared below; the two-button bomb test still needs them.
    int b0 = j->num_buttons > 0 && j->button[0].b;
    int b1 = j->num_buttons > 1 && j->button[1].b;
    if (b0)
        c |= CONTROL_DISPARO;
    if (j->num_buttons > 1) {
        if (b1)
            c |= CONTROL_ARMA;
        // Cleared here; the next poll sets it again while it is held.
        j->button[1].b = 0;
    }
    if (j->num_buttons > 2) {
        if (j->button[2].b)
            c |= CONTROL_BOMBA;
    } else if (j->num_buttons == 2 && b0 && b1) {
        // A pad with two buttons has none left for the bomb, so pressing both drops it, along with
        // the shot and the weapon change.
        c |= CONTROL_BOMBA;
    }
    return c;
}

static int leer_teclado(void)
{
    int c = 0;
    if (keyboard_needs_poll())
        poll_keyboard();
    if (tecla_pulsada(teclado.der))
        c |= CONTROL_DERECHA;
    if (tecla_pulsada(teclado.izq))
        c |= CONTROL_IZQUIERDA;
    if (tecla_pulsada(teclado.abj))
        c |= CONTROL_ABAJO;
    if (tecla_pulsada(teclado.arr))
        c |= CONTROL_ARRIBA;
    // One press, one step: the press is the change from up to down, since clearing key[] would
    // not last against the keyboard's auto-repeat.
    int arma = tecla_pulsada(teclado.wpn);
    if (arma && !arma_antes)
        c |= CONTROL_ARMA;
    arma_antes = arma;
    if (tecla_pulsada(teclado.sht))
        c |= CONTROL_DISPARO;
    // Likewise one bomb per press, however long the key is held.
    int bomba = tecla_pulsada(teclado.bmb);
    if (bomba && !bomba_antes)
        c |= CONTROL_BOMBA;
    bomba_antes = bomba;
    return c;
}

void controlar_jugador(void)
{
    int c = 0;
    if (quiere_usar_mouse)
        c |= leer_mouse();
    if (quiere_usar_joystick)
        c |= leer_joystick();
    c |= leer_teclado();

    // A key against the motion stops the ship first.
    if (c & CONTROL_DERECHA) {
        // Reversing costs a tick: at dx 5, left gives 0, then -2.5 on the next. With right and
        // left held together from rest, this adds 2.5 and the left test below sets dx back to 0.
        if (jugador.dx < 0)
            jugador.dx = 0;
        else
            jugador.dx = fixadd(jugador.dx, ACELERACION);
    }
    if (c & CONTROL_IZQUIERDA) {
        if (jugador.dx > 0)
            jugador.dx = 0;
        else
            jugador.dx = fixsub(jugador.dx, ACELERACION);
    }
    if (c & CONTROL_ARRIBA) {
        if (jugador.dy > 0)
            jugador.dy = 0;
        else
            jugador.dy = fixsub(jugador.dy, ACELERACION);
    }
    if (c & CONTROL_ABAJO) {
        if (jugador.dy < 0)
            jugador.dy = 0;
        else
            jugador.dy = fixadd(jugador.dy, ACELERACION);
    }
    if (c & CONTROL_DISPARO)
        disparar_jugador();
    if (c & CONTROL_ARMA)
        cambiar_arma_jugador();

    // A ship at its last energy point no longer answers the stick: it drifts.
    if (jugador.energia > 1) {
        // Each axis stops at once when its own controls are released; at energy 1 or below, frenar
        // alone slows it.
        if (!(c & (CONTROL_IZQUIERDA | CONTROL_DERECHA)))
            jugador.dx = 0;
        if (!(c & (CONTROL_ARRIBA | CONTROL_ABAJO)))
            jugador.dy = 0;
    }

    // bomba_activa blocks a second bomb while one runs, so holding the key does not empty the
    // stock at once.
    if ((c & CONTROL_BOMBA) && jugador.bombas > 0 && !bomba_activa) {
        jugador.bombas--;
        bomba_activa = -1;
        tiempo_bomba = 7;
        danar_mapa_bomba(scroll_mapa);
        if (bomba_sonido)
            reproducir_sonido(bomba_sonido, 255, 128, 1000);
    }
}

// Searches upward from the current weapon and wraps: from 14 the next candidate is 0, and a bad -3
// gives -2, folded to 13. With no other weapon loaded the selection stays.
void cambiar_arma_jugador(void)
{
    int actual = jugador.arma_actual;
    for (int i = 1; i <= MAX_ARMAS_JUGADOR; i++) {
        // Kept in 0..14 even when a saved game left a bad selection.
        int k = ((actual + i) % MAX_ARMAS_JUGADOR + MAX_ARMAS_JUGADOR) % MAX_ARMAS_JUGADOR;
        if (jugador.ammo[k] > 0 && k != actual) {
            jugador.arma_actual = k;
            return;
        }
    }
}

// Stops at zero instead of crossing it: 2000 becomes 689, 1000 becomes 0.
static fixed frenar(fixed v)
{
    if (v > 0)
        return v > FRICCION ? v - FRICCION : 0;
    if (v < 0)
        return v < -FRICCION ? v + FRICCION : 0;
    return 0;
}

static void humo_danos(int w, int h)
{
    int c = rand() % 32 + 16;
    // Arguments are drawn one by one so the order of the draws is fixed.
    for (int i = 0; i < rand() % 3 + 1; i++) {
        int ox = w / 2 + azar_entre(10, -10);
        int oy = h + azar_entre(0, -5);
        fixed pdx = ftofix(fixtof(jugador.dx) * azar_entre(0, -25) / 100.0);
        fixed pdy = decimas(azar_entre(25, 70));
        int vida = azar_entre(5, 15);
        int tam = azar_entre(3, 5);
        fixed dtam = decimas(azar_entre(5, 15));
        agregar_particula(fixadd(jugador.x, itofix(ox)), fixadd(jugador.y, itofix(oy)), pdx, pdy,
                          vida, makecol(c, c, c), tam, PARTICULA_CIRCULO, -1, dtam, NULL);
    }
    for (int i = 0; i < rand() % 3 + 1; i++) {
        int ox = w / 2 + azar_entre(10, -10);
        int oy = h + azar_entre(0, -5);
        fixed pdx = decimas(azar_entre(25, -25));
        fixed pdy = decimas(azar_entre(10, 30));
        int vida = azar_entre(3, 10);
        int verde = rand() % 255;
        agregar_particula(fixadd(jugador.x, itofix(ox)), fixadd(jugador.y, itofix(oy)), pdx, pdy,
                          vida, makecol(255, verde, 0), 1, PARTICULA_CIRCULO, 0, 0, NULL);
    }
}

static void secuencia_muerte(int w, int h)
{
    // Losing 1 to 3 points a tick, the fall from 0 to ENERGIA_DESTRUIDA takes 100 to 300 ticks,
    // about 3 to 10 seconds.
    jugador.energia -= rand() % 3 + 1;
    // Explosions grow more frequent as energy falls: -30 gives 10 chances in 100, -300 a certain
    // one.
    if (rand() % 100 < abs(jugador.energia / 3)) {
        int ex = fixtoi(jugador.x) + azar_hasta(w);
        int ey = fixtoi(jugador.y) + azar_hasta(h);
        int tam = azar_hasta(w) + w / 3;
        int vida = rand() % 30 + 10;
        poner_explosion(&explosiones_aire, ex, ey, tam, vida, 655);
        if (rand() % 100 < 25) {
            jugador.dx = rand() % 100 > 49 ? VELOCIDAD_MAXIMA : -VELOCIDAD_MAXIMA;
            jugador.dy = rand() % 100 > 49 ? VELOCIDAD_MAXIMA : -VELOCIDAD_MAXIMA;
        }
    }
    if (jugador.energia < -75) {
        int cantidad = rand() % 20 + 20;
        int tam = rand() % 40 + 40;
        int grande = rand() % 100 < 25;
        poner_explosion_grande(fixtoi(jugador.x) + w / 2, fixtoi(jugador.y) + h / 2, cantidad,
                               tam, grande);
    }
    if (jugador.energia <= ENERGIA_DESTRUIDA) {
        // salir_juego alone would count as leaving the game; acabar_nivel needs this flag to make
        // it a game over.
        nave_destruida = -1;
        salir_juego = -1;
    }
}

void mover_jugador(int arriba)
{
    int w = ancho_nave();
    int h = alto_nave();

    if (trampa_activa)
        jugador.energia = ENERGIA_MAXIMA;

    jugador.dx = limitar(jugador.dx, -VELOCIDAD_MAXIMA, VELOCIDAD_MAXIMA);
    jugador.dy = limitar(jugador.dy, -VELOCIDAD_MAXIMA, VELOCIDAD_MAXIMA);
    jugador.x = fixadd(jugador.x, jugador.dx);
    jugador.y = fixadd(jugador.y, jugador.dy);
    jugador.dx = frenar(jugador.dx);
    jugador.dy = frenar(jugador.dy);

    // The last rule wins: a view shorter than the ship keeps it at the bottom.
    if (jugador.y < 0)
        jugador.y = 0;
    if (jugador.x < 0)
        jugador.x = 0;
    if (fixtoi(jugador.x) > ANCHO_NIVEL - w)
        jugador.x = itofix(ANCHO_NIVEL - w);
    if (fixtoi(jugador.y) < arriba)
        jugador.y = itofix(arriba);
    if (fixtoi(jugador.y) > arriba + ALTO_BUFFER - h)
        jugador.y = itofix(arriba + ALTO_BUFFER - h);

    if (jugador.recarga > 0)
        jugador.recarga--;
    else
        jugador.recarga = 0;

    if (jugador.energia <= 0) {
        secuencia_muerte(w, h);
        return;
    }
    if (jugador.energia / 2 <= 29 && nivel_detalle > 8 &&
        rand() % (jugador.energia / 2 + 1) <= 14)
        humo_danos(w, h);
}

void dibujar_jugador(BITMAP *destino, int cam_x, int cam_y)
{
    int cuadro = 1;
    if (jugador.dx <= -INCLINACION)
        cuadro = 0;
    else if (jugador.dx >= INCLINACION)
        cuadro = 2;
    int sx = fixtoi(jugador.x) - cam_x;
    int sy = fixtoi(jugador.y) - cam_y;
    dibujar_sombra(destino, jugador.sombra[cuadro], sx, sy);
    if (jugador.spr[cuadro])
        draw_sprite(destino, jugador.spr[cuadro], sx, sy);
}

static void poner_en_salida(void)
{
    jugador.x = itofix((ANCHO_NIVEL - ancho_nave()) / 2);
    // Puts the ship's bottom edge at 3995, 5 pixels above the end of the starting view, 3520 + 480
    // = 4000.
    jugador.y = itofix(3995 - alto_nave());
    jugador.dx = jugador.dy = 0;
    jugador.recarga = 0;
}

void reiniciar_jugador_nivel(void)
{
    poner_en_salida();
    nave_destruida = 0;
    // A level's course depends on its own keys only.
    arma_antes = 0;
    bomba_antes = 0;
    jugador.ammo[0] = 9999;
    if (trampa_activa)
        sumar_dinero(15000);
}

void poner_dinero_y_bombas(int dinero, int bombas)
{
    jugador.dinero = limitar(dinero, 0, INT_MAX);
    jugador.bombas = limitar(bombas, 0, jugador.max_ammo);
}

void sumar_dinero(int cantidad)
{
    jugador.dinero = sumar_hasta(jugador.dinero, cantidad, INT_MAX);
}

void reiniciar_jugador_nuevo_juego(void)
{
    poner_en_salida();
    poner_dinero_y_bombas(jugador.init_money, jugador.init_bombas);
    jugador.energia = ENERGIA_MAXIMA;
    for (int k = 0; k < MAX_ARMAS_JUGADOR; k++)
        jugador.ammo[k] = 0;
    jugador.arma_actual = 0;
    jugador.ammo[0] = 1;
}

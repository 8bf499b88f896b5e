// One frame: background slice, world layers by detail, frame-rate line, HUD, then the screen.
#include "world/pantalla.h"

#include <stdio.h>

#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "startup/nivel.h"
#include "world/bomba.h"
#include "world/clima.h"
#include "world/disparos_enemigos.h"
#include "world/disparos_jugador.h"
#include "world/enemigos.h"
#include "world/explosiones.h"
#include "world/fuego.h"
#include "world/juego.h"
#include "world/jugador.h"
#include "world/particulas.h"
#include "world/premios.h"
#include "world/trazos.h"

// Composes each frame in doble_buffer from back to front and then copies it to the screen. The
// scrolling layers share the camera (0, scroll_mapa) and are clipped to the play area; the clip is
// widened to the whole buffer before dibujar_tablero draws the energy bar and status line.
// volcar_buffer comes last, since nothing drawn earlier is visible until it copies the buffer.
// tope_barra_energia holds the bar's arithmetic, apart from the drawing.
void dibujar_juego(void)
{
    BITMAP *b = doble_buffer;
    int ancho_juego = mapa_fondo ? mapa_fondo->w : ANCHO_NIVEL;
    set_clip_rect(b, 0, 0, ancho_juego - 1, b->h - 1);

    // An active bomb's flash replaces the background and every world layer for the frame; the HUD
    // is still drawn.
    if (bomba_activa) {
        dibujar_flash_bomba(b);
    } else {
        if (mapa_fondo)
            blit(mapa_fondo, b, 0, scroll_mapa, 0, 0, mapa_fondo->w, b->h);
        if (nivel_detalle > 3)
            dibujar_particulas_fuego(b, 0, scroll_mapa);
        dibujar_explosiones(explosiones_suelo, b, 0, scroll_mapa);
        dibujar_disparos_enemigos(b, 0, scroll_mapa);
        dibujar_enemigos(b, 0, scroll_mapa);
        dibujar_disparos_jugador(b, 0, scroll_mapa);
        dibujar_jugador(b, 0, scroll_mapa);
        dibujar_premios(b, 0, scroll_mapa);
        if (nivel_detalle > 0)
            dibujar_particulas(b, 0, scroll_mapa);
        dibujar_explosiones(explosiones_aire, b, 0, scroll_mapa);
        if (nivel_detalle > 1)
            dibujar_clima(b);
    }

    if (quiere_debug)
        textprintf_ex(b, font, 0, b->h - text_height(font) - 2, makecol(255, 255, 255), 0,
                      "fps:%5d fps_max:%5d fps_min:%5d fps_med:%5d", fps.load(), fps_max, fps_min,
                      fps_med.load());

    // The HUD hangs from the buffer's right edge: with a 640-wide buffer the bar starts at column
    // 602, which a 600-wide play clip would cut off.
    set_clip_rect(b, 0, 0, b->w - 1, b->h - 1);
    dibujar_tablero(b);
    volcar_buffer();
}

// Energy is multiplied before dividing, so the integer division keeps its precision. With h = 480,
// full energy gives 480 - 478 = row 2, half gives 241 and zero gives 480, just below the bitmap.
int tope_barra_energia(int energia, int h)
{
    return h - energia * (h - 2) / ENERGIA_MAXIMA;
}

void dibujar_tablero(BITMAP *destino)
{
    int w = destino->w;
    int h = destino->h;
    int tope = tope_barra_energia(jugador.energia, h);

    rellenar_rectangulo(destino, w - 38, h - 2, w - 2, 2, makecol(16, 0, 0));
    if (jugador.energia > 0)
        rellenar_rectangulo(destino, w - 38, h - 2, w - 2, tope, makecol(128, 0, 0));

    if (nivel_detalle > 3) {
        int valor = jugador.energia > 0 ? jugador.energia / 2 : 0;
        int y = tope;
        // The label follows the top of the fill but stops where a line of text still fits: with h
        // = 480 and a font 8 high, at row 472.
        if (y > h - text_height(hud_font))
            y = h - text_height(hud_font);
        textprintf_centre_ex(destino, hud_font, w - 20, y, makecol(255, 255, 255), -1, "%d%%", valor);
    }

    rect(destino, w - 38, h - 2, w - 2, 2, makecol(255, 0, 0));

    if (nivel_detalle <= 0)
        return;

    char linea[256];
    int a = jugador.arma_actual;
    const char *nombre = (a >= 0 && a < MAX_ARMAS_JUGADOR) ? armas_jugador[a].desc_short : "";
    int municion = (a >= 0 && a < MAX_ARMAS_JUGADOR) ? jugador.ammo[a] : 0;
    snprintf(linea, sizeof linea, "[$%09d][%s:%04d][B:%d]", jugador.dinero, nombre, municion,
             jugador.bombas);

    if (nivel_detalle > 8) {
        drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
        rellenar_rectangulo(destino, 0, 0, text_length(hud_font, linea) + 6,
                            text_height(hud_font) + 2, makecol(32, 32, 32));
        // The drawing mode is global, so it goes back to solid before anything else is drawn.
        solid_mode();
    } else {
        textprintf_ex(destino, hud_font, 4, 4, makecol(0, 0, 0), -1, "%s", linea);
    }
    textprintf_ex(destino, hud_font, 2, 2, makecol(255, 255, 255), -1, "%s", linea);
}

void volcar_buffer(void)
{
    if (!doble_buffer || !screen)
        return;
    if (SCREEN_W == ANCHO_BUFFER && SCREEN_H == ALTO_BUFFER)
        blit(doble_buffer, screen, 0, 0, 0, 0, ANCHO_BUFFER, ALTO_BUFFER);
    else
        stretch_blit(doble_buffer, screen, 0, 0, doble_buffer->w, doble_buffer->h, 0, 0, SCREEN_W,
                     SCREEN_H);
}

// Changes only the back buffer, so the lines show once volcar_buffer copies it.
void dibujar_lineas_barrido(int r, int g, int b)
{
    if (!doble_buffer)
        return;
    int c = makecol(r, g, b);
    for (int y = 0; y < doble_buffer->h; y += 2)
        hline(doble_buffer, 0, y, doble_buffer->w, c);
}

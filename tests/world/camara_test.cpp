// Every family drawn with a camera: its sprite at the whole-pixel level position (halves upward)
// minus the camera, nothing else touched.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "startup/config.h"
#include "startup/definiciones.h"
#include "world/disparos_enemigos.h"
#include "world/disparos_jugador.h"
#include "world/enemigos.h"
#include "world/juego.h"
#include "world/jugador.h"
#include "world/premios.h"
#include "tests/arnes/guarda.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// One object of the family at (x, y) whose sprite is spr; the draw of the family.
struct familia {
    const char *nombre;
    void (*poner)(BITMAP *spr, fixed x, fixed y);
    void (*dibujar)(BITMAP *destino, int cam_x, int cam_y);
};

template <class T>
T *nodo(T **lista, fixed x, fixed y)
{
    T *n = (T *)calloc(1, sizeof(T));
    n->x = x;
    n->y = y;
    n->sig = *lista;
    *lista = n;
    return n;
}

const familia familias[] = {
    {"enemies",
     [](BITMAP *spr, fixed x, fixed y) {
         clases_enemigo[0].spr[2] = spr;
         nodo(&lista_enemigos, x, y)->frame = 2;
     },
     dibujar_enemigos},
    {"enemy shots",
     [](BITMAP *spr, fixed x, fixed y) {
         armas_enemigo[4].spr = spr;
         nodo(&lista_disparos_enemigos, x, y)->arma = 4;
     },
     dibujar_disparos_enemigos},
    {"player shots",
     [](BITMAP *spr, fixed x, fixed y) {
         armas_jugador[4].spr = spr;
         nodo(&lista_disparos_jugador, x, y)->arma = 4;
     },
     dibujar_disparos_jugador},
    {"prizes",
     [](BITMAP *spr, fixed x, fixed y) {
         premios[3].sprite = spr;
         nodo(&lista_premios, x, y)->tipo = 3;  // angle 0: upright
     },
     dibujar_premios},
    {"the ship",
     [](BITMAP *spr, fixed x, fixed y) {
         jugador.spr[1] = spr;  // at rest: the middle frame
         jugador.dx = 0;
         jugador.x = x;
         jugador.y = y;
     },
     dibujar_jugador},
};

TEST(Camara, CadaFamiliaEnSuPosicionMenosLaCamara)
{
    guarda_globales guarda;
    guarda.guardar(clases_enemigo, armas_enemigo, armas_jugador, premios, jugador, nivel_detalle);
    nivel_detalle = 0;  // no shadows
    BITMAP *spr = solido(10, 6, 7);
    BITMAP *b = create_bitmap(640, 480);
    // 100.5 and 1050.5 round up to 101 and 1051; the camera at (7, 1000) puts the sprite's
    // top-left corner at (94, 51).
    const fixed x = itofix(100) + 0x8000, y = itofix(1050) + 0x8000;
    for (const familia &f : familias) {
        SCOPED_TRACE(f.nombre);
        clear_to_color(b, 0);
        f.poner(spr, x, y);
        f.dibujar(b, 7, 1000);
        EXPECT_EQ(contar_color(b, 7), 60);
        EXPECT_EQ(getpixel(b, 94, 51), 7);
        EXPECT_EQ(getpixel(b, 103, 56), 7);
        EXPECT_EQ(getpixel(b, 93, 51), 0);
        EXPECT_EQ(getpixel(b, 94, 50), 0);
        liberar_mundo();
    }
    destroy_bitmap(b);
    destroy_bitmap(spr);
}

}  // namespace

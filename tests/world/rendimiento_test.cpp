// The hot drawing and collision loops against straightforward versions kept here: the same
// pixels, the same drawing mode left behind and the same random draws, whatever the mix.
#include <gtest/gtest.h>
#include <allegro.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "startup/allegro_interno.h"
#include "startup/config.h"
#include "startup/definiciones.h"
#include "startup/mascara.h"
#include "world/clima.h"
#include "world/disparos_jugador.h"
#include "world/enemigos.h"
#include "world/explosiones.h"
#include "world/juego.h"
#include "world/jugador.h"
#include "world/particulas.h"
#include "world/trazos.h"
#include "tests/arnes/guarda.h"
#include "tests/world/mundo_ayuda.h"

namespace {

// A particle per particle, solid mode after each one.
void particulas_referencia(BITMAP *destino, int cam_x, int cam_y)
{
    const int translucidas = nivel_detalle > 9;
    for (const struct particula *p = lista_particulas; p; p = p->sig) {
        int px = fixtoi(p->x) - cam_x;
        int py = fixtoi(p->y) - cam_y;
        if (p->transp && translucidas)
            drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
        if (p->spr) {
            rotate_sprite(destino, p->spr, px, py, p->angulo);
        } else {
            int t = fixtoi(p->tam);
            switch (p->tipo) {
            case 0: putpixel(destino, px, py, p->color); break;
            case 1: circlefill(destino, px, py, t, p->color); break;
            case 2: rectfill(destino, px, py, px + t, py + t, p->color); break;
            case 3:
                line(destino, px, py, fixtoi(fixadd(p->x, p->dx)) - cam_x,
                     fixtoi(fixadd(p->y, p->dy)) - cam_y, p->color);
                break;
            case 4: triangle(destino, px, py, px + t, py + t, px - t, py + t, p->color); break;
            default: break;
            }
        }
        solid_mode();
    }
}

// A drop per drop, each wedge switching to translucent and back.
void clima_referencia(BITMAP *destino)
{
    const int en_cuna = nivel_detalle >= 10;
    for (int i = 0; i < cant_gotas; i++) {
        const struct gota_clima *g = &gotas[i];
        int x = fixtoi(g->x), y = fixtoi(g->y);
        if (g->tipo == 1) {
            circlefill(destino, x, y, g->tam, g->color);
        } else if (g->tipo == 0) {
            int x2 = fixtoi(fixadd(g->x, g->dx)), y2 = fixtoi(fixadd(g->y, g->dy));
            if (en_cuna) {
                drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
                triangle(destino, x, y, x2, y2, x, y + 1 + rand() % 4, g->color);
                solid_mode();
            } else {
                line(destino, x, y, x2, y2, g->color);
            }
        }
    }
}

bool iguales(BITMAP *a, BITMAP *b)
{
    for (int y = 0; y < a->h; y++)
        if (memcmp(a->line[y], b->line[y], a->w) != 0)
            return false;
    return true;
}

// The scene's own generator, so the game's rand() is left to the code under test.
struct azar_prueba {
    unsigned s;
    int hasta(int n)
    {
        s = s * 1103515245u + 12345u;
        return (int)((s >> 8) % (unsigned)n);
    }
};

// The modes a frame may find on entry: solid, translucent, and XOR with a pattern.
struct modo_entrada {
    int modo;
    bool patron;
};
const modo_entrada modos[] = {{DRAW_MODE_SOLID, false}, {DRAW_MODE_TRANS, false},
                              {DRAW_MODE_XOR, false}, {DRAW_MODE_COPY_PATTERN, true}};

// A blend table where every pair gives its own colour, so a wrong mode shows.
struct Rendimiento : public ::testing::Test {
    guarda_globales guarda;
    COLOR_MAP mezcla;
    BITMAP *a = nullptr, *b = nullptr, *patron = nullptr, *spr = nullptr;

    void SetUp() override
    {
        guarda.guardar(nivel_detalle, color_map);
        for (int i = 0; i < PAL_SIZE; i++)
            for (int j = 0; j < PAL_SIZE; j++)
                mezcla.data[i][j] = (unsigned char)(i * 7 + j * 13 + 1);
        color_map = &mezcla;
        a = create_bitmap(160, 120);
        b = create_bitmap(160, 120);
        patron = create_bitmap(8, 8);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
                putpixel(patron, x, y, (x ^ y) & 1 ? 40 : 0);
        spr = create_bitmap(9, 7);
        for (int y = 0; y < 7; y++)
            for (int x = 0; x < 9; x++)
                putpixel(spr, x, y, (x + y) % 3 ? 20 + x : 0);
    }

    void TearDown() override
    {
        liberar_particulas();
        cant_gotas = 0;
        solid_mode();
        for (BITMAP *m : {a, b, patron, spr}) destroy_bitmap(m);
        guarda.restaurar();
    }

    void entrar(const modo_entrada &m) { drawing_mode(m.modo, m.patron ? patron : NULL, 3, 5); }

    void fondo()
    {
        for (int y = 0; y < a->h; y++)
            for (int x = 0; x < a->w; x++)
                a->line[y][x] = b->line[y][x] = (unsigned char)(x * 3 + y * 5);
    }

    // n particles over the bitmap and a little past it, every shape, some with a sprite,
    // translucent where transp says, in the order given.
    void particulas(azar_prueba &z, const std::vector<int> &transp)
    {
        for (size_t i = 0; i < transp.size(); i++) {
            int tipo = z.hasta(7) - 1;  // -1 and 5 are unknown shapes
            agregar_particula(itofix(z.hasta(200) - 20), itofix(1000 + z.hasta(160) - 20),
                              itofix(z.hasta(11) - 5), itofix(z.hasta(11) - 5), 10,
                              z.hasta(256), z.hasta(8), tipo, transp[i], 0,
                              z.hasta(6) == 0 ? spr : nullptr);
        }
    }
};

TEST_F(Rendimiento, ParticulasComoLaReferencia)
{
    azar_prueba z = {77};
    std::vector<std::vector<int>> mezclas = {
        {},
        {0},
        {-1},
        {0, -1, -1, 0, 0, -1, 0},
        {-1, -1, -1, 0},
        {0, 0, 0, 0},
    };
    std::vector<int> larga;
    for (int i = 0; i < 300; i++)
        larga.push_back(z.hasta(3) ? 0 : -1);
    mezclas.push_back(larga);

    for (int detalle : {9, 10}) {
        nivel_detalle = detalle;
        for (const modo_entrada &m : modos) {
            for (size_t k = 0; k < mezclas.size(); k++) {
                particulas(z, mezclas[k]);
                std::vector<int> vidas;
                fondo();
                entrar(m);
                particulas_referencia(a, 0, 1000);
                int modo_ref = _drawing_mode;
                for (struct particula *p = lista_particulas; p; p = p->sig)
                    vidas.push_back(p->vida);
                entrar(m);
                dibujar_particulas(b, 0, 1000);
                SCOPED_TRACE(::testing::Message() << "detail " << detalle << ", mode " << m.modo
                                                  << ", mix " << k);
                EXPECT_TRUE(iguales(a, b));
                EXPECT_EQ(_drawing_mode, modo_ref) << "mode left behind";
                size_t i = 0;
                for (struct particula *p = lista_particulas; p; p = p->sig, i++)
                    EXPECT_EQ(p->vida, vidas[i]) << "drawing changed a life";
                liberar_particulas();
            }
        }
    }
}

TEST_F(Rendimiento, ClimaComoLaReferenciaConLosMismosSorteos)
{
    azar_prueba z = {5};
    // Rain only, snow only, and the two mixed (a reset may change a drop's type).
    for (int mezcla = 0; mezcla < 3; mezcla++) {
        for (int detalle : {9, 10}) {
            nivel_detalle = detalle;
            for (const modo_entrada &m : modos) {
                cant_gotas = 120;
                for (int i = 0; i < cant_gotas; i++) {
                    struct gota_clima *g = &gotas[i];
                    g->tipo = mezcla < 2 ? mezcla : z.hasta(3) ? 0 : 1;
                    g->x = itofix(z.hasta(180) - 10);
                    g->y = itofix(z.hasta(140) - 10);
                    g->dx = itofix(z.hasta(9) - 4);
                    g->dy = itofix(z.hasta(9));
                    g->color = z.hasta(256);
                    g->tam = 1 + z.hasta(5);
                    g->dir = 0;
                }
                SCOPED_TRACE(::testing::Message() << "mix " << mezcla << ", detail " << detalle
                                                  << ", mode " << m.modo);
                fondo();
                srand(321);
                entrar(m);
                clima_referencia(a);
                int modo_ref = _drawing_mode;
                int siguiente_ref = rand();
                srand(321);
                entrar(m);
                dibujar_clima(b);
                EXPECT_EQ(rand(), siguiente_ref) << "the same draws";
                EXPECT_TRUE(iguales(a, b));
                EXPECT_EQ(_drawing_mode, modo_ref);
            }
        }
    }
}

// Every small shape at every offset against the library itself: whole, cut by each edge of a
// clip rectangle, or outside it; solid and translucent, learned afresh and from the copies.
TEST_F(Rendimiento, TrazosComoLaBiblioteca)
{
    azar_prueba z = {9};
    for (int pasada = 0; pasada < 2; pasada++) {
        if (pasada == 0)
            olvidar_trazos();
        for (int modo : {DRAW_MODE_SOLID, DRAW_MODE_TRANS}) {
            // Each shape lands on what the ones before left, the same in both.
            fondo();
            for (int i = 0; i < 3000; i++) {
                int cl = z.hasta(40), ct = z.hasta(30);
                int cr = cl + 1 + z.hasta(a->w - cl), cb = ct + 1 + z.hasta(a->h - ct);
                set_clip_rect(a, cl, ct, cr - 1, cb - 1);
                set_clip_rect(b, cl, ct, cr - 1, cb - 1);
                int x = cl - 20 + z.hasta(cr - cl + 40), y = ct - 20 + z.hasta(cb - ct + 40);
                int alcance = z.hasta(4) ? 6 : 30;  // now and then past what is copied
                int d[4];
                for (int &v : d)
                    v = z.hasta(2 * alcance + 1) - alcance;
                int c = z.hasta(256);
                int forma = i % 6;
                drawing_mode(modo, NULL, 0, 0);
                switch (forma) {
                case 0:
                    line(a, x, y, x + d[0], y + d[1], c);
                    trazar_linea(b, x, y, x + d[0], y + d[1], c);
                    break;
                case 1:
                    circlefill(a, x, y, abs(d[0]), c);
                    trazar_circulo(b, x, y, abs(d[0]), c);
                    break;
                case 2:
                    rectfill(a, x, y, x + d[0], y + d[0], c);
                    trazar_cuadro(b, x, y, d[0], c);
                    break;
                case 3:
                    triangle(a, x, y, x + d[0], y + d[1], x + d[2], y + d[3], c);
                    trazar_triangulo(b, x, y, x + d[0], y + d[1], x + d[2], y + d[3], c);
                    break;
                case 4: {
                    int x2 = z.hasta(a->w + 40) - 20, y2 = z.hasta(a->h + 40) - 20;
                    rectfill(a, x, y, x2, y2, c);
                    rellenar_rectangulo(b, x, y, x2, y2, c);
                    break;
                }
                default:
                    putpixel(a, x, y, c);
                    trazar_punto(b, x, y, c);
                    break;
                }
                EXPECT_EQ(_drawing_mode, modo);
                solid_mode();
                set_clip_rect(a, 0, 0, a->w - 1, a->h - 1);
                set_clip_rect(b, 0, 0, b->w - 1, b->h - 1);
                ASSERT_TRUE(iguales(a, b)) << "pass " << pasada << ", mode " << modo
                                           << ", shape " << forma << " at " << x << "," << y
                                           << " by " << d[0] << "," << d[1] << "," << d[2]
                                           << "," << d[3] << ", clip " << cl << "," << ct
                                           << " to " << cr << "," << cb;
            }
        }
    }
}

// Explosions drawn top down against the plain order of rotate_scaled_sprite calls: one at a
// time at every angle, scale, place and clip (the mapping; the rest of the layer far off the
// target, so that the layer is long enough to be drawn top down), and piles of hundreds (the
// pixels kept by the one on top), frame after frame on the same target.
TEST_F(Rendimiento, ExplosionesComoLaBiblioteca)
{
    azar_prueba z = {31};
    std::vector<BITMAP *> sprites;
    for (int k = 0; k < 4; k++) {
        int w = 1 + z.hasta(k == 3 ? 3 : 70), h = 1 + z.hasta(k == 3 ? 3 : 70);
        BITMAP *m = create_bitmap(w, h);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                m->line[y][x] = (unsigned char)(z.hasta(4) ? 1 + z.hasta(255) : 0);
        sprites.push_back(m);
    }
    auto referencia = [](struct explosion *primera, BITMAP *d, int cam_x, int cam_y) {
        for (struct explosion *e = primera; e; e = e->sig) {
            int w = fixtoi(fixmul(itofix(e->bmp->w), e->escala));
            int h = fixtoi(fixmul(itofix(e->bmp->h), e->escala));
            rotate_scaled_sprite(d, e->bmp, fixtoi(e->x) - cam_x - w / 2,
                                 fixtoi(e->y) - cam_y - h / 2, itofix(e->angulo), e->escala);
        }
    };
    struct explosion *lista = NULL;
    for (int ronda = 0; ronda < 400; ronda++) {
        int cuantas = ronda < 300 ? 1 : 1 + z.hasta(900);
        for (int i = 0; i < 500 && ronda < 300; i++)
            agregar_explosion(&lista, itofix(-5000), itofix(0), 0, 0, 10, 65536, 0, 0, sprites[0]);
        for (int i = 0; i < cuantas; i++)
            agregar_explosion(&lista, itofix(z.hasta(220) - 30), itofix(500 + z.hasta(180) - 30),
                              0, 0, 10, 66 + z.hasta(4 * 65536), 0, z.hasta(256),
                              sprites[z.hasta(sprites.size())]);
        int cl = z.hasta(30), ct = z.hasta(30);
        int cr = cl + 1 + z.hasta(a->w - cl), cb = ct + 1 + z.hasta(a->h - ct);
        const modo_entrada &m = modos[ronda % 7 == 6 ? 2 : 0];  // now and then XOR: the library's
        fondo();
        set_clip_rect(a, cl, ct, cr - 1, cb - 1);
        set_clip_rect(b, cl, ct, cr - 1, cb - 1);
        entrar(m);
        referencia(lista, a, 0, 500);
        dibujar_explosiones(lista, b, 0, 500);
        solid_mode();
        set_clip_rect(a, 0, 0, a->w - 1, a->h - 1);
        set_clip_rect(b, 0, 0, b->w - 1, b->h - 1);
        ASSERT_TRUE(iguales(a, b)) << "round " << ronda << ", " << cuantas << " explosions";
        liberar_explosiones(&lista);
    }
    for (BITMAP *m : sprites) destroy_bitmap(m);
}

// A player shot hits an enemy exactly where the masks overlap: the box test done before the
// mask call must not lose a touching edge. Solid masks, so boxes and pixels agree.
TEST(RendimientoColision, DisparoAciertaDondeLasMascarasSeTocan)
{
    guarda_globales guarda;
    guarda.guardar(clases_enemigo, armas_jugador, jugador, nivel_detalle);
    nivel_detalle = 0;
    explosion_unica explo;

    // Enemies of two widths (one and two mask columns), a 3 x 5 shot.
    BITMAP *cuerpos[2] = {solido(32, 20, 3), solido(45, 33, 3)};
    BITMAP *bala = solido(3, 5, 6);
    struct mascara *m_cuerpos[2] = {crear_mascara_bitmap(cuerpos[0]),
                                    crear_mascara_bitmap(cuerpos[1])};
    struct mascara *m_bala = crear_mascara_bitmap(bala);
    memset(clases_enemigo, 0, sizeof clases_enemigo);
    memset(armas_jugador, 0, sizeof armas_jugador);
    for (int c = 0; c < 2; c++) {
        for (int j = 0; j < 4; j++) {
            clases_enemigo[c].spr[j] = cuerpos[c];
            clases_enemigo[c].mascara[j] = m_cuerpos[c];
        }
        clases_enemigo[c].vida = 1000000;
        clases_enemigo[c].premio_idx = -1;
    }
    armas_jugador[0].spr = bala;
    armas_jugador[0].mascara = m_bala;
    armas_jugador[0].punch = 1;
    memset(&jugador, 0, sizeof jugador);
    jugador.x = itofix(500);
    jugador.y = itofix(100);

    const int ex = 100, ey = 1100;
    for (int c = 0; c < 2; c++) {
        agregar_enemigo(ex, ey, c);
        for (int oy = -8; oy <= cuerpos[c]->h + 3; oy++)
            for (int ox = -6; ox <= cuerpos[c]->w + 3; ox++) {
                struct disparo_jugador *d =
                    (struct disparo_jugador *)calloc(1, sizeof *d);
                d->x = itofix(ex + ox);
                d->y = itofix(ey + oy);
                d->vida = 50;
                d->sig = lista_disparos_jugador;
                lista_disparos_jugador = d;
            }
        mover_enemigos(1000);
        for (struct disparo_jugador *d = lista_disparos_jugador; d; d = d->sig) {
            int sx = fixtoi(d->x), sy = fixtoi(d->y);
            bool toca = probar_colision_mascaras(m_cuerpos[c], m_bala, ex, ey, sx, sy);
            EXPECT_EQ(d->vida == -1, toca) << "class " << c << " shot at " << sx - ex << ","
                                           << sy - ey;
        }
        liberar_disparos_jugador();
        liberar_enemigos();
    }

    liberar_mundo();
    for (BITMAP *m : {cuerpos[0], cuerpos[1], bala}) destroy_bitmap(m);
    for (struct mascara *m : {m_cuerpos[0], m_cuerpos[1], m_bala}) destruir_mascara(m);
    guarda.restaurar();
}

}  // namespace

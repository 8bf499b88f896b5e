// Pictures read in play: the HUD's per-cent fits its bar, and every shot stands out from the
// ground of every level, by the light of its core or rim and by the colour of most of its body.
#include <allegro.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "startup/config.h"
#include "startup/data.h"
#include "startup/definiciones.h"
#include "world/pantalla.h"
#include "tests/arnes/guarda.h"

namespace {

std::string en_juego(const std::string &nombre) { return std::string(SOLVANE_DIR_JUEGO) + "/" + nombre; }

struct Imagen : public ::testing::Test {
    static DATAFILE *principal;
    static void SetUpTestSuite()
    {
        set_color_conversion(COLORCONV_TOTAL | COLORCONV_KEEP_TRANS);
        principal = load_datafile(en_juego("solvmain.dat").c_str());
    }
    static void TearDownTestSuite()
    {
        if (principal) unload_datafile(principal);
        principal = nullptr;
    }
    void SetUp() override { ASSERT_NE(principal, nullptr) << en_juego("solvmain.dat"); }
    void *objeto(const char *nombre, int tipo)
    {
        DATAFILE *o = find_datafile_object(principal, nombre);
        return o && o->type == tipo ? o->dat : nullptr;
    }
};
DATAFILE *Imagen::principal = nullptr;

TEST_F(Imagen, ElPorcentajeCabeEnLaBarraDeEnergia)
{
    FONT *f = (FONT *)objeto("hud_font", DAT_FONT);
    ASSERT_NE(f, nullptr);
    // The bar's outline runs from w - 38 to w - 2; the text is centred on w - 20.
    for (const char *t : {"100%", "88%", "0%"}) EXPECT_LE(text_length(f, t), 34) << t;
    EXPECT_EQ(text_length(f, "0"), text_length(f, "8"));
    EXPECT_LE(text_height(f), 10);
}

// The energy bar at full, half, low and no energy, in the game's palette and HUD font: every
// pixel of the per-cent text lies inside the bar's outline and is still white once the outline
// is drawn over it.
TEST_F(Imagen, ElPorcentajeSeDibujaEnteroDentroDeLaBarra)
{
    FONT *f = (FONT *)objeto("hud_font", DAT_FONT);
    RGB *pal = (RGB *)objeto("pal_game", DAT_PALETTE);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(pal, nullptr);
    guarda_globales guarda;
    guarda.guardar(rgb_map, hud_font, nivel_detalle, jugador);
    static RGB_MAP tabla;
    create_rgb_table(&tabla, pal, NULL);
    rgb_map = &tabla;
    hud_font = f;
    nivel_detalle = 5;
    BITMAP *hud = create_bitmap_ex(8, 640, 480), *texto = create_bitmap_ex(8, 640, 480);
    const int w = hud->w, h = hud->h, blanco = makecol8(255, 255, 255);
    for (int energia : {200, 199, 150, 100, 1, 0}) {
        jugador.energia = energia;
        clear_to_color(hud, 0);
        dibujar_tablero(hud);
        // The text alone where the HUD writes it.
        int y = tope_barra_energia(energia, h);
        if (y > h - text_height(f)) y = h - text_height(f);
        clear_to_color(texto, 0);
        textprintf_centre_ex(texto, f, w - 20, y, blanco, -1, "%d%%", energia > 0 ? energia / 2 : 0);
        int tinta = 0, fuera = 0, tapada = 0, fila_alta = h;
        for (int py = 0; py < h; py++)
            for (int px = w - 40; px < w; px++) {
                if (getpixel(texto, px, py) != blanco) continue;
                tinta++;
                fila_alta = std::min(fila_alta, py);
                fuera += px <= w - 38 || px >= w - 2 || py <= 2 || py >= h - 2;
                tapada += getpixel(hud, px, py) != blanco;
            }
        EXPECT_GT(tinta, 0) << "energy " << energia;
        EXPECT_EQ(fuera, 0) << "energy " << energia << ": text outside the bar (top row " << fila_alta << ")";
        EXPECT_EQ(tapada, 0) << "energy " << energia << ": the outline covers the text (top row " << fila_alta << ")";
    }
    destroy_bitmap(hud);
    destroy_bitmap(texto);
}

// Relative luminance of a 0..255 colour, for the contrast ratio (L1 + 0.05) / (L2 + 0.05).
double luminancia(const RGB &c)
{
    auto lin = [](int v6) {
        double v = v6 / 63.0;
        return v <= 0.04045 ? v / 12.92 : pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double razon(double a, double b) { return a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05); }

// CIE L*a*b* of a palette colour, for colour differences as the eye sees them.
struct lab { double L, a, b; };

lab a_lab(const RGB &c)
{
    auto lin = [](int v6) {
        double v = v6 / 63.0;
        return v <= 0.04045 ? v / 12.92 : pow((v + 0.055) / 1.055, 2.4);
    };
    double r = lin(c.r), g = lin(c.g), b = lin(c.b);
    double X = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, Y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
           Z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

double diferencia(const lab &p, const lab &q)
{
    return sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// Hue in degrees and saturation 0..1 of a palette colour.
void tono(const RGB &c, double *h, double *s)
{
    double r = c.r / 63.0, g = c.g / 63.0, b = c.b / 63.0;
    double mx = fmax(r, fmax(g, b)), mn = fmin(r, fmin(g, b)), d = mx - mn;
    *s = mx > 0 ? d / mx : 0;
    if (d <= 0) { *h = 0; return; }
    if (mx == r) *h = 60 * fmod((g - b) / d, 6.0);
    else if (mx == g) *h = 60 * ((b - r) / d + 2);
    else *h = 60 * ((r - g) / d + 4);
    if (*h < 0) *h += 360;
}

double distancia_tono(double a, double b)
{
    double d = fabs(a - b);
    return d > 180 ? 360 - d : d;
}

// A shot's core (the brightest quarter of its pixels) and rim (the darkest quarter), its own
// colour and the colour of each of its pixels.
struct luces { double nucleo, borde; RGB color; std::vector<lab> pixeles; };

luces luces_de(BITMAP *b, const RGB *pal)
{
    std::vector<std::pair<double, int>> v;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            int c = getpixel(b, x, y);
            if (c) v.push_back({luminancia(pal[c]), c});
        }
    luces l{0, 0, RGB{0, 0, 0, 0}, {}};
    for (auto &p : v) l.pixeles.push_back(a_lab(pal[p.second]));
    if (v.empty()) return l;
    std::sort(v.begin(), v.end());
    size_t q = v.size() / 4 ? v.size() / 4 : 1;
    for (size_t i = 0; i < q; i++) {
        l.borde += v[i].first / q;
        l.nucleo += v[v.size() - 1 - i].first / q;
    }
    // The shot's own colour: the most saturated of its bright half.
    double mejor = -1;
    for (size_t i = v.size() / 2; i < v.size(); i++) {
        double h, s;
        tono(pal[v[i].second], &h, &s);
        if (s > mejor) { mejor = s; l.color = pal[v[i].second]; }
    }
    return l;
}

const double RAZON_MINIMA = 3.0;
// A pixel stands out from the ground when their colours differ by this much (CIE76)...
const double DIFERENCIA_VISIBLE = 25;
// ...and a shot reads when this share of its pixels does: a bright dot or a thin dark rim alone
// is lost on the ground while the rest of the shot melts into it.
const double PARTE_VISIBLE = 0.4;

// Every shot against colours sampled from each level's background: its bright core or its dark
// rim must stand out by RAZON_MINIMA from all but the rarest 2% of the ground, and so must
// PARTE_VISIBLE of its pixels by their colour. Enemy shots also carry a hue the grounds hardly
// use, and the player's shots keep clear of the rain's blue.
TEST_F(Imagen, LosDisparosSeVenSobreElSueloDeCadaNivel)
{
    RGB *pal = (RGB *)objeto("pal_game", DAT_PALETTE);
    ASSERT_NE(pal, nullptr);
    struct disparo { std::string nombre; luces l; bool enemigo; };
    std::vector<disparo> disparos;
    char nombre[40];
    for (int i = 0; i < 14; i++) {
        snprintf(nombre, sizeof nombre, "bala_enemiga_%d", i);
        BITMAP *b = (BITMAP *)objeto(nombre, DAT_BITMAP);
        ASSERT_NE(b, nullptr) << nombre;
        disparos.push_back({nombre, luces_de(b, pal), true});
    }
    for (int i = 0; i < 15; i++) {
        snprintf(nombre, sizeof nombre, "disparo_%d", i);
        BITMAP *b = (BITMAP *)objeto(nombre, DAT_BITMAP);
        ASSERT_NE(b, nullptr) << nombre;
        disparos.push_back({nombre, luces_de(b, pal), false});
    }
    // The rain's colour (the weather draws it as 0, 128, 200..255).
    RGB lluvia = {0, 32, 57, 0};
    double h_lluvia, s_lluvia;
    tono(lluvia, &h_lluvia, &s_lluvia);

    printf("%-16s", "shot");
    for (int n = 1; n <= 6; n++) printf("  level %d", n);
    printf("\n");
    std::vector<std::vector<double>> tabla(disparos.size()), partes(disparos.size());
    for (int n = 1; n <= 6; n++) {
        std::string archivo = en_juego("nivel_" + std::to_string(n) + ".dat");
        DATAFILE *d = load_datafile(archivo.c_str());
        ASSERT_NE(d, nullptr) << archivo;
        DATAFILE *o = find_datafile_object(d, "mapa_fondo");
        ASSERT_TRUE(o && o->type == DAT_BITMAP) << archivo;
        BITMAP *fondo = (BITMAP *)o->dat;
        std::vector<double> suelo;
        std::vector<int> muestras;
        for (int y = 2; y < fondo->h; y += 7)
            for (int x = 3; x < fondo->w; x += 7) muestras.push_back(getpixel(fondo, x, y));
        std::vector<lab> suelo_lab;
        std::vector<int> veces(256, 0);
        for (int c = 0; c < 256; c++) suelo_lab.push_back(a_lab(pal[c]));
        for (int c : muestras) {
            suelo.push_back(luminancia(pal[c]));
            veces[c]++;
        }
        for (size_t k = 0; k < disparos.size(); k++) {
            const disparo &t = disparos[k];
            std::vector<double> r;
            for (double L : suelo) r.push_back(fmax(razon(t.l.nucleo, L), razon(t.l.borde, L)));
            std::sort(r.begin(), r.end());
            double peor = r[r.size() / 50];
            tabla[k].push_back(peor);
            EXPECT_GE(peor, RAZON_MINIMA) << t.nombre << " on level " << n;
            // The ground has at most 256 colours: each is weighed by how often it was sampled.
            std::vector<std::pair<double, int>> parte;
            for (int c = 0; c < 256; c++) {
                if (!veces[c]) continue;
                int visibles = 0;
                for (const lab &p : t.l.pixeles) visibles += diferencia(p, suelo_lab[c]) >= DIFERENCIA_VISIBLE;
                parte.push_back({(double)visibles / t.l.pixeles.size(), veces[c]});
            }
            std::sort(parte.begin(), parte.end());
            double peor_parte = 0;
            size_t vistas = 0;
            for (auto &q : parte) {
                vistas += q.second;
                peor_parte = q.first;
                if (vistas > muestras.size() / 50) break;
            }
            partes[k].push_back(peor_parte);
            EXPECT_GE(peor_parte, PARTE_VISIBLE) << t.nombre << " melts into the ground of level " << n;
            if (t.enemigo) {
                double h, s;
                tono(t.l.color, &h, &s);
                int mismos = 0;
                for (int c : muestras) {
                    double hc, sc;
                    tono(pal[c], &hc, &sc);
                    if (sc > 0.35 && distancia_tono(h, hc) < 25) mismos++;
                }
                EXPECT_LT(mismos, (int)muestras.size() / 200) << t.nombre << " shares its hue with level " << n;
            }
        }
        unload_datafile(d);
    }
    for (size_t k = 0; k < disparos.size(); k++) {
        printf("%-16s", disparos[k].nombre.c_str());
        for (double r : tabla[k]) printf("  %7.1f", r);
        printf("   share standing out:");
        for (double r : partes[k]) printf(" %.2f", r);
        printf("\n");
        if (!disparos[k].enemigo) {
            double h, s;
            tono(disparos[k].l.color, &h, &s);
            EXPECT_TRUE(s < 0.3 || distancia_tono(h, h_lluvia) > 25) << disparos[k].nombre << " looks like the rain";
        }
    }
}

// Every cut-scene, in both languages: a text centred by echo_centre_x or echo_centre_xy is one
// line that fits the wrap width (a longer one is centred by its whole length and wraps under
// itself), and a sprite lies inside the picture it is put on, the last one blitted.
TEST_F(Imagen, LasEscenasCentranLineasQueCabenYDejanLosSpritesEnSuCuadro)
{
    DATAFILE *g = find_datafile_object(principal, "gamescript");
    ASSERT_NE(g, nullptr);
    set_config_data((const char *)g->dat, (int)g->size);
    std::vector<std::string> cines = {get_config_string("cine", "game_intro", "null"),
                                      get_config_string("cine", "game_over", "null")};
    char sec[32];
    for (int n = 1; n < 100; n++) {
        snprintf(sec, sizeof sec, "nivel_%d", n);
        if (std::string(get_config_string(sec, "level_dat", "null")) == "null") break;
        cines.push_back(get_config_string(sec, "cine_in", "null"));
        cines.push_back(get_config_string(sec, "cine_out", "null"));
    }
    int centrados = 0, sprites = 0;
    for (const std::string &c : cines) {
        DATAFILE *dat = load_datafile(en_juego(c).c_str());
        ASSERT_NE(dat, nullptr) << c;
        for (const char *idioma : {"guion_txt_en", "guion_txt_es"}) {
            DATAFILE *o = find_datafile_object(dat, idioma);
            ASSERT_NE(o, nullptr) << c << " " << idioma;
            std::istringstream lineas(std::string((const char *)o->dat, o->size));
            FONT *f = font;
            // Each run starts with the whole buffer as the wrap width.
            int ancho = 640, cx = 0, cy = 0, cw = 640, ch = 480;
            std::string l;
            while (std::getline(lineas, l)) {
                std::istringstream t(l);
                std::vector<std::string> p;
                for (std::string w; t >> w;) p.push_back(w);
                if (p.empty() || p[0][0] == '#') continue;
                auto entero = [&](size_t i) { return i < p.size() ? atoi(p[i].c_str()) : 0; };
                auto mapa = [&](size_t i) -> BITMAP * {
                    DATAFILE *b = i < p.size() ? find_datafile_object(dat, p[i].c_str()) : nullptr;
                    return b && b->type == DAT_BITMAP ? (BITMAP *)b->dat : nullptr;
                };
                const std::string donde = c + " " + idioma + ": " + l;
                if (p[0] == "text_font") {
                    DATAFILE *fo = p.size() > 1 ? find_datafile_object(dat, p[1].c_str()) : nullptr;
                    f = fo ? (FONT *)fo->dat : font;
                } else if (p[0] == "locate") {
                    ancho = entero(3);
                } else if (p[0] == "cls") {
                    cx = cy = 0, cw = 640, ch = 480;
                } else if (p[0] == "blit" && mapa(3)) {
                    cx = entero(1), cy = entero(2), cw = mapa(3)->w, ch = mapa(3)->h;
                } else if (p[0] == "stretch_blit") {
                    cx = entero(1), cy = entero(2), cw = entero(3), ch = entero(4);
                } else if (p[0] == "sprite") {
                    BITMAP *b = mapa(3);
                    ASSERT_NE(b, nullptr) << donde;
                    int x = entero(1), y = entero(2);
                    EXPECT_TRUE(x >= cx && y >= cy && x + b->w <= cx + cw && y + b->h <= cy + ch)
                        << donde << ": a " << b->w << "x" << b->h << " sprite outside its picture at " << cx << "," << cy
                        << " of " << cw << "x" << ch;
                    sprites++;
                } else if (p[0] == "echo_centre_x" || p[0] == "echo_centre_xy") {
                    std::string texto = l.substr(l.find(p[0]) + p[0].size());
                    texto.erase(0, texto.find_first_not_of(' '));
                    texto.erase(texto.find_last_not_of(' ') + 1);
                    EXPECT_LE(text_length(f, texto.c_str()), ancho) << donde << ": wraps at " << ancho;
                    centrados++;
                }
            }
        }
        unload_datafile(dat);
    }
    EXPECT_GT(centrados, 0);
    EXPECT_GT(sprites, 0);
}

}  // namespace

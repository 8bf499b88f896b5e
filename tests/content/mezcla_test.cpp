// The sound mix as the game makes it: samples through Allegro's mixer at the volumes and pans the
// world plays them with, and each level's module rendered by DUMB at 11025 Hz. A dense second of
// play (fire held, kills, ground blasts, enemy fire) over the loudest second of each level's music
// must never reach full scale, the basic gun stays light, and the music stays audible.
#include <aldumb.h>
#include <allegro.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const int FREC_SALIDA = 44100;
const int FREC_MUSICA = 11025;
const int VOCES = 8;   // the library's default voice count for mixing drivers; the stream takes one

std::string en_juego(const std::string &nombre) { return std::string(SOLVANE_DIR_JUEGO) + "/" + nombre; }

// A sample as mono floats, full scale 1.
struct muestra {
    std::vector<float> v;
    int frec = 0;
};

bool leer_muestra(DATAFILE *d, const char *nombre, muestra &m)
{
    DATAFILE *o = find_datafile_object(d, nombre);
    if (!o || o->type != DAT_SAMPLE) return false;
    SAMPLE *s = (SAMPLE *)o->dat;
    m.frec = s->freq;
    int canales = s->stereo ? 2 : 1;
    m.v.resize(s->len);
    for (unsigned long i = 0; i < s->len; i++) {
        // The library keeps samples unsigned; stereo ones are folded to mono.
        double x = 0;
        for (int c = 0; c < canales; c++)
            x += s->bits == 8 ? (((unsigned char *)s->data)[i * canales + c] - 128) / 128.0
                              : (((unsigned short *)s->data)[i * canales + c] - 32768) / 32768.0;
        m.v[i] = (float)(x / canales);
    }
    return true;
}

// Stereo output buffer, full scale 1 per channel.
struct mezcla {
    std::vector<float> l, r;
    explicit mezcla(int n) : l(n, 0.0f), r(n, 0.0f) {}
};

// One play_sample: volume 0..255, pan 0..255, frequency 1000 = own pitch. The mixer plays a
// centred voice at half volume on each side and a fully panned one at full volume on its side.
struct voz {
    const muestra *m;
    int inicio, vol, pan, frec;
};

void mezclar_voz(mezcla &s, const voz &v)
{
    double paso = v.m->frec * (v.frec / 1000.0) / FREC_SALIDA;
    double gl = v.vol / 255.0 * (255 - v.pan) / 255.0, gr = v.vol / 255.0 * v.pan / 255.0;
    for (int i = v.inicio; i < (int)s.l.size(); i++) {
        double p = (i - v.inicio) * paso;
        size_t k = (size_t)p;
        if (k + 1 >= v.m->v.size()) break;
        double x = v.m->v[k] + (v.m->v[k + 1] - v.m->v[k]) * (p - k);
        s.l[i] += (float)(x * gl);
        s.r[i] += (float)(x * gr);
    }
}

// The module as the game starts it at full music volume and detail above 5 (stereo), from
// second desde for segundos seconds, at the output rate (each 11025 Hz frame held).
bool musica(DUH *duh, double desde, double segundos, mezcla &s)
{
    DUH_SIGRENDERER *sr = duh_start_sigrenderer(duh, 0, 2, (long)(desde * 65536.0));
    if (!sr) return false;
    int n = (int)(segundos * FREC_MUSICA);
    std::vector<short> buf((size_t)n * 2);
    long hechos = duh_render(sr, 16, 0, 1.0f, 65536.0f / FREC_MUSICA, n, buf.data());
    duh_end_sigrenderer(sr);
    int rel = FREC_SALIDA / FREC_MUSICA;
    for (long i = 0; i < hechos; i++)
        for (int k = 0; k < rel && i * rel + k < (long)s.l.size(); k++) {
            // The stream plays as one centred voice at volume 255.
            s.l[i * rel + k] += buf[i * 2] / 32768.0f * 0.5f;
            s.r[i * rel + k] += buf[i * 2 + 1] / 32768.0f * 0.5f;
        }
    return true;
}

double rms(const std::vector<float> &v)
{
    double s = 0;
    for (float x : v) s += (double)x * x;
    return v.empty() ? 0 : sqrt(s / v.size());
}

double db(double x) { return 20 * log10(x > 1e-9 ? x : 1e-9); }

int recortes(const mezcla &s)
{
    int n = 0;
    for (size_t i = 0; i < s.l.size(); i++) n += fabsf(s.l[i]) >= 1.0f || fabsf(s.r[i]) >= 1.0f;
    return n;
}

// Frames a voice lasts at the output rate.
int duracion(const voz &v) { return (int)(v.m->v.size() / (v.m->frec * (v.frec / 1000.0) / FREC_SALIDA)); }

// Voices beyond the mixer's count take over the oldest playing one, as the library does; voces
// is in order of start.
void mezclar_voces(mezcla &s, const std::vector<voz> &voces)
{
    std::vector<int> corte(voces.size(), (int)s.l.size());
    std::vector<size_t> vivas;
    for (size_t i = 0; i < voces.size(); i++) {
        for (size_t k = 0; k < vivas.size();)
            if (voces[vivas[k]].inicio + duracion(voces[vivas[k]]) <= voces[i].inicio) vivas.erase(vivas.begin() + k);
            else k++;
        if ((int)vivas.size() >= VOCES - 1) {
            corte[vivas[0]] = voces[i].inicio;
            vivas.erase(vivas.begin());
        }
        vivas.push_back(i);
    }
    for (size_t i = 0; i < voces.size(); i++) {
        mezcla una((int)s.l.size());
        mezclar_voz(una, voces[i]);
        for (int k = voces[i].inicio; k < corte[i] && k < (int)s.l.size(); k++) {
            s.l[k] += una.l[k];
            s.r[k] += una.r[k];
        }
    }
}

struct Mezcla : public ::testing::Test {
    static DATAFILE *principal;
    static void SetUpTestSuite()
    {
        dumb_register_dat_xm(DUMB_ID('X', 'M', ' ', ' '));
        principal = load_datafile(en_juego("solvmain.dat").c_str());
    }
    static void TearDownTestSuite()
    {
        if (principal) unload_datafile(principal);
        principal = nullptr;
    }
    void SetUp() override { ASSERT_NE(principal, nullptr) << en_juego("solvmain.dat"); }

    muestra leer(const char *nombre)
    {
        muestra m;
        EXPECT_TRUE(leer_muestra(principal, nombre, m)) << nombre;
        return m;
    }
};
DATAFILE *Mezcla::principal = nullptr;

// Deterministic draws for the scripted second (the world's azar_entre ranges).
struct sorteo {
    uint32_t s = 12345;
    int entre(int a, int b)
    {
        s = s * 1103515245u + 12345u;
        return a + (int)((s >> 8) % (uint32_t)(b - a + 1));
    }
};

int pan_x(int x) { return x * 255 / 600; }

// The busiest second the play makes: the basic gun held (7.5 shots a second) and hitting, five
// kills, six ground blasts, six enemy shots and two hits on the ship.
std::vector<voz> segundo_denso(const std::vector<muestra> &explo, const muestra &disparo,
                               const muestra &impacto, const std::vector<muestra> &enem_disparo,
                               const std::vector<muestra> &enem_impacto)
{
    sorteo a;
    std::vector<voz> v;
    auto tick = [](int t) { return t * FREC_SALIDA / 30; };
    for (int t = 0; t < 30; t += 4) v.push_back({&disparo, tick(t), a.entre(240, 255), pan_x(300), a.entre(900, 1100)});
    for (int t = 3; t < 30; t += 4) v.push_back({&impacto, tick(t), a.entre(200, 255), pan_x(a.entre(200, 400)), a.entre(900, 1100)});
    for (int t : {2, 8, 13, 19, 25})
        v.push_back({&explo[a.entre(0, 2)], tick(t), a.entre(128, 255), pan_x(a.entre(0, 600)), a.entre(900, 1000)});
    for (int t : {1, 6, 11, 16, 21, 27})
        v.push_back({&explo[a.entre(0, 2)], tick(t), a.entre(32, 64), pan_x(a.entre(0, 14) * 40), a.entre(800, 1200)});
    for (int t : {0, 5, 10, 15, 20, 26})
        v.push_back({&enem_disparo[a.entre(0, (int)enem_disparo.size() - 1)], tick(t), a.entre(128, 200),
                     pan_x(a.entre(0, 600)), a.entre(900, 1100)});
    for (int t : {9, 22})
        v.push_back({&enem_impacto[a.entre(0, (int)enem_impacto.size() - 1)], tick(t), a.entre(200, 255),
                     pan_x(300), a.entre(900, 1100)});
    std::sort(v.begin(), v.end(), [](const voz &x, const voz &y) { return x.inicio < y.inicio; });
    return v;
}

TEST_F(Mezcla, UnSegundoDensoSobreLaMusicaDeCadaNivelNoRecorta)
{
    std::vector<muestra> explo = {leer("explo_snd_0"), leer("explo_snd_1"), leer("explo_snd_2")};
    muestra disparo = leer("arma_disparo_0"), impacto = leer("arma_impacto_0");
    std::vector<muestra> enem_disparo, enem_impacto;
    char nombre[40];
    for (int i = 0; i < 10; i++) {
        snprintf(nombre, sizeof nombre, "enemigo_disparo_%d", i);
        enem_disparo.push_back(leer(nombre));
    }
    for (int i = 0; i < 4; i++) {
        snprintf(nombre, sizeof nombre, "enemigo_impacto_%d", i);
        enem_impacto.push_back(leer(nombre));
    }
    std::vector<voz> guion = segundo_denso(explo, disparo, impacto, enem_disparo, enem_impacto);

    // Effects alone, for the balance against the music.
    mezcla efectos(FREC_SALIDA);
    mezclar_voces(efectos, guion);
    double rms_efectos = db((rms(efectos.l) + rms(efectos.r)) / 2);

    for (int n = 1; n <= 6; n++) {
        std::string archivo = en_juego("nivel_" + std::to_string(n) + ".dat");
        DATAFILE *d = load_datafile(archivo.c_str());
        ASSERT_NE(d, nullptr) << archivo;
        DATAFILE *o = find_datafile_object(d, "musica");
        ASSERT_NE(o, nullptr) << archivo;
        DUH *duh = (DUH *)o->dat;
        // The loudest second of the first minute carries the fight.
        mezcla minuto(FREC_SALIDA * 60);
        ASSERT_TRUE(musica(duh, 0, 60, minuto));
        int mejor = 0;
        double mayor = -1;
        for (int s = 0; s < 60; s++) {
            double e = 0;
            for (int i = s * FREC_SALIDA; i < (s + 1) * FREC_SALIDA; i++)
                e += minuto.l[i] * minuto.l[i] + minuto.r[i] * minuto.r[i];
            if (e > mayor) { mayor = e; mejor = s; }
        }
        double rl = db(rms(minuto.l)), rr = db(rms(minuto.r));
        mezcla segundo(FREC_SALIDA);
        ASSERT_TRUE(musica(duh, mejor, 1, segundo));
        double rms_musica = db((rms(segundo.l) + rms(segundo.r)) / 2);
        mezclar_voces(segundo, guion);
        int r = recortes(segundo);
        printf("level %d: music L %.1f R %.1f dBFS (loudest second %d: %.1f), effects %.1f, clipped %d of %d\n",
               n, rl, rr, mejor, rms_musica, rms_efectos, r, FREC_SALIDA);
        EXPECT_EQ(r, 0) << "level " << n << ": the dense second clips";
        EXPECT_LT(fabs(rl - rr), 1.5) << "level " << n << ": music left/right out of balance";
        EXPECT_GT(rms_musica, rms_efectos - 12) << "level " << n << ": music lost under the effects";
        unload_datafile(d);
    }
}

// Peak of a sample as the game plays it (centred, at the top of its volume range).
double pico_en_juego(const muestra &m, int vol)
{
    double p = 0;
    for (float x : m.v) p = fmax(p, fabs(x));
    return db(p * vol / 255.0 * 0.5);
}

TEST_F(Mezcla, ElDisparoBasicoQuedaMuyPorDebajoDeLasExplosiones)
{
    muestra disparo = leer("arma_disparo_0");
    muestra explo = leer("explo_snd_1");
    double d = db(rms(disparo.v) * 255 / 255.0), e = db(rms(explo.v) * 200 / 255.0);
    printf("basic shot RMS %.1f dB, peak in play %.1f dBFS; explosion RMS at volume 200 %.1f dB\n", d,
           pico_en_juego(disparo, 255), e);
    EXPECT_LT(d, e - 9) << "the basic gun repeats 7.5 times a second: it must stay light";
}

}  // namespace

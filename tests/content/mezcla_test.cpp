// The sound mix as the game makes it: samples through Allegro's mixer at the volumes and pans the
// world plays them with, and each level's module rendered by DUMB at 11025 Hz. A dense second of
// play (fire held, kills, ground blasts, enemy fire) over the loudest second of each level's music
// must never reach full scale, and the music stays audible under it; held fire sits within 6 dB of
// the music, and kills and hits are heard over it.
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

// What the definition text "jugador" says of a weapon's sound.
struct arma_sonora {
    std::string disparo, impacto;
    int cadencia;   // ticks between shots
};

// A level's music as the game mixes it: the first minute and its loudest second.
struct musica_nivel {
    bool leida = false;
    double rms_l = 0, rms_r = 0, rms = 0;   // dBFS over the minute; rms of both sides
    int segundo = 0;
    std::vector<float> l, r;                // the loudest second
};

struct Mezcla : public ::testing::Test {
    static DATAFILE *principal;
    static std::vector<musica_nivel> niveles;
    static void SetUpTestSuite()
    {
        dumb_register_dat_xm(DUMB_ID('X', 'M', ' ', ' '));
        principal = load_datafile(en_juego("solvmain.dat").c_str());
        niveles.assign(7, musica_nivel());
        for (int n = 1; n <= 6; n++) {
            DATAFILE *d = load_datafile(en_juego("nivel_" + std::to_string(n) + ".dat").c_str());
            DATAFILE *o = d ? find_datafile_object(d, "musica") : nullptr;
            mezcla minuto(FREC_SALIDA * 60);
            if (o && musica((DUH *)o->dat, 0, 60, minuto)) {
                musica_nivel &m = niveles[n];
                double mayor = -1;
                for (int k = 0; k < 60; k++) {
                    double e = 0;
                    for (int i = k * FREC_SALIDA; i < (k + 1) * FREC_SALIDA; i++)
                        e += minuto.l[i] * minuto.l[i] + minuto.r[i] * minuto.r[i];
                    if (e > mayor) { mayor = e; m.segundo = k; }
                }
                m.l.assign(minuto.l.begin() + m.segundo * FREC_SALIDA, minuto.l.begin() + (m.segundo + 1) * FREC_SALIDA);
                m.r.assign(minuto.r.begin() + m.segundo * FREC_SALIDA, minuto.r.begin() + (m.segundo + 1) * FREC_SALIDA);
                m.rms_l = db(rms(minuto.l));
                m.rms_r = db(rms(minuto.r));
                m.rms = db((rms(minuto.l) + rms(minuto.r)) / 2);
                m.leida = true;
            }
            if (d) unload_datafile(d);
        }
    }
    static void TearDownTestSuite()
    {
        if (principal) unload_datafile(principal);
        principal = nullptr;
        niveles.clear();
    }
    void SetUp() override
    {
        ASSERT_NE(principal, nullptr) << en_juego("solvmain.dat");
        for (int n = 1; n <= 6; n++) ASSERT_TRUE(niveles[n].leida) << "the music of level " << n;
    }

    muestra leer(const std::string &nombre)
    {
        muestra m;
        EXPECT_TRUE(leer_muestra(principal, nombre.c_str(), m)) << nombre;
        return m;
    }
    std::vector<arma_sonora> armas()
    {
        std::vector<arma_sonora> v;
        DATAFILE *d = find_datafile_object(principal, "jugador");
        EXPECT_NE(d, nullptr);
        if (!d) return v;
        set_config_data((const char *)d->dat, (int)d->size);
        char sec[16];
        for (int i = 0; i < 15; i++) {
            snprintf(sec, sizeof sec, "ARMA_%d", i);
            v.push_back({get_config_string(sec, "snd_0", "null"), get_config_string(sec, "snd_1", "null"),
                         get_config_int(sec, "firerate", 0)});
        }
        return v;
    }
};
DATAFILE *Mezcla::principal = nullptr;
std::vector<musica_nivel> Mezcla::niveles;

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
int tick(int t) { return t * FREC_SALIDA / 30; }

// Fire held for segundos: a shot every cadencia ticks from the middle of the play area, at the
// volumes and pitches the ship plays them with.
std::vector<voz> fuego(const muestra &disparo, int cadencia, double segundos, sorteo &a)
{
    std::vector<voz> v;
    int paso = cadencia > 0 ? cadencia : 1;
    for (int t = 0; t < (int)(segundos * 30); t += paso)
        v.push_back({&disparo, tick(t), a.entre(240, 255), pan_x(300), a.entre(900, 1100)});
    return v;
}

// The busiest second the play makes: fire held and hitting, five kills, six ground blasts, six
// enemy shots and two hits on the ship.
std::vector<voz> segundo_denso(const std::vector<muestra> &explo, const muestra &disparo, int cadencia,
                               const muestra &impacto, const std::vector<muestra> &enem_disparo,
                               const std::vector<muestra> &enem_impacto)
{
    sorteo a;
    std::vector<voz> v = fuego(disparo, cadencia, 1, a);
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
    std::stable_sort(v.begin(), v.end(), [](const voz &x, const voz &y) { return x.inicio < y.inicio; });
    return v;
}

double pico(const mezcla &s)
{
    double p = 0;
    for (size_t i = 0; i < s.l.size(); i++) p = fmax(p, fmax(fabs(s.l[i]), fabs(s.r[i])));
    return db(p);
}

// With any weapon's fire held, over the loudest second of every level's music.
TEST_F(Mezcla, UnSegundoDensoSobreLaMusicaDeCadaNivelNoRecorta)
{
    std::vector<muestra> explo = {leer("explo_snd_0"), leer("explo_snd_1"), leer("explo_snd_2")};
    std::vector<muestra> enem_disparo, enem_impacto;
    for (int i = 0; i < 10; i++) enem_disparo.push_back(leer("enemigo_disparo_" + std::to_string(i)));
    for (int i = 0; i < 4; i++) enem_impacto.push_back(leer("enemigo_impacto_" + std::to_string(i)));
    std::vector<arma_sonora> a = armas();
    ASSERT_EQ(a.size(), 15u);

    for (int n = 1; n <= 6; n++) {
        const musica_nivel &m = niveles[n];
        EXPECT_LT(fabs(m.rms_l - m.rms_r), 1.5) << "level " << n << ": music left/right out of balance";
        mezcla sola(FREC_SALIDA);
        sola.l = m.l;
        sola.r = m.r;
        double rms_musica = db((rms(m.l) + rms(m.r)) / 2);
        double peor = -200, efectos_basico = 0;
        int peor_arma = 0;
        for (int k = 0; k < 15; k++) {
            muestra disparo = leer(a[k].disparo), impacto = leer(a[k].impacto);
            std::vector<voz> guion = segundo_denso(explo, disparo, a[k].cadencia, impacto, enem_disparo, enem_impacto);
            mezcla efectos(FREC_SALIDA);
            mezclar_voces(efectos, guion);
            double rms_efectos = db((rms(efectos.l) + rms(efectos.r)) / 2);
            if (k == 0) efectos_basico = rms_efectos;
            mezcla todo = sola;
            mezclar_voces(todo, guion);
            int r = recortes(todo);
            double p = pico(todo);
            if (p > peor) { peor = p; peor_arma = k; }
            EXPECT_EQ(r, 0) << "level " << n << ", weapon " << k << ": the dense second clips";
            EXPECT_GT(rms_musica, rms_efectos - 12) << "level " << n << ", weapon " << k << ": music lost under the effects";
        }
        printf("level %d: music L %.1f R %.1f dBFS (loudest second %d: %.1f); dense second with the basic gun %.1f, "
               "highest peak %.1f dBFS with weapon %d\n",
               n, m.rms_l, m.rms_r, m.segundo, rms_musica, efectos_basico, peor, peor_arma);
    }
}

// Loudness of a short sound as the game plays it centred: the RMS of its loudest 100 ms.
double sonoridad(const muestra &m, int vol)
{
    size_t ventana = (size_t)(m.frec / 10);
    if (m.v.size() < ventana) ventana = m.v.size();
    double e = 0, mayor = 0;
    for (size_t i = 0; i < m.v.size(); i++) {
        e += (double)m.v[i] * m.v[i];
        if (i >= ventana) e -= (double)m.v[i - ventana] * m.v[i - ventana];
        if (i + 1 >= ventana) mayor = fmax(mayor, e);
    }
    return db(sqrt(mayor / ventana) * vol / 255.0 * 0.5);
}

// Held fire of every weapon within 6 dB of each level's music; kills (the explosions at the
// middle of their volume range) and each weapon's hit on an enemy (at the middle of its range)
// over it.
TEST_F(Mezcla, FuegoCercaDeLaMusicaYDerribosEImpactosSobreElla)
{
    std::vector<arma_sonora> a = armas();
    ASSERT_EQ(a.size(), 15u);
    std::vector<double> fuego_db, impacto_db, explo_db;
    for (int k = 0; k < 15; k++) {
        muestra disparo = leer(a[k].disparo), impacto = leer(a[k].impacto);
        sorteo s;
        mezcla m(FREC_SALIDA * 3);
        mezclar_voces(m, fuego(disparo, a[k].cadencia, 3, s));
        // The last two seconds: fire as it goes on.
        std::vector<float> l(m.l.begin() + FREC_SALIDA, m.l.end()), r(m.r.begin() + FREC_SALIDA, m.r.end());
        fuego_db.push_back(db((rms(l) + rms(r)) / 2));
        impacto_db.push_back(sonoridad(impacto, 228));
    }
    for (int i = 0; i < 3; i++) explo_db.push_back(sonoridad(leer("explo_snd_" + std::to_string(i)), 192));

    printf("held fire, dBFS:");
    for (double f : fuego_db) printf(" %.1f", f);
    printf("\nhit on an enemy, loudest 100 ms:");
    for (double f : impacto_db) printf(" %.1f", f);
    printf("\nexplosions, loudest 100 ms at volume 192:");
    for (double f : explo_db) printf(" %.1f", f);
    printf("\n");
    for (int n = 1; n <= 6; n++) {
        double musica_db = niveles[n].rms;
        printf("level %d: music %.1f dBFS, held fire %+.1f..%+.1f dB from it, explosions %+.1f..%+.1f, hits %+.1f..%+.1f\n", n,
               musica_db, *std::min_element(fuego_db.begin(), fuego_db.end()) - musica_db,
               *std::max_element(fuego_db.begin(), fuego_db.end()) - musica_db,
               *std::min_element(explo_db.begin(), explo_db.end()) - musica_db,
               *std::max_element(explo_db.begin(), explo_db.end()) - musica_db,
               *std::min_element(impacto_db.begin(), impacto_db.end()) - musica_db,
               *std::max_element(impacto_db.begin(), impacto_db.end()) - musica_db);
        for (int k = 0; k < 15; k++) {
            EXPECT_LE(fabs(fuego_db[k] - musica_db), 6.0) << "level " << n << ": held fire of weapon " << k;
            EXPECT_GT(impacto_db[k], musica_db) << "level " << n << ": hit of weapon " << k;
        }
        for (int i = 0; i < 3; i++)
            EXPECT_GT(explo_db[i], musica_db) << "level " << n << ": explosion " << i;
    }
}

}  // namespace

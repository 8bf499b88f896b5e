// Headless drivers: a clock that rest() moves, a log of samples played, a quiet keyboard; an FLC.
#include "tests/arnes/reloj.h"

#include <string.h>

#include "startup/allegro_interno.h"

// Replaces Allegro's timer, sound and keyboard drivers with in-memory ones and builds small FLC
// animations as byte strings. Time stands still until rest() reaches t_rest, which runs the due
// callbacks, then advances reloj_ms and calls al_pasar_ms. A sample started meanwhile is logged
// with that clock, and later volume, pan and frequency calls find its entry through the voice
// number.
long reloj_ms = 0;
std::function<void(long)> al_pasar_ms;
std::vector<muestra_tocada> muestras_tocadas;

namespace {

struct temporizador {
    void (*proc)(void);
    long periodo;   // in timer ticks of 1/TIMERS_PER_SECOND
    long proximo;
};
std::vector<temporizador> temporizadores;
long ticks = 0;

int t_init(void) { return 0; }
void t_exit(void) {}
int t_instalar(void (*proc)(void), long speed)
{
    for (auto &t : temporizadores)
        if (t.proc == proc) {
            // Only the period changes: the firing already pending keeps its time, and the new
            // speed counts from there.
            t.periodo = speed;
            return 0;
        }
    temporizadores.push_back({proc, speed, ticks + speed});
    return 0;
}
void t_quitar(void (*proc)(void))
{
    for (size_t i = 0; i < temporizadores.size(); i++)
        if (temporizadores[i].proc == proc) {
            temporizadores.erase(temporizadores.begin() + i);
            return;
        }
}
void t_rest(unsigned int ms, void (*)(void))
{
    for (unsigned int i = 0; i < ms; i++) {
        // 1193181 / 1000 gives 1193 timer ticks per millisecond, so a period of 11931 first fires
        // during the 11th millisecond, not the 10th.
        long fin = ticks + TIMERS_PER_SECOND / 1000;
        for (; ticks < fin; ticks++)
            for (size_t k = 0; k < temporizadores.size(); k++)
                if (ticks + 1 >= temporizadores[k].proximo) {
                    // Moved on before the call, because the callback may install or remove timers
                    // and so shift or reallocate the vector; the loop uses an index for the same
                    // reason.
                    temporizadores[k].proximo += temporizadores[k].periodo;
                    temporizadores[k].proc();
                }
        reloj_ms++;
        if (al_pasar_ms)
            al_pasar_ms(reloj_ms);
    }
}
// The slots for timers with a parameter and for retrace simulation are null, so only plain
// callbacks can be installed.
TIMER_DRIVER reloj = {1, "falso", "falso", "falso", t_init, t_exit, t_instalar, t_quitar,
                      NULL, NULL, NULL, NULL, t_rest};

// The sample last started on each voice, as an index into muestras_tocadas.
int tocada_en_voz[256];
void v_iniciar(int voz, const SAMPLE *s)
{
    muestras_tocadas.push_back({s, reloj_ms});
    tocada_en_voz[voz & 255] = (int)muestras_tocadas.size() - 1;
}
muestra_tocada *en_voz(int voz)
{
    int i = tocada_en_voz[voz & 255];
    // An index past the end means the log was emptied since. The pointer holds only until the next
    // sample is logged.
    return i >= 0 && i < (int)muestras_tocadas.size() ? &muestras_tocadas[i] : nullptr;
}
void v_volumen_voz(int voz, int v) { if (muestra_tocada *m = en_voz(voz)) m->volumen = v; }
void v_pan_voz(int voz, int v) { if (muestra_tocada *m = en_voz(voz)) m->pan = v; }
void v_frecuencia_voz(int voz, int v) { if (muestra_tocada *m = en_voz(voz)) m->frecuencia = v; }
void v_nada(int) {}
void v_nada_i(int, int) {}
// As a position, 0 is never the -1 of a finished sample, so a voice seems to play on until it is
// stopped or reused.
int v_cero(int) { return 0; }
void v_nada_3(int, int, int) {}
void v_salir(int) {}
int v_volumen(int) { return 0; }
int v_leer_volumen(void) { return 0; }
DIGI_DRIVER sonido;

}  // namespace

void instalar_reloj_falso(void)
{
    // The library asks for no driver of its own once one is set.
    timer_driver = &reloj;
    _timer_installed = TRUE;
}

void ocultar_reloj(bool oculto)
{
    _timer_installed = oculto ? FALSE : TRUE;
}

void instalar_sonido_falso(void)
{
    // Must come first: install_sound chooses a driver itself and would overwrite digi_driver.
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, NULL) != 0)
        return;
    memset(&sonido, 0, sizeof sonido);
    // Bytes of 0xFF make each entry -1, no sample; zero would point at the first one logged.
    memset(tocada_en_voz, -1, sizeof tocada_en_voz);
    sonido.name = sonido.desc = sonido.ascii_name = "falso";
    sonido.voices = sonido.max_voices = sonido.def_voices = 8;
    sonido.init_voice = v_iniciar;
    sonido.exit = v_salir;
    sonido.set_mixer_volume = v_volumen;
    sonido.get_mixer_volume = v_leer_volumen;
    sonido.release_voice = sonido.start_voice = sonido.stop_voice = v_nada;
    sonido.stop_volume_ramp = sonido.stop_frequency_sweep = sonido.stop_pan_sweep = v_nada;
    sonido.loop_voice = sonido.set_position = v_nada_i;
    sonido.set_volume = v_volumen_voz;
    sonido.set_pan = v_pan_voz;
    sonido.set_frequency = v_frecuencia_voz;
    sonido.get_position = sonido.get_volume = sonido.get_frequency = sonido.get_pan = v_cero;
    sonido.ramp_volume = sonido.sweep_frequency = sonido.sweep_pan = v_nada_3;
    digi_driver = &sonido;
}

void instalar_teclado_falso(void)
{
    static KEYBOARD_DRIVER teclado_falso = {1, "falso", "falso", "falso", 0};
    keyboard_driver = &teclado_falso;
}

static void poner16(std::string &s, int v)
{
    s += (char)(v & 255);
    s += (char)((v >> 8) & 255);
}
static void poner32(std::string &s, long v)
{
    poner16(s, (int)(v & 0xFFFF));
    poner16(s, (int)((v >> 16) & 0xFFFF));
}
static void fijar32(std::string &s, size_t en, long v)
{
    std::string t;
    poner32(t, v);
    // Four bytes replace four, so offsets noted earlier stay valid.
    s.replace(en, 4, t);
}

// Sizes are written as 0 and patched once their block is complete. One 4 x 4 frame takes 16 + 778
// + 22 = 816 bytes, 944 with the 128-byte header.
std::string crear_flc(int w, int h, const std::vector<int> &colores, int ms)
{
    std::string f;
    poner32(f, 0);
    poner16(f, 0xAF12);
    poner16(f, (int)colores.size());
    poner16(f, w);
    poner16(f, h);
    poner16(f, 8);
    poner16(f, 0);
    poner32(f, ms);
    f.resize(128, '\0');
    for (size_t k = 0; k < colores.size(); k++) {
        size_t ini = f.size();
        poner32(f, 0);
        poner16(f, 0xF1FA);
        poner16(f, k == 0 ? 2 : 1);
        f.append(8, '\0');
        if (k == 0) {
            // 256-colour chunk: one packet of all 256 entries.
            size_t c = f.size();
            poner32(f, 0);
            poner16(f, 4);
            poner16(f, 1);
            f += (char)0;
            // A count byte of 0 stands for 256 entries.
            f += (char)0;
            for (int i = 0; i < 256; i++) {
                // FLC colours are 8-bit, hence the factor 4: entry 10 is stored as 40, 212, 20.
                f += (char)((i & 63) * 4);
                f += (char)((63 - (i & 63)) * 4);
                f += (char)((i & 63) / 2 * 4);
            }
            fijar32(f, c, (long)(f.size() - c));
        }
        // Uncompressed picture chunk.
        size_t c = f.size();
        poner32(f, 0);
        poner16(f, 16);
        f.append((size_t)w * h, (char)colores[k]);
        // Chunks keep an even length: a 3 x 3 picture takes 6 + 9 = 15 bytes, padded to 16, and
        // the pad counts in its size.
        if ((f.size() - c) & 1)
            f += (char)0;
        fijar32(f, c, (long)(f.size() - c));
        fijar32(f, ini, (long)(f.size() - ini));
    }
    fijar32(f, 0, (long)f.size());
    return f;
}

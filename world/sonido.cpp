// Effects through the effects volume; the level's module through DUMB's Allegro player.
#include "world/sonido.h"

#include "startup/comun.h"
#include "startup/config.h"
#include "startup/nivel.h"

// Every effect passes through one function that checks the settings and scales the volume, while
// music lives in a single player whose pointer doubles as the playing flag. The other music calls
// do nothing while it is NULL.
AL_DUH_PLAYER *reproductor_musica = NULL;

int pan_sonido_x(int x)
{
    // Shots and explosions can sit off the play area: the library wants 0..255.
    return limitar(x * 255 / ANCHO_NIVEL, 0, 255);
}

int volumen_efecto(int volumen)
{
    // Multiplying first matters: 128 * 100 / 255 gives 50, while dividing first would give 0.
    return volumen * volumen_sonido / 255;
}

int canales_musica(void)
{
    return nivel_detalle > 5 ? 2 : 1;
}

void reproducir_sonido(SAMPLE *spl, int volumen, int pan, int frecuencia)
{
    if (!quiere_snd || !sonido_instalado || !spl)
        return;
    int v = volumen_efecto(volumen);
    if (v <= 0)
        return;
    play_sample(spl, v, limitar(pan, 0, 255), frecuencia, 0);
}

void reproducir_sonido_x(int x, SAMPLE *spl, int volumen, int frecuencia)
{
    reproducir_sonido(spl, volumen, pan_sonido_x(x), frecuencia);
}

int reproducir_musica(DUH *musica)
{
    if (!musica)
        return -1;
    // Comes after the NULL test, so a missing module leaves the current music playing. Music
    // switched off counts as success.
    detener_musica();
    if (!quiere_musica)
        return 0;
    reproductor_musica =
        al_start_duh(musica, canales_musica(), 0, volumen_musica / 255.0f, 2048, 11025);
    return reproductor_musica ? 0 : -1;
}

void detener_musica(void)
{
    if (reproductor_musica) {
        al_stop_duh(reproductor_musica);
        reproductor_musica = NULL;
    }
}

void actualizar_musica(void)
{
    if (reproductor_musica)
        al_poll_duh(reproductor_musica);
}

void ajustar_volumen_musica(void)
{
    if (reproductor_musica)
        al_duh_set_volume(reproductor_musica, volumen_musica / 255.0f);
}

void pausar_musica(void)
{
    if (!quiere_musica) {
        detener_musica();
        return;
    }
    if (reproductor_musica)
        al_pause_duh(reproductor_musica);
}

void reanudar_musica(void)
{
    // quiere_musica is tested again because the configuration dialog can switch it off during the
    // pause.
    if (quiere_musica && reproductor_musica)
        al_resume_duh(reproductor_musica);
}

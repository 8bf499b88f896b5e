// The special bomb: ground blast, the seven ticks of its effect and the white flash.
#include "world/bomba.h"

#include <stdlib.h>

#include "startup/comun.h"
#include "startup/data.h"
#include "startup/nivel.h"
#include "world/mapa.h"
#include "world/sonido.h"

int bomba_activa = 0;
int tiempo_bomba = 0;

void danar_mapa_bomba(int arriba)
{
    int primera = arriba / LADO_CELDA;
    if (primera < 0)
        primera = 0;
    // The rows behind the view are blasted too: its chain can reach the ground above the view.
    for (int fila = primera; fila < FILAS_MAPA; fila++) {
        for (int columna = 0; columna < COLUMNAS_MAPA; columna++) {
            int dano = rand() % 100 + 100;
            danar_celda_mapa(columna, fila, dano);
        }
    }
}

// One explosion sound somewhere across the play area.
static void sonar_explosion_bomba(int vol_min, int vol_max)
{
    int x = rand() % ANCHO_NIVEL;
    SAMPLE *spl = explo_snd[rand() % 3];
    int volumen = azar_entre(vol_min, vol_max);
    int frecuencia = azar_entre(800, 1300);
    reproducir_sonido_x(x, spl, volumen, frecuencia);
}

void mover_bomba(void)
{
    if (!bomba_activa)
        return;
    if (rand() % 100 < 25)
        sonar_explosion_bomba(128, 200);
    tiempo_bomba--;
    if (tiempo_bomba > 0)
        return;
    // The closing burst, louder than the rumble during the effect; its bound is drawn anew
    // before each sound.
    if (rand() % 100 < 95)
        for (int i = 0; i < rand() % 3 + 1; i++)
            sonar_explosion_bomba(196, 256);
    bomba_activa = 0;
    tiempo_bomba = 0;
}

void dibujar_flash_bomba(BITMAP *destino)
{
    if (bomba_activa)
        clear_to_color(destino, makecol(255, 255, 255));
}

// Program entry: library start-up, switches, video mode, game data, title menu, settings.
#include <allegro.h>
#include <aldumb.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "menus/menu_principal.h"
#include "startup/comun.h"
#include "startup/config.h"
#include "startup/data.h"
#include "startup/inicio.h"
#include "startup/mascara.h"

int main(int argc, char **argv)
{
    // Without a display the library cannot start, and allegro_message is not usable yet.
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        printf("ERROR: no se pudo iniciar Allegro (no hay pantalla?)\n");
        fflush(stdout);
        return 1;
    }
    atexit(dumb_exit);
    // The library has put in its own handlers; a signal from here on ends the program at the
    // next safe point (the title menu at the latest).
    instalar_senales();

    const char *lang = get_config_string("system", "language", "en");
    snprintf(idioma, sizeof(idioma), "%s", lang ? lang : "");
    // reload_config_texts writes the language into the current configuration: keep it out of
    // the library's own file.
    push_config_state();
    set_config_data("", 0);
    reload_config_texts(idioma);
    pop_config_state();

    dumb_resampling_quality = get_config_int("sound", "dumb_resampling_quality", 1);
    dumb_it_max_to_mix = get_config_int("sound", "dumb_it_max_to_mix", 8);

    registrar_lectores_modulos();

    srand((unsigned int)time(NULL));

    if (install_timer() != 0) levantar_error("ERROR: Fallo el inicio del temporizador!");
    if (install_keyboard() != 0) levantar_error("ERROR: Imposible acceder al teclado!");
    install_mouse();

    struct parametros_inicio p;
    if (leer_parametros(argc, argv, &p)) exit(0);

    poner_modo_8bpp(p.tarjeta, p.ancho, p.alto, 1);

    clear_bitmap(screen);
    textout_ex(screen, font, "Wait... loading...", 0, SCREEN_H - 2 * text_height(font),
               makecol(255, 255, 255), -1);

    poner_teclas_defecto();

    install_joystick(JOY_TYPE_AUTODETECT);

    if (p.quiere_sonido) {
        if (install_sound(DIGI_AUTODETECT, MIDI_NONE, NULL) == -1)
            levantar_error("ERROR: no se puede configurar el sonido.\nPara desactivarlo use el parametro -nosound!");
        sonido_instalado = -1;
    }
    else {
        install_sound(DIGI_NONE, MIDI_NONE, NULL);
        quiere_snd = 0;
        quiere_musica = 0;
        sonido_instalado = 0;
    }

    set_volume(255, -1);

    instalar_mascaras();

    fuente_defecto = font;

    cargar_datos_juego();

    cargar_configuracion();

    ejecutar_menu_principal();

    terminar_programa();
}
END_OF_MAIN()

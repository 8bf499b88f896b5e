// Game data loaded once at start-up: palette and colour tables, AI cache, main and menu datafiles.
#include "startup/data.h"

#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "startup/comun.h"
#include "startup/datafile.h"
#include "startup/definiciones.h"
#include "startup/ia.h"
#include "startup/verificar.h"

// Loads the game's data in a fixed order and leaves it in globals. cargar_datos_juego takes the
// palette first, because the colour tables are computed from it, then the AI cache, the main
// datafile with its script, effects and definitions, and last the menu datafile. The bitmap,
// sample and text pointers point into those two datafiles, so they hold only until the datafiles
// are unloaded, which a second load does at its start. A missing required object ends the program
// through levantar_error; an optional bitmap or text is left NULL.
DATAFILE *datafile_principal = NULL;
DATAFILE *datafile_menu = NULL;
int bytes_cargados = 0;

PALETTE pal_game;
COLOR_MAP tabla_transparencia;
RGB_MAP tabla_rgb;
COLOR_MAP tabla_quemadura;

char game_intro[TAM_NOMBRE_CINE] = "null";
char game_over[TAM_NOMBRE_CINE] = "null";

FONT *hud_font = NULL;
BITMAP *explo_bmp[3];
SAMPLE *explo_snd[3];
BITMAP *chispa[3];
BITMAP *burn[3];
BITMAP *humo = NULL;
BITMAP *shop_bmp = NULL;

PALETTE main_menu_pal;
char *help_txt = NULL;
char *about_txt = NULL;
BITMAP *about_bmp = NULL;
BITMAP *main_menu_bmp = NULL;

void callback_carga(DATAFILE *d)
{
    // Headless loads (tests, tools) have no screen to draw on.
    if (!screen) {
        if (bytes_cargados < 0) bytes_cargados = 0;
        bytes_cargados += d ? (int)d->size : 0;
        return;
    }
    int th = text_height(font);
    int w = SCREEN_W;
    // A zero count marks the start of a load, so the frame is drawn then. cargar_datos_juego
    // zeroes it once, before both datafiles, so the figure shown runs on from the first to the
    // second.
    if (bytes_cargados <= 0) {
        bytes_cargados = 0;
        rectfill(screen, 0, 0, w - 1, 2 * th + 10, gui_bg_color);
        rectfill(screen, 5, 5, w - 5, 2 * th + 20, makecol(0, 0, 0));
        rect(screen, 0, 0, w - 1, 2 * th + 10, gui_fg_color);
    }
    bytes_cargados += d ? (int)d->size : 0;
    textout_ex(screen, font, "Wait please, loading...", 2, 2, gui_fg_color, gui_bg_color);
    textprintf_ex(screen, font, 2, th + 4, gui_fg_color, gui_bg_color, "-> %d", bytes_cargados);
}

void crear_tabla_quemadura(COLOR_MAP *tabla, AL_CONST PALETTE pal)
{
    create_color_table(tabla, pal, mezclar_quemadura, NULL);
    // Row 0 becomes the identity, so source colour 0 leaves the background index as it is; the
    // nearest-colour search could pick another index with the same RGB.
    for (int y = 0; y < PAL_SIZE; y++)
        tabla->data[0][y] = (unsigned char)y;
}

void mezclar_quemadura(AL_CONST PALETTE pal, int x, int y, RGB *rgb)
{
    int xr = pal[x].r, xg = pal[x].g, xb = pal[x].b;
    // x is the source colour and y the one beneath it; a source with any channel at 3 or less
    // leaves the background unchanged.
    if (xr <= 3 || xg <= 3 || xb <= 3) {
        *rgb = pal[y];
        return;
    }
    // The source is inverted within 0..63 and then capped at 48: a channel of 10 gives 53, cut to
    // 48, while one of 40 gives 23.
    int ir = 63 - xr, ig = 63 - xg, ib = 63 - xb;
    if (ir > 48) ir = 48;
    if (ig > 48) ig = 48;
    if (ib > 48) ib = 48;

    float hi, si, vi, hb, sb, vb;
    // Palette channels run 0..63 but the HSV routines work in 0..255, hence the factor 4 here and
    // the division by 4 at the end.
    rgb_to_hsv(ir * 4, ig * 4, ib * 4, &hi, &si, &vi);
    rgb_to_hsv(pal[y].r * 4, pal[y].g * 4, pal[y].b * 4, &hb, &sb, &vb);
    // The background keeps its hue and saturation and takes the lower brightness, so burning never
    // lightens it. A source of (40, 40, 40) gives vi = 92 / 255, about 0.36, and turns a white
    // background into a grey of about 23.
    float v = vi < vb ? vi : vb;

    int r, g, b;
    hsv_to_rgb(hb, sb, v, &r, &g, &b);
    rgb->r = (unsigned char)(r / 4);
    rgb->g = (unsigned char)(g / 4);
    rgb->b = (unsigned char)(b / 4);
    rgb->filler = 0;
}

static BITMAP *bitmap_opcional(DATAFILE *dat, const char *nombre)
{
    DATAFILE *d = buscar_objeto_tipo(dat, nombre, DAT_BITMAP);
    // A bitmap without a pixel cannot be drawn or measured: as good as missing.
    return d && bitmap_dibujable((BITMAP *)d->dat) ? (BITMAP *)d->dat : NULL;
}

// Returns NULL when everything was found, otherwise the message for the first object missing; the
// caller decides to stop, and entries filled before that stay set.
const char *cargar_objetos_efectos(DATAFILE *dat)
{
    char nombre[32];
    for (int i = 0; i < 3; i++) {
        snprintf(nombre, sizeof(nombre), "explo_bmp_%d", i);
        explo_bmp[i] = bitmap_opcional(dat, nombre);
        if (!explo_bmp[i]) return "ERROR: falta un objeto explo_bmp_[0..2]";

        snprintf(nombre, sizeof(nombre), "explo_snd_%d", i);
        DATAFILE *s = buscar_objeto_tipo(dat, nombre, DAT_SAMPLE);
        if (!s) return "ERROR: falta un objeto explo_snd_[0..2]";
        explo_snd[i] = (SAMPLE *)s->dat;
        // Below the library's default of 128, so an explosion gives up its voice before samples of
        // default priority when voices run out.
        explo_snd[i]->priority = 30;

        snprintf(nombre, sizeof(nombre), "chispa_%d", i);
        chispa[i] = bitmap_opcional(dat, nombre);
        if (!chispa[i]) return "ERROR: falta un objeto chispa_[0..2]";

        snprintf(nombre, sizeof(nombre), "burn_%d", i);
        burn[i] = bitmap_opcional(dat, nombre);
        if (!burn[i]) return "ERROR: falta un objeto burn_[0..2]";
    }
    return NULL;
}

// Text object used in place: its last byte becomes the terminator.
static char *texto_en_sitio(DATAFILE *dat, const char *nombre)
{
    DATAFILE *d = buscar_objeto_texto(dat, nombre);
    if (!d) return NULL;
    char *t = (char *)d->dat;
    t[d->size - 1] = 0;
    return t;
}

static void leer_guion_cine(DATAFILE *guion)
{
    // This replaces the library's current configuration text, so both names are copied out instead
    // of keeping pointers into it.
    set_config_data((const char *)guion->dat, guion->size);
    snprintf(game_intro, sizeof(game_intro), "%s", get_config_string("cine", "game_intro", "null"));
    snprintf(game_over, sizeof(game_over), "%s", get_config_string("cine", "game_over", "null"));
}

void cargar_datos_juego(void)
{
    // A second load (a test's) first frees what the first one made.
    liberar_definiciones();
    if (datafile_principal) {
        unload_datafile(datafile_principal);
        datafile_principal = NULL;
    }
    if (datafile_menu) {
        unload_datafile(datafile_menu);
        datafile_menu = NULL;
    }

    // Has to precede the datafile loads, since bitmaps are converted to the screen's colour depth
    // as they are read.
    set_color_conversion(COLORCONV_TOTAL | COLORCONV_KEEP_TRANS);

    gui_fg_color = makecol(255, 255, 255);
    gui_bg_color = makecol(0, 0, 0);
    bytes_cargados = 0;

    DATAFILE *pal = cargar_datafile_objeto("solvmain.dat", "pal_game");
    // An object of that name that is not a whole palette is as good as missing.
    if (pal && !paleta_valida(pal)) {
        unload_datafile_object(pal);
        pal = NULL;
    }
    if (!pal && datafile_danado("solvmain.dat")) levantar_error("ERROR: no se pudo cargar solvmain.dat");
    if (!pal) levantar_error("ERROR: no existe pal_game en solvmain.dat");
    memcpy(pal_game, pal->dat, sizeof(PALETTE));
    set_palette(pal_game);

    create_trans_table(&tabla_transparencia, pal_game, 128, 128, 128, NULL);
    color_map = &tabla_transparencia;
    create_rgb_table(&tabla_rgb, pal_game, NULL);
    // Set before the burn table is built: create_color_table then finds nearest colours through
    // rgb_map instead of searching the palette for each of the 65536 pairs.
    rgb_map = &tabla_rgb;
    crear_tabla_quemadura(&tabla_quemadura, pal_game);
    unload_datafile_object(pal);

    hacer_cache_ia("ia.dat");

    // In an 8-bit mode makecol looks in the current palette, so the indexes taken before
    // set_palette may no longer be black and white.
    gui_bg_color = makecol(0, 0, 0);
    gui_fg_color = makecol(255, 255, 255);

    datafile_principal = cargar_datafile_callback("solvmain.dat", callback_carga);
    if (!datafile_principal) levantar_error("ERROR: no se pudo cargar solvmain.dat");
    fixup_datafile(datafile_principal);
    // Texts read as configuration: bytes the library's parser could loop on are cleaned first.
    for (const char *nombre : {"gamescript", "jugador", "premios", "enemigos"}) {
        DATAFILE *t = buscar_objeto_texto(datafile_principal, nombre);
        if (t) limpiar_texto_config((char *)t->dat, t->size);
    }

    DATAFILE *guion = buscar_objeto_texto(datafile_principal, "gamescript");
    if (!guion) levantar_error("ERROR: el gamescript no esta definido en solvmain.dat");
    leer_guion_cine(guion);

    DATAFILE *f = find_datafile_object(datafile_principal, "hud_font");
    // An object of another type is not cast to a font; the start-up font stands in, and the
    // current font if that is NULL too.
    hud_font = (f && f->type == DAT_FONT) ? (FONT *)f->dat : fuente_defecto;
    if (!hud_font) hud_font = font;

    const char *falta = cargar_objetos_efectos(datafile_principal);
    if (falta) levantar_error(falta);

    humo = bitmap_opcional(datafile_principal, "humo");

    cargar_definicion_jugador();
    cargar_definicion_premios();
    cargar_definicion_enemigos();

    shop_bmp = bitmap_opcional(datafile_principal, "shop_bmp");

    gui_bg_color = makecol(0, 0, 0);
    gui_fg_color = makecol(255, 255, 255);
    datafile_menu = cargar_datafile_callback("solvmnu.dat", callback_carga);
    if (!datafile_menu) levantar_error("ERROR: no se pudo abrir 'solvmnu.dat'");

    DATAFILE *mp = find_datafile_object(datafile_menu, "main_menu_pal");
    if (!paleta_valida(mp)) levantar_error("ERROR: no se pudo obtener 'main_menu_pal'");
    memcpy(main_menu_pal, mp->dat, sizeof(PALETTE));

    help_txt = texto_en_sitio(datafile_menu, "help_txt");
    about_txt = texto_en_sitio(datafile_menu, "about_txt");
    about_bmp = bitmap_opcional(datafile_menu, "about_bmp");
    main_menu_bmp = bitmap_opcional(datafile_menu, "main_menu_bmp");
    // Of the menu bitmaps and texts only this one is required; help_txt, about_txt and about_bmp
    // may be NULL, and code using them has to allow for that.
    if (!main_menu_bmp) levantar_error("ERROR: no existe 'main_menu_bmp' en 'solvmnu.dat'");
}

// Test-only tool of the language test: whether a dialog's texts are drawn in the English and the
// Spanish screenshot of it. Each key is looked up in both shipped tables (found beside the
// executable, as the game finds them), drawn in the library's built-in font, the dialogs' font,
// and looked for as black text standing on its own (nothing black in the character cell before
// or after it) in the 640x480 pictures:
//   - the English text must show in the English picture;
//   - the Spanish text must show in the Spanish picture;
//   - where they differ, the English text must not show in the Spanish picture; where they do
//     not, the Spanish table must hold the key all the same (a missing entry shows the English
//     key), unless it reads the same in every language: one character, or no letter.
// Prints one line per miss and exits 1 if there is any; 2 when it cannot run.
//   buscar_textos ENGLISH.bmp SPANISH.bmp KEY...
#include <allegro.h>
#include <errno.h>
#include <stdio.h>

#include <string>
#include <vector>

struct imagen {
    int w = 0, h = 0;
    std::vector<unsigned char> negro;  // 1 where the pixel is black
    bool en(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && negro[y * w + x]; }
};

static bool leer_imagen(const char *ruta, imagen *im)
{
    PALETTE pal;
    BITMAP *b = load_bmp(ruta, pal);
    if (!b)
        return false;
    int profundidad = bitmap_color_depth(b);
    im->w = b->w;
    im->h = b->h;
    im->negro.assign((size_t)b->w * b->h, 0);
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            int c = getpixel(b, x, y);
            int r, g, a;
            if (profundidad == 8) {
                r = pal[c].r;
                g = pal[c].g;
                a = pal[c].b;
            }
            else {
                r = getr_depth(profundidad, c);
                g = getg_depth(profundidad, c);
                a = getb_depth(profundidad, c);
            }
            im->negro[(size_t)y * b->w + x] = r == 0 && g == 0 && a == 0;
        }
    destroy_bitmap(b);
    return true;
}

// How many times the text stands in the picture.
static int contar(const imagen &im, const std::string &texto)
{
    int w = gui_strlen(texto.c_str()), h = text_height(font), celda = text_length(font, " ");
    if (w <= 0)
        return 0;
    BITMAP *m = create_bitmap_ex(8, w, h);
    clear_to_color(m, 0);
    gui_textout_ex(m, texto.c_str(), 0, 0, 1, 0, FALSE);
    int n = 0;
    for (int py = 0; py + h <= im.h; py++)
        for (int px = 0; px + w <= im.w; px++) {
            bool igual = true;
            for (int j = 0; j < h && igual; j++)
                for (int i = 0; i < w && igual; i++)
                    igual = im.en(px + i, py + j) == (getpixel(m, i, j) != 0);
            for (int j = 0; j < h && igual; j++)
                for (int i = 1; i <= celda && igual; i++)
                    igual = !im.en(px - i, py + j) && !im.en(px + w - 1 + i, py + j);
            n += igual;
        }
    destroy_bitmap(m);
    return n;
}

// Whether the Spanish table beside the executable has an entry for the key (blanks, '=' and '#'
// written as '_', as the library looks keys up).
static bool en_tabla(const char *clave)
{
    char ejecutable[1024], ruta[1024];
    get_executable_name(ejecutable, sizeof(ejecutable));
    replace_filename(ruta, ejecutable, "estext.cfg", sizeof(ruta));
    std::string k = clave;
    for (char &c : k)
        if (c == ' ' || c == '=' || c == '#')
            c = '_';
    push_config_state();
    set_config_file(ruta);
    bool hay = get_config_string("language", k.c_str(), NULL) != NULL;
    pop_config_state();
    return hay;
}

static bool igual_en_toda_lengua(const char *clave)
{
    if (ustrlen(clave) <= 1)
        return true;
    for (const char *p = clave; *p; p++)
        if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))
            return false;
    return true;
}

static std::vector<std::string> traducir(const char *lengua, char **claves, int n)
{
    push_config_state();
    set_config_data("", 0);
    reload_config_texts(lengua);
    pop_config_state();
    std::vector<std::string> r;
    for (int i = 0; i < n; i++)
        r.push_back(get_config_text(claves[i]));
    return r;
}

int main(int argc, char **argv)
{
    if (argc < 4 || install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    set_color_conversion(COLORCONV_NONE);
    imagen ingles, espanol;
    if (!leer_imagen(argv[1], &ingles) || !leer_imagen(argv[2], &espanol)) {
        printf("cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    int n = argc - 3;
    std::vector<std::string> en = traducir("en", argv + 3, n);
    std::vector<std::string> es = traducir("es", argv + 3, n);
    int fallos = 0;
    for (int i = 0; i < n; i++) {
        const char *clave = argv[3 + i];
        if (!contar(ingles, en[i])) {
            printf("\"%s\" is not in the English picture\n", en[i].c_str());
            fallos++;
        }
        if (!contar(espanol, es[i])) {
            printf("\"%s\" (for \"%s\") is not in the Spanish picture\n", es[i].c_str(), clave);
            fallos++;
        }
        if (es[i] != en[i] && contar(espanol, en[i])) {
            printf("\"%s\" is left in English in the Spanish picture\n", en[i].c_str());
            fallos++;
        }
        if (es[i] == en[i] && !igual_en_toda_lengua(clave) && !en_tabla(clave)) {
            printf("\"%s\" has no Spanish text: it shows in English\n", clave);
            fallos++;
        }
    }
    return fallos ? 1 : 0;
}
END_OF_MAIN()

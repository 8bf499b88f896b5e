// How the game's dialogs run: a copy of a read-only template, translated, centred and coloured
// black on white, then shown. The runners are pointers so that the logic tests can answer
// a dialog or an alert without a screen.
#ifndef SOLVANE_DIALOGOS_H
#define SOLVANE_DIALOGOS_H

#include <allegro.h>
#include <string.h>

// A template into a local array of exactly its size.
#define COPIAR_PLANTILLA(copia, plantilla)                                  \
    do {                                                                    \
        static_assert(sizeof(copia) == sizeof(plantilla), "rows of " #plantilla); \
        memcpy(copia, plantilla, sizeof(copia));                            \
    } while (0)

// popup_dialog and do_dialog (each pass reaching the safe point and yielding the processor), and
// alert, unless a test put its own.
extern int (*correr_popup)(DIALOG *dialogo, int foco);
extern int (*correr_dialogo)(DIALOG *dialogo, int foco);
extern int (*correr_alerta)(const char *s1, const char *s2, const char *s3, const char *b1,
                            const char *b2, int c1, int c2);
// leer_tecla (readkey reaching the safe point) unless a test put its own.
extern int (*esperar_tecla)(void);

// Centred on the screen, black on white; translated first unless traducir is 0.
void preparar_dialogo(DIALOG *dialogo, int traducir);

// An alert of the given lines and buttons (NULL for none), each through the translation table,
// no shortcut keys.
int alerta_traducida(const char *s1, const char *s2, const char *b1, const char *b2);
// An alert's result when its first button answered it; the second gives 2, and so does Esc.
#define ALERTA_PRIMER_BOTON 1

#endif

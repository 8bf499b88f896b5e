// Dialog and menu texts are English keys, translated on the copy about to be shown. Order of
// work: copy the template, translate the copy while its only non-NULL dp are keys, then store
// bitmaps, list functions, text-box contents and texts built at run time; never translate a copy
// twice, nor keep one across a language change.
#ifndef SOLVANE_TRADUCCION_H
#define SOLVANE_TRADUCCION_H

#include <allegro.h>

// Every non-NULL dp before the ending row (NULL proc) through get_config_text.
void traducir_dialogo(DIALOG *dialogo);
// Every text before the ending item (NULL text) through get_config_text.
void traducir_menu(MENU *menu);

#endif

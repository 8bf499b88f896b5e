// Translation of dialog and menu copies.
#include "menus/traduccion.h"

// Each loop overwrites the English key pointers in place, and a key with no translation keeps its
// own text.
void traducir_dialogo(DIALOG *dialogo)
{
    for (DIALOG *d = dialogo; d->proc; d++)
        if (d->dp)
            d->dp = (void *)get_config_text((const char *)d->dp);
}

void traducir_menu(MENU *menu)
{
    for (MENU *m = menu; m->text; m++)
        m->text = (char *)get_config_text(m->text);
}

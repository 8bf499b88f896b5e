// The title loop between start-up and exit.
#ifndef SOLVANE_MENU_PRINCIPAL_H
#define SOLVANE_MENU_PRINCIPAL_H

// Runs until the player leaves; returns 3.
int ejecutar_menu_principal(void);

#endif

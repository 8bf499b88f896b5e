// Stand-in until the shop is written: the level starts at once.
#include "menus/tienda.h"

void ejecutar_tienda(void) {}

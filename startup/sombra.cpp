// Shadows of the ship and the enemies.
#include "startup/sombra.h"

#include "startup/config.h"

// Builds a one-colour silhouette of a sprite, stretched to the shadow bitmap's size, and draws it
// translucently, shifted down and to the left.
void hacer_sombra(BITMAP *sprite, BITMAP *sombra)
{
    if (!sprite || !sombra) return;
    BITMAP *trabajo = create_bitmap(sprite->w, sprite->h);
    if (!trabajo) return;

    clear_bitmap(sombra);
    clear_bitmap(trabajo);
    int color = makecol(32, 32, 32);
    solid_mode();

    for (int x = 0; x < sprite->w; x++)
        for (int y = 0; y < sprite->h; y++)
            if (getpixel(sprite, x, y) > 0) putpixel(trabajo, x, y, color);

    stretch_blit(trabajo, sombra, 0, 0, trabajo->w, trabajo->h, 0, 0, sombra->w, sombra->h);
    destroy_bitmap(trabajo);
}

void dibujar_sombra(BITMAP *destino, BITMAP *sombra, int x, int y)
{
    if (nivel_detalle < 6 || !sombra || !destino) return;
    // The shift grows with the shadow: a width of 40 gives 6 + 10, so it lands 16 pixels left of
    // x.
    int sx = (int)(x - 0.15 * sombra->w - 10);
    int sy = (int)(y + 0.15 * sombra->h + 10);
    draw_trans_sprite(destino, sombra, sx, sy);
}

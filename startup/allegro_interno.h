// The one door to the library's internals (allegro/internal/aintern.h). Checked against Allegro
// 4.4.3.1 as Debian 12 packages it (liballegro4-dev 2:4.4.3.1-3); on another version, look again
// at what is listed here. What the code relies on:
// - _drawing_mode, _drawing_pattern and its anchors: the drawing mode in force, read by the fast
//   paths (world/explosiones.cpp, world/trazos.cpp) to stand in for the library only in solid
//   or translucent 8-bit drawing, and put back by trazos.cpp after it learns a shape;
// - _rotate_scale_flip_coordinates and _parallelogram_map with its row-writer signature: the
//   corners and the row walk of rotate_scaled_sprite, with a row writer of world/explosiones.cpp;
// - _draw_textbox: the text layout of the library's text box (menus/tema.cpp);
// - _timer_installed: what install_timer sets, for the test harness's own timer driver;
// - _mouse_screen and _gfx_mode_set_count: what do_dialog reads to show the pointer on the
//   dialog's bitmap and to put it back unless the mode changed (menus/dialogos.cpp, whose loop
//   is do_dialog's own with a yield and the safe point);
// - _pack_fdopen: a packfile over a descriptor already open, so a save slot is read from the very
//   regular file that was checked (menus/partidas.cpp).
// The fast paths have tests of equality with the library's own drawing, which tell when one of
// these no longer means what it did.
#ifndef SOLVANE_ALLEGRO_INTERNO_H
#define SOLVANE_ALLEGRO_INTERNO_H

#include <allegro.h>
#include <allegro/internal/aintern.h>

#endif

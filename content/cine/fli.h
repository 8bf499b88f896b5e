// A small FLC writer: 8-bit frames of one size, the first carrying the palette.
#ifndef CINE_FLI_H
#define CINE_FLI_H

#include <allegro.h>
#include <stdint.h>
#include <vector>

// All frames share w x h (w even); ms per frame. The first frame is run-length coded, the others
// as line deltas against the frame before.
std::vector<uint8_t> codificar_flc(const std::vector<BITMAP *> &cuadros, const RGB *pal, int ms);

#endif

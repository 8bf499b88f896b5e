// The game script "gamescript": the cut-scenes of the game and the description of each level.
#include <stdio.h>

#include "niveles/niveles.h"

// Builds the text of the game script: a section naming the intro and game-over scenes, then one
// section per level. Each level section joins datafile names, worked out from the level number,
// with the title, text and weather held in the table below. The function only returns the string,
// and the caller decides where to store it.
struct descripcion_nivel {
    const char *titulo, *texto;
    int clima_c, clima_t, clima_d;   // drops, 0 rain / 1 snow, 0 drifting left / 1 right
};

// Order matters, since the entry at index i describes level i + 1: index 3, the Snowfield, becomes
// nivel_4 with 140 snow drops drifting right.
static const descripcion_nivel descripciones[NUM_NIVELES] = {
    {"Operation Landfall: the Coast",
     "Cross the shore defences, burn the harbour depots and break through the cliff batteries.",
     0, 0, 0},
    {"Operation Greenwood: the Forest",
     "The enemy hides its camps under the canopy. Follow the river and clear the clearings.",
     0, 0, 0},
    {"Operation Dry Wind: the Desert",
     "Among the dunes and the old ruins lie fuel dumps and airfields. Leave nothing standing.",
     0, 0, 0},
    {"Operation White Silence: the Snowfield",
     "A blizzard over the frozen lakes. Radar stations guard the northern pass.",
     140, 1, 1},
    {"Operation Iron Rain: the Industrial Zone",
     "Storm clouds over the war factories. Destroy the plants, the tanks and the power works.",
     220, 0, 0},
    {"Operation Last Bastion: the Fortress",
     "Breach the outer and inner walls and destroy the commander inside the keep.",
     0, 0, 0},
};

std::string texto_guion()
{
    std::string t;
    t += "# Solvane game script: cut-scenes and levels.\n\n";
    t += "[cine]\ngame_intro = " DAT_INTRO "\ngame_over = " DAT_GAME_OVER "\n";
    for (int i = 0; i < NUM_NIVELES; i++) {
        const descripcion_nivel &d = descripciones[i];
        char buf[1024];
        // snprintf cuts a section at 1023 characters, so longer texts in the table need a larger
        // buffer.
        snprintf(buf, sizeof buf,
                 "\n[nivel_%d]\nlevel_dat = %s\ncine_in = %s\ncine_out = %s\n"
                 "titulo = %s\ntexto = %s\nclima_c = %d\nclima_t = %d\nclima_d = %d\n",
                 i + 1, dat_nivel(i + 1).c_str(), dat_cine_in(i + 1).c_str(), dat_cine_out(i + 1).c_str(), d.titulo,
                 d.texto, d.clima_c, d.clima_t, d.clima_d);
        t += buf;
    }
    return t;
}

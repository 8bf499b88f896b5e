// The cut-scene scripts as text, built from a few shared pieces (text boxes, paragraphs).
#include "cine/guiones.h"

#include <algorithm>

// A text box across the bottom of the screen, framed like the game's dialogs.
static std::string caja(int y0, int y1)
{
    return "rectfill 20 " + std::to_string(y0) + " 619 " + std::to_string(y1) + " 8 12 28\n"
           "rect 20 " + std::to_string(y0) + " 619 " + std::to_string(y1) + " 90 130 190\n"
           "line 24 " + std::to_string(y0 + 4) + " 615 " + std::to_string(y0 + 4) + " 40 60 100\n";
}

// Paragraphs printed one under another with a blank line between them.
static std::string parrafos(const std::initializer_list<const char *> &lineas)
{
    std::string s;
    // The blank line, an echo without text, goes before a paragraph unless it is the first, so
    // none trails at the end: {"A", "B"} gives echo A, echo, echo B. An empty list gives an empty
    // string.
    bool primero = true;
    for (const char *l : lineas) {
        if (!primero)
            s += "echo\n";
        s += std::string("echo ") + l + "\n";
        primero = false;
    }
    return s;
}

// The texts of one level. The first index is the language, 0 English and 1 Spanish; the second,
// where there is one, is the paragraph. guion_nivel_in prints operacion, nombre and briefing,
// guion_nivel_out nombre and resultado, and guion_intro just nombre, under the pictures.
struct lugar {
    const char *nombre[2];
    const char *operacion[2];
    const char *briefing[2][3];
    const char *resultado[2][2];
};

// Ordered by level: level n is entry n - 1, so a change of order moves the texts to other levels.
// Each text becomes the rest of one echo line and must not hold a line break.
static const lugar lugares[NUM_LUGARES] = {
    {{"THE COAST", "LA COSTA"},
     {"OPERATION LANDFALL", "OPERACION DESEMBARCO"},
     {{"The enemy holds the shore of Solvane. Harbour depots feed its army and cliff batteries guard the bay.",
       "Cross the beach, burn the depots and break the batteries. The command ship Leviatan waits at the end of the coast.",
       "Fly low, keep moving, and watch for gunboats."},
      {"El enemigo controla la costa de Solvane. Sus depositos del puerto abastecen al ejercito y las baterias del acantilado vigilan la bahia.",
       "Cruza la playa, quema los depositos y destruye las baterias. El aerodeslizador Leviatan espera al final de la costa.",
       "Vuela bajo, no te detengas y cuidado con las lanchas."}},
     {{"The coast is ours. The harbour burns and the Leviatan lies on the sea floor.",
       "The landing fleet is ashore. Next stop: the forest."},
      {"La costa es nuestra. El puerto arde y el Leviatan descansa en el fondo del mar.",
       "La flota de desembarco ya esta en tierra. Siguiente destino: el bosque."}}},
    {{"THE FOREST", "EL BOSQUE"},
     {"OPERATION GREENWOOD", "OPERACION BOSQUE VERDE"},
     {{"The enemy hides its camps under the canopy, along the river that crosses the forest.",
       "Follow the river and clear every clearing. The gunship Hidra guards the far bank.",
       "The trees hide turrets: shoot whatever moves on the ground."},
      {"El enemigo esconde sus campamentos bajo los arboles, junto al rio que cruza el bosque.",
       "Sigue el rio y limpia cada claro. La canonera Hidra vigila la otra orilla.",
       "Los arboles esconden torretas: dispara a todo lo que se mueva en tierra."}},
     {{"The camps are ashes and the Hidra has fallen into the river.",
       "Their supply line now runs only through the desert."},
      {"Los campamentos son cenizas y la Hidra ha caido al rio.",
       "Su linea de suministro ahora solo pasa por el desierto."}}},
    {{"THE DESERT", "EL DESIERTO"},
     {"OPERATION DRY WIND", "OPERACION VIENTO SECO"},
     {{"Among the dunes and the old ruins lie fuel dumps and airfields.",
       "Leave nothing standing. The flying wing Escorpion leads their last squadrons.",
       "Fuel dumps burn long: use the fires to find the next target."},
      {"Entre las dunas y las viejas ruinas hay depositos de combustible y aerodromos.",
       "No dejes nada en pie. El ala volante Escorpion dirige sus ultimos escuadrones.",
       "El combustible arde mucho tiempo: usa los incendios para hallar el siguiente blanco."}},
     {{"Without fuel their armies stand still. The Escorpion burns among the dunes.",
       "The road north is open, into the snow."},
      {"Sin combustible sus ejercitos no se mueven. El Escorpion arde entre las dunas.",
       "El camino al norte esta abierto, hacia la nieve."}}},
    {{"THE SNOWFIELD", "EL CAMPO NEVADO"},
     {"OPERATION WHITE SILENCE", "OPERACION SILENCIO BLANCO"},
     {{"A blizzard over the frozen lakes. Radar stations guard the northern pass.",
       "Blind their radars and break the hover fortress Glaciar before the storm gets worse.",
       "Snow hides the ground guns: trust your instruments."},
      {"Una ventisca sobre los lagos helados. Estaciones de radar vigilan el paso del norte.",
       "Ciega sus radares y destruye la fortaleza Glaciar antes de que empeore la tormenta.",
       "La nieve oculta los canones: confia en tus instrumentos."}},
     {{"The radars are silent and the Glaciar is broken on the ice.",
       "Beyond the pass lie the war factories."},
      {"Los radares callan y el Glaciar yace roto sobre el hielo.",
       "Tras el paso estan las fabricas de guerra."}}},
    {{"THE INDUSTRIAL ZONE", "LA ZONA INDUSTRIAL"},
     {"OPERATION IRON RAIN", "OPERACION LLUVIA DE HIERRO"},
     {{"Storm clouds over the war factories. Here they build every ship you have shot down.",
       "Destroy the plants, the tanks and the power works. The crawler Fundicion guards the reactor.",
       "Rain and smoke: keep your eyes on the enemy shots."},
      {"Nubes de tormenta sobre las fabricas de guerra. Aqui construyen cada nave que has derribado.",
       "Destruye las plantas, los tanques y las centrales. El reptador Fundicion protege el reactor.",
       "Lluvia y humo: no pierdas de vista los disparos enemigos."}},
     {{"The factories are dark. No more ships will leave them.",
       "Only the fortress remains."},
      {"Las fabricas estan apagadas. Ya no saldran mas naves de ellas.",
       "Solo queda la fortaleza."}}},
    {{"THE FORTRESS", "LA FORTALEZA"},
     {"OPERATION LAST BASTION", "OPERACION ULTIMO BASTION"},
     {{"Their commander hides in the keep of the old fortress, behind two rings of walls.",
       "Breach the outer and the inner walls and destroy the commander inside the keep.",
       "This is the last flight, pilot. Make it count."},
      {"Su comandante se esconde en la torre de la vieja fortaleza, tras dos anillos de murallas.",
       "Abre brecha en las murallas exterior e interior y destruye al comandante en la torre.",
       "Este es el ultimo vuelo, piloto. Que cuente."}},
     {{"The keep has fallen. The war for Solvane is over.",
       "Every place you freed lights its fires tonight. Come home, pilot."},
      {"La torre ha caido. La guerra por Solvane ha terminado.",
       "Cada lugar que liberaste enciende hoy sus hogueras. Vuelve a casa, piloto."}}},
};

// The four parts are appended in playing order, and font, colours and text position carry over
// from one command to the next, so moving a line can change those after it. Names such as titulo,
// caza or lugar_3 must match the objects main.cpp lists for DAT_INTRO. i must be 0 or 1, because
// nombre[i] indexes the table directly.
std::string guion_intro(int i)
{
    const bool es = i == 1;
    std::string s = "# Solvane: the intro\n";
    s += "cls 0 0 0\nset_palette paleta\n";
    s += "keyboard_cancel_fli -1\nclear_fli_back 0 0 0\n";
    // 1. The planet and the title.
    s += "blit 0 0 titulo\nplay_sample estruendo 200 128 600\n";
    // The third number of locate is the width the text may fill: 640 from x 0 centres a line on
    // the whole screen, while the 568 from x 36 used for paragraphs ends at 603, 16 pixels from
    // the box's right border as on the left.
    s += "text_font letra\ntext_color 255 220 120\nlocate 0 200 640\n";
    s += es ? "echo_centre_x LA ULTIMA PILOTO DE UN MUNDO OCUPADO\n" : "echo_centre_x THE LAST PILOT OF AN OCCUPIED WORLD\n";
    s += "rest 2500\n";
    s += caja(330, 459);
    s += "text_font\ntext_color 220 230 255\nlocate 36 344 568\n";
    // parrafos is called in both branches because a braced list cannot be an operand of ?: by
    // itself.
    s += es ? parrafos({"Solvane era un mundo tranquilo de costas, bosques y desiertos, hasta que llego la flota del Dominio.",
                        "En un solo invierno ocuparon seis regiones y levantaron fabricas y fortalezas sobre ellas.",
                        "La resistencia tiene un unico caza de ataque en condiciones de volar."})
            : parrafos({"Solvane was a quiet world of coasts, forests and deserts, until the fleet of the Dominion came.",
                        "In a single winter they took six regions and raised factories and fortresses over them.",
                        "The resistance has one strike fighter left that can still fly."});
    s += "rest 9000\nfade_out 3\n";
    // 2. The pilot and the ship. Pictures go down while the palette is black, then it comes back.
    s += "blit 0 0 retrato\nset_palette paleta\n";
    s += "sprite 150 120 caza\nsprite 470 70 caza\n";
    // Two shots leaving the ship that main.cpp painted into retrato. It is centred on the screen
    // with its top at y 70, so the lines stand at 314 and 325, evenly about 319.5, and start just
    // above it at 66. If the ship moves in the picture, these must follow.
    s += "line 314 66 314 20 255 200 80\nline 325 66 325 20 255 200 80\nplay_sample disparo 255 128 1000\n";
    s += caja(330, 459);
    s += "text_font letra\ntext_color 255 220 120\nlocate 36 342 568\n";
    s += es ? "echo LA PILOTO\n" : "echo THE PILOT\n";
    s += "text_font\ntext_color 220 230 255\nlocate 36 360 568\n";
    s += es ? parrafos({"Tu eres Aren Vale, la ultima piloto de la escuadrilla de Solvane.",
                        "Tu caza es rapido y lleva armas que puedes cambiar en el hangar entre mision y mision, con el dinero de cada victoria."})
            : parrafos({"You are Aren Vale, the last pilot of the Solvane squadron.",
                        "Your fighter is fast and carries weapons you can change in the hangar between missions, paid with the money of every victory."});
    // This fade ends in white, not black. Part 3 therefore opens with azul, a full-screen picture
    // of one dark blue, laid down before set_palette brings the colours back.
    s += "rest 8000\nfade_out_color 255 255 255 4\n";
    // 3. The six places, one after another in a grid.
    s += "blit 0 0 azul\nset_palette paleta\n";
    s += "text_font letra\ntext_color 255 220 120\nlocate 0 14 640\n";
    s += es ? "echo_centre_x SEIS REGIONES OCUPADAS\n" : "echo_centre_x SIX OCCUPIED REGIONS\n";
    s += "text_font\n";
    for (int n = 0; n < NUM_LUGARES; n++) {
        // Three columns 200 apart and two rows 150 apart: n = 4 gives x = 24 + 200 = 224 and y =
        // 40 + 150 = 190. A width of 192 leaves 8 pixels between columns, and 192 by 96 keeps the
        // 2 to 1 shape of the 600 by 300 originals.
        int x = 24 + (n % 3) * 200, y = 40 + (n / 3) * 150;
        s += "stretch_blit " + std::to_string(x) + " " + std::to_string(y) + " 192 96 lugar_" + std::to_string(n + 1) + "\n";
        s += "rect " + std::to_string(x - 1) + " " + std::to_string(y - 1) + " " + std::to_string(x + 192) + " " +
             std::to_string(y + 96) + " 90 130 190\n";
        // The label background is the colour of azul, and 184 from x + 4 keeps the text 4 pixels
        // inside both sides of the picture. The next line sets the background back to -1 -1 -1, so
        // the texts after the loop do not inherit it.
        s += "text_back 8 12 28\ntext_color 255 255 255\nlocate " + std::to_string(x + 4) + " " + std::to_string(y + 102) + " 184\n";
        s += std::string("echo ") + lugares[n].nombre[i] + "\ntext_back -1 -1 -1\n";
        // The pan follows the column, 40, 120 and 200, so the signal moves from left to right
        // along a row, and the rest makes the places appear one by one.
        s += "play_sample aviso 140 " + std::to_string(40 + 80 * (n % 3)) + " 1000\nrest 500\n";
    }
    s += "text_color 220 230 255\nlocate 36 372 568\n";
    s += es ? parrafos({"Costa, bosque, desierto, campo nevado, zona industrial y fortaleza: en cada region un jefe de guerra defiende sus bases.",
                        "Libera las seis, una tras otra, y Solvane volvera a ser libre."})
            : parrafos({"Coast, forest, desert, snowfield, industrial zone and fortress: in each region a war leader guards its bases.",
                        "Free all six, one after another, and Solvane will be free again."});
    s += "rest 8000\nfade_out 6\n";
    // 4. Take-off: the flight over the coast.
    s += "blit 0 0 negro\n";
    // The flight has frames of 320 by 160 and is shown at twice that size, filling y 60 to 379,
    // which keeps it clear of the closing line at y 448.
    s += "play_fli 0 60 640 320 1 vuelo sonidos_vuelo\n";
    s += "text_font letra\ntext_color 255 220 120\nlocate 0 448 640\n";
    s += es ? "echo_centre_x BUENA CAZA, PILOTO.\n" : "echo_centre_x GOOD HUNTING, PILOT.\n";
    s += "rest 2500\nfade_out 8\n";
    return s;
}

// nivel counts from 1 to NUM_LUGARES and i is 0 or 1; both index the table directly. The names
// lugar and jefe stand for other pictures in each level's datafile, so the same commands serve all
// levels and just the texts and the boss's position differ.
std::string guion_nivel_in(int nivel, int i, int ancho_jefe, int alto_jefe)
{
    const lugar &l = lugares[nivel - 1];
    const bool es = i == 1;
    std::string s = "# Briefing of level " + std::to_string(nivel) + "\n";
    s += "cls 0 0 0\nset_palette paleta\nblit 20 20 lugar\nrect 19 19 620 320 90 130 190\n";
    // The target marked on the map, its sprite beside the crosshair and inside the map (20..619
    // across, 20..319 down) however big the boss is.
    int jx = std::min(440, 610 - ancho_jefe), jy = std::max(30, std::min(150 - alto_jefe / 2, 310 - alto_jefe));
    // A boss 200 wide and 100 high gets jx = min(440, 610 - 200) = 410 and jy = min(150 - 50, 310
    // - 100) = 100, which centres it on y 150, the height of the pointer line below.
    s += "sprite " + std::to_string(jx) + " " + std::to_string(jy) + " jefe\n";
    // The first line joins the square's right side to a point 4 pixels short of the boss, so it is
    // built from jx: with jx = 440 it runs from 400 to 436.
    s += "line 400 150 " + std::to_string(jx - 4) + " 150 255 60 40\nline 300 150 340 150 255 60 40\n";
    s += "rect 340 100 400 200 255 60 40\nplay_sample aviso 200 128 800\n";
    s += caja(330, 469);
    s += "text_font letra\ntext_color 255 220 120\nlocate 36 340 568\n";
    s += std::string("echo ") + l.operacion[i] + " - " + l.nombre[i] + "\n";
    s += "text_font\ntext_color 220 230 255\nlocate 36 358 568\n";
    // Just the first two paragraphs: the third is printed apart in another colour, and the bare
    // echo after the colour change stands in for the blank line parrafos would have put between
    // them.
    s += parrafos({l.briefing[i][0], l.briefing[i][1]});
    s += "text_color 255 200 120\necho\n";
    s += std::string("echo ") + l.briefing[i][2] + "\n";
    s += "rest 9000\n";
    s += "text_back 120 20 10\ntext_color 255 255 255\nlocate 440 300 200\n";
    s += es ? "echo  DESPEGUE \n" : "echo  TAKE OFF \n";
    s += "text_back -1 -1 -1\nplay_sample disparo 255 128 700\nrest 800\nfade_out 6\n";
    return s;
}

// The flight and the burnt ground fill the same area, 600 by 300 at 20, 20, so the still picture
// replaces the last frame in place. play_fli must come before the blit and the ship, which make
// the scene that stays while the text is read. nivel and i have the same ranges as in
// guion_nivel_in.
std::string guion_nivel_out(int nivel, int i)
{
    const lugar &l = lugares[nivel - 1];
    const bool es = i == 1;
    std::string s = "# Outcome of level " + std::to_string(nivel) + "\n";
    s += "cls 0 0 0\nset_palette paleta\nkeyboard_cancel_fli -1\nclear_fli_back 8 12 28\n";
    s += "play_fli 20 20 600 300 1 vuelo sonidos_vuelo\n";
    s += "blit 20 20 quemado\nrect 19 19 620 320 90 130 190\nplay_sample estruendo 220 128 1000\n";
    s += "sprite 300 200 nave\n";
    s += caja(330, 469);
    s += "text_font letra\ntext_color 120 255 140\nlocate 36 340 568\n";
    // The parentheses are needed, as + binds tighter than ?:. Level 1 in English gives MISSION
    // COMPLETE - THE COAST.
    s += std::string("echo ") + (es ? "MISION CUMPLIDA - " : "MISSION COMPLETE - ") + l.nombre[i] + "\n";
    s += "text_font\ntext_color 220 230 255\nlocate 36 358 568\n";
    s += parrafos({l.resultado[i][0], l.resultado[i][1]});
    s += "rest 7000\nfade_out 5\n";
    return s;
}

// retrato and derribo are painted over the same space background, so swapping one for the other
// after a short rest reads as the ship being hit. Nothing comes from the lugares table here, and
// an i other than 1 gives English.
std::string guion_game_over(int i)
{
    const bool es = i == 1;
    std::string s = "# The ship is lost\n";
    s += "cls 0 0 0\nset_palette paleta\nblit 0 0 retrato\n";
    s += "rest 1200\nblit 0 0 derribo\nplay_sample explosion 255 128 700\nrest 1500\n";
    s += "play_sample estruendo 255 128 500\nfade_out_color 255 40 0 3\n";
    // The fade left the screen flat red; rojo is laid down meanwhile, and its darker red shows
    // once the palette returns.
    s += "blit 0 0 rojo\nset_palette paleta\n";
    s += "text_font letra\ntext_color 255 80 40\n";
    s += es ? "echo_centre_xy FIN DEL JUEGO\n" : "echo_centre_xy GAME OVER\n";
    // Two centred lines: a centred text is placed by its whole length and wraps under itself.
    s += "text_font\ntext_color 220 200 200\nlocate 60 290 520\n";
    s += es ? "echo_centre_x La ultima nave de Solvane ha caido.\necho_centre_x La resistencia esperara a otro piloto.\n"
            : "echo_centre_x The last ship of Solvane is down.\necho_centre_x The resistance will wait for another pilot.\n";
    s += "rest 6000\nfade_out 4\n";
    // Black in every palette: index 0 under the library's default palette too.
    s += "blit 0 0 negro\nset_palette_default\n";
    return s;
}

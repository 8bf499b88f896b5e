// Numbers of the enemy roster. Speeds are level pixels per tick; the view climbs 1 pixel per
// tick, so on screen an enemy moves dy + 1 down: dy -1 hovers, dy 0 rides with the ground.
// The ship has 200 energy.
#include "tablas.h"

// Prizes: 0 bomb, 1 energy +30, 2 energy +100, 3..16 ammunition of weapon i - 2,
// 17 three bombs, 18 energy +50, 19 full repair. The commonest light fighters and the heavies
// carry energy, the rest ammunition.
// Weight: the ship loses weight + 0..4 on every tick it touches an enemy, and a contact lasts
// 10 to 25 ticks (a dying enemy still touches), so a ram costs a fifth to half of the bar:
// fighters 2-3, heavies 3; ground units are flown over, 0. Bosses keep theirs: they stay in the
// upper part of the view, and their weight is also the size of their last burst.
// The first two bosses fall to the basic gun in about half a minute.
const def_clase clases[] = {
    // papel                              vida peso dinero premio prob delay  ia            azar boss
    {"Dart, light scout",                    4,   2,   10,    1,  21,  2, "recto",              0, 0},
    {"Wasp, forward-swept fighter",          8,   2,   12,    3,  14,  2, "zigzag",             0, 0},
    {"Kestrel, swept fighter",               8,   2,   15,    1,  13,  2, "barrido",            0, 0},
    {"Moth, twin-engine fighter",           12,   2,   15,    5,   8,  2, "ola",                0, 0},
    {"Hornet, twin-boom striker",           26,   3,   20,    6,  10,  2, "picado",             0, 0},
    {"Drone, quad-rotor",                   16,   2,   15,    1,   8,  1, "dron",               1, 0},
    {"Needle, fast interceptor",            14,   3,   20,    1,  10,  2, "kamikaze",           0, 0},
    {"Raven, bat-wing fighter",             30,   3,   25,    7,  10,  2, "circulo",            0, 0},
    {"Viper, canard delta",                 32,   3,   25,    8,  10,  2, "zigzag_rapido",      0, 0},
    {"Falcon, twin-tail fighter",           36,   3,   30,    9,  10,  2, "flotar_disparar",    0, 0},
    {"Talon, heavy fighter",                42,   3,   35,   10,  12,  2, "asalto",             0, 0},
    {"Lancer, elite interceptor",           50,   3,   45,   11,  14,  2, "lancero",            0, 0},
    {"Gunship helicopter",                  80,   3,   80,   18,  60,  1, "helicoptero",        0, 0},
    {"Jet bomber",                          80,   2,   90,   18,  41,  3, "bombardero",         0, 0},
    {"Tandem-rotor gunship",               170,   3,  110,   13,  25,  1, "helicoptero_pesado", 0, 0},
    {"Hover gunship",                      160,   3,  100,    0,  30,  3, "canonera",           0, 0},
    {"Flying-wing bomber",                 200,   3,  130,   14,  25,  3, "ala_volante",        0, 0},
    {"Assault carrier, four fans",         230,   3,  140,   18,  60,  2, "canonera_pesada",    0, 0},
    {"Heavy bomber, six engines",          280,   3,  160,   17,  30,  3, "bombardero_pesado",  0, 0},
    {"Dreadnought gunship",                320,   3,  200,    2,  40,  2, "acorazado",          0, 0},
    {"Gun turret",                          35,   0,   40,    3,  12,  7, "torreta",            1, 0},
    {"Light tank",                          45,   0,   50,    4,  12,  3, "tanque",             1, 0},
    {"Missile battery",                     60,   0,   70,   15,  15,  6, "bateria_misiles",    1, 0},
    {"Flak battery",                        60,   0,   70,   16,  15,  4, "bateria_flak",       1, 0},
    {"Heavy tank",                          90,   0,   90,   18,  40,  3, "tanque_pesado",      1, 0},
    {"Bunker cannon",                      120,   0,  110,    2,  25,  5, "bunker",             1, 0},
    {"Boss 1: Leviatan, battle hovercraft", 300, 60, 2000,   19, 101,  3, "jefe_1",             0, 1},
    {"Boss 2: Hidra, quad-rotor gunship",  350,  70, 3000,   19, 101,  1, "jefe_2",             0, 1},
    {"Boss 3: Escorpion, flying wing",    1400,  75, 4000,   19, 101,  3, "jefe_3",             0, 1},
    {"Boss 4: Glaciar, hover fortress",   1800,  80, 5000,   19, 101,  3, "jefe_4",             0, 1},
    {"Boss 5: Fundicion, reactor crawler",2200,  90, 6500,   19, 101,  3, "jefe_5",             0, 1},
    {"Boss 6: Emperador, flagship",       2800, 100, 10000,  19, 101,  3, "jefe_6",             0, 1},
};
const int num_clases = sizeof(clases) / sizeof(clases[0]);

// Sounds: firing 0-2 light blasters, 3-4 cannons, 5-6 lasers, 7 missile, 8 plasma, 9 boss
// cannon; impact 0 light, 1 medium, 2 heavy, 3 energy burn.
// Patterns t: 0 one, 1 spread, 2 fan of 3, 3 pair, 4 aimed, 5 five aimed, 6 four spread,
// 7 20-29 spread, 8 20 aimed, 9 20-29 burst, 10 5-29 burst, 11 4-7 burst. Flak bursts around
// its gun and dies within two seconds.
const def_arma armas[] = {
    // papel                    estilo snd imp   vx    vy  vida punch t  estela
    {"light blaster",              0,  0,  0,  0.0f, 5.0f, 120,  5,  0, ESTELA_CHISPAS},
    {"twin blaster",               1,  1,  0,  0.0f, 5.5f, 120,  4,  3, SIN_ESTELA},
    {"light fan",                  0,  0,  0,  1.5f, 4.5f, 120,  4,  2, SIN_ESTELA},
    {"pellets",                    1,  2,  0,  1.5f, 4.0f, 120,  5,  1, SIN_ESTELA},
    {"aimed shot",                13,  1,  0,  0.0f, 4.0f, 150,  6,  4, ESTELA_CHISPAS},
    {"aimed needles",              2,  5,  0,  0.0f, 5.0f, 120,  4,  5, SIN_ESTELA},
    {"scatter flak",               7,  4,  1,  2.0f, 3.0f, 150,  6,  6, ESTELA_CHISPAS},
    {"fire rain",                  4,  8,  3,  3.0f, 3.0f, 200,  5,  7, ESTELA_PLASMA},
    {"aimed storm",                2,  6,  0,  0.0f, 4.0f, 160,  4,  8, SIN_ESTELA},
    {"plasma ring",                4,  8,  3,  3.0f, 3.0f, 200,  6,  9, ESTELA_PLASMA},
    {"spark cloud",               13,  2,  0,  2.0f, 2.0f, 160,  4, 10, ESTELA_CHISPAS},
    {"flak burst",                 7,  4,  1,  2.0f, 2.0f,  60,  6, 11, ESTELA_CHISPAS},
    {"laser needle",               3,  5,  3,  0.0f, 9.0f,  90,  6,  0, SIN_ESTELA},
    {"shell",                      8,  3,  1,  0.0f, 6.0f, 120, 12,  0, ESTELA_CHISPAS},
    {"missile",                    6,  7,  2,  0.0f, 3.5f, 200, 18,  0, ESTELA_HUMO},
    {"plasma ball",                5,  8,  3,  0.0f, 3.0f, 200, 20,  0, ESTELA_PLASMA},
    {"twin laser",                 3,  6,  3,  0.0f, 8.0f, 100,  6,  3, SIN_ESTELA},
    {"shell fan",                  8,  3,  1,  2.0f, 5.0f, 120, 10,  2, ESTELA_CHISPAS},
    {"aimed plasma",               4,  8,  3,  0.0f, 3.0f, 200, 14,  4, ESTELA_PLASMA},
    {"seeker missile",             6,  7,  2,  0.0f, 3.0f, 220, 16,  4, ESTELA_HUMO},
    {"tank shell",                 8,  3,  1,  0.0f, 5.0f, 150, 10,  0, ESTELA_CHISPAS},
    {"turret bolt",               11,  5,  3,  0.0f, 4.0f, 160,  8,  4, ESTELA_ENERGIA},
    {"missile salvo",              6,  7,  2,  1.0f, 3.0f, 220, 14,  6, ESTELA_HUMO},
    {"heavy flak",                 7,  4,  1,  3.0f, 3.0f,  60,  7, 11, ESTELA_CHISPAS},
    {"heavy twin cannon",          9,  9,  2,  0.0f, 6.0f, 150, 14,  3, ESTELA_CHISPAS},
    {"bunker fan",                 9,  9,  2,  2.5f, 5.0f, 150, 12,  2, ESTELA_CHISPAS},
    {"boss cannon",                9,  9,  2,  0.0f, 5.0f, 200, 28,  0, ESTELA_HUMO},
    {"plasma crown",               5,  8,  3,  4.0f, 4.0f, 200,  8,  9, ESTELA_PLASMA},
    {"needle swarm",               2,  6,  0,  0.0f, 5.0f, 150,  5,  8, SIN_ESTELA},
    {"deluge",                     1,  9,  1,  4.0f, 4.0f, 200,  5,  7, SIN_ESTELA},
    {"boss missiles",              6,  7,  2,  0.0f, 3.0f, 250, 14,  5, ESTELA_HUMO},
    {"mines",                     10,  3,  2,  3.0f, 2.0f, 260, 10, 10, SIN_ESTELA},
    {"boss twin laser",            3,  6,  3,  0.0f,10.0f,  90, 10,  3, SIN_ESTELA},
    {"boss flak",                  7,  4,  1,  4.0f, 4.0f, 180,  8, 11, ESTELA_CHISPAS},
    {"spread blaster",             0,  1,  0,  1.5f, 4.0f, 150,  5,  6, SIN_ESTELA},
    {"bombs",                     12,  3,  2,  0.8f, 2.5f, 250, 10,  1, ESTELA_HUMO},
};
const int num_armas = sizeof(armas) / sizeof(armas[0]);

// Ranges as the game draws them: the high bound is excluded.
const def_estela estelas[NUM_ESTELAS] = {
    // vida    cant   red       green     blue      dx        dy       tipo  rad  transp
    {0, 0,    0, 0,  0, 0,     0, 0,     0, 0,    0, 0,     0, 0,    0, 0, 1, 2, 0},
    {4, 10,   0, 2,  230, 256, 120, 200, 20, 60,  -30, 31,  -40, -9, 0, 2, 1, 2, 0},
    {10, 26,  1, 3,  110, 171, 110, 171, 110, 171, -25, 26, -50, -19, 1, 3, 1, 4, 1},
    {5, 13,   1, 3,  240, 256, 60, 160,  20, 60,  -40, 41,  -40, 1,  1, 3, 1, 3, 1},
    {5, 12,   1, 2,  220, 256, 40, 100,  160, 231, -30, 31, -30, 1,  1, 2, 1, 3, 1},
};

// Firing steps are one tick (duration 0) or a few: a step fires on every tick it lasts.
const std::vector<def_programa> programas = {
    // Light air: straight dive, one volley every two or three seconds.
    {"recto", {{0, 0, 2, 4, -1, 35}, {0, 0, 2, 4, 0, 0}, {0, 0, 2, 4, -1, 36}}},
    {"zigzag", {{-3, -1, 2, 3, -1, 28}, {0, 0, 2, 3, 1, 0}, {2, 4, 2, 3, -1, 29}}},
    // Sweeps across the screen; the side walls turn it back.
    {"barrido", {{3, 5, 1, 2, -1, 30}, {3, 5, 1, 2, 3, 0}, {3, 5, 1, 2, -1, 30},
                 {-5, -3, 1, 3, -1, 30}, {-5, -3, 1, 2, 3, 0}, {-5, -3, 1, 2, -1, 30}}},
    {"ola", {{1, 3, 2, 3, -1, 10}, {2, 4, 1, 3, -1, 10}, {1, 3, 2, 3, -1, 10}, {0, 0, 2, 3, 2, 0},
             {-3, -1, 2, 3, -1, 10}, {-4, -2, 1, 3, -1, 10}, {-3, -1, 2, 3, -1, 11}}},
    // Comes in, holds, fires a pair of volleys, then dives through.
    {"picado", {{0, 0, 1, 2, -1, 30}, {-1, 2, -1, 0, -1, 20}, {0, 0, -1, 0, 1, 0}, {0, 0, -1, 0, -1, 4},
                {0, 0, -1, 0, 1, 0}, {0, 0, 5, 7, -1, 40}}},
    {"dron", {{-1, 2, 1, 3, -1, 25}, {-2, 3, -1, 0, -1, 25}, {0, 0, -1, 0, 4, 0}, {-2, 3, -1, 0, -1, 30},
              {0, 0, -1, 0, 4, 0}, {-1, 2, 2, 4, -1, 40}}},
    {"kamikaze", {{-1, 2, 6, 8, -1, 12}, {0, 0, 6, 8, 12, 0}, {-1, 2, 6, 8, -1, 12}, {0, 0, 6, 8, 12, 0}}},
    // A loop on screen (the view's climb is already counted in dy), drifting down.
    {"circulo", {{3, 4, 0, 1, -1, 7}, {2, 3, 2, 3, -1, 7}, {0, 1, 3, 4, -1, 7}, {-2, -1, 2, 3, -1, 7},
                 {-3, -2, 0, 1, -1, 7}, {0, 0, 0, 1, 5, 0}, {-2, -1, -2, -1, -1, 7}, {0, 1, -3, -2, -1, 7},
                 {2, 3, -2, -1, -1, 7}}},
    {"zigzag_rapido", {{-4, -2, 3, 4, -1, 12}, {0, 0, 3, 4, 34, 0}, {2, 5, 3, 4, -1, 12}, {0, 0, 3, 4, 34, 0}}},
    {"flotar_disparar", {{0, 0, 2, 3, -1, 30}, {-1, 2, -1, 0, -1, 15}, {0, 0, -1, 0, 4, 0}, {0, 0, -1, 0, -1, 3},
                         {0, 0, -1, 0, 4, 0}, {-1, 2, -1, 0, -1, 25}, {0, 0, -1, 0, 5, 0}, {1, 3, 1, 3, -1, 40}}},
    {"asalto", {{0, 0, 3, 4, -1, 25}, {-1, 2, -1, 0, -1, 10}, {0, 0, -1, 0, 17, 0}, {-1, 2, -1, 0, -1, 20},
                {0, 0, -1, 0, 17, 0}, {-2, 3, 2, 4, -1, 30}}},
    {"lancero", {{-3, 4, 2, 4, -1, 20}, {0, 0, -1, 0, 16, 2}, {-4, -2, 0, 2, -1, 15}, {0, 0, 0, 1, 5, 0},
                 {2, 5, 0, 2, -1, 15}, {0, 0, -1, 0, 16, 2}}},
    // Heavy air: slow, long holds with volleys between strafes.
    {"helicoptero", {{0, 0, 1, 2, -1, 40}, {-2, 3, -1, 0, -1, 30}, {0, 0, -1, 0, 34, 0}, {0, 0, -1, 0, -1, 11},
                     {2, 3, -1, 0, -1, 30}, {0, 0, -1, 0, 4, 0}, {-3, -1, -1, 0, -1, 30},
                     {0, 0, -1, 0, 4, 0}, {0, 0, 0, 1, -1, 40}}},
    {"bombardero", {{0, 0, 2, 3, -1, 30}, {0, 0, 2, 3, 35, 0}, {0, 0, 2, 3, -1, 25}, {0, 0, 2, 3, 1, 0}}},
    {"helicoptero_pesado", {{0, 0, 1, 2, -1, 40}, {-1, 2, -1, 0, -1, 20}, {0, 0, -1, 0, 22, 0},
                            {-1, 2, -1, 0, -1, 25}, {0, 0, -1, 0, 13, 4}, {0, 0, -1, 0, -1, 20},
                            {0, 0, -1, 0, 22, 0}, {-1, 2, 1, 2, -1, 50}}},
    {"canonera", {{0, 0, 1, 2, -1, 30}, {-2, 3, -1, 0, -1, 25}, {0, 0, -1, 0, 17, 0}, {0, 0, -1, 0, -1, 15},
                  {0, 0, -1, 0, 18, 0}, {-2, 3, -1, 0, -1, 25}, {0, 0, -1, 0, 17, 0}, {0, 0, 0, 1, -1, 40}}},
    {"ala_volante", {{-2, 3, 1, 2, -1, 25}, {0, 0, 1, 2, 6, 0}, {-2, 3, 1, 2, -1, 25}, {0, 0, 1, 2, 15, 0},
                     {-2, 3, 1, 2, -1, 25}, {0, 0, 1, 2, 6, 2}}},
    {"canonera_pesada", {{0, 0, 1, 2, -1, 30}, {-1, 2, -1, 0, -1, 20}, {0, 0, -1, 0, 10, 0}, {-1, 2, -1, 0, -1, 20},
                         {0, 0, -1, 0, 24, 0}, {0, 0, -1, 0, -1, 6}, {0, 0, -1, 0, 24, 0}, {-1, 2, 0, 2, -1, 40}}},
    {"bombardero_pesado", {{0, 0, 1, 2, -1, 15}, {0, 0, 1, 2, 35, 0}, {0, 0, 1, 2, -1, 15}, {0, 0, 1, 2, 14, 0},
                           {0, 0, 1, 2, -1, 15}, {0, 0, 1, 2, 35, 0}, {0, 0, 1, 2, 6, 0}}},
    {"acorazado", {{0, 0, 1, 2, -1, 30}, {-2, 3, -1, 0, -1, 25}, {0, 0, -1, 0, 16, 2}, {-2, 3, -1, 0, -1, 25},
                   {0, 0, -1, 0, 18, 0}, {0, 0, -1, 0, -1, 15}, {0, 0, -1, 0, 7, 0}, {-1, 2, 0, 2, -1, 45}}},
    // Ground: vertical speed 0 so they ride with the ground; tanks creep sideways. They stay on
    // screen for 16 s, so they fire seldom.
    {"torreta", {{0, 0, 0, 0, -1, 60}, {0, 0, 0, 0, 21, 0}, {0, 0, 0, 0, -1, 30}, {0, 0, 0, 0, 21, 0}}},
    {"tanque", {{-1, 2, 0, 0, -1, 45}, {0, 0, 0, 0, 20, 0}, {0, 0, 0, 0, -1, 45}, {0, 0, 0, 0, 20, 0}}},
    {"bateria_misiles", {{0, 0, 0, 0, -1, 60}, {0, 0, 0, 0, 22, 0}, {0, 0, 0, 0, -1, 40}, {0, 0, 0, 0, 19, 0}}},
    {"bateria_flak", {{0, 0, 0, 0, -1, 55}, {0, 0, 0, 0, 23, 0}, {0, 0, 0, 0, -1, 55}, {0, 0, 0, 0, 11, 0}}},
    {"tanque_pesado", {{-1, 2, 0, 0, -1, 50}, {0, 0, 0, 0, 24, 0}, {0, 0, 0, 0, -1, 20}, {0, 0, 0, 0, 21, 0},
                       {-1, 2, 0, 0, -1, 50}, {0, 0, 0, 0, 24, 0}}},
    {"bunker", {{0, 0, 0, 0, -1, 60}, {0, 0, 0, 0, 25, 0}, {0, 0, 0, 0, -1, 20}, {0, 0, 0, 0, 25, 0},
                {0, 0, 0, 0, -1, 60}, {0, 0, 0, 0, 10, 0}}},
    // Bosses: strafes, holds with heavy volleys, aimed bursts. Their edge rules keep them in
    // the upper part of the view, so the programs may push them anywhere.
    {"jefe_1", {{2, 4, -1, 1, -1, 40}, {0, 0, -1, 0, 13, 0}, {0, 0, -1, 0, -1, 8}, {0, 0, -1, 0, 4, 0},
                {-4, -2, -1, 1, -1, 40}, {0, 0, -1, 0, 5, 0}, {0, 0, -1, 0, -1, 4}, {0, 0, -1, 0, 5, 0},
                {0, 0, -1, 0, -1, 25}, {0, 0, -1, 0, 6, 0}, {0, 0, -1, 0, -1, 30}, {-1, 2, 1, 3, -1, 30},
                {0, 0, -1, 0, 11, 0}, {0, 0, -3, -1, -1, 30}, {0, 0, -1, 0, 34, 0}}},
    {"jefe_2", {{-3, 4, -1, 1, -1, 30}, {0, 0, -1, 0, 5, 0}, {0, 0, -1, 0, -1, 20}, {3, 5, -1, 1, -1, 30},
                {0, 0, -1, 0, 16, 1}, {-5, -3, -1, 1, -1, 30}, {0, 0, -1, 0, 16, 1}, {0, 0, -1, 0, -1, 25},
                {0, 0, -1, 0, 5, 0}, {0, 0, -1, 0, -1, 30}, {-2, 3, 2, 4, -1, 25}, {0, 0, -1, 0, 6, 0},
                {-2, 3, -4, -2, -1, 25}, {0, 0, -1, 0, 5, 0}}},
    {"jefe_3", {{3, 5, -1, 1, -1, 35}, {0, 0, -1, 0, 25, 0}, {3, 5, -1, 1, -1, 10}, {0, 0, -1, 0, 25, 0},
                {-5, -3, -1, 1, -1, 45}, {0, 0, -1, 0, 8, 0}, {0, 0, -1, 0, -1, 30}, {0, 0, -1, 0, 27, 0},
                {0, 0, -1, 0, -1, 20}, {-1, 2, 2, 4, -1, 25}, {0, 0, -1, 0, 35, 0}, {0, 0, -1, 0, -1, 6},
                {0, 0, -1, 0, 35, 0}, {0, 0, -4, -2, -1, 25}, {0, 0, -1, 0, 15, 0}}},
    {"jefe_4", {{-2, 3, -1, 1, -1, 30}, {0, 0, -1, 0, 9, 0}, {0, 0, -1, 0, -1, 25}, {2, 4, -1, 1, -1, 35},
                {0, 0, -1, 0, 24, 0}, {0, 0, -1, 0, -1, 5}, {0, 0, -1, 0, 24, 0}, {-4, -2, -1, 1, -1, 35},
                {0, 0, -1, 0, 23, 0}, {0, 0, -1, 0, -1, 10}, {0, 0, -1, 0, 23, 0}, {0, 0, -1, 0, -1, 25},
                {0, 0, -1, 0, 8, 0}, {0, 0, 2, 4, -1, 20}, {0, 0, -1, 0, 9, 0}, {0, 0, -4, -2, -1, 20}}},
    {"jefe_5", {{2, 4, -1, 1, -1, 30}, {0, 0, -1, 0, 31, 0}, {-4, -2, -1, 1, -1, 30}, {0, 0, -1, 0, 31, 0},
                {0, 0, -1, 0, -1, 20}, {0, 0, -1, 0, 15, 0}, {0, 0, -1, 0, -1, 8}, {0, 0, -1, 0, 15, 0},
                {0, 0, -1, 0, -1, 20}, {-3, 4, -1, 1, -1, 30}, {0, 0, -1, 0, 32, 4}, {0, 0, -1, 0, -1, 20},
                {0, 0, -1, 0, 7, 0}, {0, 0, -1, 0, -1, 30}, {-1, 2, 2, 4, -1, 20}, {0, 0, -1, 0, 33, 0},
                {0, 0, -4, -2, -1, 20}}},
    {"jefe_6", {{3, 5, -1, 1, -1, 30}, {0, 0, -1, 0, 32, 3}, {-5, -3, -1, 1, -1, 30}, {0, 0, -1, 0, 32, 3},
                {0, 0, -1, 0, -1, 15}, {0, 0, -1, 0, 27, 0}, {0, 0, -1, 0, -1, 25}, {0, 0, -1, 0, 28, 0},
                {0, 0, -1, 0, -1, 20}, {-3, 4, -1, 1, -1, 25}, {0, 0, -1, 0, 30, 0}, {0, 0, -1, 0, -1, 10},
                {0, 0, -1, 0, 26, 0}, {0, 0, -1, 0, -1, 6}, {0, 0, -1, 0, 26, 0}, {0, 0, -1, 0, -1, 25},
                {0, 0, -1, 0, 29, 0}, {-1, 2, 2, 4, -1, 20}, {0, 0, -1, 0, 31, 0}, {0, 0, -4, -2, -1, 20},
                {0, 0, -1, 0, 9, 0}}},
};

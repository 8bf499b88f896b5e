# Spanish texts of the shop and the saved games that comun.es does not hold already.
The_game_could_not_be_saved = No se pudo guardar la partida

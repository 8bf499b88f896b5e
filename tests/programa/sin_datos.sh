# A game folder without "solvmain.dat": status 1 and the exact message on stdout.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
# No settings file, so one written by the game would show.
rm -f "$JUEGO/solvane.cfg"
rm -f "$JUEGO/solvmain.dat"
iniciar_x
arrancar_juego -nosound
esperar_fin 20
[ "$CODIGO" = 1 ] || fallar "exit status $CODIGO"
[ "$(salida)" = "ERROR: no existe pal_game en solvmain.dat" ] || fallar "wrong message"
[ ! -f "$JUEGO/solvane.cfg" ] || fallar "a fatal error wrote the settings"
echo "ok"

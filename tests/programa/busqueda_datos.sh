# Datafiles are found beside the executable when the game starts elsewhere, and one in the
# current directory is taken first.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
otro=$TRABAJO/otro
mkdir -p "$otro"
iniciar_x

arrancar_juego_en "$otro" -nosound
esperar_ventana
sleep 1
salir_del_menu
esperar_fin 20
[ "$CODIGO" = 0 ] || fallar "started from another directory: exit status $CODIGO"
[ -f "$otro/solvane.cfg" ] || fallar "the settings file is not in the current directory"

# A "solvmain.dat" here without a palette shadows the good one beside the executable.
cp "$JUEGO/solvmnu.dat" "$otro/solvmain.dat"
arrancar_juego_en "$otro" -nosound
esperar_fin 20
[ "$CODIGO" = 1 ] || fallar "current-directory datafile: exit status $CODIGO"
[ "$(salida)" = "ERROR: no existe pal_game en solvmain.dat" ] || fallar "wrong message"
echo "ok"

# Without a display the library cannot start: status 1 and a message on stdout, no hang.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
unset DISPLAY
arrancar_juego
esperar_fin 20
[ "$CODIGO" = 1 ] || fallar "exit status $CODIGO"
salida | grep -q '^ERROR: ' || fallar "no error message"
echo "ok"

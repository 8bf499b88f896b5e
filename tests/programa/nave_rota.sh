# A main datafile whose "jugador" names a ship frame that is not there: status 1 and the message.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
frame=$(cuadro_nave)
[ -n "$frame" ] || fallar "no spr_1 in jugador"
dat "$JUEGO/solvmain.dat" -d "$frame" >/dev/null || fallar "cannot delete $frame"
iniciar_x
arrancar_juego
esperar_fin 30
[ "$CODIGO" = 1 ] || fallar "exit status $CODIGO"
[ "$(salida)" = "ERROR: en el jugador: spr_* no esta definido en solvmain.dat" ] || fallar "wrong message"
echo "ok"

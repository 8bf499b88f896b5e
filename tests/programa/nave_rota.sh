# A main datafile whose "jugador" names a ship frame that is not there: status 1 and the message.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
cd "$TRABAJO"
mkdir extraido
texto=extraido/jugador.txt
dat "$JUEGO/solvmain.dat" -e jugador -o "$texto" >/dev/null || fallar "no jugador object"
# The frame named by spr_1 in the [jugador] section (any letter case).
frame=$(awk -F= 'tolower($0) ~ /^\[/ { s = tolower($0) }
                 s == "[jugador]" && tolower($1) ~ /^ *spr_1 *$/ { gsub(/[ \r]/, "", $2); print $2; exit }' "$texto")
[ -n "$frame" ] || fallar "no spr_1 in jugador"
dat "$JUEGO/solvmain.dat" -d "$frame" >/dev/null || fallar "cannot delete $frame"
iniciar_x
arrancar_juego
esperar_fin 30
[ "$CODIGO" = 1 ] || fallar "exit status $CODIGO"
[ "$(salida)" = "ERROR: en el jugador: spr_* no esta definido en solvmain.dat" ] || fallar "wrong message"
echo "ok"

# While it waits for the player (the title menu, the shop, the pause alert) the game gives the
# processor away: well under half a core over a few seconds. Waiting by polling takes a whole one.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
vaciar_enemigos "$JUEGO"/nivel_1.dat
iniciar_x
arrancar_juego -nosound
esperar_ventana

# Percent of one core the game used over 3 s.
cpu() {
    local a b
    a=$(awk '{ print $14 + $15 }' "/proc/$PID_JUEGO/stat")
    sleep 3
    b=$(awk '{ print $14 + $15 }' "/proc/$PID_JUEGO/stat")
    echo $(((b - a) * 100 / (3 * $(getconf CLK_TCK))))
}
en_reposo() {
    sleep 1
    sigue_vivo "$1"
    local c
    c=$(cpu)
    echo "$1: $c% of a core"
    [ "$c" -lt 50 ] || fallar "$c% of a core at $1"
}

esperar_titulo
en_reposo "the title"
nueva_partida ver
esperar_tienda
en_reposo "the shop"
salir_tienda
en_juego || fallar "not in play"
tecla p
esperar_hasta 20 hay_cuadro_ahora || fallar "no pause alert"
en_reposo "the pause alert"
kill -TERM "$PID_JUEGO"
esperar_fin 10
[ "$CODIGO" = 0 ] || fallar "exit status $CODIGO"
echo "ok"

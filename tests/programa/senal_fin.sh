# SIGTERM (a desktop at logout), SIGINT and SIGHUP wherever they reach the game (the table
# senales.casos: the title, its open menu and alert, key capture, the skill, load and save
# dialogs, the shop, a cut-scene, play, pause, the in-game menu and a dialog in play) end it the
# way leaving the title does: within about a second, exit status 0, no core, and the settings file
# written whole, with the player's own line and a setting changed in that run. Several cases at a
# time, each in a game folder and X server of its own.
#   senal_fin.sh GAME_DIR [PLACE...]      only the named places when given
. "$(dirname "$0")/comun.sh"
# A line of the table, "PLACE | SIGNALS", is one case per signal.
casos_de_linea() {
    local lugar senales s
    IFS='|' read -r lugar senales <<<"$1"
    lugar=$(echo "$lugar" | xargs)
    for s in $senales; do printf '%s %s\0' "$lugar" "$s"; done
}
[ "${2:-}" = --caso ] || correr_tabla "$(dirname "$0")/senales.casos" 4 "$@"

# One case: GAME_DIR --caso "PLACE SIGNAL" RESULTS_DIR
RESULTADOS=$4
LUGAR=${3% *}
SENAL=${3#* }
NOMBRE=${LUGAR}_$SENAL

preparar_juego "$1"
vaciar_enemigos "$JUEGO"/nivel_1.dat
cfg=$JUEGO/solvane.cfg
videos=0
[ "$LUGAR" = cine ] && videos=-1
printf '# mine\n[solvane_snd]\nquiere_snd = -1\n\n[solvane_detalle]\nquiere_videos = %s\n' "$videos" > "$cfg"

# The picture differs from the title's in ZONE (the middle by default): a dialog or a menu is open.
abierto() {
    sigue_vivo "before it showed"
    quieto "$TRABAJO/abierto.png"
    [ "$(diferencia "$TRABAJO/titulo.png" "$TRABAJO/abierto.png" "${1:-320x240+160+120}")" -gt 500 ]
}
esperar_abierto() {
    esperar_hasta 30 abierto "${2:-}" || fallar "$1 did not open"
}
en_juego_ahora() {
    sigue_vivo "before play showed"
    en_juego
}
# A dialog over play dims the picture, the energy bar with it.
sobre_el_juego() {
    sigue_vivo "before it showed over play"
    captura "$TRABAJO/sobre.png"
    ! hay_barra "$(barra_energia "$TRABAJO/sobre.png")" && hay_cuadro "$TRABAJO/sobre.png"
}
jugar() {
    nueva_partida
    esperar_hasta 30 en_juego_ahora || fallar "not in play"
    sleep 0.5
}
en_el_juego() {
    jugar
    tecla "$1"
    esperar_hasta 20 sobre_el_juego || fallar "$1 opened nothing over play"
}

ir_a() {
    case $1 in
    titulo) ;;
    menu_abierto) alt g; esperar_abierto "the Game menu" 160x80+0+0 ;;
    pregunta_salir) alt g; tecla Up; tecla Return; esperar_abierto "the exit question" ;;
    captura_tecla)
        # Controls, Keyboard config, then the Up binding waits for a key.
        alt c; pulsar Down Down Return; esperar_abierto "Controls"
        clic 320 196
        clic 320 184
        ;;
    dificultad) alt g; tecla Down; tecla Return; esperar_abierto "the skill dialog" ;;
    cargar) alt g; tecla Down; tecla Down; tecla Return; esperar_abierto "the Load dialog" ;;
    tienda) nueva_partida ver; esperar_tienda ;;
    guardar) nueva_partida ver; esperar_tienda; boton_tienda salvar ;;
    cine)
        nueva_partida ver
        # The intro runs: the title has gone and no shop is there yet.
        sleep 2
        captura "$TRABAJO/cine.png"
        en_tienda "$TRABAJO/cine.png" && fallar "the shop, not the intro"
        ;;
    juego) jugar ;;
    pausa) en_el_juego p ;;
    menu_juego) en_el_juego Escape ;;
    dialogo_juego) en_el_juego F5 ;;
    *) fallar "no place $1" ;;
    esac
}

arrancar_con_x arrancar_juego -nosound
esperar_ventana
esperar_titulo

# The setting of this run: sound effects off in the Sound dialog; Esc keeps it.
alt c; pulsar Down Return; esperar_abierto "the Sound dialog"
clic 255 204
pulsar Escape
esperar_hasta 20 quieta "$TRABAJO/vuelta.png"
[ "$(diferencia "$TRABAJO/titulo.png" "$TRABAJO/vuelta.png")" -lt 500 ] || fallar "not back at the title"

ir_a "$LUGAR"
sleep 0.5
sigue_vivo "at $LUGAR, before the signal"
# VER=DIR keeps there what each case showed when its signal went, to look at.
[ -n "${VER:-}" ] && captura "$VER/$NOMBRE.png"
antes=$(date +%s%N)
kill -"$SENAL" "$PID_JUEGO"
esperar_fin 10
ms=$((($(date +%s%N) - antes) / 1000000))
[ "$CODIGO" = 124 ] && fallar "still running 10 s after SIG$SENAL"
[ "$CODIGO" -gt 128 ] && fallar "ended by signal $((CODIGO - 128))"
[ "$CODIGO" = 0 ] || fallar "exit status $CODIGO"
# About a second; the sanitized build's leak check at exit takes its share.
[ "$ms" -le 2000 ] || fallar "ended $ms ms after the signal"
ls "$JUEGO" "$TRABAJO" | grep -q '^core' && fallar "a core file"
grep -q 'Shutting down Allegro' "$TRABAJO/stderr" && fallar "the library's handler ran"
[ "$(head -n 1 "$cfg")" = "# mine" ] || fallar "the player's line is gone"
grep -q '^quiere_snd = 0$' "$cfg" || fallar "the setting of this run is lost"
[ "$(grep -c ' = ' "$cfg")" = 19 ] || fallar "not 19 keys"
echo "ok [$NOMBRE]: $ms ms" > "$RESULTADOS/$NOMBRE.txt"

# SIGTERM during play (as a desktop sends at logout) ends the game cleanly: exit status 0, no
# second signal, and the settings file whole, with the player's own lines. Twice, since the
# library's own handler failed only now and then.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
vaciar_enemigos "$JUEGO"/nivel_1.dat
cfg=$JUEGO/solvane.cfg
iniciar_x
for vez in 1 2; do
    printf '# mine\n[solvane_snd]\nquiere_musica = 0\n' > "$cfg"
    arrancar_juego -nosound
    esperar_ventana
    sleep 1.5
    nueva_partida
    for i in $(seq 20); do
        sleep 0.5
        captura "$TRABAJO/juego.png"
        hay_barra "$(barra_energia "$TRABAJO/juego.png")" && break
    done
    hay_barra "$(barra_energia "$TRABAJO/juego.png")" || fallar "round $vez: not in play"
    kill -TERM "$PID_JUEGO"
    esperar_fin 20
    [ "$CODIGO" = 0 ] || fallar "round $vez: exit status $CODIGO after SIGTERM"
    [ "$(head -n 1 "$cfg")" = "# mine" ] || fallar "round $vez: the player's line is gone: $(cat "$cfg")"
    grep -q '^quiere_musica = 0$' "$cfg" || fallar "round $vez: the player's value is gone"
    [ "$(grep -c ' = ' "$cfg")" = 19 ] || fallar "round $vez: not 19 keys: $(cat "$cfg")"
done
echo "ok"

# Writes the system refuses and slot files that are none. Under a file-size limit of 0
# (ulimit -f 0, as a full disk) a save from the shop tells the player and the game goes on, the
# settings write at the end fails with its message and status 1, and the old files stay as they
# were with nothing new left beside them. A pipe in a slot's place: the Load dialog opens at once
# and shows that slot free.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
vaciar_enemigos "$JUEGO"/nivel_1.dat
cfg=$JUEGO/solvane.cfg
printf '# mine\n' | cat - "$cfg" > "$TRABAJO/cfg" && mv "$TRABAJO/cfg" "$cfg"
iniciar_x

# The game with no file it writes allowed to grow. Its output goes through pipes, which the limit
# does not touch.
arrancar_limitado() {
    RATON_PUESTO=
    ULTIMA_FOTO=
    FONDO=
    (cd "$JUEGO" && ulimit -f 0 && exec "$JUEGO/solvane" "$@") > >(cat > "$TRABAJO/stdout") 2> >(cat > "$TRABAJO/stderr") &
    PID_JUEGO=$!
}
# The slot dialog (320x200 at 160,140 of the picture): slot s's button.
clic_ranura() {
    clic 320 $((172 + 20 * $1))
}
boton_ranura() {
    convert "$2" -crop "304x16+$((OX + 168))+$((OY + 164 + 20 * $1))" +repage "$3"
}
# The save from the shop into slot 2, Yes; the alert that answers it is left on screen as FILE.
guardar_en_la_tienda() {
    nueva_partida ver
    esperar_tienda
    boton_tienda salvar
    clic_ranura 2
    esperar_hasta 20 hay_cuadro_ahora || fallar "no question after the slot"
    tecla Return
    sleep 0.5
    esperar_hasta 20 quieta "$1" || fallar "the screen does not stand still after Yes"
    sigue_vivo "after the save"
}
sobrantes() {
    ls -A "$JUEGO" | grep -E '\.tmp$|^solvane\.cfg\.' || true
}
# The end of a run under the limit (WHERE): status 1 with the settings message, the old files as
# they were, nothing left beside them.
rechazado_al_final() {
    esperar_fin 20
    # The pipes' readers write out what the game said.
    sleep 0.5
    [ "$CODIGO" = 1 ] || fallar "exit status $CODIGO $1 with the settings file refused"
    grep -q '^ERROR: no se pudo guardar solvane.cfg: ' "$TRABAJO/stdout" || fallar "no message about solvane.cfg $1"
    cmp -s "$JUEGO/solv02.ssv" "$TRABAJO/solv02.antes" || fallar "the slot file changed $1"
    cmp -s "$cfg" "$TRABAJO/cfg.antes" || fallar "the settings file changed $1"
    [ -z "$(sobrantes)" ] || fallar "files left behind $1: $(sobrantes)"
}

# A save where it may write: the slot file to keep.
arrancar_juego -nosound
esperar_ventana
guardar_en_la_tienda "$TRABAJO/guardada.png"
tecla Return
esperar_tienda
kill -TERM "$PID_JUEGO"
esperar_fin 10
[ "$CODIGO" = 0 ] || fallar "exit status $CODIGO after the save that could be written"
[ -s "$JUEGO/solv02.ssv" ] || fallar "no slot file written"
cp "$JUEGO/solv02.ssv" "$TRABAJO/solv02.antes"
cp "$cfg" "$TRABAJO/cfg.antes"

# The same save under the limit: another alert, the game goes on; the settings at the end fail.
arrancar_limitado -nosound
esperar_ventana
guardar_en_la_tienda "$TRABAJO/rechazada.png"
[ "$(diferencia "$TRABAJO/guardada.png" "$TRABAJO/rechazada.png" 320x80+160+200)" -gt 100 ] ||
    fallar "the refused save shows the alert of a save that was written"
tecla Return
esperar_tienda
kill -TERM "$PID_JUEGO"
rechazado_al_final "after SIGTERM in the shop"

# Leaving from the title under the limit: the same message and status.
arrancar_limitado -nosound
esperar_ventana
salir_del_menu
rechazado_al_final "leaving the title"

# A pipe as slot 0: the Load dialog opens and shows it as free as slot 1; the pipe stays.
rm -f "$JUEGO"/solv0*.ssv
mkfifo "$JUEGO/solv00.ssv"
arrancar_juego -nosound
esperar_ventana
esperar_titulo
alt g
tecla Down
tecla Down
tecla Return
carga_abierta() {
    sigue_vivo "before the Load dialog showed"
    quieto "$TRABAJO/carga.png"
    hay_cuadro "$TRABAJO/carga.png"
}
esperar_hasta 15 carga_abierta || fallar "no Load dialog with a pipe as slot 0"
boton_ranura 0 "$TRABAJO/carga.png" "$TRABAJO/ranura0.png"
boton_ranura 1 "$TRABAJO/carga.png" "$TRABAJO/ranura1.png"
iguales "$TRABAJO/ranura0.png" "$TRABAJO/ranura1.png" || fallar "slot 0 does not show as a free slot"
clic 324 320
salir_del_menu
esperar_fin 20
[ "$CODIGO" = 0 ] || fallar "exit status $CODIGO after the Load dialog"
[ -p "$JUEGO/solv00.ssv" ] || fallar "the pipe is gone"
echo "ok"

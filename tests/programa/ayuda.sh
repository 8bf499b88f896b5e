# "-h" and the other help switches end the program at once: status 0, nothing printed, no window.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
# No settings file, so one written by the game would show.
rm -f "$JUEGO/solvane.cfg"
iniciar_x
for sw in -h -? --h /? ; do
    arrancar_juego -safe "$sw" -crazy_speed
    esperar_fin 10
    [ "$CODIGO" = 0 ] || fallar "$sw: exit status $CODIGO"
    [ -z "$(salida)" ] || fallar "$sw: printed something"
    [ -z "$(xdotool search --name . 2>/dev/null)" ] || fallar "$sw: a window was opened"
    [ ! -f "$JUEGO/solvane.cfg" ] || fallar "$sw: settings written"
done
echo "ok"

# Started from another folder, the game finds its levels beside the executable as it finds its
# other datafiles: a new game plays level 1 (the energy bar shows) instead of ending at once.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
vaciar_enemigos "$JUEGO"/nivel_1.dat
otro=$TRABAJO/otro
mkdir -p "$otro"
# The settings are read from the current folder: cut-scenes off there too.
cp "$JUEGO/solvane.cfg" "$otro/"
iniciar_x
arrancar_juego_en "$otro" -nosound
esperar_ventana
sleep 1.5
nueva_partida
# A loaded machine may take a while to reach play.
esperar_hasta 12 en_juego ||
    fallar "no level in play when started from another folder ($(barra_energia "$TRABAJO/juego.png"))"
echo "ok"

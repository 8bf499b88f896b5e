# Start, show the title, leave by the menu: exit 0 and a settings file with all nineteen keys.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
# What the game itself writes, from no file at all.
rm -f "$JUEGO/solvane.cfg"
iniciar_x
arrancar_juego
esperar_ventana
esperar_titulo
colores=$(convert "$TRABAJO/titulo.png" -format %k info:)
[ "$colores" -gt 1 ] || fallar "the title screen is blank"
salir_del_menu
esperar_fin 60
[ "$CODIGO" = 0 ] || fallar "exit status $CODIGO"
cfg=$JUEGO/solvane.cfg
[ -f "$cfg" ] || fallar "no solvane.cfg written"
for clave in arr abj izq der sht wpn bmb nivel_detalle quiere_videos detalle_automatico \
             quiere_snd volumen_sonido quiere_musica volumen_musica MELDA_QUIERE_DEBUG \
             quiere_usar_joystick numero_de_joystick quiere_usar_mouse mouse_velocidad; do
    grep -q "^$clave = -\?[0-9]\+$" "$cfg" || fallar "solvane.cfg lacks $clave: $(cat "$cfg")"
done
[ "$(grep -c ' = ' "$cfg")" = 19 ] || fallar "solvane.cfg does not hold exactly 19 keys: $(cat "$cfg")"
grep -q '^sht = 26$' "$cfg" || fallar "fire is not Z by default"
grep -q '^quiere_snd = -1$' "$cfg" || fallar "sound effects not on by default"
echo "ok"

# A level in play with "-meldavin -steroids": a new game from the title menu, the fire key is held, and
# after some seconds the picture shows enemies, their shots and burnt ground. The screenshot
# is kept in the work folder with CONSERVAR=1 (see comun.sh) so it can be looked at.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
# These pictures are of play: no cut-scenes (cine.sh covers them and the skip).
sin_videos
iniciar_x
arrancar_juego -meldavin -steroids
esperar_ventana
sleep 1.5
nueva_partida
sleep 1.5
captura "$TRABAJO/inicio.png"

# Fire held, the ship sweeping left and right over the ground.
enfocar
xdotool keydown z
for lado in Right Left Right Left Right Left; do
    mantener "$lado" 1.2
done
captura "$TRABAJO/juego.png"
sleep 0.5
captura "$TRABAJO/juego2.png"
xdotool keyup z
kill -0 "$PID_JUEGO" 2>/dev/null || fallar "the game ended during play"

# The play area is alive: the picture moves and holds many colours (background, ship, enemies,
# shots, explosions).
cambio=$(compare -metric AE "$TRABAJO/juego.png" "$TRABAJO/juego2.png" null: 2>&1 || true)
[ "${cambio%% *}" -gt 1000 ] 2>/dev/null || fallar "the play area does not move ($cambio)"
colores=$(convert "$TRABAJO/juego.png" -crop "600x480+$OX+$OY" +repage -unique-colors -format '%w' info:)
[ "$colores" -gt 40 ] || fallar "only $colores colours in the play area"

tecla Escape
sleep 0.5
kill -0 "$PID_JUEGO" 2>/dev/null || fallar "the game ended on Esc in play"
echo "ok: play area changed by $cambio pixels, $colores colours"

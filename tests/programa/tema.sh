# The themed alert and dialog in a real window, in Spanish and in English, and the library's mode
# selector: grey bevelled panels over the title picture, the texts of the shipped tables (found
# beside the executable), and Return answering the focused button.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
iniciar_x
MUESTRA=$1/../tests/muestra_tema
[ -x "$MUESTRA" ] || fallar "no test window program at $MUESTRA"
# Beside the game's files, as the game itself finds its language tables.
cp "$MUESTRA" "$JUEGO/muestra_tema"

# Pixels of one theme grey inside a rectangle of a screenshot. The palette holds 6-bit values,
# which the X server shows widened to 8 bits (v6 << 2 | v6 >> 4).
contar() {
    local v6=$(($3 >> 2))
    local v=$(((v6 << 2) | (v6 >> 4)))
    convert "$1" -crop "$2" +repage -fill black +opaque "rgb($v,$v,$v)" -fill white -opaque "rgb($v,$v,$v)" \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}

mostrar() {
    local lengua=$1 modo=$2 foto=$3
    (cd "$JUEGO" && exec ./muestra_tema "$JUEGO" "$lengua" "$modo" >"$TRABAJO/stdout" 2>"$TRABAJO/stderr") &
    PID_JUEGO=$!
    esperar_ventana
    sleep 1
    # The drawing window itself, which takes the keys.
    VENTANA=$(xdotool search --onlyvisible --class allegro | head -n 1)
    # The focus follows the pointer: with the pointer off the window it stays where the program
    # put it, and the keys are sent to the window itself.
    xdotool mousemove 1000 700 >/dev/null 2>&1
    sleep 0.3
    captura "$foto"
    xdotool keydown --window "$VENTANA" Return
    sleep 0.2
    xdotool keyup --window "$VENTANA" Return
    esperar_fin 10
    [ "$CODIGO" = 0 ] || fallar "$lengua $modo: exit status $CODIGO"
}

for lengua in es en; do
    mostrar "$lengua" alerta "$TRABAJO/alerta_$lengua.png"
    [ "$(salida)" = 1 ] || fallar "$lengua alert: Return gave '$(salida)', not the first button"
    # The alert's box: face grey with its bevel, in the middle of the picture.
    cara=$(contar "$TRABAJO/alerta_$lengua.png" 240x60+200+210 208)
    [ "$cara" -gt 4000 ] || fallar "$lengua alert: $cara face-grey pixels"
    [ "$(contar "$TRABAJO/alerta_$lengua.png" 300x80+170+200 156)" -gt 0 ] || fallar "$lengua alert: no dark bevel corner"

    mostrar "$lengua" dialogo "$TRABAJO/dialogo_$lengua.png"
    [ "$(salida)" = 12 ] || fallar "$lengua dialog: Return gave '$(salida)', not the focused button"
    cara=$(contar "$TRABAJO/dialogo_$lengua.png" 300x284+170+98 208)
    [ "$cara" -gt 20000 ] || fallar "$lengua dialog: $cara face-grey pixels"
    blanco=$(contar "$TRABAJO/dialogo_$lengua.png" 300x284+170+98 245)
    [ "$blanco" -gt 5000 ] || fallar "$lengua dialog: $blanco white-field pixels"
done

# The library's own graphics-mode selector through the same hooks; Return picks the mode.
mostrar es modos "$TRABAJO/modos_es.png"
r=$(salida)
[ -n "$r" ] && [ "$r" != 0 ] || fallar "mode selector: Return gave '$r', not a chosen mode"
cara=$(contar "$TRABAJO/modos_es.png" 300x160+170+160 208)
[ "$cara" -gt 10000 ] || fallar "mode selector: $cara face-grey pixels"

# The texts differ by language: the same boxes, other words.
for modo in alerta dialogo; do
    d=$(compare -metric AE "$TRABAJO/${modo}_es.png" "$TRABAJO/${modo}_en.png" null: 2>&1 || true)
    [ "${d%% *}" -gt 200 ] 2>/dev/null || fallar "$modo: Spanish and English look alike ($d pixels differ)"
done
# The game itself: an alert during play (F12) in the theme, with black text on the face grey
# after the level's loading box has come and gone.
arrancar_juego -nosound
esperar_ventana
sleep 2
nueva_partida
for i in $(seq 40); do
    captura "$TRABAJO/juego.png"
    hay_barra "$(barra_energia "$TRABAJO/juego.png")" && break
    sleep 0.5
done
hay_barra "$(barra_energia "$TRABAJO/juego.png")" || fallar "no play after 20 s"
tecla F12
# The screenshot is written just before the alert opens.
for i in $(seq 50); do
    [ -n "$(ls "$JUEGO"/solv*.bmp 2>/dev/null)" ] && break
    sleep 0.1
done
[ -n "$(ls "$JUEGO"/solv*.bmp 2>/dev/null)" ] || fallar "F12 showed no alert"
sleep 0.5
captura "$TRABAJO/alerta_juego.png"
tecla Return
parar "$PID_JUEGO"
PID_JUEGO=
caja="150x55+$((OX + 245))+$((OY + 211))"
cara=$(contar "$TRABAJO/alerta_juego.png" "$caja" 208)
[ "$cara" -gt 3000 ] || fallar "game alert: $cara face-grey pixels"
negro=$(contar "$TRABAJO/alerta_juego.png" "140x10+$((OX + 250))+$((OY + 214))" 0)
[ "$negro" -gt 60 ] || fallar "game alert: $negro black text pixels"
echo "ok"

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

# The program's drawing window is up and the picture stands still with its box drawn in full
# (at least MINIMUM face-grey pixels in ZONE): the box has emptied the key buffer by then.
dibujado() {
    local foto=$1 zona=$2 minimo=$3
    kill -0 "$PID_JUEGO" 2>/dev/null || fallar "$lengua $modo: the program ended before its box showed"
    VENTANA=$(xdotool search --onlyvisible --class allegro 2>/dev/null | head -n 1)
    [ -n "$VENTANA" ] && quieta "$foto" && [ "$(gris_tema "$foto" "$zona" 208)" -gt "$minimo" ]
}

mostrar() {
    local lengua=$1 modo=$2 foto=$3 zona=$4 minimo=$5
    (cd "$JUEGO" && exec ./muestra_tema "$JUEGO" "$lengua" "$modo" >"$TRABAJO/stdout" 2>"$TRABAJO/stderr") &
    PID_JUEGO=$!
    esperar_ventana
    # The focus follows the pointer: with the pointer off the window it stays where the program
    # put it, and the keys are sent to the window itself.
    xdotool mousemove 1000 700 >/dev/null 2>&1
    # Past the bound the checks below tell what the picture lacks.
    esperar_hasta 40 dibujado "$foto" "$zona" "$minimo" || true
    xdotool keydown --window "$VENTANA" Return
    sleep 0.2
    # The press ends the program, so its window may be gone by the release.
    xdotool keyup --window "$VENTANA" Return >/dev/null 2>&1
    esperar_fin 30
    [ "$CODIGO" = 0 ] || fallar "$lengua $modo: exit status $CODIGO"
}

for lengua in es en; do
    mostrar "$lengua" alerta "$TRABAJO/alerta_$lengua.png" 240x60+200+210 4000
    [ "$(salida)" = 1 ] || fallar "$lengua alert: Return gave '$(salida)', not the first button"
    # The alert's box: face grey with its bevel, in the middle of the picture.
    cara=$(gris_tema "$TRABAJO/alerta_$lengua.png" 240x60+200+210 208)
    [ "$cara" -gt 4000 ] || fallar "$lengua alert: $cara face-grey pixels"
    [ "$(gris_tema "$TRABAJO/alerta_$lengua.png" 300x80+170+200 156)" -gt 0 ] || fallar "$lengua alert: no dark bevel corner"

    mostrar "$lengua" dialogo "$TRABAJO/dialogo_$lengua.png" 300x284+170+98 20000
    [ "$(salida)" = 12 ] || fallar "$lengua dialog: Return gave '$(salida)', not the focused button"
    cara=$(gris_tema "$TRABAJO/dialogo_$lengua.png" 300x284+170+98 208)
    [ "$cara" -gt 20000 ] || fallar "$lengua dialog: $cara face-grey pixels"
    blanco=$(gris_tema "$TRABAJO/dialogo_$lengua.png" 300x284+170+98 245)
    [ "$blanco" -gt 5000 ] || fallar "$lengua dialog: $blanco white-field pixels"
done

# The library's own graphics-mode selector through the same hooks; Return picks the mode.
mostrar es modos "$TRABAJO/modos_es.png" 300x160+170+160 10000
r=$(salida)
[ -n "$r" ] && [ "$r" != 0 ] || fallar "mode selector: Return gave '$r', not a chosen mode"
cara=$(gris_tema "$TRABAJO/modos_es.png" 300x160+170+160 208)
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
esperar_titulo

# The title's Sound dialog, its first volume slider dragged with the mouse: once the button comes
# up the handle's middle is under the pointer, near either end of the track. The dialog (150x92)
# is centred on the picture; the slider is its row at (4,20), 140x12.
SX=$(((640 - 150) / 2 + 4))
SY=$(((480 - 92) / 2 + 20))
# The first column inside the track's frame that holds the handle's bottom edge (shadow grey, on
# the row 4 above the track's bottom), as pixels from the track's left end.
borde_asa() {
    local v6=$((187 >> 2)) v
    v=$(((v6 << 2) | (v6 >> 4)))
    convert "$1" -crop "137x1+$((OX + SX + 1))+$((OY + SY + 8))" +repage txt:- |
        awk -v g="($v,$v,$v)" 'index($0, g) { split($1, c, ","); print c[1] + 1; exit }'
}
alt c
pulsar Down Return
esperar_hasta 20 hay_cuadro_ahora || fallar "no Sound dialog"
for destino in 14 126; do
    xdotool mousemove $((OX + SX + 70)) $((OY + SY + 6)) mousedown 1
    sleep 0.3
    xdotool mousemove $((OX + SX + destino)) $((OY + SY + 6))
    sleep 0.3
    xdotool mouseup 1
    # Off the dialog, so the pointer hides nothing of the handle; straight down, so a game that
    # reads the pointer before it has seen the button come up still finds it over the same place.
    xdotool mousemove $((OX + SX + destino)) $((OY + 460))
    quieto "$TRABAJO/deslizador_$destino.png"
    borde=$(borde_asa "$TRABAJO/deslizador_$destino.png")
    [ -n "$borde" ] || fallar "slider: no handle after the drag to $destino"
    # The bottom edge starts one pixel right of the handle's left side; its middle is 7 further.
    medio=$((borde + 6))
    [ "$medio" -ge $((destino - 1)) ] && [ "$medio" -le $((destino + 1)) ] ||
        fallar "slider dragged to $destino: the handle's middle is at $medio"
done
pulsar Escape

nueva_partida
esperar_hasta 60 en_juego || fallar "no play after 60 s"
# F12 is read from the key table at the game's ticks: held until the screenshot, which is
# written just before the alert opens.
hay_foto() {
    [ -n "$(ls "$JUEGO"/solv*.bmp 2>/dev/null)" ]
}
enfocar
xdotool keydown F12
esperar_hasta 30 hay_foto
xdotool keyup F12
hay_foto || fallar "F12 showed no alert"
caja="150x55+$((OX + 245))+$((OY + 211))"
texto="140x10+$((OX + 250))+$((OY + 214))"
alerta_juego() {
    sigue_vivo "with the F12 alert"
    quieta "$TRABAJO/alerta_juego.png" &&
        [ "$(gris_tema "$TRABAJO/alerta_juego.png" "$caja" 208)" -gt 3000 ] &&
        [ "$(gris_tema "$TRABAJO/alerta_juego.png" "$texto" 0)" -gt 60 ]
}
esperar_hasta 40 alerta_juego || true
tecla Return
parar "$PID_JUEGO"
PID_JUEGO=
cara=$(gris_tema "$TRABAJO/alerta_juego.png" "$caja" 208)
[ "$cara" -gt 3000 ] || fallar "game alert: $cara face-grey pixels"
negro=$(gris_tema "$TRABAJO/alerta_juego.png" "$texto" 0)
[ "$negro" -gt 60 ] || fallar "game alert: $negro black text pixels"
echo "ok"

# The ship in the real game: a new game from the title menu, the arrow keys move the ship,
# the fire key shoots; with "quiere_usar_mouse" on in solvane.cfg the mouse moves it too.
# The ship is found in each screenshot by matching its picture taken at the start of play.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"

vaciar_enemigos "$JUEGO/nivel_1.dat"

# Plays from the title and waits until the HUD's energy bar shows.
empezar_partida() {
    local i barra
    nueva_partida
    for i in $(seq 40); do
        sleep 0.5
        captura "$TRABAJO/juego.png"
        barra=$(barra_energia "$TRABAJO/juego.png")
        hay_barra "$barra" && return 0
    done
    fallar "no game in play after a new game from the title ($barra)"
}

# The ship's frame at rest, cut where the level start puts it: x (600 - w) / 2, bottom edge 5
# pixels above the bottom of the view (the ship climbs with the view, so it stays there). Only
# an opaque rectangle of the frame is kept, so the ground around the ship does not count.
tomar_plantilla() {
    dat "$JUEGO/solvmain.dat" -e "$1" -o "$TRABAJO/cuadro.bmp" >/dev/null 2>&1 ||
        fallar "cannot export the ship frame $1"
    W=$(identify -format %w "$TRABAJO/cuadro.bmp")
    H=$(identify -format %h "$TRABAJO/cuadro.bmp")
    X0=$(((600 - W) / 2))
    Y0=$((475 - H))
    # The exported picture has a palette of its own: the corner's colour is the transparent one.
    set -- $(convert "$TRABAJO/cuadro.bmp" txt:- | awk -v W="$W" -v H="$H" '
        NR == 2 { fondo = $3 }
        NR > 1 { split($1, a, /[,:]/); o[a[1] + 0, a[2] + 0] = ($3 != fondo) }
        function fila(y, x0, x1,   x) { for (x = x0; x <= x1; x++) if (!o[x, y]) return 0; return 1 }
        function col(x, y0, y1,   y) { for (y = y0; y <= y1; y++) if (!o[x, y]) return 0; return 1 }
        function crecer(vertical_primero) {
            x0 = x1 = int(W / 2); y0 = y1 = int(H / 2)
            do {
                c = 0
                for (k = 0; k < 2; k++) {
                    if ((k == 0) == vertical_primero) {
                        if (y0 > 0 && fila(y0 - 1, x0, x1)) { y0--; c = 1 }
                        if (y1 < H - 1 && fila(y1 + 1, x0, x1)) { y1++; c = 1 }
                    } else {
                        if (x0 > 0 && col(x0 - 1, y0, y1)) { x0--; c = 1 }
                        if (x1 < W - 1 && col(x1 + 1, y0, y1)) { x1++; c = 1 }
                    }
                }
            } while (c)
        }
        END {
            if (!o[int(W / 2), int(H / 2)]) exit 1
            crecer(1); r = (x1 - x0 + 1) " " (y1 - y0 + 1) " " x0 " " y0; area = (x1 - x0 + 1) * (y1 - y0 + 1)
            crecer(0); if ((x1 - x0 + 1) * (y1 - y0 + 1) > area) r = (x1 - x0 + 1) " " (y1 - y0 + 1) " " x0 " " y0
            print r
        }')
    [ $# = 4 ] || fallar "no opaque middle in the ship frame"
    PW=$1 PH=$2 PX=$3 PY=$4
    convert "$TRABAJO/juego.png" -crop "${PW}x${PH}+$((OX + X0 + PX))+$((OY + Y0 + PY))" +repage \
        "$TRABAJO/plantilla.png"
}

# Position of the ship (x,y in the 640x480 picture) in a screenshot: the best match of the
# template in the lower half of the play area.
posicion_nave() {
    convert "$1" -crop "600x240+$OX+$((OY + 240))" +repage "$TRABAJO/zona.png"
    local r
    r=$(compare -metric RMSE -subimage-search "$TRABAJO/zona.png" "$TRABAJO/plantilla.png" \
        null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)) @ \([0-9]*\),\([0-9]*\).*/\1 \2 \3/p')
    [ -n "$r" ] || fallar "no match of the ship in $1"
    set -- $r
    # A poor match is no ship at all.
    awk -v e="$1" 'BEGIN { exit !(e < 0.1) }' || fallar "the ship is not in the picture (RMSE $1)"
    echo "$(($2 - PX)),$(($3 + 240 - PY))"
}

frame=$(cuadro_nave)
[ -n "$frame" ] || fallar "no spr_1 in the ship's definition"

# Keyboard.
iniciar_x
arrancar_juego
esperar_ventana
sleep 1.5
empezar_partida
tomar_plantilla "$frame"
inicio=$(posicion_nave "$TRABAJO/juego.png")
[ "$inicio" = "$X0,$Y0" ] || fallar "the ship starts at $inicio, not at $X0,$Y0"

# A second of Left takes the ship (10 pixels a tick) to the left edge; the picture is taken
# after the release, when the level frame is back.
mantener Left 1
sleep 0.3
captura "$TRABAJO/izquierda.png"
p=$(posicion_nave "$TRABAJO/izquierda.png")
[ "$p" = "0,$Y0" ] || fallar "after Left the ship is at $p, not at 0,$Y0"

mantener Up 0.4
sleep 0.3
captura "$TRABAJO/arriba.png"
p=$(posicion_nave "$TRABAJO/arriba.png")
[ "${p%,*}" = 0 ] && [ "${p#*,}" -lt $((Y0 - 60)) ] || fallar "after Up the ship is at $p"

mantener Down 1
sleep 0.3
captura "$TRABAJO/abajo.png"
p=$(posicion_nave "$TRABAJO/abajo.png")
[ "$p" = "0,$((480 - H))" ] || fallar "after Down the ship is at $p, not at the bottom edge"

# Fire (Z by default), with the ship at the right edge over still ground. The view scrolls
# between two screenshots, so the strip above the ship is compared with the same strip of level
# ground in the other picture: the scroll is found by matching a patch of the background.
mantener Right 2.5
sleep 0.3
# The three pictures close together (the view keeps scrolling); the searches come after.
captura "$TRABAJO/antes.png"
sleep 0.3
captura "$TRABAJO/quieto.png"
xdotool keydown z
sleep 0.6
captura "$TRABAJO/fuego.png"
xdotool keyup z
p=$(posicion_nave "$TRABAJO/antes.png")
[ "${p%,*}" = $((600 - W)) ] || fallar "after Right the ship is at $p, not at the right edge"
diferencia_franja() {
    local a=$1 b=$2 x=$3 y=$4 d
    convert "$a" -crop "200x150+$((OX + 150))+$((OY + 60))" +repage "$TRABAJO/parche.png"
    convert "$b" -crop "200x300+$((OX + 150))+$((OY + 60))" +repage "$TRABAJO/area.png"
    d=$(compare -metric AE -subimage-search "$TRABAJO/area.png" "$TRABAJO/parche.png" null: 2>&1 |
        sed -n 's/.* @ [0-9]*,\([0-9]*\).*/\1/p')
    [ -n "$d" ] || fallar "no scroll found between $a and $b"
    # The strip ends 50 rows above the ship, so that scrolled by d it still leaves the ship out.
    [ "$d" -lt 50 ] || fallar "the screenshots $a and $b are $d ticks apart"
    convert "$a" -crop "${W}x180+$((OX + x))+$((OY + y - 230))" +repage "$TRABAJO/franja_a.png"
    convert "$b" -crop "${W}x180+$((OX + x))+$((OY + y - 230 + d))" +repage "$TRABAJO/franja_b.png"
    compare -metric AE -fuzz 8% "$TRABAJO/franja_a.png" "$TRABAJO/franja_b.png" null: 2>&1
}
x=${p%,*}
y=${p#*,}
quieto=$(diferencia_franja "$TRABAJO/antes.png" "$TRABAJO/quieto.png" "$x" "$y")
fuego=$(diferencia_franja "$TRABAJO/quieto.png" "$TRABAJO/fuego.png" "$x" "$y")
[ "$quieto" -lt 10 ] || fallar "the ground above the idle ship changed ($quieto pixels)"
[ "$fuego" -gt 30 ] || fallar "no shots above the ship ($fuego pixels changed while firing)"
parar "$PID_JUEGO"
PID_JUEGO=

# Mouse, switched on in the settings file.
cat > "$JUEGO/solvane.cfg" <<'FIN'
[solvane_detalle]
quiere_videos = 0

[solvane_mouse]
quiere_usar_mouse = -1
mouse_velocidad = 16
FIN
arrancar_juego
esperar_ventana
sleep 1.5
empezar_partida
# More than 16 mickeys a tick to the right, for about a second; the pointer's trip to its
# starting place may count in a tick or two, so the ship is found again after it.
xdotool mousemove --window "$VENTANA" 100 300
sleep 0.3
captura "$TRABAJO/antes_mouse.png"
inicio=$(posicion_nave "$TRABAJO/antes_mouse.png")
for i in $(seq 30); do
    xdotool mousemove_relative -- 25 0
    sleep 0.03
done
sleep 0.3
captura "$TRABAJO/mouse.png"
p=$(posicion_nave "$TRABAJO/mouse.png")
[ "${p%,*}" -gt $((${inicio%,*} + 60)) ] || fallar "the mouse did not move the ship right ($inicio to $p)"
echo "ok: keyboard and mouse move the ship (mouse: $inicio to $p); Z fires ($fuego pixels of shots, $quieto without)"

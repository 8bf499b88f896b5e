# The ship in the real game: a new game from the title menu, the arrow keys move the ship,
# the fire key shoots; with "quiere_usar_mouse" on in solvane.cfg the mouse moves it too.
# The ship is found in each screenshot by matching its picture taken at the start of play.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"

vaciar_enemigos "$JUEGO/nivel_1.dat"

jugando() {
    sigue_vivo "before play"
    captura "$TRABAJO/juego.png"
    barra=$(barra_energia "$TRABAJO/juego.png")
    hay_barra "$barra"
}

# Plays from the title and waits until the HUD's energy bar shows.
empezar_partida() {
    barra=
    esperar_titulo
    nueva_partida
    esperar_hasta 60 jugando || fallar "no game in play after a new game from the title ($barra)"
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
# template in the lower half of the play area, in $NAVE; status 1 (and why in $NAVE) when the
# picture shows no ship.
buscar_nave() {
    convert "$1" -crop "600x240+$OX+$((OY + 240))" +repage "$TRABAJO/zona.png"
    local r
    r=$(compare -metric RMSE -subimage-search "$TRABAJO/zona.png" "$TRABAJO/plantilla.png" \
        null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)) @ \([0-9]*\),\([0-9]*\).*/\1 \2 \3/p')
    NAVE="no match of the ship"
    [ -n "$r" ] || return 1
    set -- $r
    # A poor match is no ship at all.
    NAVE="no ship (RMSE $1)"
    awk -v e="$1" 'BEGIN { exit !(e < 0.1) }' || return 1
    NAVE="$(($2 - PX)),$(($3 + 240 - PY))"
}

# A screenshot NAME.png with the ship at rest: after a key is released the game shows the level
# frame again only at its next ticks, which a loaded machine may be slow to run.
nave_en_pantalla() {
    sigue_vivo "in play"
    captura "$TRABAJO/$1.png"
    buscar_nave "$TRABAJO/$1.png"
}

ver_nave() {
    esperar_hasta 20 nave_en_pantalla "$1" || fallar "the ship is not in $1.png: $NAVE"
}

# Holds KEY for SECONDS at a time until the ship stands at X,Y (either may be "-": any), at
# most ten times: the game moves the ship only at the ticks it runs while the key is down.
# $NAVE is then where the ship stopped, seen in NAME.png.
mover() {
    local tecla=$1 tiempo=$2 x=$3 y=$4 nombre=$5 i
    for i in $(seq 10); do
        mantener "$tecla" "$tiempo"
        ver_nave "$nombre"
        { [ "$x" = - ] || [ "${NAVE%,*}" = "$x" ]; } && { [ "$y" = - ] || [ "${NAVE#*,}" = "$y" ]; } && return 0
    done
}

frame=$(cuadro_nave)
[ -n "$frame" ] || fallar "no spr_1 in the ship's definition"

# Keyboard.
iniciar_x
arrancar_juego
esperar_ventana
empezar_partida
tomar_plantilla "$frame"
buscar_nave "$TRABAJO/juego.png"
[ "$NAVE" = "$X0,$Y0" ] || fallar "the ship starts at $NAVE, not at $X0,$Y0"

# Left takes the ship (10 pixels a tick) to the left edge and no further; the picture is taken
# after the release, when the level frame is back.
mover Left 1 0 - izquierda
p=$NAVE
[ "$p" = "0,$Y0" ] || fallar "after Left the ship is at $p, not at 0,$Y0"

# Up, in short holds until the ship is well above its start.
for i in $(seq 10); do
    mover Up 0.4 - - arriba
    [ "${NAVE#*,}" -lt $((Y0 - 60)) ] && break
done
p=$NAVE
[ "${p%,*}" = 0 ] && [ "${p#*,}" -lt $((Y0 - 60)) ] || fallar "after Up the ship is at $p"

mover Down 1 - $((480 - H)) abajo
p=$NAVE
[ "$p" = "0,$((480 - H))" ] || fallar "after Down the ship is at $p, not at the bottom edge"

# Fire (Z by default), with the ship at the right edge over still ground. The view scrolls
# between two screenshots, so the strip above the ship is compared with the same strip of level
# ground in the other picture: the scroll is found by matching a patch of the background.
mover Right 2.5 $((600 - W)) - derecha
p=$NAVE
[ "${p%,*}" = $((600 - W)) ] || fallar "after Right the ship is at $p, not at the right edge"
# Pixels that differ in the strip above the ship between two screenshots, in $FRANJA; status 1
# when the pictures are too far apart to tell (or no scroll is found: why, in $FRANJA).
diferencia_franja() {
    local a=$1 b=$2 x=$3 y=$4 d
    convert "$a" -crop "200x150+$((OX + 150))+$((OY + 60))" +repage "$TRABAJO/parche.png"
    convert "$b" -crop "200x300+$((OX + 150))+$((OY + 60))" +repage "$TRABAJO/area.png"
    d=$(compare -metric AE -subimage-search "$TRABAJO/area.png" "$TRABAJO/parche.png" null: 2>&1 |
        sed -n 's/.* @ [0-9]*,\([0-9]*\).*/\1/p')
    FRANJA="no scroll found between $a and $b"
    [ -n "$d" ] || return 1
    # The strip ends 50 rows above the ship, so that scrolled by d it still leaves the ship out.
    FRANJA="the screenshots $a and $b are $d ticks apart"
    [ "$d" -lt 50 ] || return 1
    convert "$a" -crop "${W}x180+$((OX + x))+$((OY + y - 230))" +repage "$TRABAJO/franja_a.png"
    convert "$b" -crop "${W}x180+$((OX + x))+$((OY + y - 230 + d))" +repage "$TRABAJO/franja_b.png"
    FRANJA=$(compare -metric AE -fuzz 8% "$TRABAJO/franja_a.png" "$TRABAJO/franja_b.png" null: 2>&1)
    return 0
}
x=${p%,*}
y=${p#*,}
# The three pictures close together (the view keeps scrolling); the searches come after. A
# loaded machine may space them too far apart, or give the game no tick to fire in: then again,
# once the shots are gone.
for intento in 1 2 3 4 5; do
    captura "$TRABAJO/antes.png"
    sleep 0.3
    captura "$TRABAJO/quieto.png"
    xdotool keydown z
    sleep 0.6
    captura "$TRABAJO/fuego.png"
    xdotool keyup z
    if diferencia_franja "$TRABAJO/antes.png" "$TRABAJO/quieto.png" "$x" "$y"; then
        quieto=$FRANJA
        [ "$quieto" -lt 10 ] || fallar "the ground above the idle ship changed ($quieto pixels)"
        if diferencia_franja "$TRABAJO/quieto.png" "$TRABAJO/fuego.png" "$x" "$y"; then
            fuego=$FRANJA
            [ "$fuego" -gt 30 ] && break
            FRANJA="no shots above the ship ($fuego pixels changed while firing)"
        fi
    fi
    sleep 2
done
[ "${fuego:-0}" -gt 30 ] || fallar "$FRANJA"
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
empezar_partida
# More than 16 mickeys a tick to the right, for about a second at a time (in play the library
# keeps the pointer in the middle of the window, so it never meets an edge); the pointer's trip
# to its starting place may count in a tick or two, so the ship is found again after it.
xdotool mousemove --window "$VENTANA" 100 300
sleep 0.3
ver_nave antes_mouse
inicio=$NAVE
for vez in $(seq 8); do
    for i in $(seq 30); do
        xdotool mousemove_relative -- 25 0
        sleep 0.03
    done
    ver_nave mouse
    p=$NAVE
    [ "${p%,*}" -gt $((${inicio%,*} + 60)) ] && break
done
[ "${p%,*}" -gt $((${inicio%,*} + 60)) ] || fallar "the mouse did not move the ship right ($inicio to $p)"
echo "ok: keyboard and mouse move the ship (mouse: $inicio to $p); Z fires ($fuego pixels of shots, $quieto without)"

# Shared functions of the whole-program tests. Source it, then:
#   preparar_juego "$1"      copy of the game folder in a fresh temp dir ($JUEGO), sound config,
#                            a solvane.cfg with cut-scenes off
#   sonido_a_archivo FILE    the game's sound written to FILE (ALSA file device, raw)
#   vaciar_enemigos DAT...   level datafiles of the copy with empty enemy placement grids
#   cuadro_nave              name of the ship's frame at rest (spr_1 of "jugador")
#   iniciar_x                private Xvfb on a free display ($DISPLAY)
#   arrancar_con_x START...  iniciar_x, then START... (which starts the game, $PID_JUEGO), again
#                            up to three times while the game cannot open its display
#   arrancar_juego ARGS...   start the game in $JUEGO in the background ($PID_JUEGO)
#   arrancar_juego_en DIR ARGS...   the same with DIR as the current directory
#   esperar_ventana          the game's window id ($VENTANA)
#   mantener NAME SECONDS    hold a key on the game's window
#   enfocar                  pointer on the game's window and the focus there
#   tecla NAME               hold a key 0.2 s on the game's window
#   pulsar NAME...           quick presses, enough for dialogs and menus (they read the
#                            keyboard buffer, not the key table)
#   alt LETTER               Alt+LETTER: opens a menu of the title's bar
#   clic X Y                 a left click at (X, Y) of the 640x480 picture, once the screen
#                            stands still, repeated until the screen changes
#   salir_del_menu           Game, Exit game, Yes: leaves the title menu
#   nueva_partida [ver]      from the title screen into play at level 1, medium skill, through
#                            the intro, the shop and the level's opening cut-scene; with "ver"
#                            it stops once the skill is chosen
#   en_tienda FILE           whether a screenshot shows the shop dialog
#   esperar_tienda           wait until the shop is on screen
#   boton_tienda NAME        click a shop button: anterior siguiente comprar vender salvar ok
#   en_juego [FILE]          whether a screenshot (taken now when no FILE) shows play
#   salir_tienda             wait for the shop, then OK, then (past the cut-scene) for play
#                            (none: returns)
#   saltar_cinemas KEY TEST  holds KEY until TEST FILE holds for a screenshot FILE
#   saltar_intro             Esc until the shop shows
#   sin_videos               cut-scenes off in the copy's solvane.cfg
#   hay_videos               whether the copy's solvane.cfg leaves them on
#   captura FILE             screenshot of the whole X screen
#   quieto FILE              a screenshot once the screen stands still (up to 4 s)
#   titulo FILE              a screenshot once the title picture is on the screen (up to 40 s)
#   foto NAME [igual]        $TRABAJO/NAME.png once the screen stands still and differs from
#                            the last foto (unless "igual") and from $FONDO (when set)
#   esperar_hasta SECONDS CMD...   runs CMD every 0.2 s until it succeeds; status 1 after SECONDS
#   quieta FILE              two screenshots alike a moment apart; FILE holds the second
#   gris_tema FILE ZONA V    pixels of the theme's grey V (0-255) in ZONA (WxH+X+Y of the screen)
#   hay_cuadro FILE          whether a themed alert or dialog stands in the middle of the picture
#   esperar_titulo           titulo into $TRABAJO/titulo.png
#   diferencia A B [ZONA]    pixels that differ between two screenshots, in ZONA (WxH+X+Y of
#                            the 640x480 picture, all of it by default)
#   sigue_vivo WHAT          fails unless the game still runs
#   termino_juego            whether the game has ended
#   barra_energia FILE       red,green (0-255) of the HUD's energy bar in a screenshot
#   hay_barra R,G            whether that is the bar's red: a game is in play
#   esperar_fin SECONDS      wait for the game; $CODIGO is its exit status, 124 on timeout
#   salida                   what the game printed on stdout
#   fallar MESSAGE           report and exit 1; in a case of a table, into the table's results
#   correr_tabla TABLE PARALLEL GAME_DIR [NAME...]   runs a table of cases and exits (see there)
# Everything started here is stopped and removed on exit.
set -u

# The 640x480 picture sits centred on the 1024x768 X screen; its left 600 pixels are the play area.
OX=192
OY=144

TRABAJO=$(mktemp -d /tmp/solv_prog_XXXXXX)
JUEGO=$TRABAJO/juego
PID_JUEGO=
PID_X=
VENTANA=
CODIGO=

# Stops one process started here: TERM, then KILL when it does not go (Allegro's signal
# handler can hang once the X server is gone).
parar() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    esperar_hasta 3 termino "$pid"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

limpiar() {
    [ -n "$PID_JUEGO" ] && parar "$PID_JUEGO"
    [ -n "$PID_X" ] && parar "$PID_X"
    if [ -n "${CONSERVAR:-}" ]; then echo "kept: $TRABAJO"; else rm -rf "$TRABAJO"; fi
}
trap limpiar EXIT

# A case of a table (correr_tabla) sets its name and the folder where the table gathers what its
# cases found.
NOMBRE=
RESULTADOS=

fallar() {
    if [ -n "$RESULTADOS" ]; then
        {
            echo "FAIL [$NOMBRE]: $*"
            if [ -f "$TRABAJO/stdout" ]; then echo "--- stdout"; head -c 2000 "$TRABAJO/stdout"; echo; fi
            if [ -f "$TRABAJO/stderr" ]; then echo "--- stderr"; tail -n 20 "$TRABAJO/stderr"; fi
            [ -f "$JUEGO/solvane.cfg" ] && { echo "--- solvane.cfg"; cat "$JUEGO/solvane.cfg"; }
        } > "$RESULTADOS/$NOMBRE.fallo"
        cp "$RESULTADOS/$NOMBRE.fallo" "$RESULTADOS/$NOMBRE.txt"
        exit 1
    fi
    echo "FAIL: $*"
    if [ -f "$TRABAJO/stdout" ]; then echo "--- stdout"; cat "$TRABAJO/stdout"; fi
    if [ -f "$TRABAJO/stderr" ]; then echo "--- stderr"; tail -n 30 "$TRABAJO/stderr"; fi
    exit 1
}

# The cases of a table, run by the script that sources this file, PARALLEL at a time, each in a
# game folder and X server of its own. Every line of TABLE but comments and blank ones whose first
# field (up to '|', blanks trimmed) is one of the NAMEs, or every line when none is given, gives
# the cases that the script's casos_de_linea LINE prints, each ended by a NUL; without that
# function a line is one case, itself. A case runs as
#   bash SCRIPT GAME_DIR --caso CASE RESULTS_DIR
# sets NOMBRE and RESULTADOS (RESULTS_DIR) and writes RESULTADOS/NOMBRE.txt, and NOMBRE.fallo as
# well when it fails (fallar). The cases' .txt are shown together, then the names of those that
# failed; the status is 1 when one failed or none ran.
correr_tabla() {
    local tabla=$1 paralelos=$2 juego=$3 resultados=$TRABAJO/resultados linea nombre n
    shift 3
    mkdir -p "$resultados"
    grep -v '^\s*#' "$tabla" | grep -v '^\s*$' | while IFS= read -r linea; do
        nombre=$(echo "${linea%%|*}" | xargs)
        if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$nombre"; then continue; fi
        if declare -F casos_de_linea >/dev/null; then
            casos_de_linea "$linea"
        else
            printf '%s\0' "$linea"
        fi
    done | xargs -0 -P "$paralelos" -I{} bash "$0" "$juego" --caso {} "$resultados"
    n=$(ls "$resultados"/*.txt 2>/dev/null | wc -l)
    cat "$resultados"/*.txt 2>/dev/null
    if ls "$resultados"/*.fallo >/dev/null 2>&1; then
        echo "FAIL: $(ls "$resultados"/*.fallo | xargs -n1 basename | sed 's/\.fallo$//' | tr '\n' ' ')"
        exit 1
    fi
    [ "$n" -gt 0 ] || { echo "FAIL: no case ran"; exit 1; }
    echo "ok: $n cases"
    exit 0
}

preparar_juego() {
    local origen=$1
    [ -x "$origen/solvane" ] || fallar "no game binary in $origen"
    mkdir -p "$JUEGO"
    cp -r "$origen"/. "$JUEGO"/
    rm -f "$JUEGO/solvane.cfg" "$JUEGO"/solv*.ssv "$JUEGO"/solv*.bmp
    # Cut-scenes take time and keys: off unless a script removes this file.
    sin_videos
    # A real sound driver without a card: ALSA's null device, so streams advance.
    cat > "$JUEGO/allegro.cfg" <<'FIN'
[sound]
digi_card = ALSA
alsa_device = null
FIN
    # Allegro shows fatal messages with xmessage and waits for it; this one declines at once,
    # so the library prints the text on stdout instead.
    mkdir -p "$TRABAJO/bin"
    printf '#!/bin/sh\nexit 1\n' > "$TRABAJO/bin/xmessage"
    chmod +x "$TRABAJO/bin/xmessage"
    export PATH="$TRABAJO/bin:$PATH"
}

# The server picks a free display number itself (-displayfd) and writes it once it is ready:
# two scripts started together can never take the same one. No reset when the game, its last
# client, leaves: a game started again at that moment could not connect.
pantalla_lista() {
    PANTALLA=$(tr -dc 0-9 < "$TRABAJO/pantalla" 2>/dev/null)
    [ -n "$PANTALLA" ] && [ -e "/tmp/.X11-unix/X$PANTALLA" ] && return 0
    kill -0 "$PID_X" 2>/dev/null || fallar "Xvfb did not start: $(cat "$TRABAJO/xvfb.log")"
    return 1
}
iniciar_x() {
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$TRABAJO/pantalla" >"$TRABAJO/xvfb.log" 2>&1 &
    PID_X=$!
    esperar_hasta 10 pantalla_lista
    [ -n "$PANTALLA" ] || fallar "no free X display"
    export DISPLAY=":$PANTALLA"
}

# With many X servers starting on a loaded machine the game now and then cannot open its display:
# that is no outcome of a test, so X and the game start again.
arrancar_con_x() {
    local intento
    for intento in 1 2 3; do
        iniciar_x
        "$@"
        esperar_hasta 3 termino_juego
        grep -q "no hay pantalla" "$TRABAJO/stdout" 2>/dev/null || return 0
        wait "$PID_JUEGO"
        PID_JUEGO=
        parar "$PID_X"
        PID_X=
        rm -f "$TRABAJO/pantalla"
        cp "$TRABAJO/xvfb.log" "$TRABAJO/xvfb_$intento.log"
    done
}

arrancar_juego_en() {
    RATON_PUESTO=
    ULTIMA_FOTO=
    FONDO=
    local dir=$1
    shift
    (cd "$dir" && exec "$JUEGO/solvane" "$@" >"$TRABAJO/stdout" 2>"$TRABAJO/stderr") &
    PID_JUEGO=$!
}

arrancar_juego() {
    arrancar_juego_en "$JUEGO" "$@"
}

sonido_a_archivo() {
    cat > "$JUEGO/allegro.cfg" <<FIN
[sound]
digi_card = ALSA
alsa_device = file:FILE=$1,FORMAT=raw
FIN
}

# No enemy may fly through the pictures or hold a level at the top: each level keeps its
# ground and music, with one empty placement grid for every skill.
vaciar_enemigos() {
    local n obj
    head -c 6000 /dev/zero > "$TRABAJO/enem_g"
    for n in "$@"; do
        for obj in $(dat "$n" -l 2>/dev/null | awk '{print $4}' | grep -i '^enem_g'); do
            dat "$n" -d "$obj" >/dev/null 2>&1 || fallar "cannot strip $obj from $n"
        done
        (cd "$TRABAJO" && dat "$n" -a -t DATA enem_g >/dev/null 2>&1) || fallar "cannot add enem_g to $n"
    done
}

# Prints nothing when the name is not found (callers say so: this runs in a subshell).
cuadro_nave() {
    local texto=$TRABAJO/jugador.txt
    dat "$JUEGO/solvmain.dat" -e jugador -o "$texto" >/dev/null 2>&1 || return 0
    # spr_1 of the [jugador] section, in any letter case (dat finds names in any case too).
    awk -F= 'tolower($0) ~ /^\[/ { s = tolower($0) }
             s == "[jugador]" && tolower($1) ~ /^ *spr_1 *$/ { gsub(/[ \r]/, "", $2); print $2; exit }' "$texto"
}

ventana_abierta() {
    VENTANA=$(xdotool search --pid "$PID_JUEGO" 2>/dev/null | head -n 1)
    [ -z "$VENTANA" ] && VENTANA=$(xdotool search --name solvane 2>/dev/null | head -n 1)
    [ -n "$VENTANA" ] && return 0
    kill -0 "$PID_JUEGO" 2>/dev/null && return 1
    local x="the X server $DISPLAY still runs"
    [ -n "$PID_X" ] && ! kill -0 "$PID_X" 2>/dev/null && x="the X server $DISPLAY is gone: $(tail -n 3 "$TRABAJO/xvfb.log")"
    fallar "the game ended before it opened a window ($x)"
}

esperar_ventana() {
    esperar_hasta 30 ventana_abierta || fallar "no game window after 30 s"
}

# No window manager: the focus follows the pointer, and XTEST keys go to the focus. Once a click
# has put the pointer on the picture it stays there: moving it off an open dialog takes the
# dialog's focus away from its button.
RATON_PUESTO=
enfocar() {
    [ -n "$RATON_PUESTO" ] || xdotool mousemove --window "$VENTANA" 100 100 >/dev/null 2>&1
    xdotool windowfocus "$VENTANA" >/dev/null 2>&1
}

mantener() {
    enfocar
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

tecla() {
    mantener "$1" 0.2
}

pulsar() {
    enfocar
    xdotool key --delay 120 "$@"
    sleep 0.12
}

alt() {
    enfocar
    xdotool keydown alt
    tecla "$1"
    xdotool keyup alt
    sleep 0.2
}

clic() {
    RATON_PUESTO=1
    xdotool mousemove --window "$VENTANA" $((OX + $1)) $((OY + $2))
    sleep 0.1
    # What the last key or click opened must be running before the button goes down.
    quieto "$TRABAJO/antes_del_clic.png"
    local n i
    # A loaded game may poll the button only after it is up again: then it is clicked again.
    for n in 1 2 3; do
        xdotool mousedown 1
        sleep 0.2
        xdotool mouseup 1
        for i in $(seq 25); do
            sleep 0.2
            captura "$TRABAJO/tras_el_clic.png"
            iguales "$TRABAJO/antes_del_clic.png" "$TRABAJO/tras_el_clic.png" || return 0
        done
    done
}

# On a menu of the bar, Up then Return picks its last item, Down then Return its first; Return
# on an alert answers its first button.
# Both wait for the title first: the title loop empties the keyboard buffer before it draws.
salir_del_menu() {
    titulo "$TRABAJO/antes_de_salir.png"
    alt g
    tecla Up
    tecla Return
    # An alert empties the key buffer as it opens: Yes goes once the question shows.
    esperar_hasta 30 hay_cuadro_ahora || fallar "no question after Exit game"
    tecla Return
}

# Every step between the title and play goes here, so the scripts follow the game's start.
nueva_partida() {
    # Game, New game; the skill dialog opens on Medium.
    titulo "$TRABAJO/antes_de_jugar.png"
    alt g
    tecla Down
    tecla Return
    sleep 0.5
    tecla Return
    [ "${1:-}" = ver ] && return 0
    hay_videos && saltar_intro
    salir_tienda
}

# The shop's 320x192 dialog is centred on the picture (at 160,144); the light grey face of its
# panel shows between the left buttons, whatever the picture behind it.
TIENDA_X=160
TIENDA_Y=144
en_tienda() {
    local x=$((OX + TIENDA_X + 38)) y formato="" r g b
    for y in $((OY + TIENDA_Y + 24)) $((OY + TIENDA_Y + 100)) $((OY + TIENDA_Y + 164)); do
        formato="$formato%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)] "
    done
    set -- $(convert "$1" -format "$formato" info:)
    [ $# = 9 ] || return 1
    while [ $# -ge 3 ]; do
        r=$1 g=$2 b=$3
        shift 3
        [ "$r" -gt 120 ] || return 1
        [ $((r - g)) -le 12 ] && [ $((g - r)) -le 12 ] && [ $((r - b)) -le 12 ] && [ $((b - r)) -le 12 ] || return 1
    done
}

# The panel's face, standing still: play over light ground moves.
tienda_quieta() {
    captura "$TRABAJO/tienda0.png"
    sleep 0.2
    captura "$TRABAJO/tienda.png"
    en_tienda "$TRABAJO/tienda.png" &&
        [ "$(compare -metric AE -extract 320x192+$((OX + TIENDA_X))+$((OY + TIENDA_Y)) \
             "$TRABAJO/tienda0.png" "$TRABAJO/tienda.png" null: 2>&1)" = 0 ] && return 0
    sigue_vivo "before the shop"
    return 1
}
esperar_tienda() {
    esperar_hasta 50 tienda_quieta || fallar "no shop on screen"
}

boton_tienda() {
    local x y
    case $1 in
        anterior) x=20 y=12 ;;
        siguiente) x=56 y=12 ;;
        comprar) x=38 y=40 ;;
        vender) x=38 y=72 ;;
        salvar) x=38 y=138 ;;
        ok) x=38 y=178 ;;
        *) fallar "no shop button $1" ;;
    esac
    clic $((TIENDA_X + x)) $((TIENDA_Y + y))
}

# The shop of the next level, then OK, then play. A game that ends first (a fatal message), or
# whose picture stands still elsewhere (an alert, a windowed mode) for a few seconds, leaves
# nothing to do here: the caller looks at what the game shows.
salir_tienda() {
    local i quieta=0 otra=0
    for i in $(seq 60); do
        kill -0 "$PID_JUEGO" 2>/dev/null || return 0
        captura "$TRABAJO/tienda0.png"
        sleep 0.2
        captura "$TRABAJO/tienda.png"
        if [ "$(compare -metric AE "$TRABAJO/tienda0.png" "$TRABAJO/tienda.png" null: 2>&1)" = 0 ]; then
            en_tienda "$TRABAJO/tienda.png" && break
            otra=$((otra + 1))
            [ "$otra" -ge 8 ] && return 0
        else
            otra=0
        fi
        sleep 0.2
    done
    en_tienda "$TRABAJO/tienda.png" || return 0
    boton_tienda ok
    # Enter ends the opening cut-scene and does nothing in play.
    if hay_videos; then
        saltar_cinemas Return en_juego
        return 0
    fi
    # Back at once when play shows: scripts time what they see from there.
    for i in $(seq 150); do
        kill -0 "$PID_JUEGO" 2>/dev/null || return 0
        captura "$TRABAJO/tienda.png"
        hay_barra "$(barra_energia "$TRABAJO/tienda.png")" && return 0
        if en_tienda "$TRABAJO/tienda.png"; then
            # A click that a loaded machine let pass: OK again.
            quieta=$((quieta + 1))
            [ $((quieta % 15)) = 0 ] && boton_tienda ok
        elif [ "$i" -gt 30 ]; then
            return 0
        fi
        sleep 0.1
    done
}

# With no FILE, a screenshot of now into $TRABAJO/juego.png.
en_juego() {
    local f=${1:-$TRABAJO/juego.png}
    [ $# -gt 0 ] || captura "$f"
    hay_barra "$(barra_energia "$f")"
}

# A held key is repeated, so one is always waiting when the script ends a command: the way a
# player skips a cut-scene. Held at most 12 s, so a loaded machine gets through too.
saltar_cinemas() {
    local tecla=$1 hasta=$2 i
    sleep 0.5
    enfocar
    xdotool keydown "$tecla"
    for i in $(seq 40); do
        sleep 0.3
        captura "$TRABAJO/saltar.png"
        "$hasta" "$TRABAJO/saltar.png" && break
    done
    xdotool keyup "$tecla"
}

# Esc held ends the intro (its repeats keep a key waiting); in the shop it only closes and
# reopens the dialog, so it is held in short bursts until the shop stands on screen.
saltar_intro() {
    local i j
    for i in $(seq 10); do
        mantener Escape 1
        for j in $(seq 8); do
            sleep 0.25
            captura "$TRABAJO/saltar.png"
            en_tienda "$TRABAJO/saltar.png" && return 0
        done
    done
    fallar "Esc held did not end the intro"
}

hay_videos() {
    ! grep -qs '^quiere_videos = 0' "$JUEGO/solvane.cfg"
}

# A file the game has written (it does so when a signal ends it too) holds the key already.
sin_videos() {
    if grep -qs '^quiere_videos = ' "$JUEGO/solvane.cfg"; then
        sed -i 's/^quiere_videos = .*/quiere_videos = 0/' "$JUEGO/solvane.cfg"
    else
        printf '[solvane_detalle]\nquiere_videos = 0\n\n' >> "$JUEGO/solvane.cfg"
    fi
}

captura() {
    import -window root "$1"
}

iguales() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]
}

# The same but for the mouse pointer, which the game draws into the picture.
parecidas() {
    [ "$(compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1 || true)" -lt 400 ]
}

quieto() {
    local i
    captura "$1"
    for i in $(seq 20); do
        sleep 0.2
        captura "$TRABAJO/quieto.png"
        iguales "$1" "$TRABAJO/quieto.png" && return 0
        mv "$TRABAJO/quieto.png" "$1"
    done
}

titulo_quieto() {
    quieto "$1"
    [ "$(convert "$1" -crop "640x480+$OX+$OY" +repage -format %k info:)" -gt 100 ]
}
titulo() {
    esperar_hasta 40 titulo_quieto "$1" || fallar "no title picture after 40 s"
}

ULTIMA_FOTO=
FONDO=

# Scripts wait for what they see, never a fixed time: a loaded machine may take many seconds
# for a step that takes a fraction of one on an idle one.
esperar_hasta() {
    local fin=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$fin" ] || return 1
        sleep 0.2
    done
}

quieta() {
    captura "$TRABAJO/quieta.png"
    sleep 0.3
    captura "$1"
    [ "$(compare -metric AE "$TRABAJO/quieta.png" "$1" null: 2>&1)" = 0 ]
}

# The palette holds 6-bit values, which the X server shows widened to 8 bits (v6 << 2 | v6 >> 4).
gris_tema() {
    local v6=$(($3 >> 2))
    local v=$(((v6 << 2) | (v6 >> 4)))
    convert "$1" -crop "$2" +repage -fill black +opaque "rgb($v,$v,$v)" -fill white -opaque "rgb($v,$v,$v)" \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}

# The face grey of the theme fills most of a 100x30 patch at the middle of the X screen, inside
# the smallest alert (every video mode is centred there); the title and play show next to none
# of it there.
hay_cuadro() {
    [ "$(gris_tema "$1" "100x30+462+369" 208)" -gt 1000 ]
}

hay_cuadro_ahora() {
    sigue_vivo "before its alert showed"
    captura "$TRABAJO/cuadro.png"
    hay_cuadro "$TRABAJO/cuadro.png"
}

esperar_titulo() {
    titulo "$TRABAJO/titulo.png"
}

foto() {
    local f=$TRABAJO/$1.png i
    sleep 0.2
    for i in $(seq 25); do
        quieto "$f"
        { [ -z "$ULTIMA_FOTO" ] || [ "${2:-}" = igual ] || ! parecidas "$f" "$ULTIMA_FOTO"; } &&
            { [ -z "$FONDO" ] || ! parecidas "$f" "$FONDO"; } && break
        sleep 0.2
    done
    ULTIMA_FOTO=$f
}


diferencia() {
    local zona=${3:-640x480+0+0} w h x y
    w=${zona%%x*}; h=${zona#*x}; h=${h%%+*}; x=${zona#*+}; x=${x%%+*}; y=${zona##*+}
    convert "$1" -crop "${w}x${h}+$((OX + x))+$((OY + y))" +repage "$TRABAJO/d1.png"
    convert "$2" -crop "${w}x${h}+$((OX + x))+$((OY + y))" +repage "$TRABAJO/d2.png"
    compare -metric AE -fuzz 2% "$TRABAJO/d1.png" "$TRABAJO/d2.png" null: 2>&1 || true
}

sigue_vivo() {
    kill -0 "$PID_JUEGO" 2>/dev/null || fallar "the game ended: $1"
}

# A pixel of the strip right of the play area, half-way down.
barra_energia() {
    local p="p{$((OX + 620)),$((OY + 240))}"
    convert "$1" -format "%[fx:int(255*$p.r)],%[fx:int(255*$p.g)]" info:
}

hay_barra() {
    [ "${1%,*}" -gt 100 ] && [ "${1#*,}" -lt 40 ]
}

termino() {
    ! kill -0 "$1" 2>/dev/null
}
termino_juego() {
    termino "$PID_JUEGO"
}

esperar_fin() {
    if esperar_hasta "$1" termino_juego; then
        wait "$PID_JUEGO"
        CODIGO=$?
        PID_JUEGO=
        return 0
    fi
    parar "$PID_JUEGO"
    PID_JUEGO=
    CODIGO=124
}

salida() {
    cat "$TRABAJO/stdout"
}

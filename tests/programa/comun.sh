# Shared functions of the whole-program tests. Source it, then:
#   preparar_juego "$1"      copy of the game folder in a fresh temp dir ($JUEGO), sound config
#   sonido_a_archivo FILE    the game's sound written to FILE (ALSA file device, raw)
#   vaciar_enemigos DAT...   level datafiles of the copy with empty enemy placement grids
#   cuadro_nave              name of the ship's frame at rest (spr_1 of "jugador")
#   iniciar_x                private Xvfb on a free display ($DISPLAY)
#   arrancar_juego ARGS...   start the game in $JUEGO in the background ($PID_JUEGO)
#   arrancar_juego_en DIR ARGS...   the same with DIR as the current directory
#   esperar_ventana          the game's window id ($VENTANA)
#   mantener NAME SECONDS    hold a key on the game's window
#   enfocar                  pointer on the game's window and the focus there
#   tecla NAME               hold a key 0.2 s on the game's window
#   salir_del_menu           Esc: leaves the title menu
#   nueva_partida [ver]      from the title screen into play at level 1, medium skill; the
#                            intro and the level's opening cut-scene are skipped unless "ver"
#   saltar_cinemas           holds Enter until the cut-scenes of a game start are over
#   sin_videos               cut-scenes off in the copy's solvane.cfg
#   captura FILE             screenshot of the whole X screen
#   barra_energia FILE       red,green (0-255) of the HUD's energy bar in a screenshot
#   hay_barra R,G            whether that is the bar's red: a game is in play
#   esperar_fin SECONDS      wait for the game; $CODIGO is its exit status, 124 on timeout
#   salida                   what the game printed on stdout
#   fallar MESSAGE           report and exit 1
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
    local pid=$1 i
    kill "$pid" 2>/dev/null || return 0
    for i in $(seq 30); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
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

fallar() {
    echo "FAIL: $*"
    if [ -f "$TRABAJO/stdout" ]; then echo "--- stdout"; cat "$TRABAJO/stdout"; fi
    if [ -f "$TRABAJO/stderr" ]; then echo "--- stderr"; tail -n 30 "$TRABAJO/stderr"; fi
    exit 1
}

preparar_juego() {
    local origen=$1
    [ -x "$origen/solvane" ] || fallar "no game binary in $origen"
    mkdir -p "$JUEGO"
    cp -r "$origen"/. "$JUEGO"/
    rm -f "$JUEGO/solvane.cfg" "$JUEGO"/solv*.ssv "$JUEGO"/solv*.bmp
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

iniciar_x() {
    local n
    for n in $(seq 90 190); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$TRABAJO/xvfb.log" 2>&1 &
        PID_X=$!
        local i
        for i in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$PID_X" 2>/dev/null || break
            sleep 0.1
        done
        # Another script may have started a server on the same number at the same moment: the
        # socket is then the other's, and ours ends as soon as it finds the lock taken.
        [ -e "/tmp/.X11-unix/X$n" ] && sleep 0.3
        if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$PID_X" 2>/dev/null; then
            export DISPLAY=":$n"
            return 0
        fi
        parar "$PID_X"
        PID_X=
    done
    fallar "no free X display"
}

arrancar_juego_en() {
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

esperar_ventana() {
    local i
    for i in $(seq 100); do
        VENTANA=$(xdotool search --pid "$PID_JUEGO" 2>/dev/null | head -n 1)
        [ -z "$VENTANA" ] && VENTANA=$(xdotool search --name solvane 2>/dev/null | head -n 1)
        [ -n "$VENTANA" ] && return 0
        kill -0 "$PID_JUEGO" 2>/dev/null || fallar "the game ended before it opened a window"
        sleep 0.1
    done
    fallar "no game window after 10 s"
}

# No window manager: the focus follows the pointer, and XTEST keys go to the focus.
enfocar() {
    xdotool mousemove --window "$VENTANA" 100 100 >/dev/null 2>&1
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

salir_del_menu() {
    tecla Escape
}

# Every step between the title and play goes here, so the scripts follow the game's start.
nueva_partida() {
    tecla Return
    [ "${1:-}" = ver ] || saltar_cinemas
}

# Enter held with a key waiting ends a cut-scene after its current command; held on, it ends
# the next one too (the key stays waiting). It does nothing in play: it is held until the energy
# bar shows (at most 12 s, so a loaded machine gets through too).
saltar_cinemas() {
    local i
    grep -qs '^quiere_videos = 0' "$JUEGO/solvane.cfg" && return 0
    sleep 0.5
    enfocar
    xdotool keydown Return
    for i in $(seq 40); do
        sleep 0.3
        captura "$TRABAJO/saltar.png"
        hay_barra "$(barra_energia "$TRABAJO/saltar.png")" && break
    done
    xdotool keyup Return
}

sin_videos() {
    printf '[solvane_detalle]\nquiere_videos = 0\n\n' >> "$JUEGO/solvane.cfg"
}

captura() {
    import -window root "$1"
}

# A pixel of the strip right of the play area, half-way down.
barra_energia() {
    local p="p{$((OX + 620)),$((OY + 240))}"
    convert "$1" -format "%[fx:int(255*$p.r)],%[fx:int(255*$p.g)]" info:
}

hay_barra() {
    [ "${1%,*}" -gt 100 ] && [ "${1#*,}" -lt 40 ]
}

esperar_fin() {
    local limite=$1 i
    for i in $(seq $((limite * 10))); do
        if ! kill -0 "$PID_JUEGO" 2>/dev/null; then
            wait "$PID_JUEGO"
            CODIGO=$?
            PID_JUEGO=
            return 0
        fi
        sleep 0.1
    done
    parar "$PID_JUEGO"
    PID_JUEGO=
    CODIGO=124
}

salida() {
    cat "$TRABAJO/stdout"
}

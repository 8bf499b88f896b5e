# Shared functions of the whole-program tests. Source it, then:
#   preparar_juego "$1"      copy of the game folder in a fresh temp dir ($JUEGO), sound config
#   iniciar_x                private Xvfb on a free display ($DISPLAY)
#   arrancar_juego ARGS...   start ./solvane in $JUEGO in the background ($PID_JUEGO)
#   esperar_ventana          the game's window id ($VENTANA)
#   tecla NAME               hold a key 0.2 s on the game's window
#   captura FILE             screenshot of the whole X screen
#   esperar_fin SECONDS      wait for the game; $CODIGO is its exit status, 124 on timeout
#   salida                   what the game printed on stdout
#   fallar MESSAGE           report and exit 1
# Everything started here is stopped and removed on exit.
set -u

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
        if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$PID_X" 2>/dev/null; then
            export DISPLAY=":$n"
            return 0
        fi
        parar "$PID_X"
        PID_X=
    done
    fallar "no free X display"
}

arrancar_juego() {
    (cd "$JUEGO" && exec ./solvane "$@" >"$TRABAJO/stdout" 2>"$TRABAJO/stderr") &
    PID_JUEGO=$!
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

tecla() {
    # No window manager: the focus follows the pointer, and XTEST keys go to the focus.
    xdotool mousemove --window "$VENTANA" 100 100 >/dev/null 2>&1
    xdotool windowfocus "$VENTANA" >/dev/null 2>&1
    xdotool keydown "$1"
    sleep 0.2
    xdotool keyup "$1"
}

captura() {
    import -window root "$1"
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

# Leaves the title menu.
salir_del_menu() {
    tecla Escape
}

# The table of bad inputs (entradas_malas.casos) against the real game, several cases at a time,
# each in a game folder and X server of its own. No case may end on a signal or hang.
#   entradas_malas.sh GAME_DIR [NAME...]      only the named cases when given
. "$(dirname "$0")/comun.sh"
[ "${2:-}" = --caso ] || correr_tabla "$(dirname "$0")/entradas_malas.casos" 6 "$@"

# One case: GAME_DIR --caso LINE RESULTS_DIR
# Run by hand as under ctest: the library's own allocations at exit are not this table's concern.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
linea=$3
RESULTADOS=$4
campo() { echo "$linea" | awk -F'|' -v n="$1" '{ gsub(/^[ \t]+|[ \t]+$/, "", $n); print $n }'; }
NOMBRE=$(campo 1)
PREPARACION=$(campo 2)
ARGUMENTOS=$(campo 3)
RESULTADO=$(campo 4)
COMO=

cortar() { head -c $(($(stat -c %s "$1") * $2 / 100)) "$1" > "$1.nuevo" && mv "$1.nuevo" "$1"; }
vaciar() { : > "$1"; }
# Eight bytes flipped at places the seed picks.
voltear() {
    python3 - "$1" "$2" <<'FIN'
import random, sys
d = bytearray(open(sys.argv[1], 'rb').read())
r = random.Random(int(sys.argv[2]))
for _ in range(8):
    d[r.randrange(len(d))] ^= 1 << r.randrange(8)
open(sys.argv[1], 'wb').write(d)
FIN
}
# The object becomes one of the same name and another type: a text, or with BMP a small bitmap.
cambiar_tipo() {
    local tipo=${3:-DATA} archivo=otro.txt
    printf 'not what it should be\n' > "$TRABAJO/otro.txt"
    if [ "$tipo" = BMP ]; then
        archivo=otro.bmp
        convert -size 4x4 xc:red -type Palette "BMP3:$TRABAJO/otro.bmp" || fallar "cannot make a bitmap"
    fi
    dat -n0 "$1" -d "$2" >/dev/null 2>&1 || fallar "cannot delete $2 from $1"
    (cd "$TRABAJO" && dat -n0 "$JUEGO/$1" -a -t "$tipo" "$archivo" &&
        dat -n0 "$JUEGO/$1" "$(echo "$archivo" | tr a-z. A-Z_)" "NAME=$2") >/dev/null 2>&1 || fallar "cannot add $2 to $1"
}
# The level's module cut to half its bytes, the rest of the level as it was.
cortar_musica() {
    dat "$1" -e musica -o "$TRABAJO/musica.xm" >/dev/null 2>&1 </dev/null || fallar "no musica in $1"
    head -c $(($(stat -c %s "$TRABAJO/musica.xm") / 2)) "$TRABAJO/musica.xm" > "$TRABAJO/corta.xm"
    dat -n0 "$1" -d musica >/dev/null 2>&1
    (cd "$TRABAJO" && dat -n0 "$JUEGO/$1" -a -t 'XM  ' corta.xm && dat -n0 "$JUEGO/$1" CORTA_XM NAME=musica) >/dev/null 2>&1 ||
        fallar "cannot put the cut module into $1"
}
# Every screenshot name taken by an empty file of the player's.
ocupar_capturas() { for n in $(seq 0 4095); do : > "$(printf 'solv%x.bmp' "$n")"; done; }
# The game runs as a user who may not write its folder (root writes anywhere).
solo_lectura() {
    chmod -R a+rX "$TRABAJO"
    chmod a-w "$JUEGO"
    [ "$(id -u)" = 0 ] && COMO="setpriv --reuid=65534 --regid=65534 --clear-groups"
}
repetir() { local n=$1 i; shift; for i in $(seq "$n"); do printf '%s ' "$@"; done; }
largo() { head -c "$1" /dev/zero | tr '\0' 'x'; }

preparar_juego "$1"
# In this shell, not a subshell: a preparation may set COMO.
cd "$JUEGO" || fallar "no game folder"
eval "$PREPARACION" || fallar "preparation failed: $PREPARACION"
cd "$TRABAJO" || fallar "no work folder"
eval "set -- $ARGUMENTOS"
arrancar_caso() {
    (cd "$JUEGO" && exec $COMO "$JUEGO/solvane" "$@" >"$TRABAJO/stdout" 2>"$TRABAJO/stderr") &
    PID_JUEGO=$!
}
arrancar_con_x arrancar_caso "$@"

# Status 1 and exactly the message, or fail.
esperar_fatal() {
    esperar_fin 40
    [ "$CODIGO" = 124 ] && fallar "hung"
    [ "$CODIGO" -gt 128 ] && fallar "ended on signal $((CODIGO - 128))"
    [ "$CODIGO" = 1 ] || fallar "exit status $CODIGO"
    [ "$(salida)" = "$1" ] || fallar "wrong message (expected: $1)"
}
sigue_vivo() {
    kill -0 "$PID_JUEGO" 2>/dev/null && return 0
    esperar_fin 1
    fallar "the game ended (status $CODIGO) $*"
}
# A new game through the shop, until play shows (0) or the game ends (1).
juega_o_termino() {
    termino_juego || en_juego
}
a_jugar() {
    esperar_ventana
    sleep 1
    nueva_partida
    esperar_hasta 30 juega_o_termino
    termino_juego && return 1
    en_juego "$TRABAJO/juego.png" && return 0
    [ -n "${VER:-}" ] && cp "$TRABAJO/juego.png" "$VER/$NOMBRE.png"
    fallar "no game in play"
}
# The alert box of F12, centred on the picture in the game's grey theme: down its middle column a
# lighter top edge, a flat neutral grey face (above its text, between text and button) and a
# darker bottom edge. Play shows no such bevel there.
alerta_visible() {
    local x=$((OX + 320)) y formato="" cara
    for y in 208 209 212 240 270 271; do
        formato="$formato%[fx:int(255*p{$x,$((OY + y))}.r)] %[fx:int(255*p{$x,$((OY + y))}.g)] %[fx:int(255*p{$x,$((OY + y))}.b)] "
    done
    set -- $(convert "$1" -format "$formato" info:)
    [ $# = 18 ] || return 1
    local arriba=$1 f1=$4 f2=$7 f3=${10} f4=${13} abajo=${16}
    # The face: neutral and the same grey at the four points.
    local i
    for i in 4 7 10 13; do
        local r=${!i} g b
        g=$(eval echo \${$((i + 1))})
        b=$(eval echo \${$((i + 2))})
        [ $((r - g)) -le 6 ] && [ $((g - r)) -le 6 ] && [ $((r - b)) -le 6 ] && [ $((b - r)) -le 6 ] || return 1
    done
    cara=$f1
    [ "$cara" -gt 120 ] || return 1
    for i in $f2 $f3 $f4; do [ $((i - cara)) -le 4 ] && [ $((cara - i)) -le 4 ] || return 1; done
    [ "$arriba" -gt $((cara + 6)) ] && [ "$abajo" -lt $((cara - 6)) ]
}
alerta_ahora() {
    captura "$TRABAJO/alerta.png"
    alerta_visible "$TRABAJO/alerta.png"
}
alerta_de_fin() {
    alerta_ahora && return 0
    sigue_vivo "before the end-of-game alert"
    return 1
}
# In play (the HUD's energy bar shows), F12 until its alert shows; Return closes it, play goes on.
pulsar_captura() {
    local i
    a_jugar || sigue_vivo "before play showed"
    for i in 1 2 3; do
        mantener F12 0.3
        esperar_hasta 4 alerta_ahora && break
        if [ "$i" = 3 ]; then
            [ -n "${VER:-}" ] && cp "$TRABAJO/alerta.png" "$VER/$NOMBRE.png"
            fallar "no alert after F12"
        fi
    done
    # VER=DIR keeps a picture of each alert there, to look at.
    [ -n "${VER:-}" ] && cp "$TRABAJO/alerta.png" "$VER/$NOMBRE.png"
    tecla Return
    sleep 1.5
    sigue_vivo "after the screenshot alert"
}

mensaje=${RESULTADO#* }
case "$RESULTADO" in
fatal\ *) esperar_fatal "$mensaje" ;;
partida_fatal\ *)
    esperar_ventana
    sleep 1
    nueva_partida
    esperar_fatal "$mensaje"
    ;;
fatal_o_juega\ *)
    # Start-up either ends or the title stays.
    esperar_hasta 4 termino_juego
    kill -0 "$PID_JUEGO" 2>/dev/null || esperar_fin 1
    if [ -n "$PID_JUEGO" ]; then
        if a_jugar; then
            sleep 2
            sigue_vivo "while playing"
            [ -z "$(salida)" ] || fallar "printed while playing"
        else
            esperar_fatal "$mensaje"
        fi
    else
        [ "$CODIGO" -gt 128 ] && fallar "ended on signal $((CODIGO - 128))"
        [ "$CODIGO" = 1 ] && [ "$(salida)" = "$mensaje" ] || fallar "status $CODIGO, expected 1 and: $mensaje"
    fi
    ;;
juega)
    a_jugar || sigue_vivo "before play showed"
    sleep 2
    sigue_vivo "while playing"
    [ -z "$(salida)" ] || fallar "printed while playing"
    ;;
inicio)
    esperar_ventana
    sleep 3
    sigue_vivo "at the title"
    ;;
ayuda)
    esperar_fin 20
    [ "$CODIGO" = 0 ] || fallar "exit status $CODIGO"
    ;;
fin_juego)
    esperar_ventana
    sleep 1
    nueva_partida
    esperar_hasta 30 alerta_de_fin || fallar "no end-of-game alert"
    [ -n "${VER:-}" ] && cp "$TRABAJO/alerta.png" "$VER/$NOMBRE.png"
    tecla Return
    sleep 1
    # Back at the title: its menu leaves the game.
    salir_del_menu
    esperar_fin 20
    [ "$CODIGO" = 0 ] || fallar "not back at the title (exit status $CODIGO)"
    [ -z "$(salida)" ] || fallar "printed something"
    ;;
captura_hecha)
    pulsar_captura
    [ -s "$JUEGO/solv0.bmp" ] || fallar "no solv0.bmp written"
    ;;
captura_fallida)
    pulsar_captura
    [ -z "$(find "$JUEGO" -name 'solv*.bmp' -size +0c)" ] || fallar "a screenshot was written: $(find "$JUEGO" -name 'solv*.bmp' -size +0c | head -3)"
    ;;
*) fallar "unknown outcome: $RESULTADO" ;;
esac
echo "ok [$NOMBRE]" > "$RESULTADOS/$NOMBRE.txt"

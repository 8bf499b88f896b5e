# The title in both languages, driven as a player would: every menu dialog in English, then
# Spanish from the Configuration menu switches the bar and every dialog at once, every text of
# each in Spanish; English switches the bar back. The screenshots of every dialog in both
# languages are kept with CONSERVAR=1.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
BUSCAR=$1/../tests/buscar_textos
[ -x "$BUSCAR" ] || fallar "no text finder at $BUSCAR"
# Beside the game's files, as the game itself finds its language tables.
cp "$BUSCAR" "$JUEGO/buscar_textos"

BARRA=200x12+0+0

# The menus and every dialog of the title, in the current language ($1); $2 $3 $4 are the Alt
# letters of Game, Configuration and Help. The buttons of the Controls dialog are clicked where
# the pointer, which stays there, hides no text of the dialog that opens.
recorrer() {
    local l=$1 j=$2 c=$3 a=$4
    # Every picture is of a menu or dialog over the title.
    FONDO=$TRABAJO/titulo_$l.png
    if [ "$l" = es ]; then
        alt "$j"; foto "juego_$l"; pulsar Escape
        alt "$c"; foto "configuracion_$l"; pulsar Escape
        alt "$a"; foto "ayuda_menu_$l"; pulsar Escape
    fi
    alt "$j"; pulsar Up Return; foto "salir_$l"; pulsar Escape
    alt "$c"; pulsar Down Return; foto "sonido_$l"; pulsar Escape
    alt "$c"; pulsar Down Down Down Return; foto "detalles_$l"; pulsar Escape
    alt "$c"; pulsar Down Down Return; foto "controles_$l"
    clic 400 184; foto "teclado_$l"
    clic 240 312; foto "controles_b_$l"
    clic 400 232; foto "raton_$l"; pulsar Escape; foto "controles_c_$l"
    clic 400 268; foto "joystick_$l"; pulsar Return; foto "controles_d_$l"
    clic 360 304
    alt "$a"; pulsar Down Return; foto "ayuda_$l"; pulsar Escape
    alt "$a"; pulsar Up Return; foto "acerca_$l"; pulsar Escape
    FONDO=
    sigue_vivo "after the dialogs in $l"
}

iniciar_x
arrancar_juego
esperar_ventana
titulo "$TRABAJO/titulo_en.png"
recorrer en g c h

# Spanish: the bar at once, and every dialog.
# The title with its menus closed ($1.png), whose bar compares with the English one by $2 $3.
barra_distinta() {
    quieto "$TRABAJO/$1.png"
    [ "$(diferencia "$TRABAJO/titulo_en.png" "$TRABAJO/$1.png" 640x468+0+12)" -lt 500 ] &&
        [ "$(diferencia "$TRABAJO/titulo_en.png" "$TRABAJO/$1.png" $BARRA)" "$2" "$3" ]
}
alt c; pulsar Up Up Return
esperar_hasta 20 barra_distinta titulo_es -gt 100 || fallar "the bar is not in Spanish"
recorrer es j c a
# Each dialog's texts (the English keys): every one in its language in each picture, and no
# English one left in the Spanish picture.
textos() {
    local d=$1 l
    shift
    for l in en es; do
        convert "$TRABAJO/${d}_$l.png" -crop "640x480+$OX+$OY" +repage -type TrueColor "BMP3:$TRABAJO/${d}_$l.bmp"
    done
    (cd "$JUEGO" && ./buscar_textos "$TRABAJO/${d}_en.bmp" "$TRABAJO/${d}_es.bmp" "$@") >"$TRABAJO/textos" 2>&1 ||
        fallar "the $d dialog: $(tr '\n' ';' < "$TRABAJO/textos")"
}
textos salir "Exit game" Yes No
textos sonido Sound Music OK
textos detalles "Detail level" "Auto adjust" "Play videos" OK
textos controles Controls "Keyboard config" "Mouse config" "Joystick config" OK
# The binding buttons show the names of the default keys.
textos teclado Controls OK Default Up Left Down Right Z X C
textos raton Mouse Enable Speed OK
textos joystick "No joystick found" OK
textos ayuda Help X
textos acerca About X 1.0.2

# English again: the bar as it was.
alt c; pulsar Up Return
esperar_hasta 20 barra_distinta titulo_en2 -lt 20 || fallar "the bar is not in English again"

sigue_vivo "at the end"
echo "ok: every dialog in English and Spanish, the bar back in English"

# Play from the title menu as a player would. The first level of the copy has a background of
# one colour and an enemy grid per skill (easy none, medium a few, hard many), so the pixels of
# the play area that are not background tell the skill. With "-meldavin" the ship survives.
# Fire is first bound to Q in the keyboard dialog; then, one game per skill: Q fires and Z does
# not; Esc opens the in-game menu and Esc closes it; F11 shows the frame-rate line; P pauses
# (the picture stops and dims) and Return goes on; music switched off in the in-game
# configuration goes silent and comes back when switched on; the in-game Configuration opens its
# Sound dialog; "Abort Game" and "Yes" bring back the title. solvane.cfg keeps Q at the exit.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
N1=$JUEGO/nivel_1.dat
# The sound goes to a file, so that music switched off and on in play can be heard.
AUDIO=$TRABAJO/audio.raw
cat > "$JUEGO/allegro.cfg" <<FIN
[sound]
digi_card = ALSA
alsa_device = file:FILE=$AUDIO,FORMAT=raw
FIN

# Grid of 15 x 100 little-endian ints, column-major; arguments "column,row,value".
rejilla() {
    perl -e 'my @g = (0) x 1500; for (@ARGV) { my ($c, $f, $v) = split /,/; $g[$c * 100 + $f] = $v }
             print pack("V*", @g)' "$@"
}
# An 8-bit 600 x 4000 BMP of palette index 200.
perl -e 'my ($w, $h) = (600, 4000); my $pal = join "", map { pack "C4", $_, $_, $_, 0 } 0 .. 255;
         my $off = 14 + 40 + 1024;
         print "BM", pack("VvvV", $off + $w * $h, 0, 0, $off), pack("VllvvVVllVV", 40, $w, $h, 1, 8, 0, $w * $h, 0, 0, 256, 0),
               $pal, chr(200) x ($w * $h)' > "$TRABAJO/fondo.bmp"
pocos=$(for c in 3 7 11; do echo "$c,95,1"; done)
muchos=$(for c in $(seq 0 14); do for f in 90 93 96; do echo "$c,$f,1"; done; done)
rejilla > "$TRABAJO/enem_g_0"
rejilla $pocos > "$TRABAJO/enem_g_1"
rejilla $muchos > "$TRABAJO/enem_g_2"
for o in enem_g_0 enem_g_1 enem_g_2 enem_g mapa_fondo; do dat "$N1" -d $o >/dev/null 2>&1; done
(cd "$TRABAJO" && dat "$N1" -a -t DATA enem_g_0 enem_g_1 enem_g_2 >/dev/null 2>&1 &&
    dat "$N1" -a -t BMP fondo.bmp >/dev/null 2>&1 && dat "$N1" FONDO_BMP NAME=mapa_fondo >/dev/null 2>&1) ||
    fallar "cannot rebuild $N1"

# Pixels of the play area, below the status line, that are not the background.
figuras() {
    convert "$1" -crop "600x450+$OX+$((OY + 16))" +repage -fill black -opaque "$(convert "$1" -crop "1x1+$((OX + 300))+$((OY + 20))" -format '%[pixel:p{0,0}]' info:)" \
        -fill white +opaque black -format '%[fx:int(mean*w*h+0.5)]' info:
}
# White pixels of the frame-rate line's rows at the bottom of the play area.
linea_fps() {
    convert "$1" -crop "600x10+$OX+$((OY + 469))" +repage -fx 'r>0.95 && g>0.95 && b>0.95' -format '%[fx:int(mean*w*h+0.5)]' info:
}
zona_juego() {
    convert "$1" -crop "600x480+$OX+$OY" +repage "$2"
}
de_vuelta() {
    quieto "$TRABAJO/titulo_otra_vez.png"
    [ "$(diferencia "$TRABAJO/titulo.png" "$TRABAJO/titulo_otra_vez.png")" -lt 2000 ]
}
abandonar() {
    tecla Escape
    foto menu_juego
    clic 320 240
    foto abandonar
    tecla Return
    esperar_hasta 30 de_vuelta || fallar "not back at the title after Abort Game + Yes"
}
# From the title: Game, New game, then the skill by its row (Up: Easy, nothing: Medium, Down: Hard).
partida() {
    alt g
    pulsar Down Return
    FONDO=$TRABAJO/titulo.png
    foto "dificultad_$2"
    FONDO=
    [ -n "$1" ] && pulsar "$1"
    pulsar Return
    salir_tienda
    esperar_hasta 30 en_juego || fallar "no game in play after New game at skill $2"
}

iniciar_x
arrancar_juego -meldavin
esperar_ventana
titulo "$TRABAJO/titulo.png"

# Configuration, Controls, Keyboard config: Shoot, then Q once it waits ("???"); OK, OK.
FONDO=$TRABAJO/titulo.png
alt c
pulsar Down Down Return
foto controles
clic 320 196
foto teclado
# The Shoot button's label: "???" while it waits, then the key's name.
etiqueta_cambia() {
    quieto "$TRABAJO/$2.png"
    [ "$(diferencia "$TRABAJO/$1.png" "$TRABAJO/$2.png" 72x24+204+268)" -gt 20 ]
}
clic 240 280
esperar_hasta 20 etiqueta_cambia teclado teclado_espera || fallar "the Shoot button does not wait for a key"
# A key pressed between the "???" and the emptying of the keyboard buffer is dropped: press again.
q_tomada() {
    pulsar q
    etiqueta_cambia teclado_espera teclado_q
}
esperar_hasta 20 q_tomada || fallar "the Shoot button shows no new key"
clic 240 312
foto controles_otra_vez
clic 320 304
FONDO=

# Easy: no enemy. Idle, Z held, Q held.
partida Up facil
sleep 1
captura "$TRABAJO/facil.png"
xdotool keydown z; sleep 0.6; captura "$TRABAJO/z.png"; xdotool keyup z
sleep 0.8
xdotool keydown q; sleep 0.6; captura "$TRABAJO/q.png"; xdotool keyup q
c_facil=$(figuras "$TRABAJO/facil.png")
c_z=$(figuras "$TRABAJO/z.png")
c_q=$(figuras "$TRABAJO/q.png")
[ "$c_q" -gt $((c_facil + 100)) ] || fallar "Q does not fire ($c_facil figure pixels idle, $c_q with Q)"
[ "$c_z" -lt $((c_facil + 50)) ] || fallar "Z still fires ($c_facil idle, $c_z with Z)"
abandonar

# RMS of the sound written during the next second (16-bit stereo frames).
sonido_durante_un_segundo() {
    local a b
    a=$(stat -c %s "$AUDIO")
    sleep 1
    b=$(stat -c %s "$AUDIO")
    a=$((a / 4 * 4)) b=$((b / 4 * 4))
    tail -c +$((a + 1)) "$AUDIO" | head -c $((b - a)) > "$TRABAJO/trozo.raw"
    sox -t raw -r 44100 -e unsigned -b 16 -c 2 "$TRABAJO/trozo.raw" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}'
}
# F5, Sound, the Music box (and the Sound box when $1 is given), Esc, OK of the Configuration.
cambiar_sonido_en_juego() {
    tecla F5
    foto configuracion_f5
    clic 320 200
    foto sonido_f5
    clic 255 236
    [ -n "${1:-}" ] && clic 255 204
    pulsar Escape
    foto configuracion_f5_otra_vez
    clic 320 300
    esperar_hasta 30 en_juego || fallar "not back in play after F5"
}

# Medium: a few enemies. The in-game menu and Esc; F11; music off and on in the configuration.
partida "" media
sleep 1
captura "$TRABAJO/media.png"
c_media=$(figuras "$TRABAJO/media.png")
tecla Escape
foto menu_media
pulsar Escape
esperar_hasta 30 en_juego || fallar "Esc in the in-game menu did not resume play"
f_antes=$(linea_fps "$TRABAJO/juego.png")
con_linea() {
    captura "$TRABAJO/fps.png"
    f_despues=$(linea_fps "$TRABAJO/fps.png")
    [ "$f_despues" -gt $((f_antes + 100)) ]
}
tecla F11
esperar_hasta 20 con_linea || fallar "F11 shows no frame-rate line ($f_antes, $f_despues white pixels)"
tecla F11
con_musica=$(sonido_durante_un_segundo)
cambiar_sonido_en_juego y
sin_musica=$(sonido_durante_un_segundo)
cambiar_sonido_en_juego
otra_vez=$(sonido_durante_un_segundo)
awk -v a="$con_musica" -v b="$sin_musica" -v c="$otra_vez" 'BEGIN { exit !(a > 0.001 && b < 0.0002 && c > 0.001) }' ||
    fallar "music off and on in play: RMS $con_musica, then $sin_musica, then $otra_vez"
abandonar

# Hard: many enemies. Pause; the in-game Configuration and its Sound dialog.
partida Down dificil
sleep 1
captura "$TRABAJO/dificil.png"
c_dificil=$(figuras "$TRABAJO/dificil.png")
[ "$c_media" -gt $((c_facil + 300)) ] && [ "$c_dificil" -gt $((c_media + 2000)) ] ||
    fallar "the skills show $c_facil, $c_media, $c_dificil figure pixels (easy, medium, hard)"
barra_juego=$(barra_energia "$TRABAJO/dificil.png")
tecla p
foto pausa
sleep 0.5
captura "$TRABAJO/pausa2.png"
zona_juego "$TRABAJO/pausa.png" "$TRABAJO/pa.png"
zona_juego "$TRABAJO/pausa2.png" "$TRABAJO/pb.png"
parado=$(compare -metric AE "$TRABAJO/pa.png" "$TRABAJO/pb.png" null: 2>&1 || true)
[ "$parado" = 0 ] || fallar "the picture moves during the pause ($parado pixels)"
barra_pausa=$(barra_energia "$TRABAJO/pausa.png")
[ "${barra_pausa%,*}" -lt $((${barra_juego%,*} - 20)) ] ||
    fallar "the picture is not dimmed in the pause (bar red ${barra_juego%,*}, paused ${barra_pausa%,*})"
sigue() {
    captura "$TRABAJO/sigue.png"
    zona_juego "$TRABAJO/sigue.png" "$TRABAJO/pc.png"
    movido=$(compare -metric AE "$TRABAJO/pb.png" "$TRABAJO/pc.png" null: 2>&1 || true)
    [ "$movido" -gt 500 ]
}
tecla Return
esperar_hasta 20 sigue || fallar "play did not go on after the pause ($movido pixels moved)"
tecla Escape
foto menu_dificil
clic 320 200
foto configuracion_juego
clic 320 200
foto sonido_juego
pulsar Escape
foto configuracion_juego_otra_vez
clic 320 300
esperar_hasta 30 en_juego || fallar "not back in play after the in-game Configuration"
abandonar

salir_del_menu
esperar_fin 20
[ "$CODIGO" = 0 ] || fallar "exit status $CODIGO"
grep -q '^sht = 17$' "$JUEGO/solvane.cfg" || fallar "fire is not kept as Q: $(grep sht "$JUEGO/solvane.cfg")"
grep -q '^quiere_snd = 0$' "$JUEGO/solvane.cfg" || fallar "sound effects switched off in play are not kept"
echo "ok: figure pixels easy $c_facil (Z $c_z, Q $c_q), medium $c_media, hard $c_dificil; pause still, bar ${barra_juego%,*} -> ${barra_pausa%,*}; music RMS $con_musica, off $sin_musica, on $otra_vez"

# Cut-scenes in the real game: a new game opens with the intro (several scenes captured), Esc
# held with a key waiting ends it and the level starts; fire held from the shop on does not
# shorten the briefing, which Enter held still skips; at the level's end, fire still held, its
# closing cut-scene plays its animation with sounds (the capture of the ALSA file device is not
# silent during it); with "quiere_videos = 0" the level starts at once; skipping with Enter held
# gets into play.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
# Cut-scenes on, as a new player has them.
rm -f "$JUEGO/solvane.cfg"
AUDIO=$TRABAJO/audio.raw
sonido_a_archivo "$AUDIO"
vaciar_enemigos "$JUEGO/nivel_1.dat"

# Colour (0-255 r,g,b) of a pixel of the 640x480 picture.
color_en() {
    local p="p{$((OX + $2)),$((OY + $3))}"
    convert "$1" -format "%[fx:int(255*$p.r)],%[fx:int(255*$p.g)],%[fx:int(255*$p.b)]" info:
}
bytes_audio() {
    stat -c %s "$AUDIO" 2>/dev/null || echo 0
}
# The story's text box of the intro and the briefings: dark blue behind the text, framed.
caja_de_texto() {
    local c
    c=$(color_en "$1" 30 450)
    [ "${c##*,}" -gt "${c%%,*}" ] && [ "${c##*,}" -lt 80 ]
}
# A briefing on screen: its text box, and neither the shop nor play (level 1's sea is dark blue).
en_informe() {
    caja_de_texto "$1" && ! en_tienda "$1" && ! en_juego "$1"
}
en_informe_ahora() {
    sigue_vivo "before the briefing"
    captura "$TRABAJO/informe.png"
    en_informe "$TRABAJO/informe.png"
}

iniciar_x
arrancar_juego -crazy_speed
esperar_ventana
sleep 1.5
captura "$TRABAJO/titulo.png"
nueva_partida ver
sleep 2
captura "$TRABAJO/intro_1.png"
sleep 5
captura "$TRABAJO/intro_2.png"
for i in 1 2; do
    hay_barra "$(barra_energia "$TRABAJO/intro_$i.png")" && fallar "play instead of the intro (scene $i)"
done
d=$(compare -metric AE "$TRABAJO/titulo.png" "$TRABAJO/intro_1.png" null: 2>&1)
[ "$d" -gt 50000 ] || fallar "the intro does not show after a new game ($d pixels changed)"
caja_de_texto "$TRABAJO/intro_2.png" || fallar "no text box in the story scene ($(color_en "$TRABAJO/intro_2.png" 30 450))"

# Esc held: its repeats keep a key waiting, so the intro ends after a command; the shop comes
# next (Esc only shows it again). Fire goes down there and stays down, as a player keeps the
# trigger: its repeats end none of the briefing's waits (9 s of text), while Enter held with it
# still ends the briefing.
saltar_intro
cp "$TRABAJO/saltar.png" "$TRABAJO/tras_esc.png"
esperar_tienda
enfocar
xdotool keydown z
boton_tienda ok
esperar_hasta 20 en_informe_ahora || fallar "no briefing after the shop"
sleep 4
captura "$TRABAJO/informe_z.png"
en_informe "$TRABAJO/informe_z.png" || fallar "fire held ended the briefing within 4 s"
saltar_cinemas Return en_juego
en_juego || fallar "no play after the cut-scenes were ended"

# Level 1 without enemies at 10 pixels a tick: about 13 s to its end, then its closing scene,
# which opens with the animation of the flight over the level.
fuera_de_juego() {
    sigue_vivo "during play"
    ! en_juego
}
esperar_hasta 30 fuera_de_juego || fallar "the level never ended"
a=$(bytes_audio)
sleep 1
captura "$TRABAJO/cierre_fli.png"
sleep 1.2
b=$(bytes_audio)
hay_barra "$(barra_energia "$TRABAJO/cierre_fli.png")" && fallar "play instead of the closing cut-scene"
# The animation sits in a framed box at 20,20 of 600x300; beside it the clear colour of the script.
fondo=$(color_en "$TRABAJO/cierre_fli.png" 630 100)
[ "${fondo##*,}" -lt 80 ] && [ "${fondo%%,*}" -lt 40 ] || fallar "no cut-scene background beside the animation ($fondo)"
[ "$b" -gt "$a" ] || fallar "no sound written during the animation"
dd if="$AUDIO" of="$TRABAJO/fli.raw" bs=4 skip=$((a / 4)) count=$(((b - a) / 4)) 2>/dev/null
rms=$(sox -t raw -r 44100 -e unsigned -b 16 -c 2 "$TRABAJO/fli.raw" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
awk -v r="$rms" 'BEGIN { exit !(r > 0.001) }' || fallar "the animation is silent (RMS $rms)"
sleep 6
captura "$TRABAJO/cierre_texto.png"
xdotool keyup z
parar "$PID_JUEGO"
PID_JUEGO=

# Cut-scenes off: play at once.
sin_videos
arrancar_juego
esperar_ventana
sleep 1.5
nueva_partida ver
esperar_tienda
boton_tienda ok
esperar_hasta 4 en_juego || fallar "with quiere_videos = 0 the level did not start at once after the shop"
parar "$PID_JUEGO"
PID_JUEGO=

# The scripts' own way in: Esc held through the intro, the shop's OK, Enter through the briefing.
rm -f "$JUEGO/solvane.cfg"
arrancar_juego
esperar_ventana
sleep 1.5
nueva_partida
sleep 1.5
en_juego || fallar "the held keys did not skip the cut-scenes"
echo "ok: intro scenes, Esc to the shop, closing animation with sound (RMS $rms), videos off, skipping"

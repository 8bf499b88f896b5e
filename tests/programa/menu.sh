# The title menu as a player drives it, by keys and clicks. Exit asks first: Esc and "No" come
# back. The Sound and Details dialogs change volumes, detail and "Play videos" (Esc keeps the
# changes); the Controls dialog comes back after Esc. Video switches to 800x600 and the title is
# drawn again stretched. "Yes" leaves with status 0 and solvane.cfg holds what the dialogs set.
# A game started with the library's configuration in Spanish shows the Spanish bar at once; from
# it a game with its pause alert, in-game menu and configuration in Spanish.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
# The Details dialog turns "Play videos" off from the game's default here (and the games below
# then skip their cut-scenes).
rm -f "$JUEGO/solvane.cfg"

BARRA=200x12+0+0
iniciar_x
arrancar_juego
esperar_ventana
titulo "$TRABAJO/titulo_en.png"
FONDO=$TRABAJO/titulo_en.png
# The title again, as $1.png, when it differs from $2.png by fewer than $3 pixels.
de_vuelta() {
    quieto "$TRABAJO/$1.png"
    [ "$(diferencia "$TRABAJO/$2.png" "$TRABAJO/$1.png")" -lt "$3" ]
}

# Exit asks; Esc and "No" (Right, then Return) come back to the title.
alt g; pulsar Up Return; foto salir_pregunta
[ "$(diferencia "$TRABAJO/titulo_en.png" "$TRABAJO/salir_pregunta.png")" -gt 1000 ] || fallar "Exit game asks nothing"
pulsar Escape
esperar_hasta 20 de_vuelta titulo_tras_esc titulo_en 500 || fallar "not back at the title after Esc"
sigue_vivo "Esc on the exit question"
alt g; pulsar Up Return; esperar_hasta 30 hay_cuadro_ahora || fallar "no exit question"; pulsar Right; foto salir_no; pulsar Return
esperar_hasta 20 de_vuelta titulo_otra_vez titulo_en 500 || fallar "not back at the title after No"
sigue_vivo "No on the exit question"

# Sound: effects off, effects volume low. Details: detail low, "Play videos" off. Esc keeps both.
alt g; pulsar Escape
alt c; pulsar Down Return; foto sonido
clic 255 204
clic 259 220
pulsar Escape
alt c; pulsar Down Down Down Return; foto detalles
clic 259 217
clic 255 254
pulsar Escape

# Controls: Esc shows it again; OK leaves.
alt c; pulsar Down Down Return; foto controles_1; pulsar Escape; foto controles_2 igual
[ "$(diferencia "$TRABAJO/controles_1.png" "$TRABAJO/controles_2.png" 200x168+220+156)" -lt 50 ] ||
    fallar "Esc did not show the Controls dialog again"
clic 320 304

# Video: the mode list, 800x600, OK. The picture fills 800x600 in the middle of the X screen.
alt c; pulsar Down Down Down Down Return; foto video_en
pulsar Tab Down Return
# The picture in the middle 800x600 of the X screen, nothing left of it.
en_800() {
    quieto "$TRABAJO/titulo_800.png"
    [ "$(convert "$TRABAJO/titulo_800.png" -crop 112x768+0+0 +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" = 0 ] &&
        [ "$(convert "$TRABAJO/titulo_800.png" -crop 800x600+112+84 +repage -format %k info:)" -gt 100 ]
}
esperar_hasta 30 en_800 || fallar "no 800x600 picture after the Video dialog"
convert "$TRABAJO/titulo_en.png" -crop 640x460+$OX+$((OY + 20)) +repage -sample 800x575! "$TRABAJO/esperado.png"
convert "$TRABAJO/titulo_800.png" -crop 800x575+112+109 +repage "$TRABAJO/obtenido.png"
rmse=$(compare -metric RMSE "$TRABAJO/esperado.png" "$TRABAJO/obtenido.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
awk -v e="$rmse" 'BEGIN { exit !(e < 0.1) }' || fallar "the title is not stretched to 800x600 (RMSE $rmse)"

OX=112 OY=84
salir_del_menu
esperar_fin 20
[ "$CODIGO" = 0 ] || fallar "exit status $CODIGO"
cfg=$JUEGO/solvane.cfg
grep -q '^quiere_snd = 0$' "$cfg" || fallar "sound effects not off in solvane.cfg: $(grep quiere_snd "$cfg")"
vs=$(sed -n 's/^volumen_sonido = //p' "$cfg")
[ "$vs" -lt 100 ] || fallar "effects volume $vs, not lowered"
grep -q '^volumen_musica = 255$' "$cfg" || fallar "music volume changed: $(grep volumen_musica "$cfg")"
nd=$(sed -n 's/^nivel_detalle = //p' "$cfg")
[ "$nd" -le 2 ] || fallar "detail level $nd, not lowered"
grep -q '^quiere_videos = 0$' "$cfg" || fallar "Play videos not off: $(grep quiere_videos "$cfg")"

# The library's own configuration in Spanish: the bar starts in Spanish.
printf '[system]\nlanguage = es\n' >> "$JUEGO/allegro.cfg"
OX=192 OY=144
arrancar_juego
esperar_ventana
titulo "$TRABAJO/titulo_inicio_es.png"
FONDO=$TRABAJO/titulo_inicio_es.png
[ "$(diferencia "$TRABAJO/titulo_en.png" "$TRABAJO/titulo_inicio_es.png" $BARRA)" -gt 100 ] || fallar "the game does not start in Spanish"
# A game from it: Esc in the skill dialog still starts it; the in-game dialogs in Spanish;
# "Abandonar partida" + "Sí" comes back to the title.
alt j; pulsar Down Return; foto dificultad_es; pulsar Escape
salir_tienda
esperar_hasta 30 en_juego || fallar "Esc in the skill dialog started no game"
tecla p; foto pausa_es; tecla Return
esperar_hasta 30 en_juego || fallar "no play after the pause"
tecla Escape; foto menu_juego_es
clic 320 200; foto configuracion_juego_es; pulsar Escape
esperar_hasta 30 en_juego || fallar "no play after the configuration"
tecla Escape; foto menu_juego_es2; clic 320 240; foto abandonar_es; tecla Return
esperar_hasta 30 de_vuelta titulo_es2 titulo_inicio_es 2000 || fallar "not back at the Spanish title"

alt j; pulsar Up Return; esperar_hasta 30 hay_cuadro_ahora || fallar "no exit question"; pulsar Return
esperar_fin 20
[ "$CODIGO" = 0 ] || fallar "exit status $CODIGO after the Spanish start"
echo "ok: exit asks, settings kept (effects volume $vs, detail $nd), 800x600 (RMSE $rmse), Spanish start"

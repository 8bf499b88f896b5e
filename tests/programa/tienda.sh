# The shop and saved games in the real game. First run, in English: the Load game dialog with
# no slot files (OK closes it), then a new game with "-crazy_speed"; after level 1 the shop of
# level 2 sells 200 rounds of the first weapon for 150 money, and the game is saved into the
# third slot (its file holds the level, money and rounds); then the game is left. Second run, in
# Spanish: Load game, the third slot: the shop of level 2 shows the saved money and rounds; its
# Save button lists the slot with its description; the level plays after OK.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
vaciar_enemigos "$JUEGO/nivel_1.dat" "$JUEGO/nivel_2.dat"
cp "$JUEGO/allegro.cfg" "$TRABAJO/allegro_en.cfg"
printf '\n[system]\nlanguage = es\n' | cat "$TRABAJO/allegro_en.cfg" - > "$TRABAJO/allegro_es.cfg"

# The value rows of the shop (amount, price, money), without their labels: the same in both
# languages for the same player.
valores() {
    convert "$1" -crop "148x44+$((OX + TIENDA_X + 160))+$((OY + TIENDA_Y + 140))" +repage "$2"
}
diferentes() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}
# The slot dialog (320x200 at 160,140 of the picture): slot s's button and OK.
clic_ranura() {
    clic 320 $((172 + 20 * $1))
}
clic_ok_ranuras() {
    clic 324 320
}
# The Game menu's letter: g, or j in Spanish.
cargar_partida() {
    alt "$1"
    tecla Down
    tecla Down
    tecla Return
    sleep 0.8
}
# Esc, the in-game menu's Abort Game, Yes; then the title's Exit game (last of the Game menu), Yes.
# Each step waits for what the one before shows: a loaded machine is slow to open a dialog.
sin_barra() {
    captura "$TRABAJO/dejar.png"
    ! hay_barra "$(barra_energia "$TRABAJO/dejar.png")"
}
como_el_titulo() {
    captura "$TRABAJO/dejar.png"
    [ "$(diferentes "$TRABAJO/titulo_$1.png" "$TRABAJO/dejar.png")" -lt 2000 ]
}
dejar_el_juego() {
    tecla Escape
    # The menu dims the picture, the energy bar with it.
    esperar_hasta 6 sin_barra
    sleep 0.3
    clic 320 240
    sleep 0.3
    tecla Return
    esperar_hasta 12 como_el_titulo "$1"
    alt "$1"
    tecla Up
    tecla Return
    sleep 0.5
    tecla Return
    esperar_fin 20
    [ "$CODIGO" = 0 ] || fallar "exit status $CODIGO"
}

iniciar_x
cp "$TRABAJO/allegro_en.cfg" "$JUEGO/allegro.cfg"
arrancar_juego -crazy_speed
esperar_ventana
sleep 1.5
captura "$TRABAJO/titulo_g.png"
cargar_partida g
captura "$TRABAJO/cargar_en.png"
clic_ok_ranuras
sleep 0.5
captura "$TRABAJO/titulo2.png"
d=$(diferentes "$TRABAJO/titulo_g.png" "$TRABAJO/titulo2.png")
[ "$d" -lt 2000 ] || fallar "OK in the Load game dialog did not bring the title back ($d pixels)"

nueva_partida
# Level 1 flies out in about 13 s; then the shop of level 2.
esperar_tienda
cp "$TRABAJO/tienda.png" "$TRABAJO/tienda_en.png"
boton_tienda siguiente
boton_tienda siguiente
sleep 0.3
captura "$TRABAJO/arma_antes.png"
boton_tienda comprar
sleep 0.5
captura "$TRABAJO/comprar.png"
tecla Return
sleep 0.5
captura "$TRABAJO/arma_despues.png"
valores "$TRABAJO/arma_antes.png" "$TRABAJO/v_antes.png"
valores "$TRABAJO/arma_despues.png" "$TRABAJO/v_despues.png"
[ "$(diferentes "$TRABAJO/v_antes.png" "$TRABAJO/v_despues.png")" -gt 20 ] ||
    fallar "the purchase changed neither money nor rounds on screen"

boton_tienda salvar
sleep 0.5
captura "$TRABAJO/salvar_en.png"
clic_ranura 2
sleep 0.3
tecla Return
sleep 0.5
captura "$TRABAJO/guardada.png"
tecla Return
sleep 0.3
[ -f "$JUEGO/solv02.ssv" ] || fallar "no solv02.ssv after Save"
ls "$JUEGO"/solv*.ssv* | grep -v solv02.ssv$ && fallar "other slot files than solv02.ssv"
(cd "$TRABAJO" && pack u "$JUEGO/solv02.ssv" ranura.bin >/dev/null) || fallar "solv02.ssv is no packfile"
[ "$(stat -c %s "$TRABAJO/ranura.bin")" = 132 ] || fallar "the slot holds $(stat -c %s "$TRABAJO/ranura.bin") bytes"
# Little-endian ints: used (44), money (52), rounds of weapon 1 (60), weapon (116), level (124),
# skill (128).
campos=$(od -An -t d4 -j 44 -N 88 -v "$TRABAJO/ranura.bin" | tr -s ' \n' ' ' | awk '{print $1, $3, $5, $19, $21, $22}')
[ "$campos" = "-1 350 200 1 2 1" ] || fallar "slot fields: $campos"
descripcion=$(head -c 40 "$TRABAJO/ranura.bin" | tr -d '\0')
echo "$descripcion" | grep -Eq '^[0-9]{2}:[0-9]{2} [0-9]{2}/[0-9]{2}/[0-9]{4} L002 \$000000350$' ||
    fallar "description '$descripcion'"

salir_tienda
dejar_el_juego g

# Again, in Spanish.
cp "$TRABAJO/allegro_es.cfg" "$JUEGO/allegro.cfg"
arrancar_juego -crazy_speed
esperar_ventana
sleep 1.5
captura "$TRABAJO/titulo_j.png"
cargar_partida j
captura "$TRABAJO/cargar_es.png"
clic_ranura 2
esperar_tienda
cp "$TRABAJO/tienda.png" "$TRABAJO/tienda_es.png"
boton_tienda siguiente
boton_tienda siguiente
sleep 0.3
captura "$TRABAJO/arma_cargada.png"
valores "$TRABAJO/arma_cargada.png" "$TRABAJO/v_cargada.png"
d=$(diferentes "$TRABAJO/v_despues.png" "$TRABAJO/v_cargada.png")
[ "$d" = 0 ] || fallar "the loaded game's money and rounds differ from the saved ones ($d pixels)"
d=$(diferentes "$TRABAJO/tienda_en.png" "$TRABAJO/tienda_es.png")
[ "$d" -gt 200 ] || fallar "the shop reads the same in Spanish ($d pixels differ)"

boton_tienda salvar
sleep 0.5
captura "$TRABAJO/salvar_es.png"
d=$(diferentes "$TRABAJO/salvar_en.png" "$TRABAJO/salvar_es.png")
[ "$d" -gt 200 ] || fallar "the save dialog shows no description or reads the same in Spanish ($d pixels)"
clic_ok_ranuras
sleep 0.3
salir_tienda
dejar_el_juego j
[ "$(ls "$JUEGO"/solv*.ssv*)" = "$JUEGO/solv02.ssv" ] || fallar "slot files: $(ls "$JUEGO"/solv*.ssv*)"
echo "ok: saved and loaded slot 2 (money 350, 200 rounds of weapon 1, level 2)"

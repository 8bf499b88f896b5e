# From the title menu, a new game plays every level with "-crazy_speed": each scrolls to the top
# and flies out, the shop opens before the next (OK leaves it), until the alert "This is the end
# of the game"; Enter on it, the title again, Exit leaves. Music plays meanwhile: the sound
# captured from the ALSA file device is not silent.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
AUDIO=$TRABAJO/audio.raw
sonido_a_archivo "$AUDIO"

niveles=$(ls "$JUEGO"/nivel_*.dat 2>/dev/null | wc -l)
[ "$niveles" -gt 0 ] || fallar "no level datafiles in $1"
vaciar_enemigos "$JUEGO"/nivel_*.dat

iniciar_x
arrancar_juego -crazy_speed
esperar_ventana
sleep 1.5
captura "$TRABAJO/titulo.png"
nueva_partida
inicio=$(date +%s)
sleep 4
captura "$TRABAJO/nivel.png"
barra=$(barra_energia "$TRABAJO/nivel.png")
hay_barra "$barra" || fallar "no energy bar in play ($barra)"

# A level takes about 13 s at 10 pixels a tick; a picture that stands still is the shop before
# the next level or, once no level is left, the alert.
tiendas=0
fin_de_los_niveles() {
    sigue_vivo "during play"
    captura "$TRABAJO/a.png"
    sleep 0.4
    captura "$TRABAJO/b.png"
    iguales "$TRABAJO/a.png" "$TRABAJO/b.png" || return 1
    en_tienda "$TRABAJO/b.png" || return 0
    tiendas=$((tiendas + 1))
    salir_tienda
    return 1
}
esperar_hasta 250 fin_de_los_niveles || fallar "the levels never ended"
[ "$tiendas" = $((niveles - 1)) ] || fallar "$tiendas shops between $niveles levels"
fin=$(date +%s)
cp "$TRABAJO/b.png" "$TRABAJO/final.png"
minimo=$((niveles * 11))
[ $((fin - inicio)) -ge "$minimo" ] || fallar "the game stopped after $((fin - inicio)) s, before $niveles levels could fly out"
tecla Return
sleep 1.5
captura "$TRABAJO/titulo2.png"
compare -metric AE "$TRABAJO/titulo.png" "$TRABAJO/titulo2.png" null: 2>"$TRABAJO/dif" || true
[ "$(cat "$TRABAJO/dif")" -lt 20000 ] || fallar "not back at the title after the alert"
salir_del_menu
esperar_fin 20
[ "$CODIGO" = 0 ] || fallar "exit status $CODIGO"

[ -s "$AUDIO" ] || fallar "no sound was written"
rms=$(sox -t raw -r 44100 -e unsigned -b 16 -c 2 "$AUDIO" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
awk -v r="$rms" 'BEGIN { exit !(r > 0.001) }' || fallar "the music is silent (RMS $rms)"
echo "ok: $niveles levels in $((fin - inicio)) s, music RMS $rms"

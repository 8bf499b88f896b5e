# The 640x480 picture stretched to the video mode chosen on the command line: at 320x200 and at
# 800x600 the title and the game in play fill the mode's area (centred on the X screen), and the
# HUD's energy bar stands where the stretch puts it.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
vaciar_enemigos "$JUEGO"/nivel_1.dat
titulo_en_modo() {
    captura "$TRABAJO/titulo_$modo.png"
    [ "$(convert "$TRABAJO/titulo_$modo.png" -format %k info:)" -gt 20 ]
}
# The bar's pixel of the 640x480 picture, stretched to the mode at bx,by.
barra_en_modo() {
    captura "$TRABAJO/juego_$modo.png"
    barra=$(convert "$TRABAJO/juego_$modo.png" -format "%[fx:int(255*p{$bx,$by}.r)],%[fx:int(255*p{$bx,$by}.g)]" info:)
    hay_barra "$barra"
}
iniciar_x
for modo in 320x200 800x600; do
    w=${modo%x*}
    h=${modo#*x}
    ox=$(((1024 - w) / 2))
    oy=$(((768 - h) / 2))
    arrancar_juego "-$modo" -nosound
    esperar_ventana
    # A loaded machine may take a while to show the title, and the first level.
    esperar_hasta 12 titulo_en_modo
    sleep 0.5
    captura "$TRABAJO/titulo_$modo.png"
    nueva_partida
    bx=$((ox + 620 * w / 640))
    by=$((oy + 240 * h / 480))
    barra=
    esperar_hasta 12 barra_en_modo || fallar "$modo: no energy bar at $bx,$by ($barra)"
    # The picture covers the mode's area and nothing outside it.
    for f in titulo juego; do
        dentro=$(convert "$TRABAJO/${f}_$modo.png" -crop "${w}x${h}+$ox+$oy" +repage -format %k info:)
        [ "$dentro" -gt 20 ] || fallar "$modo: the $f picture has $dentro colours"
        fuera=$(convert "$TRABAJO/${f}_$modo.png" -crop "${ox}x768+0+0" +repage -format %k info:)
        [ "$fuera" = 1 ] || fallar "$modo: the $f picture spills left of the mode's area"
    done
    kill -TERM "$PID_JUEGO"
    esperar_fin 20
    [ "$CODIGO" = 0 ] || fallar "$modo: exit status $CODIGO"
done
echo "ok"

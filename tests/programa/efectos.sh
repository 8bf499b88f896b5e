# In play, F12 writes the screen to solv<n>.bmp before it shows "Screen captured!" (Enter closes
# it). Fire held and a special bomb on the coast: explosions, fire and smoke on destroyed ground
# show in the screenshot. The rain of level 5 shows in a screenshot too: the game copy plays the
# coast, then level 5's datafile with its rain, then the same datafile without weather as the
# reference. "-crazy_speed" makes a level short and "-meldavin" keeps the ship whole.
. "$(dirname "$0")/comun.sh"
preparar_juego "$1"
[ -f "$JUEGO/nivel_5.dat" ] || fallar "no level 5 in $1"

vaciar_enemigos "$JUEGO"/nivel_1.dat "$JUEGO"/nivel_5.dat

# The game script of the copy: three levels.
(cd "$TRABAJO" && dat "$JUEGO/solvmain.dat" -e -o guion_original.txt gamescript >/dev/null 2>&1) ||
    fallar "no gamescript in solvmain.dat"
clima5=$(awk '/^\[nivel_5\]/{f=1; next} /^\[/{f=0} f && /^clima_/' "$TRABAJO/guion_original.txt")
echo "$clima5" | grep -q '^clima_c = [1-9]' || fallar "level 5 has no weather: $clima5"
echo "$clima5" | grep -q '^clima_t = 0' || fallar "level 5's weather is not rain: $clima5"
{
    awk '/^\[nivel_/{exit} {print}' "$TRABAJO/guion_original.txt"
    printf '[nivel_1]\nlevel_dat = nivel_1.dat\ncine_in = null\ncine_out = null\nclima_c = 0\n\n'
    printf '[nivel_2]\nlevel_dat = nivel_5.dat\ncine_in = null\ncine_out = null\n%s\n\n' "$clima5"
    printf '[nivel_3]\nlevel_dat = nivel_5.dat\ncine_in = null\ncine_out = null\nclima_c = 0\n'
} > "$TRABAJO/gamescript"
dat "$JUEGO/solvmain.dat" -d gamescript >/dev/null 2>&1 || fallar "cannot strip gamescript"
(cd "$TRABAJO" && dat "$JUEGO/solvmain.dat" -a -t DATA gamescript >/dev/null 2>&1) ||
    fallar "cannot add gamescript"

# Pixels of the play area (the left 600 of the 640x480 picture) that pass a colour test.
contar() {
    convert "$1" -crop 600x480+0+0 +repage -fx "$2" -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Fire and explosions: strong red, little blue. Rain over grey ground: a dull mid blue.
FUEGO='(r>0.7 && b<0.3 && g<r*0.9) ? 1 : 0'
LLUVIA='(r<0.25 && g>0.35 && g<0.5 && b>0.64 && b<0.81) ? 1 : 0'

# The picture of the game inside the X screen.
X_JUEGO="640x480+$OX+$OY"

pantallazo() {
    local f=$1
    tecla F12
    esperar_hasta 5 test -s "$JUEGO/$f" || fallar "F12 wrote no $f"
    sleep 0.5
    captura "$TRABAJO/alerta_${f%.bmp}.png"
    tecla Return
}

# The money on the HUD's status line, which the cheat raises at every level start: its white
# text alone (the ground scrolls under it), right of the corner where an alert leaves the pointer.
hud() {
    captura "$TRABAJO/hud.png"
    convert "$TRABAJO/hud.png" -crop "100x12+$((OX + 10))+$OY" +repage -fx 'r>0.97 && g>0.97 && b>0.97' \
        -format '%#' info:
}
hud_cambiado() {
    sigue_vivo "during play"
    [ "$(hud)" != "$1" ]
}
esperar_nivel_nuevo() {
    # The shop opens before every level.
    salir_tienda
    esperar_hasta 30 hud_cambiado "$1" || fallar "no new level after 30 s"
}

iniciar_x
arrancar_juego -crazy_speed -meldavin
esperar_ventana
sleep 1.5
nueva_partida
sleep 1.5

# The coast before any shot, then with fire held and the bomb.
pantallazo solv0.bmp
[ "$(ls "$JUEGO"/solv*.bmp | wc -l)" = 1 ] || fallar "F12 wrote more than one file"
xdotool keydown z
sleep 2
tecla c
sleep 0.3
pantallazo solv1.bmp
xdotool keyup z

# Level 5's datafile with rain, then without: the same ground at the same time into the level.
esperar_nivel_nuevo "$(hud)"
sleep 3
pantallazo solv2.bmp
sleep 0.5
esperar_nivel_nuevo "$(hud)"
sleep 3
pantallazo solv3.bmp
# The pictures are looked at once the game is done with: the levels go on meanwhile.
# The screenshot is the screen as shown, without the alert drawn after it (nor the pointer of
# the alert, top left).
convert "$TRABAJO/alerta_solv1.png" -crop $X_JUEGO +repage "$TRABAJO/alerta_juego.png"
convert "$JUEGO/solv1.bmp" "$TRABAJO/solv1.png"
identify -format '%w %h' "$JUEGO/solv1.bmp" | grep -q '^640 480$' || fallar "solv1.bmp is not 640x480"
d=$(compare -metric AE -fuzz 3% "$TRABAJO/solv1.png" "$TRABAJO/alerta_juego.png" null: 2>&1 || true)
[ "$d" -gt 2000 ] && [ "$d" -lt 60000 ] ||
    fallar "the screenshot should match the screen but for the alert box ($d pixels differ)"
convert "$TRABAJO/solv1.png" -crop 600x150+20+0 +repage "$TRABAJO/solv1_arriba.png"
convert "$TRABAJO/alerta_juego.png" -crop 600x150+20+0 +repage "$TRABAJO/alerta_arriba.png"
d_arriba=$(compare -metric AE -fuzz 3% "$TRABAJO/solv1_arriba.png" "$TRABAJO/alerta_arriba.png" \
    null: 2>&1 || true)
[ "$d_arriba" -lt 50 ] || fallar "the top of the screenshot differs from the screen ($d_arriba pixels)"

f0=$(contar "$JUEGO/solv0.bmp" "$FUEGO")
f1=$(contar "$JUEGO/solv1.bmp" "$FUEGO")
[ "$f1" -ge 60 ] && [ "$f1" -ge $((f0 + 30)) ] ||
    fallar "no fire or explosions on the destroyed ground (fire pixels $f0 before, $f1 after)"

l_lluvia=$(contar "$JUEGO/solv2.bmp" "$LLUVIA")
l_seco=$(contar "$JUEGO/solv3.bmp" "$LLUVIA")
[ "$l_lluvia" -ge $((l_seco + 1000)) ] ||
    fallar "no rain in the screenshot (rain pixels $l_lluvia with weather, $l_seco without)"

[ "$(ls "$JUEGO"/solv*.bmp | wc -l)" = 4 ] || fallar "expected solv0.bmp to solv3.bmp"
kill -0 "$PID_JUEGO" 2>/dev/null || fallar "the game ended"
echo "ok: fire pixels $f0 -> $f1, rain pixels $l_seco -> $l_lluvia, screenshot = screen ($d pixels under the alert)"

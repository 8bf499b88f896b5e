# Spanish texts shared by every area: buttons, the title menu, the settings and joystick
# dialogs, the shop, saved games, the in-game menu and the level loop's alerts.
# Lines: English_key_with_blanks_as_underscores = Spanish text (UTF-8).

# Buttons and answers
OK = Aceptar
Cancel = Cancelar
Yes = Sí
No = No
Continue = Continuar

# Level loop
This_is_the_end_of_the_game = Este es el final del juego
Game_Over = Fin de la partida

# Title menu bar
&Game = &Juego
&Configuration = &Configuración
&Help = &Ayuda
New_game = Nueva partida
Load_game = Cargar partida
Exit_game = Salir del juego
Sound = Sonido
Controls = Controles
Details = Detalles
Video = Vídeo
Spanish = Español
English = Inglés
Help = Ayuda
About = Acerca de

# Skill
Skill = Dificultad
Easy = Fácil
Medium = Normal
Hard = Difícil

# The library's graphics-mode selector
Graphics_Mode = Modo gráfico
Autodetect = Automático
Auto_fullscreen = Pantalla completa
Auto_windowed = En ventana

# Settings dialogs
Music = Música
Detail_level = Nivel de detalle
Auto_adjust = Autoajuste
Play_videos = Ver vídeos
Keyboard_config = Configurar teclado
Mouse_config = Configurar ratón
Joystick_config = Configurar joystick
Up = Arriba
Left = Izqda.
Down = Abajo
Right = Derecha
Shoot = Disparo
Weapon = Arma
Special = Especial
Default = Defecto
Default_keyboard = Teclado por defecto
Mouse = Ratón
Enable = Activar
Speed = Velocidad
Configuration = Configuración

# Key names (those that read the same in Spanish, such as letters, digits, F1 or Esc, have no line),
# 8 letters at most: any of them may stand on the narrowest key button
(None) = (Nada)
Unknown = Descon.
Backspace = Retroc.
Enter = Intro
Space = Espacio
Insert = Insertar
Del = Supr
Home = Inicio
End = Fin
Pgup = RePág
Pgdn = AvPág
0_Pad = 0 Num
1_Pad = 1 Num
2_Pad = 2 Num
3_Pad = 3 Num
4_Pad = 4 Num
5_Pad = 5 Num
6_Pad = 6 Num
7_Pad = 7 Num
8_Pad = 8 Num
9_Pad = 9 Num
/_Pad = / Num
-_Pad = - Num
+_Pad = + Num
Del_Pad = Supr Num
Enter_Pad = IntroNum
Prtscr = ImprPant
Pause = Pausa
Convert = Conv.
Noconvert = No conv.
At = Arroba
Circumflex = Circunf.
Colon2 = DosPtos2
Lshift = May. izq
Rshift = May. der
Lcontrol = Ctrl izq
Rcontrol = Ctrl der
Lwin = Win izq
Rwin = Win der
Menu = Menú
Scrlock = BloqDesp
Numlock = BloqNum
Altgr = Alt Gr
Abnt_C1 = Abnt C1

# Joystick
Joystick = Joystick
Test = Probar
Calibrate = Calibrar
No_joystick_found = No se encontró ningún joystick
Center_the_joystick = Centre el joystick
Error_initialising_joystick = Error al iniciar el joystick
and_press_ENTER = y pulse INTRO
# "ENTER" (the calibration button) is the key name "Enter": the library ignores case in keys.
Error_calibrating_joystick! = ¡Error al calibrar el joystick!

# Shop
Buy = Comprar
Sell = Vender
Save = Guardar
Money = Dinero
Amount = Cantidad
Price = Precio
You_need_more_money = Necesitas más dinero
You_have_the_maximum = Ya tienes el máximo
You_reached_the_maximum_capacity_of_load = Has alcanzado la capacidad máxima de carga
Buy_this_weapon = ¿Comprar esta arma?
Sell_this_weapon = ¿Vender esta arma?

# Saved games
Save_game = Guardar partida
Free_slot = Espacio libre
Game_saved = Partida guardada
Is_not_a_saved_game = No es una partida guardada

# In-game menu
Abort_Game = Abandonar partida
Resume_game = Volver al juego

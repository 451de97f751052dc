# Leaving during the narration stops it; coming back starts the tale again from the opening
# picture and step 1.
wait 200
tap nextb
wait 1700
expect sound.text1Play == present
expect text.alpha == 1
tap prevb
wait 250
expect scene == "scene0"
wait 300
tap nextb
wait 250
expect scene == "scene1"
expect sound.text1Play == absent
expect text.alpha == 0
expect text.y == 5
expect progress.count == 0
expect babu_dasackisi.visible == "mixed"
expect babu_xeli1.visible == true
expect bebo_dgas.visible == true
expect zagli_zis.visible == true
expect zagli_dgas.visible == "mixed"
expect ertad1.visible == false
expect ta[3].visible == true
expect ta[3].x == 432
expect nextb.visible == false
expect gogo_tvalebi.alpha == 1
wait 400
expect text.alpha == 0
expect sound.text1Play == absent
wait 150
expect sound.text1Play == present
expect text.y ~= 14.9 +- 0.3
wait 1000
expect text.y == 5
expect text.alpha == 1

# args: --page scene2
# The final page as it opens: poses at rest, the mouse beyond the right edge, the text fading in.
wait 150
expect scene == "scene2"
expect sound.text == present
expect sound.textPlay == present
expect sound.cecxliPlay == present
expect timers.tagvi == present
expect timers.text == present
expect tagvi.x == 1120
expect tagvi.y == 576
expect tagvi.anchorY == 1
expect tagvi.sequence == "down"
expect tagvi.sheetFrame == 6
expect tagvi.isPlaying == false
expect tagvi.field.visible == false
expect tagvi.wTotal == 0
expect kata.sequence == "up"
expect kata.frame == 1
expect kata.isPlaying == false
expect kudi.isPlaying == true
expect zagli_ena.isPlaying == true
expect cecxli.isPlaying == true
expect gogo_piri.visible == false
expect bebo_piri.visible == true
expect babu_tvalebi.visible == false
expect kata_gugebi1.visible == true
expect kata_gugebi2.visible == false
expect kata_tvalebi2.visible == false
expect kata_piri.visible == false
expect prevb.scene == "scene1"
expect nextb.scene == "scene0"
# the text's corner keeps to the visible screen; it rises 10 as it fades in
expect text.x == 5
expect text.y <= 15
wait 1600
expect text.alpha == 1
expect text.y == 5
# four tufts sway, the fifth stands still
wait 1000
expect qochori1.rotation != 0
expect qochori4.rotation != 0
expect qochori5.rotation == 0

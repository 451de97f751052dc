# The title page at its opening: both settings on, hidden extras, the dog panting, music playing.
expect scene == "scene0"
# while the page fades in only the tongue moves
wait 50
expect zagli_ena.isPlaying == true
expect kuprevi2.isPlaying == false
set x0 chiamaiaCont.x
wait 250
expect global.soundOn == true
expect global.textOn == true
expect xma_xazi.visible == false
expect texsti_xazi.visible == false
expect like.visible == false
expect titrebi.visible == false
expect sound.musikaPlay == present
expect zagli_ena.isPlaying == true
expect zagli_ena.sequence == "anim"
# the figures start at rest, their poses ready
expect kuprevi2.alpha == 0
expect kuprevi2.isPlaying == false
expect kata.isPlaying == false
expect kata.xScale == -1.1
expect babu_tvalebi.visible == false
expect tagvi_tavi1.alpha == 1
expect tagvi_tavi2.alpha == 0
expect cbKata.alpha == 0
expect gogo_tvalebi.name == "gogo_tvalebi"
expect babu_tvalebi.name == "babu_tvalebi"
expect qatami1.r == 40
expect qatami2.r == -30
expect timers.qatami1 == present
expect timers.qatami2 == present
expect timers.babu_tvalebi == present
expect nextb.scene == "scene1"
expect nextb.touch == "goTouch"
# the insects have set off to the left
expect chiamaiaCont.x < $x0
# the grandfather's closed eyes show only while they play
wait 1700
expect babu_tvalebi.visible == false
wait 400
expect babu_tvalebi.isPlaying == true
expect babu_tvalebi.visible == true
wait 400
expect babu_tvalebi.isPlaying == false
expect babu_tvalebi.visible == false
# the music goes on past its own length
wait 7000
expect sound.musikaPlay == present
expect like.visible == false

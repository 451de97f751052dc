# The cat meows once, its closed eyes gone while it does; the mouse shows its second head for
# 500 ms; the dog barks with jaw, teeth, tongue and ears; none starts again while it runs.
wait 300
tap cbKata
expect kata.click == true
expect kata.isPlaying == true
expect kata.sequence == "miau"
expect kata_tvalebi.visible == false
expect sound.kataPlay == present
wait 500
tap cbKata
# its sound has ended, the meow not yet
wait 400
expect sound.kataPlay == absent
expect kata.isPlaying == true
tap cbKata
expect sound.kataPlay == absent
wait 120
expect kata.isPlaying == false
expect kata.click == false
expect kata_tvalebi.visible == true
wait 200

set y1 tagvi_tavi1.y
tap tagvi_tani
expect tagvi_tani.clicked == true
expect tagvi_tavi1.alpha == 0
expect tagvi_tavi2.alpha == 1
expect sound.tagviPlay == present
wait 250
tap tagvi_tani
wait 270
expect tagvi_tavi1.alpha == 1
expect tagvi_tavi2.alpha == 0
expect tagvi_tani.clicked == false
# a new change runs its full 500 ms
tap tagvi_tavi1
expect tagvi_tavi2.alpha == 1
wait 300
expect tagvi_tavi2.alpha == 1
wait 300
expect tagvi_tavi2.alpha == 0

set kuri zagli_kuri1.y
set ena zagli_ena.y
tap zagli
expect state.zagliClicked == true
expect zagli_ena.isPlaying == false
expect zagli_ena.frame == 1
expect sound.zagliPlay == present
wait 100
expect zagli_kba.rotation ~= 5 +- 0.01
expect zagli_kbilebi.rotation ~= 5 +- 0.01
expect zagli_ena.rotation ~= 5 +- 0.01
expect zagli_ena.y ~= $ena - 1 +- 0.01
expect zagli_kuri1.yScale ~= 0.9 +- 0.001
expect zagli_kuri2.rotation ~= 5 +- 0.01
expect zagli_kuri1.y ~= $kuri - 3 +- 0.01
wait 300
tap zagli
expect zagli_ena.isPlaying == false
# his bark has ended, his ears are not back yet
wait 375
expect sound.zagliPlay == absent
expect state.zagliClicked == true
tap zagli
expect sound.zagliPlay == absent
wait 45
expect zagli_kba.rotation ~= 0 +- 0.01
expect zagli_ena.y ~= $ena +- 0.01
expect zagli_kuri1.yScale ~= 1 +- 0.001
expect zagli_kuri1.y ~= $kuri +- 0.01
expect state.zagliClicked == false
expect zagli_ena.isPlaying == true
wait 100
tap zagli
expect state.zagliClicked == true

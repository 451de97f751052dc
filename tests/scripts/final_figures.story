# args: --page scene2
# The girl, the grandfather and the dog answer a tap once; a tap while they move or speak does nothing.
wait 200
expect scene == "scene2"

# the girl: arms out, mouth talking, and back at 1.3 s
tap gogo_tani
expect state.gogoClicked == true
expect gogo_piri.visible == true
expect gogo_piri.isPlaying == true
expect sound.gogoPlay == present
wait 300
expect gogo_xeli1.rotation ~= -10 +- 0.01
expect gogo_xeli2.rotation ~= -2 +- 0.01
tap gogo_tavi
wait 1050
expect gogo_xeli1.rotation == 0
expect gogo_xeli2.rotation == 0
wait 300
expect state.gogoClicked == false
expect gogo_piri.visible == false
wait 4000
expect sound.gogoPlay == absent
tap gogo_tavi
expect state.gogoClicked == true

# the grandfather: ready again when his arm is back, 1.3 s after the tap
tap babu_tani
expect state.babuClicked == true
expect babu_piri.isPlaying == true
wait 300
expect babu_xeli1.rotation ~= 10 +- 0.01
expect babu_xeli2.rotation ~= 5 +- 0.01
tap babu_tavi
wait 1050
expect babu_xeli1.rotation == 0
expect state.babuClicked == false
wait 4000
expect sound.babuPlay == absent
tap babu_tavi
expect state.babuClicked == true

# the dog: jaw, tongue and ears for 800 ms, the tongue resting on its first frame meanwhile
set ky zagli_kuri1.y
set ty zagli_ena.y
tap zagli
expect state.zagliClicked == true
expect zagli_ena.isPlaying == false
expect zagli_ena.frame == 1
wait 150
expect zagli_kba.rotation == 5
expect zagli_ena.rotation == 5
expect zagli_ena.y ~= $ty - 1 +- 0.001
expect zagli_kuri1.y ~= $ky - 3 +- 0.001
expect zagli_kuri2.yScale ~= 0.9 +- 0.001
tap zagli
wait 700
expect zagli_kba.rotation == 0
expect zagli_kuri1.y ~= $ky +- 0.001
expect zagli_kuri2.yScale == 1
expect state.zagliClicked == false
expect zagli_ena.isPlaying == true

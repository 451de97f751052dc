# args: --page scene2
# A tap on the root bobs it eighteen times in 3.6 s with thicker steam; a tap meanwhile changes nothing.
wait 2900
expect scene == "scene2"
set y0 kupreviCont.y
tap kuprevi
expect kuprevi.click == true
wait 200
expect kupreviCont.y ~= $y0 + 9 +- 0.5
wait 200
expect kupreviCont.y ~= $y0 +- 0.5
wait 200
expect kupreviCont.y ~= $y0 + 8 +- 0.5
expect particles.count <= 8
wait 1000
tap kuprevi
expect particles.count >= 4
expect particles.count <= 8
# the grandmother's tap during a bob runs her own reaction and leaves the bob alone
tap bebo_tani
expect state.beboClicked == true
wait 1000
expect particles.count <= 8
wait 800
expect kupreviCont.y ~= $y0 + 1 +- 0.5
expect kuprevi.click == true
wait 200
expect kupreviCont.y ~= $y0 +- 0.01
expect kuprevi.click == false
# the second emitter has stopped: its puffs live out their 1.5 s and only the first one's are left
# (sampled between the first one's births, when an old puff may linger for a frame)
wait 1850
expect particles.count <= 3
# the grandmother alone bobs the root too
wait 1750
expect state.beboClicked == false
expect sound.beboPlay == absent
tap bebo_xeli2
expect state.beboClicked == true
expect kuprevi.click == true
wait 3650
expect kuprevi.click == false

# The pull lock at the first two stages: taps refused during a call, every third pull calling,
# later pulls repeating the call with no second narration step, and the walks' one-shot taps.
wait 200
tap nextb
wait 600
tap babu_tavi1
wait 1000
# not yet at the root: the grip waits for the end of his walk
tap babu_midis
expect progress.count == 0
expect babu_midis.visible == true
wait 500
# the girl's mouth has played hidden since the page was built: that is no call, her head stays
expect gogo_tavi2.sequence == "right"
tap babu_midis
expect progress.count == 1
expect progress.ba.kuprevtan == true

tap babu_t
wait 700
tap babu_t
wait 700
expect progress.ba.count == 2
expect babu_r.visible == false
tap babu_t
wait 650
# his call: the lock holds until his mouth has ended, and a tap on him does nothing
expect progress.anim == true
wait 400
expect babu_r.visible == true
expect babu_tavi_l.visible == false
expect babu_piri.isPlaying == true
tap babu_t
expect babu_qachavs.visible == false
expect progress.ba.count == 3
wait 1000
expect sound.text2Play == present
expect bebo_midis.visible == true
wait 1100
expect progress.anim == false
expect babu_r.visible == false
expect babu_tavi_l.visible == true
expect text.alpha == 1

# a fourth pull repeats his call; the grandmother is shown already, so nothing more happens
tap babu_t
wait 650
expect progress.ba.count == 4
expect progress.anim == true
wait 400
expect babu_r.visible == true
wait 1000
expect text.alpha == 1
expect bebo_midis.visible == true
wait 1100
expect progress.anim == false

# her walk takes the first tap only
tap bebo_midis
expect bebo_midis.sequence == "go"
wait 750
tap bebo_midis
wait 800
expect bebo_midis.visible == false
expect progress.count == 2
expect progress.be.count == 0
expect bebo_kuprevtan.visible == true

# a pull at stage 2 takes her along in her two pull poses; her pulls count when they end
tap babu_t
expect bebo_qachva1.visible == true
expect bebo_kuprevtan.visible == false
expect acts.beboActs.click == false
expect progress.be.click == true
wait 450
expect bebo_qachva2.visible == true
expect bebo_qachva1.visible == false
expect progress.be.count == 0
wait 250
expect bebo_kuprevtan.visible == true
expect bebo_qachva2.visible == false
expect progress.be.click == false
expect progress.be.count == 1
# at stage 2 the grandfather's pulls no longer call anyone
expect progress.anim == false
tap bebo_tani2
wait 700
tap babu_t
wait 650
expect progress.be.count == 3
expect progress.anim == true
expect bebo_tavi2.sequence == "right"
wait 300
expect gogo_midis.visible == true
tap babu_t
expect babu_qachavs.visible == false
wait 1400
expect progress.anim == false
expect text.alpha == 1
# a fourth pull repeats her call; the girl's listener is gone, so no second step 3
tap babu_t
wait 650
expect progress.anim == true
wait 300
expect text.alpha == 1
expect sound.text3Play == present
wait 1400
expect progress.anim == false
expect progress.count == 2

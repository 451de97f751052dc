# When the girl is called mid-watering, the drops are paused and hidden, their end never comes,
# and the mouse stays in its hole: no peek, however long, until the cat calls it.
wait 200
tap nextb
wait 600
expect progress.count == 0

# the grandfather walks to the root and grips it
tap babu_tavi1
expect babu_midis.visible == true
expect babu_midis.sequence == "go1"
expect babu_tvalebi1.disabled == true
wait 1500
expect babu_midis.x == 279
expect babu_midis.sequence == "idle"
tap babu_midis
expect progress.count == 1
expect babu_kuprevtan.visible == true
expect babu_midis.visible == false

# three pulls, and he calls the grandmother
tap babu_t
expect progress.anim == true
expect babu_qachavs.visible == true
expect kuprevi1.sequence == "anim2"
wait 700
expect progress.anim == false
expect progress.ba.count == 1
tap babu_t
wait 700
tap babu_t
wait 650
expect progress.ba.count == 3
expect progress.be.dauzaxes == true
expect progress.anim == true
wait 1100
expect bebo_midis.visible == true
expect bebo_dgas.visible == false
expect sound.text2Play == present
wait 1500
expect progress.anim == false
tap bebo_midis
wait 1600
expect progress.count == 2
expect bebo_kuprevtan.visible == true
expect bebo_midis.visible == false

# with the grandmother: the girl waters while the third pull ends in the call
tap babu_t
wait 700
tap bebo_tani2
wait 700
tap gogo_tani
expect wvetebi.isPlaying == true
tap babu_t
wait 650
expect progress.be.count == 3
expect wvetebi.isPlaying == true
expect progress.ta.daimala == true
# the girl is called before the drops' 1200 ms are over
wait 300
expect gogo_midis.visible == true
expect wvetebi.isPlaying == false
expect wvetebi.visible == false
# past the drops' end and the mouse's 1000 ms and its 2000 ms peek
wait 1500
expect timers.tagvi_tani == absent
expect tagvi_tavi2.visible == false
wait 1500
expect tagvi_tavi2.visible == false
expect tagvi_tani.visible == false
expect tagvi_tavi.visible == false
wait 3000
expect tagvi_tavi2.visible == false
expect tagvi_tani.visible == false
expect tagvi_tavi.visible == false
expect progress.ta.daimala == true
expect wvetebi.visible == false

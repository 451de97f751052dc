# The seated dog no longer barks once the girl's call has started: the call takes its tap away
# before the dog is told, and a tap on it then plays no bark and moves no jaw.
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

# with the grandmother: three pulls, and she calls the girl
tap babu_t
wait 700
expect progress.be.count == 1
tap bebo_tani2
wait 700
tap babu_t
wait 650
expect progress.be.count == 3
expect progress.anim == true
wait 300
expect gogo_midis.visible == true
expect gogo_dgas.visible == false
expect sound.text3Play == present
wait 1400
expect progress.anim == false
tap gogo_midis
wait 4600
expect progress.count == 3
expect gogo_kuprevtan.visible == true
expect sura2.x == 911

# a bark before the call still works, and ends
tap zagli
expect progress.za.click == true
expect sound.zagliPlay == present
wait 1500
expect progress.za.click == false
expect sound.zagliPlay == absent

# with the girl: three pulls, and her head turns to call the dog
tap babu_t
wait 700
tap gogo_tani2
wait 700
tap babu_t
wait 800
expect gogo_tavi2.sequence == "right"
expect gogo_tavi2.isPlaying == true
expect progress.za.dauzaxes == false
expect zagli_zis.visible == true
tap zagli
expect progress.za.click == false
expect sound.zagliPlay == absent
expect zagli_ena.isPlaying == true
wait 100
expect zagli_kba.rotation == 0
expect zagli_kuri1.yScale == 1
# told, and still seated until it stands up: no bark either
wait 250
expect progress.za.dauzaxes == true
expect zagli_zis.visible == true
tap zagli
expect progress.za.click == false
expect sound.zagliPlay == absent
wait 100
expect zagli_kba.rotation == 0
expect zagli_kuri1.yScale == 1

# The whole tale by taps alone: from the resting grandfather to the root out of the ground.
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

# with the girl: three pulls, and she calls the dog, who stands up
tap babu_t
wait 700
tap gogo_tani2
wait 700
tap babu_t
wait 650
expect progress.go.count == 3
expect progress.go.anim == true
wait 900
expect progress.za.dauzaxes == true
expect sound.text4Play == present
expect zagli_zis.visible == true
expect timers.zagli1 == present
wait 1500
expect zagli_dgas.visible == true
expect progress.za.adga == true
expect progress.anim == false
expect progress.go.anim == false

# the dog walks to the root and the cat runs to its place behind him
tap zagli1
expect progress.za.kuprevisken == true
expect kata1.visible == true
wait 1550
expect progress.count == 4
expect zagli_kuprevtan.visible == true
expect zagli_midis.x == 822
expect zagli_midis.y == 483
wait 1600
expect kata1.x == 743
expect kata1.y == 254
expect progress.ka.click == false

# with the dog: the root opens its eyes; three pulls, and the dog calls the cat
tap babu_t
wait 100
expect kuprevi_gugebi.visible == true
expect kuprevi_xelebi.visible == false
wait 600
tap zagli_tani2
wait 700
tap babu_t
wait 650
expect progress.za.anim == true
wait 700
expect progress.ka.dauzaxes == true
expect sound.text5Play == present
wait 800
expect progress.anim == false
expect progress.za.anim == false
expect kuprevi_gugebi.visible == true

# the cat zigzags down to the root
tap kata1
wait 3050
expect progress.count == 5
expect kata1.visible == false
expect kata_qachavs.visible == true

# with the cat: three pulls, and it calls the mouse
tap kata_qachavs
wait 100
expect kuprevi_xelebi.visible == true
wait 600
tap babu_t
wait 700
tap babu_t
wait 650
expect progress.ka.anim == true
expect kata_tavi2.visible == true
wait 1100
expect tagvi_midis.visible == true
expect sound.text6Play == present
expect progress.ka.anim == false
expect progress.anim == false

# the mouse joins, and the finale
tap tagvi_midis
wait 350
expect progress.count == 6
expect tagvi_qachavs.visible == true
expect tagvi_midis.visible == false
expect babu_qachavs.sequence == "finish"

# two failed heaves
tap cbQachva
expect progress.anim == true
expect babu_qachavs.visible == true
wait 1250
expect progress.ta.count == 1
expect progress.anim == false
expect babu_kuprevtan.visible == true
tap babu_t
wait 1250
expect progress.ta.count == 2
expect kuprevi1.visible == true

# the third brings the root out
tap gogo_tani2
expect babu_qachavs.frame == 1
expect kuprevi1.sequence == "anim2"
wait 160
expect babu_qachavs.frame == 2
expect kata_qachavs.frame == 3
expect kuprevi_xelebi.alpha == 1
wait 150
expect ertad1.visible == true
expect babu_qachavs.visible == false
expect kuprevi1.sequence == "finish"
expect kuprevi_gugebi.visible == false
wait 640
expect kuprevi1.visible == true
expect kuprevi2.visible == false
wait 60
expect kuprevi1.visible == false
expect kuprevi2.visible == true
expect ertad2.visible == true
expect ertad1.visible == false
expect sura2.visible == false
expect nextb.visible == false
wait 300
expect nextb.visible == false
wait 120
expect kuprevi2.visible == false
expect kuprevi3.visible == true
expect ertad3.visible == true
expect ertad2.visible == false
expect nextb.visible == true
expect kuprevi_xeli.visible == true
wait 520
expect kuprevi_xeli.rotation == -45
expect progress.anim == true
expect kuprevi_k.visible == false
wait 1900
expect kuprevi_k.visible == true
expect kuprevi_xeli_k.visible == true
expect kuprevi3.alpha == 1
wait 820
expect kuprevi3.alpha == 0
expect kuprevi_xeli.alpha == 0
# the tale is over: further heaves are refused
tap babu_t
wait 1200
expect progress.ta.count == 2
expect ertad3.visible == true

# The story page opens on the first picture of the tale: everyone at their start place.
wait 200
tap nextb
wait 250
expect scene == "scene1"
expect progress.count == 0
expect progress.qmax == 3
expect progress.anim == false
expect progress.za.click == false
expect progress.ka.gaiqca == false
expect acts.beboActs.click == false
expect acts.gogoActs.click == false

# scenery and the root in the ground
expect ca.visible == true
expect background.visible == true
expect mamali.rotation == 15
expect grubeli1.alpha == 0.95
expect kuprevi1.visible == true
expect kuprevi1.sequence == "anim1"
expect kuprevi1.sheetFrame == 1
expect kuprevi_xelebi.visible == false
expect kuprevi_gugebi.visible == false
expect kuprevi_tvali1.visible == false
expect kuprevi_tvali1.x == 128
expect kuprevi_tvali1.y2 == 457
expect kuprevi_tvali2.r1 == 0
expect kuprevi2.visible == false
expect kuprevi_k.visible == false
expect kuprevi3.visible == false
expect kuprevi_xeli_k.visible == false
expect kuprevi_xeli.visible == false
expect ertad1.visible == false
expect ertad2.visible == false
expect ertad3.visible == false
expect cbQachva.alpha == 0
expect cbQachva.width == 200
expect prevb.visible == true
expect prevb.scene == "scene0"
expect nextb.visible == false
expect nextb.scene == "scene2"
expect wvetebi.visible == false

# the grandfather resting: his blinking eyelids show only while they play
expect babu_dasackisi.visible == "mixed"
expect babu_tvalebi1.visible == false
expect babu_xeli1.visible == true
expect babu_kuprevtan.visible == false
expect babu_r.visible == false
expect babu_qachavs.visible == false
expect babu_midis.visible == false
expect babu_midis.x == 453

# the grandmother at her start place, her head on frame 2, her head in the chain on frame 1
expect bebo_dgas.visible == true
expect bebo_maja.alpha == 0
expect bebo_tvalebi.alpha == 0
expect bebo_tavi1.sheetFrame == 2
expect bebo_tavi2.sheetFrame == 1
expect bebo_kuprevtan.visible == false
expect bebo_qachva1.visible == false
expect bebo_qachva2.visible == false
expect bebo_piri.visible == false
expect bebo_midis.visible == false

# the girl with her resting arms and jug
expect gogo_dgas.visible == "mixed"
expect gogo_xeli21.visible == true
expect gogo_xeli22.visible == true
expect sura2.visible == true
expect gogo_xeli1.visible == false
expect gogo_xeli2.visible == false
expect sura1.visible == false
expect gogo_tvalebi.alpha == 1
expect gogo_kuprevtan.visible == false
expect gogo_midis.visible == false
expect gogo_piri.visible == false

# the dog seated, panting; the parts it shares with the upright dog stay visible
expect zagli_zis.visible == true
expect zagli_dgas.visible == "mixed"
expect zagli1.visible == false
expect zagli1_kba.visible == false
expect zagli1_kudi.visible == false
expect zagli_ena.isPlaying == true
expect zagli_tvali.alpha == 1
expect zagli_kuri1.x == 860
expect zagli_kuri1.x1 == 816
expect zagli_tvali.y1 == 229
expect zagli_kuprevtan.visible == false
expect zagli_ezaxis.visible == false
expect zagli_midis.visible == false
expect zagli_midis.count == 0

# the cat seated, the mouse seated
expect kata_zis.visible == true
expect kata_kudi.isPlaying == true
expect kata1.visible == false
expect kata1.x == 159
expect kata1.x0 == 159
expect kata_qachavs.visible == false
expect kata_tani2.visible == false
expect kata_tavi2.visible == false
expect tagvi_tani.visible == true
expect tagvi_tani.sheetFrame == 4
expect tagvi_tavi.visible == true
expect tagvi_tavi.sheetFrame == 2
expect tagvi_tavi2.visible == false
expect tagvi_midis.visible == false
expect tagvi_qachavs.visible == false

# the seven little roots at home
expect ta[1].visible == true
expect ta[1].x == 125
expect ta[1].y == 522
expect ta[4].x0 == 584
expect ta[6].y == 540
expect ta[7].x == 911
expect ta[7].y0 == 468
expect ta[7].name == "ta7"
expect ta[7].n == 7
expect ta.xc[3] == 432
expect ta.yc[5] == 516

# the text slot waits unseen for step 1
expect text.alpha == 0
expect sound.text1Play == absent

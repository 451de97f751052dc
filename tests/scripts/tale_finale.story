# The finale's heaves: refused while one is under way, the grandmother's held second pose, the
# heave from anywhere over the dog, the cat and the mouse, and the third heave alone bringing the root out.
wait 200
tap nextb
wait 600
tap babu_tavi1
wait 1500
tap babu_midis
tap babu_t
wait 700
tap babu_t
wait 700
tap babu_t
wait 3100
tap bebo_midis
wait 1600
tap babu_t
wait 700
tap babu_t
wait 700
tap babu_t
wait 2400
tap gogo_midis
wait 4600
tap babu_t
wait 700
tap babu_t
wait 700
tap babu_t
wait 3100
tap zagli1
wait 3200
tap babu_t
wait 700
tap babu_t
wait 700
tap babu_t
wait 2200
tap kata1
wait 3100
tap babu_t
wait 700
tap babu_t
wait 700
tap babu_t
wait 1800
expect progress.count == 5
expect tagvi_midis.visible == true
expect progress.anim == false

# before the mouse is there the pull area lets a tap through to the dog beneath it
tap @700,436
expect progress.anim == true
expect zagli_qachavs.visible == true
wait 100
# a tap on the pulling cat is refused
set ka kata_qachavs.frame
tap kata_qachavs
expect progress.ka.count == 4
wait 2000
expect progress.anim == false
expect progress.ka.anim == false

tap tagvi_midis
wait 350
expect progress.count == 6
expect progress.ta.count == 0

# a failed heave from over the mouse
tap @760,505
expect progress.anim == true
expect babu_qachavs.visible == true
expect bebo_qachva1.visible == true
expect kata_qachavs.frame == 2
expect tagvi_qachavs.frame == 2
expect kuprevi_gugebi.rotation == 0
expect timers.qachva_rest == present
expect timers.kuprevi_out == absent
wait 500
expect ertad1.visible == true
expect bebo_qachva2.visible == false
# refused while it runs, from anywhere
tap @760,505
tap bebo_tani2
wait 520
expect bebo_qachva2.visible == true
expect ertad1.visible == false
wait 100
# her first pose is refused while her pull flag is set: she holds the second
expect babu_qachavs.frame == 1
expect bebo_qachva2.visible == true
expect bebo_qachva1.visible == false
expect progress.be.click == true
wait 100
expect bebo_kuprevtan.visible == true
expect bebo_qachva2.visible == false
expect babu_kuprevtan.visible == true
expect babu_qachavs.visible == false
expect kuprevi1.sequence == "anim1"
expect kuprevi1.frame == 2
expect progress.ta.count == 1
expect progress.anim == false
wait 1000
expect progress.ta.count == 1

# the second from the grandmother, the third from over the dog
tap bebo_tani2
expect bebo_qachva1.visible == true
wait 1300
expect progress.ta.count == 2
expect kuprevi2.visible == false
tap @700,436
expect timers.kuprevi_out == present
wait 1500
expect kuprevi2.visible == false
expect kuprevi3.visible == true
expect nextb.visible == true
expect progress.ta.count == 2
# the root is out: every tap is refused for good
tap bebo_tani2
tap babu_t
tap @700,436
wait 1500
expect progress.anim == true
expect ertad1.visible == false
expect kuprevi1.visible == false

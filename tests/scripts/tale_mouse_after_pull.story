# The mouse arrives while a pull it followed is still under way: the arrival waits for the pull
# (and the call it repeats) to end, so the finale can still be reached.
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

tap kata_qachavs
wait 100
tap tagvi_midis
wait 350
# at the root, but the pull is not over yet
expect tagvi_midis.x == 755
expect tagvi_midis.visible == true
expect progress.count == 5
wait 200
# the fourth pull of the cat repeats its call; the mouse waits for that too
expect progress.ka.anim == true
expect progress.count == 5
wait 1100

# the finale stays reachable: three heaves bring the root out
expect progress.count == 6
expect progress.anim == false
expect babu_qachavs.visible == false
expect babu_kuprevtan.visible == true
expect bebo_kuprevtan.visible == true
expect kuprevi1.sequence == "anim1"
expect kuprevi1.frame == 2
tap cbQachva
wait 1300
tap cbQachva
wait 1300
expect progress.ta.count == 2
tap cbQachva
wait 1500
expect kuprevi3.visible == true
expect nextb.visible == true

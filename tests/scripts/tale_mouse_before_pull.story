# The child pulls just after tapping the mouse: the pull still ends as a pull, and the mouse
# joins once it has, so the finale can still be reached.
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

tap tagvi_midis
wait 100
tap kata_qachavs
expect progress.anim == true
wait 250
expect tagvi_midis.visible == true
expect progress.count == 5
expect babu_qachavs.visible == true
wait 350
expect babu_qachavs.visible == false
expect progress.ka.count == 4
wait 1200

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

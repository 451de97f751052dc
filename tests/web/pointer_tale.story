# The tale's first steps, played in the browser with real pointer events. Each tap is followed by a
# wait: the book's time stands still until the browser's click has landed, and then runs on.
wait 200
tap nextb
wait 600
expect scene == "scene1"
expect progress.count == 0

# the grandfather walks to the root and grips it
tap babu_tavi1
wait 20
expect babu_midis.visible == true
expect babu_midis.sequence == "go1"
expect babu_tvalebi1.disabled == true
wait 1480
expect babu_midis.x == 279
expect babu_midis.sequence == "idle"
tap babu_midis
wait 20
expect progress.count == 1
expect babu_kuprevtan.visible == true
expect babu_midis.visible == false

# three pulls, and he calls the grandmother
tap babu_t
wait 20
expect progress.anim == true
expect babu_qachavs.visible == true
wait 680
expect progress.anim == false
expect progress.ba.count == 1
tap babu_t
wait 700
tap babu_t
wait 650
expect progress.ba.count == 3
expect progress.be.dauzaxes == true
wait 1100
expect bebo_midis.visible == true

# The grandmother raises her hand (400 ms), the maja plays (1000 ms) and the hand comes down
# (400 ms), fading the maja; taps meanwhile do nothing; then she answers again.
wait 200
tap nextb
wait 200
tap bebo_tani1
expect acts.beboActs.click == true
expect bebo_xeli11.sequence == "up"
expect bebo_xeli11.isPlaying == true
expect bebo_maja.alpha == 0
# t = 1000: the maja plays
wait 600
expect bebo_maja.alpha == 1
expect bebo_maja.isPlaying == true
tap bebo_tavi1
expect bebo_xeli11.sequence == "up"
expect bebo_xeli11.isPlaying == false
# t = 1950: the hand comes down and the maja has faded
wait 950
expect bebo_xeli11.sequence == "down"
expect bebo_xeli11.isPlaying == true
expect bebo_maja.alpha == 0
expect acts.beboActs.click == true
# t = 2300: at rest on the first frame of "up"
wait 350
expect acts.beboActs.click == false
expect bebo_xeli11.sequence == "up"
expect bebo_xeli11.frame == 1
expect bebo_xeli11.isPlaying == false
tap bebo_tavi1
expect acts.beboActs.click == true
expect bebo_xeli11.isPlaying == true

# The tale's start played with the keyboard alone: the page button, the grandfather's walk, his
# grip on the root and his pulls, each the tap a finger gives where the ring is.
wait 300
key shift+Tab
expect focus == "nextb"
key Return
wait 600
expect scene == "scene1"
expect progress.count == 0
# the rooster, the cat, the dog, then the resting grandfather
key Tab
key Tab
key Tab
key Tab
expect focus == "babu_tani1"
key space
expect babu_midis.visible == true
expect babu_midis.sequence == "go1"
# his resting pose has gone, and the ring with it
expect focus == ""
wait 1500
expect babu_midis.sequence == "idle"
# the narration card, the rooster, the cat, the dog, and the grandfather at the root
key Tab
expect focus == "text"
key Tab
key Tab
key Tab
key Tab
expect focus == "babu_midis"
key space
expect progress.count == 1
expect babu_kuprevtan.visible == true
# the grandfather's walking figure went as he gripped the root: the ring starts from the first stop
expect focus == ""
key Tab
key Tab
key Tab
key Tab
key Tab
expect focus == "babu_t"
key space
expect progress.anim == true
expect babu_qachavs.visible == true
wait 700
expect progress.anim == false
expect progress.ba.count == 1

# The title page played without a pointer: Tab and Shift+Tab move the ring over the figures, the
# toggles and the page button in reading order; Space and Enter tap what it is on; a tap hides it.
wait 300
expect focus == ""
key space
key Return
expect state.beboClicked == false
expect global.soundOn == true
# the hens at the top first, then down the page row by row, left to right
key Tab
expect focus == "qatami1"
key Tab
expect focus == "qatami2"
key Tab
expect focus == "info"
key Tab
expect focus == "xma"
key Return
expect global.soundOn == false
expect xma_xazi.visible == true
# the grandmother's head and body are one stop, her tap area
key Tab
expect focus == "bebo_tani"
key space
expect state.beboClicked == true
key Tab
key Tab
key Tab
expect focus == "babu_tani"
key KP_Enter
expect state.babuClicked == true
key shift+Tab
key shift+Tab
key shift+Tab
key shift+Tab
expect focus == "xma"
key space
expect global.soundOn == true
# the page button comes last, and the ring wraps round from it to the first stop
key shift+Tab
key shift+Tab
key shift+Tab
expect focus == "qatami1"
key shift+Tab
expect focus == "nextb"
key Tab
expect focus == "qatami1"
# a finger's tap hides the ring; the next Tab starts from the first stop again
tap @512,40
expect focus == ""
key shift+Tab
expect focus == "nextb"
key space
wait 400
expect scene == "scene1"
expect focus == ""

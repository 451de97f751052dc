# args: --scan
# Switch scanning: the ring moves on by itself every 1.5 s, and any key, or a tap anywhere, taps
# what it is on.
wait 1400
expect focus == ""
wait 200
expect focus == "qatami1"
wait 1500
expect focus == "qatami2"
wait 3000
expect focus == "xma"
# a tap far from the sound toggle taps it
tap @900,40
expect global.soundOn == false
key x
expect global.soundOn == true
key space
expect global.soundOn == false
expect focus == "xma"
wait 1500
expect focus == "bebo_tani"
key Tab
expect state.beboClicked == true
# round to the page button, which any key presses too
wait 10500
expect focus == "nextb"
key m
expect muted == false
wait 400
expect scene == "scene1"
wait 1500
expect focus != ""

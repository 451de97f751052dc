# Two quick taps on a toggle switch its setting twice and spin it once; the click sounds once;
# the settings outlive the page, and the red lines match them when the page is built again.
wait 300
tap xma
expect global.soundOn == false
expect xma_xazi.visible == true
expect xma.clicked == true
expect sound.gilakiPlay == present
wait 50
tap xma
expect global.soundOn == true
expect xma_xazi.visible == false
wait 110
# the first click has ended and the second did not sound over it
expect sound.gilakiPlay == absent
wait 160
expect xma.rotation ~= 360 +- 0.01
expect xma.clicked == false
wait 200
expect xma.rotation ~= 360 +- 0.01

# the text toggle also pulses on every tap
tap texsti
expect global.textOn == false
expect texsti_xazi.visible == true
wait 100
expect texsti.xScale ~= 1.1 +- 0.001
expect texsti.yScale ~= 1.1 +- 0.001
wait 100
expect texsti.xScale ~= 1 +- 0.001
wait 150
tap xma
expect global.soundOn == false
wait 400

# on to the story page and back to the title page, built afresh
touch nextb began
wait 400
expect scene == "scene1"
expect global.soundOn == false
expect global.textOn == false
touch prevb began
wait 400
expect scene == "scene0"
expect xma_xazi.visible == true
expect texsti_xazi.visible == true
expect xma.rotation == 0
tap texsti
expect global.textOn == true
expect texsti_xazi.visible == false

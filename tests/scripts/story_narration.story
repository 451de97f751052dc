# args: --screen 1024x768
# Step 1 fades in 500 ms after the page appears (at about 400 ms here) and rises 10 units into
# place in 1000 ms, easing in; its recording plays, and its channel is cleared when it ends.
wait 200
tap nextb
wait 680
expect text.y == -91
expect text.alpha == 0
expect sound.text1Play == absent
wait 120
expect text.x == 5
expect text.y ~= -81.1 +- 0.2
expect text.alpha ~= 0.01 +- 0.02
expect text.anchorX == 0
expect text.anchorY == 0
expect sound.text1Play == present
wait 400
expect text.y ~= -83.5 +- 0.3
expect text.alpha ~= 0.25 +- 0.03
wait 520
expect text.y == -91
expect text.alpha == 1
# the recording lasts about 10.5 seconds
wait 8900
expect sound.text1Play == present
wait 1000
expect sound.text1Play == absent
expect text.y == -91

# args: --page scene2
# The mouse comes in from beyond the right edge, walks on when tapped, and turns after a third outing.
wait 150
expect scene == "scene2"
# the timer fires 3 to 5 s after the page appears; until then the mouse waits off screen
wait 2700
expect tagvi.x == 1120
expect tagvi.clicked == false
wait 4300
# first outing: ten steps of 40 to the left, then it stands on its resting frame
expect tagvi.x == 720
expect tagvi.field.visible == true
expect tagvi.wTotal == 1
expect tagvi.clicked == false
expect tagvi.sheetFrame == 6
expect tagvi.isPlaying == false
# a tap sends it on; a tap while it walks changes nothing
tap tagvi
expect tagvi.clicked == true
wait 600
tap tagvi
wait 1500
expect tagvi.x == 320
expect tagvi.wTotal == 2
expect tagvi.xScale == 1
tap tagvi
wait 2100
# the third outing ends with a turn, and the timer's next firing starts a new series
expect tagvi.x == -80
expect tagvi.wTotal == 3
expect tagvi.xScale == -1
expect tagvi.dx == 40
expect tagvi.field.visible == false
wait 7000
expect tagvi.x == 320
expect tagvi.wTotal == 1
expect tagvi.field.visible == true

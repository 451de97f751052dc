# args: --screen 1152x576
# A 2:1 screen shows margins left and right of the content area.
expect global._aW == 1152
expect global._aH == 576
expect global.sL == -64
expect global.sR == 1088
expect global.sT == 0
expect global.sB == 576
wait 150
expect blackBoxLeft.x == -576
expect blackBoxRight.x == 1728

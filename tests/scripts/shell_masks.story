# The four masks lie just beyond the edges of a 16:9 screen.
wait 150
expect blackBoxTop.x == 512
expect blackBoxTop.y == -288
expect blackBoxBottom.x == 512
expect blackBoxBottom.y == 864
expect blackBoxLeft.x == -512
expect blackBoxLeft.y == 288
expect blackBoxRight.x == 1536
expect blackBoxRight.y == 288
expect blackBoxTop.width == 1024
expect blackBoxTop.height == 576
expect global._aW == 1024
expect global._aH == 576
expect global.sL == 0
expect global.sT == 0
expect global.sR == 1024
expect global.sB == 576

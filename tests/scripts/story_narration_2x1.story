# args: --screen 1152x576
# On a wide screen the text rests 5 units in from the left edge of the screen, not of the content.
wait 200
tap nextb
wait 2000
expect text.x == -59
expect text.y == 5
expect text.alpha == 1

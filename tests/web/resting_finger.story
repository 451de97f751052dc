# A hand rests on the sound switch while another finger taps it: the tap lands once. The text
# switch's taps land with the hand still down, and the hand's lift at last taps nothing. Each tap is
# followed by a wait, in which the browser's touches land.
wait 300
tap xma
wait 20
expect global.soundOn == false
wait 400
tap texsti
wait 20
expect global.textOn == false
wait 400
tap texsti
wait 20
expect global.textOn == true
wait 400
expect global.soundOn == false
expect xma_xazi.visible == true

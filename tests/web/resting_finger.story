# A hand rests on the sound switch while another finger taps it: the tap lands once. The text
# switch's taps land with the hand still down, and the hand's lift at last taps nothing.
wait 300
tap xma
expect global.soundOn == false
wait 400
tap texsti
expect global.textOn == false
wait 400
tap texsti
expect global.textOn == true
wait 400
expect global.soundOn == false
expect xma_xazi.visible == true

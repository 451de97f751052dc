# The seated dog barks for 800 ms: its jaw, teeth and tongue turn, its ears squash and rise, the
# panting tongue holds on its first frame; a tap during the bark does nothing.
wait 200
tap nextb
wait 200
set ky zagli_kuri1.y
set ey zagli_ena.y
tap zagli
expect progress.za.click == true
expect zagli_ena.isPlaying == false
expect zagli_ena.frame == 1
expect sound.zagliPlay == present
wait 100
expect zagli_kba.rotation ~= 5 +- 0.01
expect zagli_kbilebi.rotation ~= 5 +- 0.01
expect zagli_ena.rotation ~= 5 +- 0.01
expect zagli_ena.y ~= $ey - 1 +- 0.01
expect zagli_kuri1.yScale ~= 0.9 +- 0.001
expect zagli_kuri1.y ~= $ky - 3 +- 0.01
expect zagli_kuri1.rotation ~= 5 +- 0.01
expect zagli_kuri2.yScale ~= 0.9 +- 0.001
wait 500
tap zagli
expect zagli_ena.isPlaying == false
expect zagli_kuri1.rotation ~= 5 +- 0.01
# t = 1250: on the way back
wait 250
expect zagli_kuri1.rotation < 5
expect zagli_kuri1.rotation > 0
expect progress.za.click == true
# t = 1350: back in place, panting again
wait 100
expect zagli_kba.rotation == 0
expect zagli_ena.rotation == 0
expect zagli_ena.y ~= $ey +- 0.01
expect zagli_kuri1.yScale == 1
expect zagli_kuri1.y ~= $ky +- 0.01
expect zagli_kuri2.rotation == 0
expect progress.za.click == false
expect zagli_ena.isPlaying == true
# the sound has ended: a new tap barks again
tap zagli
expect progress.za.click == true
expect sound.zagliPlay == present

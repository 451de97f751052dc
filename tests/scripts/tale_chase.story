# The cat's side game before the dog is called: up at the first tap, a chase at each later one,
# the dog running after it along the same loop.
wait 200
tap nextb
wait 600

# the first tap only gets the cat up, meowing
tap kata_tavi
expect kata1.visible == true
expect kata1.sequence == "miau"
expect kata_zis.visible == false
expect zagli_midis.visible == false
expect progress.ka.click == false
wait 1100
expect kata1.x == 159
expect kata1.y == 243

# the second sends it running, and the seated dog gets up and chases it
tap kata1
expect kata1.sequence == "go"
expect progress.ka.click == true
expect progress.ka.gaiqca == true
expect progress.za.gaekida == true
expect progress.za.click == true
expect progress.za.adga == true
expect zagli_zis.visible == false
expect zagli_midis.visible == true
expect zagli1.visible == false
wait 620
expect kata1.x == -36
expect kata1.y == 237
expect zagli_midis.x == 767
# a tap on the running cat changes nothing
tap kata1
wait 1200
expect kata1.x == -426
expect zagli_midis.x == 377
wait 600
expect kata1.x == 937
expect kata1.y == 260
wait 1200
expect kata1.x == 548
# the dog is back in at the right, then stops where the upright dog stands
expect zagli_midis.x == 1042
wait 500
expect zagli_midis.visible == false
expect zagli_midis.x == 962
expect zagli_dgas.visible == true
expect progress.za.gaekida == false
expect progress.za.click == false
wait 600
expect kata1.x == 353
expect progress.ka.click == true
wait 600
expect kata1.x == 158
expect kata1.y == 236
expect kata1.sequence == "idle"
expect kata1.isPlaying == false
expect progress.ka.click == false
expect progress.ka.gaiqca == false
wait 1000
expect kata1.x == 158

# a second chase from there ends at the same place; the dog runs again, already upright
tap kata1
expect progress.za.gaekida == true
expect zagli_midis.visible == true
wait 2420
expect kata1.x == 937
wait 1600
expect zagli_dgas.visible == true
expect zagli_midis.x == 962
wait 800
expect kata1.x == 158
expect kata1.y == 236
expect progress.ka.click == false
expect progress.za.click == false
expect progress.count == 0

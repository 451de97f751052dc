# The upright dog, not yet called (up after a chase), barks with its ears for 800 ms: the cat refuses
# taps meanwhile, the tail stops at the end of its swing and wags again once the ears are back.
wait 200
tap nextb
wait 600
tap kata_tavi
wait 1100
tap kata1
# t = 6800: the chase is over, the dog upright and the cat at rest
wait 4900
expect zagli_dgas.visible == true
expect progress.za.dauzaxes == false
expect progress.ka.click == false
expect zagli1_kudi.rotation == 20
set ky zagli_kuri1.y
tap zagli1
expect progress.za.click == true
expect progress.ka.click == true
expect zagli1_kudi.pause == true
expect zagli_ena.isPlaying == false
expect sound.zagliPlay == present
expect progress.za.kuprevisken == false
wait 100
expect zagli_kuri1.yScale ~= 0.9 +- 0.001
expect zagli_kuri1.y ~= $ky - 3 +- 0.01
expect zagli_kuri2.yScale ~= 0.9 +- 0.001
expect zagli_kuri1.rotation ~= 5 +- 0.01
expect zagli_kba.rotation == 0
expect zagli_kbilebi.rotation == 0
expect zagli_ena.rotation == 0
# the swing under way ends; the cat's tap is refused
wait 200
tap kata1
expect kata1.sequence == "idle"
expect progress.ka.gaiqca == false
expect sound.kata2Play == absent
wait 200
expect zagli1_kudi.rotation == 20
wait 300
expect zagli1_kudi.rotation == 20
expect progress.ka.click == true
# t = 7700: the ears are back, the cat free, the tongue panting and the tail swinging again
wait 200
expect zagli_kuri1.yScale == 1
expect zagli_kuri1.y ~= $ky +- 0.01
expect zagli_kuri2.rotation == 0
expect progress.za.click == false
expect progress.ka.click == false
expect zagli_ena.isPlaying == true
expect zagli1_kudi.pause == false
expect zagli1_kudi.rotation < 20
wait 100
expect zagli1_kudi.rotation ~= -20 +- 0.01
wait 200
expect zagli1_kudi.rotation ~= 20 +- 0.01
# now the cat's tap starts a chase again
tap kata1
expect progress.ka.gaiqca == true
expect kata1.sequence == "go"

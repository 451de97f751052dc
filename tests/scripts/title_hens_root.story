# The hens peck three times and drop a peck that comes while they peck; the root laughs, and will
# not laugh again while its laughter still sounds.
wait 300
tap qatami1
expect qatami1.click == true
wait 100
expect qatami1.rotation ~= 40 +- 0.01
wait 150
expect qatami1.rotation ~= 0 +- 0.01
wait 100
expect qatami1.rotation ~= 40 +- 0.01
# a second tap during the pecks changes nothing
tap qatami1
wait 150
expect qatami1.rotation ~= 0 +- 0.01
wait 100
expect qatami1.rotation ~= 40 +- 0.01
expect qatami1.click == true
wait 170
expect qatami1.rotation ~= 0 +- 0.01
expect qatami1.click == false
wait 300
expect qatami1.rotation == 0
tap qatami2
wait 100
expect qatami2.rotation ~= -30 +- 0.01
wait 700

# the laugh: the still root and its face give way to the laughing sprite
tap kuprevi
expect kuprevi.clicked == true
expect kuprevi.alpha == 0
expect kuprevi_piri.alpha == 0
expect kuprevi_gugebi.alpha == 0
expect qochori3.alpha == 0
expect kuprevi2.alpha == 1
expect kuprevi2.isPlaying == true
expect sound.siciliPlay == present
wait 1000
tap kuprevi
expect kuprevi2.isPlaying == true
wait 1034
# the sprite has ended, the laughter not yet
expect kuprevi2.isPlaying == false
expect kuprevi2.alpha == 0
expect kuprevi.clicked == false
expect kuprevi.alpha == 1
expect kuprevi_tvalebi1.alpha == 1
expect qochori1.alpha == 1
expect sound.siciliPlay == present
tap kuprevi
expect kuprevi2.alpha == 0
expect kuprevi.clicked == false
wait 100
expect sound.siciliPlay == absent
tap kuprevi
expect kuprevi2.alpha == 1
expect kuprevi.clicked == true

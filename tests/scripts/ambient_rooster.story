# The rooster bows twice about its feet in 2000 ms and rests at 15 degrees; a tap during the bow
# does nothing and plays no sound.
wait 200
tap nextb
wait 200
expect mamali.rotation ~= 15 +- 0.01
tap mamali
expect mamali.clicked == true
expect sound.mamaliPlay == present
wait 700
expect mamali.rotation ~= 25 +- 0.01
wait 300
expect mamali.rotation ~= 15 +- 0.01
wait 350
expect mamali.rotation > 15
expect mamali.rotation < 25
wait 350
expect mamali.rotation ~= 25 +- 0.01
# its sound has ended: a tap now would start it again if the bow let it
wait 50
expect sound.mamaliPlay == absent
tap mamali
expect sound.mamaliPlay == absent
wait 250
expect mamali.rotation ~= 15 +- 0.01
expect mamali.clicked == false
wait 500
expect mamali.rotation ~= 15 +- 0.01
tap mamali
expect mamali.clicked == true
expect sound.mamaliPlay == present

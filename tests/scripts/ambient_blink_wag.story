# The root's eyelids flash twice with the pupils going the opposite way, 1000 ms after the page has
# appeared (at about 383 ms), and the blink re-arms itself; the upright dog's tail wags from the
# start, hidden, in 200 ms swings to -20 and 20 degrees.
wait 200
tap nextb
wait 200
expect zagli1_kudi.visible == false
expect zagli1_kudi.rotation < 0
wait 200
expect zagli1_kudi.rotation ~= -20 +- 1
wait 200
expect zagli1_kudi.rotation ~= 20 +- 1
wait 200
expect zagli1_kudi.rotation ~= -20 +- 1
wait 350
expect kuprevi_tvali1.alpha == 0
expect kuprevi_tvali2.alpha == 0
expect kuprevi_gugebi.alpha == 1
wait 50
expect kuprevi_tvali1.alpha == 1
expect kuprevi_tvali2.alpha == 1
expect kuprevi_gugebi.alpha == 0
wait 100
expect kuprevi_tvali1.alpha == 0
expect kuprevi_tvali2.alpha == 0
expect kuprevi_gugebi.alpha == 1
wait 200
expect kuprevi_tvali1.alpha == 1
expect kuprevi_gugebi.alpha == 0
wait 100
expect kuprevi_tvali1.alpha == 0
expect kuprevi_tvali2.alpha == 0
expect kuprevi_gugebi.alpha == 1
expect timers.kuprevi_tvalebi == present
# the face stays hidden until the dog's first pull
expect kuprevi_gugebi.visible == false
# the next blink comes 3 to 6 s later
wait 2550
expect kuprevi_tvali1.alpha == 0
wait 3500
expect timers.kuprevi_tvalebi == present

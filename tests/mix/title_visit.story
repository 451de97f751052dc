# The title page as a child meets it: the music, and a figure tapped now and then over it.
wait 1500
expect sound.musikaPlay == present
tap kuprevi
wait 2500
tap zagli
wait 2500
tap cbKata
wait 2500
tap babu_tavi
wait 2500
tap tagvi_tani
wait 2500
tap bebo_tavi
wait 3000
expect sound.musikaPlay == present

# The resting grandfather's eyelids show only while they play: their first replay comes 500 ms
# after the page has appeared (at about 383 ms) and lasts 400 ms.
wait 200
tap nextb
wait 650
expect babu_tvalebi1.visible == false
wait 100
expect babu_tvalebi1.isPlaying == true
expect babu_tvalebi1.visible == true
wait 400
expect babu_tvalebi1.isPlaying == false
expect babu_tvalebi1.visible == false
expect timers.babu_tvalebi1 == present

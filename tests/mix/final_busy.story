# args: --page scene2
# The final page at its loudest: the narration and the fire, and every figure speaking or acting
# over them, again as soon as it can.
wait 300
expect sound.textPlay == present
expect sound.cecxliPlay == present
tap gogo_tani
tap babu_tani
tap bebo_tani
tap zagli
tap kata
wait 1400
tap gogo_tani
tap babu_tani
tap bebo_tani
tap zagli
tap tagvi
wait 1400
tap gogo_tani
tap babu_tani
tap bebo_tani
tap zagli
wait 1400
tap gogo_tani
tap babu_tani
tap bebo_tani
tap zagli
tap kata
tap tagvi
wait 1400
tap gogo_tani
tap babu_tani
tap bebo_tani
tap zagli
wait 1400
tap gogo_tani
tap babu_tani
tap bebo_tani
tap zagli
wait 2000

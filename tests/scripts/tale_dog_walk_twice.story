# The cat tapped while the called dog walks to the root: the walk goes on as it was, one step a
# pass, and the cat runs to its place behind the dog.
wait 200
tap nextb
wait 600
tap babu_tavi1
wait 1500
tap babu_midis
tap babu_t
wait 700
tap babu_t
wait 700
tap babu_t
wait 3100
tap bebo_midis
wait 1600
tap babu_t
wait 700
tap babu_t
wait 700
tap babu_t
wait 2400
tap gogo_midis
wait 4600
tap kata_tavi
wait 1100
tap kata1
wait 100
tap babu_t
wait 700
tap babu_t
wait 700
tap babu_t
wait 2600
expect progress.za.kuprevisken == true
tap zagli1
set x zagli_midis.x
wait 900
expect progress.ka.click == false
tap kata1
expect progress.ka.click == true
expect zagli_midis.x == 892
expect zagli_midis.count == 1
wait 120
expect zagli_midis.x == 822
expect zagli_midis.y == 483
expect zagli_midis.count == 2
expect progress.count == 3
wait 500
expect progress.count == 4
expect zagli_midis.visible == false
expect zagli_kuprevtan.visible == true
expect zagli_midis.x == 822
wait 2500
expect kata1.x == 743
expect kata1.y == 254
expect progress.ka.click == false

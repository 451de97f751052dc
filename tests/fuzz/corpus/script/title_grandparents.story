# The grandmother and the grandfather nod, each once however often tapped, and the root glances
# towards the one who nods first; a glance asked for while one runs is ignored.
wait 300
set bt bebo_tavi.y
set bp bebo_piri.y
set at babu_tavi.y
set an babu_tani.y
expect kuprevi_gugebi.x == 525
expect kuprevi_gugebi.y == 433
tap bebo_tavi
expect state.beboClicked == true
expect state.kupreviLooks == true
wait 200
expect bebo_tavi.y ~= $bt + 5 +- 0.01
expect bebo_piri.y ~= $bp + 4 +- 0.01
expect bebo_xeli1.rotation ~= -10 +- 0.01
expect bebo_xeli2.rotation ~= 10 +- 0.01
# a second tap within 900 ms does nothing, the way back still starts 700 ms after the first
tap bebo_tani
tap babu_tavi
expect state.babuClicked == true
wait 400
expect kuprevi_gugebi.x ~= 511 +- 0.01
expect kuprevi_gugebi.y ~= 432 +- 0.01
expect babu_tavi.y ~= $at + 5 +- 0.01
expect babu_tani.y ~= $an + 2 +- 0.01
expect babu_xeli1.rotation ~= 10 +- 0.01
expect babu_xeli2.rotation ~= -10 +- 0.01
wait 320
expect bebo_tavi.y ~= $bt +- 0.01
expect bebo_xeli1.rotation ~= 0 +- 0.01
expect state.beboClicked == false
# the root still looks only to the left
expect kuprevi_gugebi.x ~= 511 +- 0.01
wait 200
expect state.babuClicked == false
expect babu_tavi.y ~= $at +- 0.01
expect babu_xeli2.rotation ~= 0 +- 0.01
wait 300
expect kuprevi_gugebi.x ~= 525 +- 0.01
expect kuprevi_gugebi.y ~= 433 +- 0.01
expect state.kupreviLooks == false

# now the grandfather's nod turns the root's eyes to the right
tap babu_fexebi
wait 600
expect kuprevi_gugebi.x ~= 541 +- 0.01
wait 800
expect kuprevi_gugebi.x ~= 525 +- 0.01


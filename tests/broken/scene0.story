# The title page with one file broken: every figure is tapped where it stands, the mouse (whose
# files stay whole) still answers, and the page button still leads on.
wait 300
tap @700,287
tap @290,268
tap @520,388
tap @320,440
tap @925,470
tap @130,178
tap @140,500
expect tagvi_tani.clicked == true
wait 1000
expect tagvi_tani.clicked == false
tap @700,287
tap @925,470
wait 1000
# whatever is missing, no figure is left busy for good
expect state.zagliClicked == false
expect state.babuClicked == false
expect scene == "scene0"
tap nextb
wait 600
expect scene == "scene1"

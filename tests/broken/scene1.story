# The story page with one file broken: the grandfather (whose files stay whole) still walks to the
# root and pulls, every other figure is tapped where it stands, and the page button still leads back.
wait 300
tap @453,302
expect babu_midis.sequence == "go1"
wait 1500
expect babu_midis.x == 279
tap @279,369
expect progress.count == 1
tap babu_t
wait 700
tap @701,268
tap @814,389
tap @159,243
tap @872,546
tap @590,214
tap @170,430
wait 1500
tap babu_t
wait 700
tap babu_t
wait 3000
expect progress.ba.count == 3
expect scene == "scene1"
tap prevb
wait 600
expect scene == "scene0"

# The final page with one file broken: every figure is tapped where it stands, twice, and the page
# button still closes the ring.
wait 300
tap @86,402
tap @862,445
tap @690,318
tap @298,280
tap @210,358
tap @474,300
tap @474,388
wait 1500
tap @86,402
tap @862,445
tap @690,318
wait 3000
# whatever is missing, no figure is left busy for good
expect state.zagliClicked == false
expect scene == "scene2"
tap nextb
wait 600
expect scene == "scene0"

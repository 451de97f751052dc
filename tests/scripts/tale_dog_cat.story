# The dog called during a chase: it finishes, stands, and is bound for the root; its tap while the
# cat still runs leaves the cat running; the called cat away from its place needs two taps.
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
expect progress.count == 3
tap kata_tavi
wait 1100
# the chase, and the girl's three pulls while it runs
tap kata1
expect progress.za.gaekida == true
wait 100
tap babu_t
wait 700
tap babu_t
wait 700
tap babu_t
wait 1200
expect progress.za.dauzaxes == true
# chasing when called: no standing up later, and it runs on
expect timers.zagli1 == absent
expect zagli_midis.visible == true
expect progress.za.gaekida == true
wait 1400
expect zagli_midis.visible == false
expect zagli_dgas.visible == true
expect progress.za.kuprevisken == true
expect progress.za.click == false
expect kata1.x == 548
# the dog sets off; the cat, still running, runs on alone
tap zagli1
expect zagli_midis.visible == true
expect progress.za.click == true
wait 900
expect kata1.x == 158
expect kata1.y == 236
expect progress.ka.click == false
wait 700
expect progress.count == 4
expect zagli_kuprevtan.visible == true
expect kata1.x == 158
# a second loop of the dog's run was never started: it went two steps and arrived
expect zagli_midis.x == 822
expect zagli_midis.y == 483

# the dog calls the cat while it is away from its waiting place
tap babu_t
wait 700
tap babu_t
wait 700
tap babu_t
wait 2200
expect progress.ka.dauzaxes == true
expect progress.anim == false
tap kata1
wait 3050
expect kata1.x == 743
expect kata1.y == 254
expect progress.count == 4
expect kata1.visible == true
tap kata1
wait 620
expect kata1.x == 673
expect kata1.y == 304
expect kata1.xScale == -1
wait 600
expect kata1.x == 743
expect kata1.xScale == 1
wait 1850
expect progress.count == 5
expect kata_qachavs.visible == true
expect kata1.visible == false

# The page appears at about 400 ms; the grandmother blinks 200 ms later, the girl 300 ms and the
# dog 500 ms later, each flash of closed eyes twice for 100 ms, ending open.
wait 200
tap nextb
wait 360
expect bebo_tvalebi.alpha == 0
expect gogo_tvalebi.alpha == 1
expect zagli_tvali.alpha == 1
expect timers.bebo_tvalebi == present
expect timers.gogo_tvalebi == present
expect timers.zagli_tvali == present
wait 90
expect bebo_tvalebi.alpha == 1
expect gogo_tvalebi.alpha == 1
wait 100
expect bebo_tvalebi.alpha == 0
expect gogo_tvalebi.alpha == 1
wait 100
expect bebo_tvalebi.alpha == 0
expect gogo_tvalebi.alpha == 0
expect zagli_tvali.alpha == 1
wait 100
expect bebo_tvalebi.alpha == 1
expect gogo_tvalebi.alpha == 0
wait 100
expect bebo_tvalebi.alpha == 0
expect gogo_tvalebi.alpha == 1
expect zagli_tvali.alpha == 0
wait 100
expect gogo_tvalebi.alpha == 0
expect zagli_tvali.alpha == 0
wait 100
expect zagli_tvali.alpha == 1
wait 100
expect zagli_tvali.alpha == 0
# each blinks again 3 to 6 seconds later, under its own name
expect timers.bebo_tvalebi == present
wait 2000
expect bebo_tvalebi.alpha == 0

# After the grandfather sets off, his resting eyelids never show again, while their replay timer
# keeps running: looked at every 200 ms for 12 s, longer than two of its 3 to 6 s rounds.
wait 200
tap nextb
wait 600
tap babu_tavi1
expect babu_midis.visible == true
expect babu_tvalebi1.disabled == true
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
wait 200
expect babu_tvalebi1.visible == false
expect babu_tvalebi1.isPlaying == false
expect timers.babu_tvalebi1 == present

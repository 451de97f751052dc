# The insects walk left at 50 units a second, legs swinging in opposite phase, and come back in
# from the right once a step ends below -50.
wait 300
# legs cross: the first goes from 0 to 6, the second from 6 to 0, every 200 ms
expect mceri1_fexebi1.x ~= 6 +- 0.01
expect mceri1_fexebi2.x ~= 0 +- 0.01
wait 200
expect mceri1_fexebi1.x ~= 0 +- 0.01
expect mceri1_fexebi2.x ~= 6 +- 0.01
expect mceri8_fexebi1.x ~= 8 +- 0.01
expect mceri8_fexebi2.x ~= 0 +- 0.01
# a smaller insect walks as fast
expect chiamaia4Cont.x ~= 280 +- 0.01
expect chiamaiaCont.x ~= 492 +- 0.01
# the one that started at 550 ends its twelfth step at exactly -50 and takes one more
wait 11600
expect chiamaia2Cont.x ~= -50 +- 0.01
wait 500
expect chiamaia2Cont.x ~= -75 +- 0.01
# the one that started at 512 ended its twelfth step at -88 and jumped
expect chiamaiaCont.x ~= 1049 +- 0.01
wait 520
expect chiamaia2Cont.x ~= 1074 +- 3
wait 500
expect chiamaia2Cont.x ~= 1048 +- 3
expect chiamaia2Cont.y == 432

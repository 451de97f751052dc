# A little root hops at a tap and stays raised and tilted, flies off at the next, ignores taps in
# flight and is back home 5000 ms after take-off plus a 300 ms rise; several at once, each with
# its own sounds and its own return timer.
wait 200
tap nextb
wait 200
tap ta[1]
expect ta[1].on == true
expect ta[1].fly == false
expect sound.tap1Play == present
tap ta[2]
expect sound.tap2Play == present
wait 100
expect ta[1].y >= 502
expect ta[1].y <= 507
expect ta[2].y >= 497
expect ta[2].y <= 502
set r1 ta[1].rotation
wait 1000
expect ta[1].y >= 502
expect ta[1].y <= 507
expect ta[1].rotation == $r1
expect timers.ta1 == absent
# t = 1500: both take off, each with its own sound and timer
tap ta[1]
expect ta[1].fly == true
expect sound.fly1Play == present
expect timers.ta1 == present
tap ta[2]
expect ta[2].fly == true
expect sound.fly2Play == present
expect timers.ta2 == present
tap ta[3]
expect ta[3].on == true
expect sound.tap3Play == present
wait 300
expect ta[1].y < 502
expect ta[1].rotation != $r1
# a tap in flight does nothing
tap ta[1]
expect ta[1].fly == true
expect ta[1].on == true
# t = 2800: the third flies a little later
wait 1000
tap ta[3]
expect ta[3].fly == true
expect sound.fly3Play == present
wait 3000
expect ta[1].y > 600
# just past take-off + 5000: placed 10 below home and rising
wait 717
expect ta[1].x == 125
expect ta[1].rotation == 0
expect ta[1].y > 522
expect ta[1].y <= 532
expect ta[1].fly == true
expect ta[2].x == 276
expect ta[3].fly == true
wait 300
expect ta[1].y == 522
expect ta[1].on == false
expect ta[1].fly == false
expect ta[2].y == 517
expect ta[2].on == false
expect ta[3].fly == true
expect ta[3].y > 600
wait 1300
expect ta[3].x == 432
expect ta[3].y == 513
expect ta[3].fly == false
expect ta[3].on == false
# home again, the next tap hops once more
tap ta[1]
expect ta[1].on == true
expect sound.tap1Play == present

# A cloud (200 units wide) drifting out past the left edge comes back in just beyond the right edge
# of the content area, unmoved on the frame it wraps, then drifts on.
wait 200
tap nextb
wait 22400
expect grubeli2.x ~= -99.9 +- 0.01
wait 16
expect grubeli2.x ~= -100.2 +- 0.01
wait 16
expect grubeli2.x ~= 1124 +- 0.01
wait 16
expect grubeli2.x ~= 1123.7 +- 0.01
expect grubeli1.x < 1024

# The clouds drift 0.3 units left each frame once the page has appeared (at about 400 ms), and
# one that has gone past the left edge comes back in at the right.
wait 200
tap nextb
wait 150
expect grubeli1.x ~= 1024 +- 2
expect grubeli2.x ~= 300 +- 2
wait 1000
expect grubeli1.x ~= 1006 +- 1
expect grubeli2.x ~= 282 +- 1
wait 30000
expect grubeli2.x ~= 967 +- 2

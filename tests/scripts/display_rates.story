# What moves by the frame, by the clock and by chance, printed along the tale's first steps: played
# at every display rate, it must print the same, since the book steps at 60 Hz whatever the display.
wait 200
tap nextb
wait 1000
print grubeli1.x
print grubeli2.x
tap babu_tavi1
wait 750
print babu_midis.x
print babu_midis.frame
wait 750
tap babu_midis
tap babu_t
wait 300
print kuprevi1.frame
wait 400
tap babu_t
wait 700
tap babu_t
wait 2000
print grubeli1.x
print bebo_midis.visible
print progress.ba.count
expect progress.ba.count == 3

# The girl waters for the 1200 ms of the drops, refusing taps meanwhile; the mouse runs into its
# hole as the drops begin, peeks out 1000 ms after they end and sits again 2000 ms later. A new
# watering while it peeks sends it back in, and it peeks again 1000 ms after that watering ends.
wait 200
tap nextb
wait 200
tap gogo_tani
expect acts.gogoActs.click == true
expect wvetebi.visible == true
expect gogo_xeli1.visible == true
expect gogo_xeli2.visible == true
expect sura1.visible == true
expect gogo_xeli21.visible == false
expect gogo_xeli22.visible == false
expect sura2.visible == false
wait 50
expect tagvi_tani.sequence == "go"
expect tagvi_tani.isPlaying == true
expect sound.tagviPlay == present
# t = 1050: the mouse is in its hole; a second tap must not start the drops again
wait 600
expect tagvi_tani.visible == false
expect tagvi_tavi.visible == false
expect tagvi_tavi2.visible == false
expect progress.ta.daimala == true
tap gogo_tavi
expect acts.gogoActs.click == true
# t = 1650: the drops have ended
wait 600
expect acts.gogoActs.click == false
expect wvetebi.visible == false
expect gogo_xeli1.visible == false
expect sura1.visible == false
expect gogo_xeli21.visible == true
expect gogo_xeli22.visible == true
expect sura2.visible == true
expect timers.tagvi_tani == present
wait 900
expect tagvi_tavi2.visible == false
# t = 2650: peeking
wait 100
expect tagvi_tavi2.visible == true
expect tagvi_tani.visible == false
expect tagvi_tani.sequence == "idle"
expect progress.ta.daimala == true
wait 1900
expect tagvi_tavi2.visible == true
# t = 4650: seated again
wait 100
expect tagvi_tavi2.visible == false
expect tagvi_tavi.visible == true
expect tagvi_tani.visible == true
expect progress.ta.daimala == false
# t = 5000: a watering; it peeks at 7200, and a new watering at 7500 sends it back
wait 350
tap gogo_tani
wait 2250
expect tagvi_tavi2.visible == true
tap gogo_tani
wait 200
expect tagvi_tavi2.visible == false
expect tagvi_tani.visible == false
# t = 9300: past the first peek's 2000 ms, the mouse stays in its hole
wait 1600
expect tagvi_tani.visible == false
expect tagvi_tavi.visible == false
expect tagvi_tavi2.visible == false
expect progress.ta.daimala == true
# t = 9750: 1000 ms after the second drops ended it peeks, and sits 2000 ms later
wait 450
expect tagvi_tavi2.visible == true
wait 2000
expect tagvi_tavi2.visible == false
expect tagvi_tani.visible == true
expect progress.ta.daimala == false

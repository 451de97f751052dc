# args: --page scene2
# Steam rises from the pot once the page is in view, never in a burst, and goes when the page is left.
# the page is built while the cross-fade runs: no steam, though the first emitter is started
wait 50
expect scene == "scene2"
expect particles.count == 0
# in view from 100 ms: the first puff about half a second later
wait 100
expect particles.count == 0
wait 300
expect particles.count == 0
wait 150
expect particles.count == 1
# the first emitter alone keeps about three alive
wait 1000
expect particles.count == 3
wait 1250
expect particles.count <= 3
wait 500
expect particles.count <= 3

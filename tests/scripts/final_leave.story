# Leaving during a bob takes every puff away at once; the next visit starts with the first emitter alone.
wait 300
touch nextb began
wait 400
touch nextb began
wait 2000
expect scene == "scene2"
tap kuprevi
wait 1000
expect particles.count > 3
touch nextb began
wait 100
expect scene == "scene0"
wait 400
touch nextb began
wait 400
touch nextb began
wait 150
expect scene == "scene2"
expect particles.count == 0
expect kuprevi.click == false
wait 400
expect particles.count == 0
wait 150
expect particles.count == 1
wait 1000
expect particles.count == 3

# args: --page scene2
# Leaving during a bob takes every puff away at once.
wait 1900
expect scene == "scene2"
tap kuprevi
wait 1000
expect particles.count > 3
touch nextb began
wait 100
expect scene == "scene0"
expect particles.count == 0
wait 400
expect particles.count == 0

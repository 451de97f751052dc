# args: --page scene2
# The cat rises, looks about for three seconds and sits down again; no tap reaches it meanwhile.
wait 200
expect scene == "scene2"
tap kata
expect kata.clicked == true
expect kata_piri.visible == true
expect sound.kataPlay == present
wait 320
expect kata_piri.visible == false
expect kata_tvalebi1.visible == false
expect kudi.visible == false
expect kata.sequence == "up"
expect kata.isPlaying == true
expect kata_gugebi1.visible == true
wait 100
expect kata_gugebi1.visible == false
wait 420
expect kata.isPlaying == false
expect kata.frame == 3
expect kata_gugebi2.visible == true
expect kata_tvalebi2.visible == true
tap kata
wait 2900
expect kata.sequence == "up"
expect kata_tvalebi2.visible == true
wait 200
expect kata.sequence == "down"
expect kata.isPlaying == true
expect kata_tvalebi2.visible == false
wait 100
expect kata_gugebi2.visible == false
# about 4.2 s after the tap: still getting back to rest, a tap does nothing
wait 160
expect kata.clicked == true
tap kata
wait 150
expect kata.clicked == false
expect kata.sequence == "up"
expect kata.frame == 1
expect kata.isPlaying == false
expect kata_gugebi1.visible == true
expect kata_tvalebi1.visible == true
expect kudi.visible == true
expect kata_piri.visible == false
# back at rest, the next tap starts the act again
tap kata
expect kata.clicked == true
expect kata_piri.visible == true

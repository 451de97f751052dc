# M mutes and unmutes every sound, apart from the narration settings: the sounds still play and
# end on time. No other letter does anything.
wait 300
expect muted == false
key m
expect muted == true
expect global.soundOn == true
expect global.textOn == true
tap xma
expect sound.gilakiPlay == present
expect global.soundOn == false
tap xma
key shift+m
key n
key ctrl+m
expect muted == true
key m
expect muted == false
key a
key q
key 1
key Up
key BackSpace
expect muted == false
expect scene == "scene0"
expect focus == ""

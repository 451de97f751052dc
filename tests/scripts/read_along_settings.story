# Leaving the story page mid-sentence leaves nothing lit; with narration sound off no card is lit
# and a tap on a word says nothing; with narration text off there is no card to light.
wait 200
tap nextb
wait 2500
expect scene == "scene1"
expect narration.index >= 0
expect narration.highlight.visible == true
tap prevb
wait 400
expect narration.index == -1
wait 1100
expect scene == "scene0"
expect narration.index == -1
expect narration.highlight missing
tap xma
expect global.soundOn == false
wait 400
tap nextb
wait 2500
expect scene == "scene1"
expect text.alpha == 1
expect narration.index == -1
expect narration.highlight.visible == false
tap @59,30
expect sound.wordPlay == absent
expect narration.index == -1
tap prevb
wait 1500
tap xma
tap texsti
expect global.soundOn == true
expect global.textOn == false
wait 400
tap nextb
wait 2500
expect sound.text1Play == present
expect narration.index == -1
expect narration.highlight missing

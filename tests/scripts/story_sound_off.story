# With narration sound switched off on the title page, the story page opens no narration, while
# its effects load and its texts still change.
wait 300
tap xma
expect global.soundOn == false
wait 400
tap nextb
wait 250
expect scene == "scene1"
expect sound.text == absent
expect sound.mamali == present
expect sound.tap7 == present
expect sound.babu13 == present
wait 1800
expect text.alpha == 1
expect text.y == 5
expect sound.text1Play == absent

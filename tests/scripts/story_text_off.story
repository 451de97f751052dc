# With narration text switched off on the title page, no text image is ever seen on the story
# page, while the narration still plays.
wait 300
tap texsti
expect global.textOn == false
wait 400
tap nextb
wait 250
expect scene == "scene1"
expect text.visible == false
wait 1800
expect sound.text1Play == present
expect text.visible == false
expect text.alpha == 0

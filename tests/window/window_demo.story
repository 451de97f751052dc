# A few seconds of the book in a real window: the cat meows and its sound ends on the sound
# device's own clock, the page button leads to the story page, and the window is read back.
expect scene == "scene0"
wait 300
tap cbKata
expect kata.click == true
expect kata.sequence == "miau"
expect sound.kataPlay == present
wait 1500
expect sound.kataPlay == absent
expect kata.click == false
tap nextb
expect global.mainSpinner.visible == true
wait 600
expect scene == "scene1"
expect global.mainSpinner.visible == false
expect global.screenFade.alpha == 0
expect progress.count == 0
expect kuprevi1.visible == true
screenshot window_story.png

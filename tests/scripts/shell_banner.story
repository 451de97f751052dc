# The banner is hidden from the first visit of the story page until the final page is reached.
wait 200
expect banner.visible == true
tap nextb
wait 400
expect scene == "scene1"
expect banner.visible == false
tap prevb
wait 400
expect scene == "scene0"
expect banner.visible == false
tap nextb
wait 400
expect banner.visible == false
tap nextb
wait 400
expect scene == "scene2"
expect banner.visible == true
tap nextb
wait 400
expect scene == "scene0"
expect banner.visible == true
tap nextb
wait 400
expect scene == "scene1"
expect banner.visible == true

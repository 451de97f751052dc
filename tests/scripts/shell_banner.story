# The banner is hidden from the first visit of the story page on (the rest of the ring is in book_test).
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

# The credits come and go with the info button; while they show, a tap anywhere only hides them,
# and the next button still changes the page.
wait 300
tap info
expect titrebi.visible == true
# a tap on a figure reaches only the credits
tap bebo_tavi
expect titrebi.visible == false
expect state.beboClicked == false
tap info
expect titrebi.visible == true
tap xma
expect titrebi.visible == false
expect global.soundOn == true
expect xma.clicked == false
tap info
tap titrebi
expect titrebi.visible == false
tap info
expect titrebi.visible == true
tap @900,100
expect titrebi.visible == false
tap info
expect titrebi.visible == true
touch nextb began
wait 400
expect scene == "scene1"

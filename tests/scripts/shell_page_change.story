# A touch on a page button veils the screen and turns the spinner until the next page is shown.
wait 200
touch nextb moved
touch nextb ended
wait 300
# only "began" changes the page
expect scene == "scene0"
expect global.screenFade.alpha == 0
expect global.mainSpinner.visible == false

touch nextb began
expect global.mainSpinner.visible == true
touch nextb cancelled
wait 20
expect global.screenFade.alpha == 0.8
expect scene == "scene0"
# a second touch while the change waits starts no second change
touch nextb began
wait 100
expect scene == "scene1"
expect global.screenFade.alpha == 0.8
expect global.mainSpinner.visible == true
wait 120
expect global.mainSpinner.visible == false
expect global.screenFade.alpha == 0
wait 300
expect scene == "scene1"
expect prevb exists

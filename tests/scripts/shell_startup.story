# Start-up opens the title page by itself, with both settings on and no veil or spinner.
expect scene == "scene0"
expect global.soundOn == true
expect global.textOn == true
expect global.transTime == 100
expect global.transEffect == "crossFade"
expect global.canNavigate == true
expect global.screenFade.alpha == 0
expect global.mainSpinner.visible == false
expect banner.visible == true
expect nextb exists
expect prevb missing
expect blackBoxTop missing
wait 150
# shown: masks laid, still no veil or spinner
expect blackBoxTop exists
expect global.screenFade.alpha == 0
expect global.mainSpinner.visible == false
expect scene == "scene0"

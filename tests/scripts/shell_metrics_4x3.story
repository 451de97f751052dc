# args: --screen 1024x768
# A 4:3 screen shows margins above and below the content area.
expect global._aW == 1024
expect global._aH == 768
expect global.sL == 0
expect global.sR == 1024
expect global.sT == -96
expect global.sB == 672
expect global.screenFade.width == 1024
expect global.screenFade.height == 768
wait 150
expect blackBoxTop.y == -384
expect blackBoxBottom.y == 1152

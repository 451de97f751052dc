# args: --page scene2 --screen 1024x768
# On a taller screen the text keeps to the visible top and the mouse stands on the visible bottom.
wait 150
expect scene == "scene2"
expect tagvi.y == 672
wait 1600
expect text.x == 5
expect text.y == -91

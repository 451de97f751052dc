# args: --page scene2 --screen 1152x576
# The three pages on a 2:1 screen, as the README shows them beside the 16:9 ones, written beside
# this test in the build tree; the art fills the margins at the sides of the content area.
# the mouse has come in and the root bobs in thick steam
wait 5000
expect scene == "scene2"
expect global.sL == -64
tap kuprevi
wait 1500
screenshot readme_final_2x1.png
touch nextb began
wait 1700
expect scene == "scene0"
screenshot readme_title_2x1.png
touch nextb began
wait 1700
expect scene == "scene1"
screenshot readme_story_2x1.png

# args: --page scene2 --screen 1024x768
# The three pages on a 4:3 screen, as the README shows them beside the 16:9 ones, written beside
# this test in the build tree; the art fills the margins above and below the content area.
# the mouse has come in and the root bobs in thick steam
wait 5000
expect scene == "scene2"
expect global.sT == -96
tap kuprevi
wait 1500
screenshot readme_final_4x3.png
touch nextb began
wait 1700
expect scene == "scene0"
screenshot readme_title_4x3.png
touch nextb began
wait 1700
expect scene == "scene1"
screenshot readme_story_4x3.png

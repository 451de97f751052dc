# args: --page scene2
# The three pages as the README shows them, written beside this test in the build tree.
# the mouse has come in and the root bobs in thick steam
wait 5000
expect scene == "scene2"
tap kuprevi
wait 1500
screenshot readme_final.png
touch nextb began
wait 1700
expect scene == "scene0"
screenshot readme_title.png
touch nextb began
wait 1700
expect scene == "scene1"
screenshot readme_story.png

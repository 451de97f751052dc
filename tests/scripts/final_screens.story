# The three pages as the README shows them, written beside this test in the build tree.
wait 1500
screenshot readme_title.png
touch nextb began
wait 1700
expect scene == "scene1"
screenshot readme_story.png
touch nextb began
wait 5600
expect scene == "scene2"
# the mouse has come in and the root bobs in thick steam
tap kuprevi
wait 1500
screenshot readme_final.png

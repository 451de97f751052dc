# The three pages as the README shows them, written beside this test in the build tree.
wait 1500
screenshot readme_title.png
touch nextb began
wait 1700
expect scene == "scene1"
screenshot readme_story.png
touch nextb began
wait 3000
expect scene == "scene2"
screenshot readme_final.png

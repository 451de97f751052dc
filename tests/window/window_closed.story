# Long enough that the window is closed while the script still waits.
wait 60000
expect scene == "scene0"

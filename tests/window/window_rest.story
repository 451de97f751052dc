# Played in a window that is minimised for a few seconds of real time on the way (desktop_window.sh
# rest): the book's time stands still meanwhile, so everything below holds as if nobody had looked away.
expect scene == "scene0"
wait 1000
expect sound.musikaPlay == present
tap cbKata
expect sound.kataPlay == present
wait 10000
expect scene == "scene0"
expect sound.musikaPlay == present
expect sound.kataPlay == absent

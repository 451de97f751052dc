# args: --screen 800x600 --seed 7
# The page is built at start-up and comes alive after its 100 ms cross-fade.
expect scene == "testpage"
expect state.live == false
expect ball.y == 300
wait 100
expect state.live == true
set y0 ball.y
tap ball
wait 100
expect ball.clicked == true
expect ball.y ~= $y0 - 25 +- 0.01
tap ball
wait 100
expect ball.y ~= $y0 - 50 +- 0.01
expect ball.count == 1
expect ball.clicked == false
expect balls.visible == true
screenshot hop.png

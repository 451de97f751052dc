# The ball starts at 300, so this expectation fails.
expect ball.y == 1

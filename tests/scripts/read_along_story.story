# args: --page scene1
# The first card is read word by word: each word is lit from the first frame at or past its start in
# the recording (which starts at 600 ms) until the next one starts, and nothing is lit once the last
# word has ended. A tap on a word speaks it alone, but not while the card is being read.
wait 799
expect narration.index == -1
wait 17
expect narration.index == 0
expect narration.word == "Grandpa"
wait 867
expect narration.index == 0
tap @59,30
expect sound.wordPlay == absent
expect narration.index == 0
wait 17
expect narration.index == 1
expect narration.word == "grew"
wait 466
expect narration.index == 1
wait 17
expect narration.index == 2
expect narration.word == "a"
wait 83
expect narration.index == 2
wait 17
expect narration.index == 3
expect narration.word == "root"
wait 300
expect narration.index == 3
wait 16
expect narration.index == 4
expect narration.word == "in"
wait 184
expect narration.index == 4
wait 16
expect narration.index == 5
expect narration.word == "his"
wait 200
expect narration.index == 5
wait 17
expect narration.index == 6
expect narration.word == "garden"
wait 1367
expect narration.index == 6
wait 16
expect narration.index == 7
expect narration.word == "It"
wait 100
expect narration.index == 7
wait 17
expect narration.index == 8
expect narration.word == "grew"
wait 434
expect narration.index == 8
wait 16
expect narration.index == 9
expect narration.word == "and"
wait 217
expect narration.index == 9
wait 17
expect narration.index == 10
expect narration.word == "grew"
wait 416
expect narration.index == 10
wait 17
expect narration.index == 11
expect narration.word == "until"
wait 450
expect narration.index == 11
wait 17
expect narration.index == 12
expect narration.word == "it"
wait 83
expect narration.index == 12
wait 17
expect narration.index == 13
expect narration.word == "was"
wait 233
expect narration.index == 13
wait 17
expect narration.index == 14
expect narration.word == "enormous"
wait 1550
expect narration.index == 14
wait 16
expect narration.index == 15
expect narration.word == "Grandpa"
wait 817
expect narration.index == 15
wait 17
expect narration.index == 16
expect narration.word == "went"
wait 333
expect narration.index == 16
wait 17
expect narration.index == 17
expect narration.word == "to"
wait 116
expect narration.index == 17
wait 17
expect narration.index == 18
expect narration.word == "pull"
wait 467
expect narration.index == 18
wait 16
expect narration.index == 19
expect narration.word == "it"
wait 83
expect narration.index == 19
wait 17
expect narration.index == 20
expect narration.word == "out"
wait 583
expect narration.index == 20
wait 17
expect narration.index == -1
expect narration.word == ""
expect narration.highlight.visible == false
# the highlight lies on the word it lights
expect narration.highlight exists
wait 1000
tap @59,30
expect narration.index == 0
expect narration.word == "Grandpa"
expect sound.wordPlay == present
expect narration.highlight.visible == true
expect narration.highlight.x == 17
expect narration.highlight.y == 17
expect narration.highlight.xScale == 84
expect narration.highlight.yScale == 25
# the next word tapped cuts the first one off
wait 300
tap @129,30
expect narration.word == "grew"
wait 500
expect narration.word == "grew"
wait 150
expect sound.wordPlay == absent
expect narration.index == -1
expect narration.highlight.visible == false
# off the words the card does not answer
tap @400,85
expect sound.wordPlay == absent
expect narration.index == -1

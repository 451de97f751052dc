# args: --page scene2
# The final page's card is read word by word from the first frame at or past each word's start in
# the recording (which starts at 100 ms), and nothing is lit once the last word has ended; then a
# tap on a word speaks it alone and lights it.
wait 283
expect narration.index == -1
wait 17
expect narration.index == 0
expect narration.word == "The"
wait 83
expect narration.index == 0
wait 17
expect narration.index == 1
expect narration.word == "mouse"
wait 349
expect narration.index == 1
wait 17
expect narration.index == 2
expect narration.word == "held"
wait 433
expect narration.index == 2
wait 17
expect narration.index == 3
expect narration.word == "the"
wait 50
expect narration.index == 3
wait 17
expect narration.index == 4
expect narration.word == "cat"
wait 1133
expect narration.index == 4
wait 17
expect narration.index == 5
expect narration.word == "and"
wait 150
expect narration.index == 5
wait 16
expect narration.index == 6
expect narration.word == "everyone"
wait 817
expect narration.index == 6
wait 17
expect narration.index == 7
expect narration.word == "pulled"
wait 433
expect narration.index == 7
wait 17
expect narration.index == 8
expect narration.word == "together"
wait 1150
expect narration.index == 8
wait 17
expect narration.index == 9
expect narration.word == "and"
wait 116
expect narration.index == 9
wait 17
expect narration.index == 10
expect narration.word == "out"
wait 317
expect narration.index == 10
wait 16
expect narration.index == 11
expect narration.word == "came"
wait 417
expect narration.index == 11
wait 17
expect narration.index == 12
expect narration.word == "the"
wait 50
expect narration.index == 12
wait 16
expect narration.index == 13
expect narration.word == "root"
wait 1184
expect narration.index == 13
wait 16
expect narration.index == 14
expect narration.word == "Now"
wait 367
expect narration.index == 14
wait 17
expect narration.index == 15
expect narration.word == "the"
wait 83
expect narration.index == 15
wait 17
expect narration.index == 16
expect narration.word == "whole"
wait 400
expect narration.index == 16
wait 16
expect narration.index == 17
expect narration.word == "family"
wait 667
expect narration.index == 17
wait 17
expect narration.index == 18
expect narration.word == "shares"
wait 1016
expect narration.index == 18
wait 17
expect narration.index == 19
expect narration.word == "a"
wait 83
expect narration.index == 19
wait 17
expect narration.index == 20
expect narration.word == "big"
wait 266
expect narration.index == 20
wait 17
expect narration.index == 21
expect narration.word == "pot"
wait 417
expect narration.index == 21
wait 16
expect narration.index == 22
expect narration.word == "of"
wait 100
expect narration.index == 22
wait 17
expect narration.index == 23
expect narration.word == "soup"
wait 550
expect narration.index == 23
wait 17
expect narration.index == -1
expect narration.word == ""
expect narration.highlight.visible == false
wait 500
tap @88,30
expect narration.word == "mouse"
expect narration.index == 1
expect sound.wordPlay == present
expect narration.highlight.visible == true
expect narration.highlight.x == 59
expect narration.highlight.y == 17
wait 1000
expect sound.wordPlay == absent
expect narration.index == -1
expect narration.highlight.visible == false

# args: --page scene1
# A word said alone gives way to the next card: the grandfather calls the grandmother while
# "enormous" is being said, and her card's recording cuts it off.
wait 11300
expect sound.text1Play == absent
tap babu_tavi1
wait 1500
tap babu_midis
tap babu_t
wait 700
tap babu_t
wait 700
tap babu_t
wait 650
expect progress.be.dauzaxes == true
wait 200
tap @275,52
expect narration.word == "enormous"
expect sound.wordPlay == present
wait 800
expect sound.text2Play == present
expect sound.wordPlay == absent
expect narration.index == -1

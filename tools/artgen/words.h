#pragma once
// The narration cards' words: where each sits on its card (set by Pango, as the card is drawn) and
// when the card's recording says it (from the synthesiser), with each word's recording cut out.

#include <string>
#include <vector>

#include "shell/words.h"
#include "sound.h"

namespace art {

struct NarrationCard {
    std::string key;      // its text in the tale
    std::string picture;  // the card drawn from it
};
const std::vector<NarrationCard>& narrationCards();

struct PrintedWord {
    std::string text;  // without the punctuation around it
    kuprevi::WordBox box;
};
// The words of a card's text in reading order, a word being what spaces part.
std::vector<PrintedWord> printedWords(const std::string& text);

// Puts the printed words and the spoken times together, the times as the card's file is heard
// (`heard`, the file decoded); the recording of each word alone is cut from the card's, at the same
// loudness as every spoken line. False and *error when the two do not agree.
bool cardWords(const NarrationCard& card, const std::string& text, const std::string& sound,
               const Speech& speech, const Samples& heard, kuprevi::CardWords* words,
               std::vector<Samples>* wordSounds, std::string* error);

}  // namespace art

#pragma once
// The narration cards' words (layout/words.json, made by the generator): where each word sits on
// its card, when the card's recording says it, and the recording of the word alone.
//   {"cards": {"images/s1/s1text1.png": {"sound": "sound/s1/text1.mp3", "words": [
//       {"text": "Grandpa", "box": [x, y, w, h], "start": ms, "end": ms, "sound": "sound/s1/text1/00.mp3"},
//       ...]}, ...}}

#include <optional>
#include <string>
#include <vector>

namespace kuprevi {

inline const char* wordDataFile() { return "layout/words.json"; }

struct WordBox {
    double x = 0, y = 0, w = 0, h = 0;  // pixels of the card's picture, from its top left corner
};

struct SpokenWord {
    std::string text;               // as printed, without the punctuation around it
    WordBox box;                    // never empty
    double startMs = 0, endMs = 0;  // from the start of the card's recording; start < end
    std::string sound;              // the word alone
};

struct CardWords {
    std::string card, sound;        // the card's picture and its recording
    std::vector<SpokenWord> words;  // in reading order: none starts before the one before it ends
};

class WordData {
  public:
    // On failure returns nothing and puts one line naming the file and the fault into *error.
    static std::optional<WordData> load(const std::string& file, std::string* error);
    static std::optional<WordData> parse(const std::string& text, const std::string& fileName,
                                         std::string* error);

    const CardWords* find(const std::string& card) const;
    const std::vector<CardWords>& all() const { return cards_; }  // in file order
    void add(CardWords card) { cards_.push_back(std::move(card)); }
    std::string toJson() const;

  private:
    std::vector<CardWords> cards_;
};

}  // namespace kuprevi

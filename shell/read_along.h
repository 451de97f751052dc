#pragma once

#include <vector>

#include "shell/words.h"

namespace shell {

// Follows a narration card's recording word by word, and finds the word a tap is on. All it knows
// is the card's word data; the page says how far the recording has played and where a tap fell.
class ReadAlong {
  public:
    static constexpr int kNone = -1;
    // A tap this close to a word's box (in card pixels) is on it: the gaps between words are narrow
    // and a child's finger is not.
    static constexpr double kReach = 3;

    // Reads CARD where it is, so CARD must outlive it (the book keeps its word data for the run).
    explicit ReadAlong(const kuprevi::CardWords& card);
    explicit ReadAlong(kuprevi::CardWords&&) = delete;

    // The word being read at MS into the recording: none before the first starts, each from its
    // start until the next one starts (it stays lit through the pause after it), none once the
    // last one has ended.
    int wordAt(double ms) const;
    // The word whose box, grown by kReach, holds the point in card pixels; the nearest when two do;
    // none off every word.
    int wordUnder(double x, double y) const;

    const kuprevi::SpokenWord& word(int index) const { return words_->at(static_cast<size_t>(index)); }
    int count() const { return static_cast<int>(words_->size()); }

  private:
    const std::vector<kuprevi::SpokenWord>* words_;
};

}  // namespace shell

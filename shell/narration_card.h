#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/audio.h"
#include "engine/engine.h"
#include "shell/functions.h"
#include "shell/globals.h"
#include "shell/layout.h"
#include "shell/page_state.h"
#include "shell/read_along.h"
#include "shell/words.h"

namespace shell {

// Puts a narration card at the visible screen's top-left corner, whatever the screen's shape, DROP
// units below where it comes to rest, transparent, and shown only with the narration text on.
void placeTextCard(eng::DisplayObject& card, const Globals& g, double drop);

// The read-along on a page's narration card: while the card's recording plays, a soft highlight
// lies on the word the voice is reading; while none plays, a tap on a word speaks it alone and
// lights it. A page has one; it owns the highlight and its per-frame work, and leaving the page
// ends both.
class NarrationCard {
  public:
    // A highlight this far past each side of the word's box, in card pixels.
    static constexpr double kPad = 2;
    // Fully lit, on a card shown fully: a gold tint multiplied into the card, which turns the cream
    // behind the word gold and leaves its dark letters dark.
    static constexpr double kAlpha = 1;

    // WORDS gives the book's word data, or nullptr when there is none (then no card is lit).
    NarrationCard(eng::Engine& engine, eng::Audio& audio, Functions& functions, PageState& s,
                  const Globals& g, std::function<const kuprevi::WordData*()> words);
    NarrationCard(const NarrationCard&) = delete;
    NarrationCard& operator=(const NarrationCard&) = delete;

    // CARD, just made in PARENT from its layout entry PLACED, becomes the card read; the card before
    // it is no longer lit or tapped. A card without word data is shown plainly.
    void show(eng::Group& parent, const eng::Ref<eng::Image>& card, const kuprevi::Placement* placed);
    // The card's recording has just started on CHANNEL: the voice the rest ducks under, and the
    // highlight follows it to its end.
    void follow(eng::ChannelId channel);
    // Lights nothing, speaks nothing more and drops the card: the page is being left.
    void stop();

    // The word lit now, for scripts: its index on the card (-1 for none) and its text ("" for none).
    int index() const { return lit_; }
    const std::string& word() const;
    // `word`, `index` and `highlight` (the highlight object), as a script reads them.
    const eng::Names& names() const { return names_; }

  private:
    bool wordTap(const eng::Event& e);
    // CHANNEL has just started: the card's recording, or word ALONE said by itself.
    void play(eng::ChannelId channel, int alone);
    // Nothing lit and nothing followed.
    void quiet();
    void track();
    void light(int index);
    void listenEveryFrame(bool on);

    eng::Engine& engine_;
    eng::Audio& audio_;
    Functions& functions_;
    PageState& s_;
    const Globals& g_;
    std::function<const kuprevi::WordData*()> words_;

    eng::Ref<eng::Image> card_;
    eng::Ref<eng::Rect> highlight_;
    std::optional<ReadAlong> reading_;
    double pictureW_ = 0;  // the card's picture's own width, for its boxes
    // What is playing: the card's recording (word -1) or one word alone, from startMs_.
    eng::ChannelId channel_ = 0;
    int alone_ = ReadAlong::kNone;
    double startMs_ = 0;
    int lit_ = ReadAlong::kNone;
    bool listening_ = false;
    std::function<void()> everyFrame_;

    struct Names : eng::Names {
        const NarrationCard& card;
        explicit Names(const NarrationCard& c) : card(c) {}
        std::optional<eng::Value> find(std::string_view name) const override;
    } names_{*this};
};

}  // namespace shell

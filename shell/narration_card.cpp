#include "shell/narration_card.h"

namespace shell {

void placeTextCard(eng::DisplayObject& card, const Globals& g, double drop) {
    card.anchorX = card.anchorY = 0;
    card.x = g.sL + 5;
    card.y = g.sT + 5 + drop;
    card.alpha = 0;
    card.visible = g.textOn;
}

NarrationCard::NarrationCard(eng::Engine& engine, eng::Audio& audio, Functions& functions, PageState& s,
                             const Globals& g, std::function<const kuprevi::WordData*()> words)
    : engine_(engine),
      audio_(audio),
      functions_(functions),
      s_(s),
      g_(g),
      words_(std::move(words)),
      everyFrame_([this] { track(); }) {}

void NarrationCard::show(eng::Group& parent, const eng::Ref<eng::Image>& card,
                         const kuprevi::Placement* placed) {
    // The card before stays on the page, faded out; its highlight goes.
    if (highlight_) highlight_->removeSelf();
    stop();
    card_ = card;
    if (!card || !placed) return;
    const kuprevi::WordData* data = words_();
    const kuprevi::CardWords* words = data ? data->find(placed->file) : nullptr;
    if (!words || words->words.empty()) return;
    if (card->visible) {
        std::string text;
        for (const kuprevi::SpokenWord& w : words->words) text += (text.empty() ? "" : " ") + w.text;
        engine_.announce(text);
    }
    reading_.emplace(*words);
    pictureW_ = card->picture() ? card->picture()->width() : card->width();
    // Made after the card, so it lies on the card's face, which hides whatever is behind it.
    highlight_ = engine_.newRect(parent, 1, 1);
    highlight_->anchorX = highlight_->anchorY = 0;
    highlight_->fill = {1.0, 0.8, 0.3, 1};
    highlight_->blend = eng::Blend::Multiply;
    highlight_->visible = false;
    card->addListener(eng::EventKind::Tap, "wordTap", [this](eng::Event& e) { return wordTap(e); });
}

void NarrationCard::follow(eng::ChannelId channel) {
    audio_.lead(channel);
    if (card_ && reading_) play(channel, ReadAlong::kNone);
}

void NarrationCard::play(eng::ChannelId channel, int alone) {
    quiet();
    if (channel == 0) return;
    channel_ = channel;
    alone_ = alone;
    startMs_ = engine_.clock.now();
    listenEveryFrame(true);
    track();
}

void NarrationCard::quiet() {
    // A word said alone gives way to the next word, the next card's recording and the page's end.
    if (alone_ != ReadAlong::kNone) audio_.stop(channel_);
    listenEveryFrame(false);
    light(ReadAlong::kNone);
    channel_ = 0;
    alone_ = ReadAlong::kNone;
}

void NarrationCard::stop() {
    quiet();
    card_ = {};
    highlight_ = {};
    reading_.reset();
}

const std::string& NarrationCard::word() const {
    static const std::string none;
    return lit_ == ReadAlong::kNone ? none : reading_->word(lit_).text;
}

// While no narration plays, and only on a word: a tap anywhere else goes on to what lies beneath.
bool NarrationCard::wordTap(const eng::Event& e) {
    if (!card_ || !reading_ || !g_.soundOn || pictureW_ <= 0) return false;
    if (channel_ != 0 && alone_ == ReadAlong::kNone && audio_.isPlaying(channel_)) return false;
    const eng::Affine toCard = card_->worldTransform();
    if (!toCard.invertible()) return false;
    const eng::Point p = toCard.inverse().apply({e.x, e.y});
    const double k = card_->width() / pictureW_;
    const int index = reading_->wordUnder((p.x + card_->anchorX * card_->width()) / k,
                                          (p.y + card_->anchorY * card_->height()) / k);
    if (index == ReadAlong::kNone) return false;
    const std::string& sound = reading_->word(index).sound;
    const eng::ChannelId channel =
        functions_.playUnder(audio_.loadSound(engine_.assetsDir() + "/" + sound), "wordPlay", s_);
    audio_.lead(channel);
    play(channel, index);
    return true;
}

// Once a frame while something plays: builds nothing, so a moving highlight allocates nothing.
void NarrationCard::track() {
    if (!card_ || !reading_ || !card_->visible || !audio_.isPlaying(channel_)) {
        quiet();
        return;
    }
    light(alone_ != ReadAlong::kNone ? alone_ : reading_->wordAt(engine_.clock.now() - startMs_));
}

// Lays the highlight on word INDEX where the card is now: the card may still be rising and fading in.
void NarrationCard::light(int index) {
    lit_ = index;
    if (!highlight_) return;
    if (index == ReadAlong::kNone || !card_) {
        highlight_->visible = false;
        return;
    }
    const kuprevi::WordBox& b = reading_->word(index).box;
    const double k = card_->width() / pictureW_;
    const eng::Point corner =
        card_->localTransform().apply({(b.x - kPad) * k - card_->anchorX * card_->width(),
                                       (b.y - kPad) * k - card_->anchorY * card_->height()});
    highlight_->x = corner.x;
    highlight_->y = corner.y;
    highlight_->xScale = (b.w + 2 * kPad) * k * card_->xScale;
    highlight_->yScale = (b.h + 2 * kPad) * k * card_->yScale;
    highlight_->rotation = card_->rotation;
    highlight_->alpha = kAlpha * card_->alpha;
    highlight_->visible = true;
}

void NarrationCard::listenEveryFrame(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (on)
        engine_.stage.addFrameListener("readAlong", everyFrame_);
    else
        engine_.stage.removeFrameListener("readAlong");
}

std::optional<eng::Value> NarrationCard::Names::find(std::string_view name) const {
    if (name == "word") return eng::Value(card.word());
    if (name == "index") return eng::Value(card.index());
    if (name == "highlight") return eng::Value(card.highlight_);
    return std::nullopt;
}

}  // namespace shell

// The six narration steps, the opening poses and the timers the page starts as it appears.
#include "pages/scene1/narration.h"

#include "pages/scene1/ambient.h"
#include "shell/book.h"

namespace pages::story {

void Narration::step(int n) {
    textChange(n);
    textSound(n);
}

// The previous text vanishes at once; the new one rises 10 units into place as it fades in.
void Narration::textChange(int n) {
    Cast& cast = c_.cast;
    if (!c_.view || !c_.g.textOn) return;
    if (cast.text) cast.text->alpha = 0;
    shell::Placer p = placer_();
    const std::string name = cardName(n);
    cast.text = p.imageAs(*c_.view, name);
    card_.show(*c_.view, cast.text, p.find(name));
    if (!cast.text) return;
    shell::placeTextCard(*cast.text, c_.g, 10);
    c_.engine.tweens.to(cast.text,
                        {.y = c_.g.sT + 5, .alpha = 1, .time = 1000, .easing = eng::Easing::InQuad});
}

// Cuts off the step before, whose narration may still be playing.
void Narration::textSound(int n) {
    shell::PageState& s = c_.s;
    if (n < 1 || !c_.g.soundOn) return;
    auto it = s.sound().find("text" + std::to_string(n - 1) + "Play");
    if (it != s.sound().end())
        if (auto* channel = std::get_if<eng::ChannelId>(&it->second)) c_.book.audio.stop(*channel);
    it = s.sound().find("text");
    if (it == s.sound().end()) return;
    auto* text = std::get_if<std::vector<eng::SoundRef>>(&it->second);
    if (!text || n > static_cast<int>(text->size())) return;
    card_.follow(c_.functions.playUnder((*text)[n - 1], "text" + std::to_string(n) + "Play", s));
}

// The opening poses; the dog's seated parts are shown after the upright ones are hidden, so the
// parts both share stay visible.
void Narration::sceneSetup() {
    Cast& cast = c_.cast;
    for (const Pose* pose : {&cast.babu_kuprevtan, &cast.babu_r, &cast.bebo_kuprevtan, &cast.bebo_qachva1,
                             &cast.bebo_qachva2, &cast.zagli_dgas})
        char_show(*pose, false);
    char_show(cast.zagli_zis, true);
    for (const Pose& pose : cast.ertad) char_show(pose, false);
    cast.zagli_midis.count = 0;
}

void Narration::startTimers() {
    Cast& cast = c_.cast;
    shell::PageState& s = c_.s;
    s.after(cast.text.name(), 500, [this] { step(1); });
    const std::pair<const shell::Named<Sprite>*, double> replays[] = {{&cast.tagvi_tavi, 2000},
                                                                      {&cast.babu_xeli1, 2000},
                                                                      {&cast.babu_tvalebi1, 500},
                                                                      {&cast.kata_kudi, 500}};
    for (const auto& replay : replays) {
        const shell::Named<Sprite>* sp = replay.first;
        s.after(sp->name(), replay.second, [this, sp] { c_.functions.spriteRandomPlay(*sp, c_.s); });
    }
    const std::pair<const shell::Named<Image>*, double> blinks[] = {{&cast.bebo_tvalebi, 200},
                                                                    {&cast.gogo_tvalebi, 300}};
    for (const auto& blink : blinks) {
        const shell::Named<Image>* eye = blink.first;
        s.after(eye->name(), blink.second, [this, eye] { blink_(*eye); });
    }
    s.after(cast.zagli_tvali.name(), 500, [this] { blink_(c_.cast.zagli_tvali); });
}

}  // namespace pages::story

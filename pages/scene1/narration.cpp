// The six narration steps, the opening poses and the timers the page starts as it appears.
#include "pages/scene1/story.h"
#include "shell/book.h"

namespace pages {

// The previous text vanishes at once; the new one rises 10 units into place as it fades in.
void Story::textChange(int n) {
    if (!s.has("text") || !g.textOn || !view) return;
    if (auto old = obj("text")) old->alpha = 0;
    shell::Placer p = placerFor("scene1");
    auto text = p.image(*view, "s1text" + std::to_string(n));
    s.put("text", text);
    if (!text) return;
    text->anchorX = text->anchorY = 0;
    text->x = g.sL + 5;
    text->y = g.sT + 15;
    text->alpha = 0;
    engine.tweens.to(text, {.y = g.sT + 5, .alpha = 1, .time = 1000, .easing = eng::Easing::InQuad});
}

// Cuts off the step before, whose narration may still be playing.
void Story::textSound(int n) {
    if (n < 1 || !g.soundOn) return;
    auto it = s.sound().find("text" + std::to_string(n - 1) + "Play");
    if (it != s.sound().end())
        if (auto* channel = std::get_if<eng::ChannelId>(&it->second)) book.audio.stop(*channel);
    it = s.sound().find("text");
    if (it == s.sound().end()) return;
    auto* text = std::get_if<std::vector<eng::SoundRef>>(&it->second);
    if (!text || n > static_cast<int>(text->size())) return;
    functions.playUnder((*text)[n - 1], "text" + std::to_string(n) + "Play", s);
}

void Story::char_show(const eng::ListPtr& list, bool on) {
    if (!list) return;
    for (const eng::Value& member : *list)
        if (eng::ObjRef o = member.obj()) o->visible = on;
}

// The opening poses; the dog's seated parts are shown after the upright ones are hidden, so the
// parts both share stay visible.
void Story::sceneSetup() {
    for (const char* pose :
         {"babu_kuprevtan", "babu_r", "bebo_kuprevtan", "bebo_qachva1", "bebo_qachva2", "zagli_dgas"})
        char_show(pose, false);
    char_show("zagli_zis", true);
    for (const char* pose : {"ertad1", "ertad2", "ertad3"}) char_show(pose, false);
    auto ka = progressSub("ka");
    ka->set("gaiqca", false);
    ka->set("dauzaxes", false);
    ka->set("count", 0);
    auto za = progressSub("za");
    za->set("gaekida", false);
    za->set("dauzaxes", false);
    za->set("click", false);
    za->set("count", 0);
    if (auto run = obj("zagli_midis")) run->set("count", 0);
}

void Story::startTimers() {
    s.after("text", 500, [this] {
        textChange(1);
        textSound(1);
    });
    struct Replay {
        const char* key;
        double ms;
        const char* object;
    };
    const Replay replays[] = {{"tagvi_tavi", 2000, "tagvi_tavi"},
                              {"babu_xeli1", 2000, "babu_xeli1"},
                              {"babu_dackeba_tvalebi", 500, "babu_tvalebi1"},
                              {"kata_kudi", 500, "kata_kudi"}};
    for (const Replay& r : replays)
        s.after(r.key, r.ms,
                [this, name = std::string(r.object)] { functions.spriteRandomPlay(obj(name), s); });
    const Replay blinks[] = {{"bebo_tvalebi", 200, "bebo_tvalebi"},
                             {"zagli_tvali", 500, "zagli_tvali"},
                             {"gogo_tvalebi", 300, "gogo_tvalebi"}};
    for (const Replay& b : blinks)
        s.after(b.key, b.ms, [this, name = std::string(b.object)] { tvaliBlink(obj(name)); });
    s.after("kuprevi_tvalebi", 1000, [this] { kupreviTvaliBlink(); });
}

}  // namespace pages

// The five calls: each caller turns, calls the next one by an event, and turns back.
#include "pages/scene1/story.h"

namespace pages {

// The grandmother is told at once; his head turns to her a moment later.
void Story::babuZaxili() {
    dispatchOn("bebo_midis", "babus_zaxili");
    s.after("babu_piri", 300, [this] {
        auto mouth = sprite("babu_piri");
        if (!mouth) return;
        setShown("babu_tavi_l", false);
        char_show("babu_r", true);
        mouth->play();
        functions.sound("babu2", s);
    });
}

bool Story::babuPiriSpriteListener(eng::Event& e) {
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    setPullLock(false);
    char_show("babu_r", false);
    setShown("babu_tavi_l", true);
    return true;
}

void Story::beboZaxili() {
    auto head = sprite("bebo_tavi2");
    if (!head) return;
    setPullLock(true);
    head->setSequence("right");
    head->play();
    functions.sound("bebo2", s);
}

void Story::gogoZaxili() {
    auto head = sprite("gogo_tavi2");
    if (!head) return;
    setPullLock(true);
    // Once the girl calls, the seated dog no longer barks at a tap.
    if (eng::ObjRef dog = obj("zagli")) dog->removeListener("tap", "zisTap");
    head->setSequence("right");
    head->play();
    functions.sound("gogo2", s);
}

// The grandmother's and the girl's head: turned, the mouth moves; turned back, the call is over.
bool Story::tavi2SpriteListener(eng::Event& e, const char* who, const char* flag) {
    const std::string w = who;
    auto head = sprite(w + "_tavi2");
    if (!head || e.spritePhase != eng::SpritePhase::Ended) return true;
    if (head->sequence() == "right") {
        auto mouth = sprite(w + "_piri");
        if (!mouth) return true;
        mouth->visible = true;
        mouth->play();
    } else if (head->sequence() == "left") {
        setPullLock(false);
        if (flag) progressSub(flag)->set("anim", false);
    }
    return true;
}

bool Story::piriSpriteListener(eng::Event& e, const char* who, const char* next, const char* event) {
    const std::string w = who;
    // The girl's mouth plays hidden as the page is built; only a mouth the call has shown calls.
    eng::ObjRef mouth = obj(w + "_piri");
    if (!mouth || !mouth->visible) return true;
    if (e.spritePhase == eng::SpritePhase::Began) dispatchOn(next, event);
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    setShown(w + "_piri", false);
    if (auto head = sprite(w + "_tavi2")) {
        head->setSequence("left");
        head->play();
    }
    return true;
}

void Story::zagliZaxili() {
    auto head = sprite("zagli_tavi2");
    if (!head) return;
    setPullLock(true);
    head->setSequence("right");
    head->play();
    functions.sound("zagli2", s);
}

// Its "left" is one frame of no time; its end still comes, and clears the flags.
bool Story::zagliTavi2SpriteListener(eng::Event& e) {
    auto head = sprite("zagli_tavi2");
    if (!head || e.spritePhase != eng::SpritePhase::Ended) return true;
    if (head->sequence() == "right") {
        char_show("zagli_ezaxis", true);
        playSprite("zagli_ena2");
    } else if (head->sequence() == "left") {
        setPullLock(false);
        progressSub("za")->set("anim", false);
    }
    return true;
}

bool Story::zagliPiriSpriteListener(eng::Event& e) {
    if (e.spritePhase == eng::SpritePhase::Began) dispatchOn("kata1", "zaglis_zaxili");
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    char_show("zagli_ezaxis", false);
    if (auto head = sprite("zagli_tavi2")) {
        head->setSequence("left");
        head->play();
    }
    return true;
}

void Story::kataZaxili() {
    auto head = sprite("kata_tavi2");
    if (!head) return;
    setPullLock(true);
    setShown("kata_qachavs", false);
    setShown("kata_tani2", true);
    head->visible = true;
    head->play();
    functions.sound("kata2", s);
}

bool Story::kataTavi2SpriteListener(eng::Event& e) {
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    dispatchOn("tagvi_midis", "katis_zaxili");
    setShown("kata_tani2", false);
    setShown("kata_tavi2", false);
    setShown("kata_qachavs", true);
    setPullLock(false);
    progressSub("ka")->set("anim", false);
    return true;
}

}  // namespace pages

// The five calls: each caller turns, calls the next one by its signal, and turns back.
#include "pages/scene1/chain.h"

namespace pages::story {

void Chain::zaxili(Caller caller) {
    switch (caller) {
        case Caller::Babu:
            return babuZaxili();
        case Caller::Bebo:
            return turnToCall(c_.cast.bebo_tavi2, "bebo2");
        case Caller::Gogo:
            return gogoZaxili();
        case Caller::Zagli:
            return turnToCall(c_.cast.zagli_tavi2, "zagli2");
        case Caller::Kata:
            return kataZaxili();
    }
}

// The grandmother is told at once; his head turns to her a moment later.
void Chain::babuZaxili() {
    c_.cast.bebo_midis.babus_zaxili.emit();
    c_.s.after(c_.cast.babu_piri.name(), 300, [this] {
        Cast& k = c_.cast;
        if (!k.babu_piri) return;
        setShown(k.babu_tavi_l, false);
        char_show(k.babu_r, true);
        k.babu_piri->play();
        c_.functions.sound("babu2", c_.s);
    });
}

bool Chain::babuPiriSpriteListener(const eng::Event& e) {
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    c_.setPullLock(false);
    char_show(c_.cast.babu_r, false);
    setShown(c_.cast.babu_tavi_l, true);
    return true;
}

// The caller turns to the next one with its call's sound; the head's end carries the call on.
void Chain::turnToCall(const Sprite& head, const char* sound) {
    if (!head) return;
    c_.setPullLock(true);
    head->setSequence("right");
    head->play();
    c_.functions.sound(sound, c_.s);
}

void Chain::gogoZaxili() {
    if (!c_.cast.gogo_tavi2) return;
    // Once the girl calls, the seated dog no longer barks at a tap.
    if (c_.cast.zagli) c_.cast.zagli->removeListener(eng::EventKind::Tap, "zisTap");
    turnToCall(c_.cast.gogo_tavi2, "gogo2");
}

// The grandmother's and the girl's head: turned, the mouth moves; turned back, the call is over.
bool Chain::tavi2SpriteListener(const eng::Event& e, const Sprite& head, const Sprite& mouth,
                                bool* callFlag) {
    if (!head || e.spritePhase != eng::SpritePhase::Ended) return true;
    if (head->sequence() == "right") {
        if (!mouth) return true;
        mouth->visible = true;
        mouth->play();
    } else if (head->sequence() == "left") {
        c_.setPullLock(false);
        if (callFlag) *callFlag = false;
    }
    return true;
}

bool Chain::piriSpriteListener(const eng::Event& e, const Sprite& mouth, const Sprite& head,
                               eng::Signal& next) {
    // The girl's mouth plays hidden as the page is built; only a mouth the call has shown calls.
    if (!mouth || !mouth->visible) return true;
    if (e.spritePhase == eng::SpritePhase::Began) next.emit();
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    mouth->visible = false;
    if (head) {
        head->setSequence("left");
        head->play();
    }
    return true;
}

// Its "left" is one frame of no time; its end still comes, and clears the flags.
bool Chain::zagliTavi2SpriteListener(const eng::Event& e) {
    auto& head = c_.cast.zagli_tavi2;
    if (!head || e.spritePhase != eng::SpritePhase::Ended) return true;
    if (head->sequence() == "right") {
        char_show(c_.cast.zagli_ezaxis, true);
        playSprite(c_.cast.zagli_ena2);
    } else if (head->sequence() == "left") {
        c_.setPullLock(false);
        c_.progress.za.anim = false;
    }
    return true;
}

bool Chain::zagliPiriSpriteListener(const eng::Event& e) {
    if (e.spritePhase == eng::SpritePhase::Began) c_.cast.kata1.zaglis_zaxili.emit();
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    char_show(c_.cast.zagli_ezaxis, false);
    if (auto& head = c_.cast.zagli_tavi2) {
        head->setSequence("left");
        head->play();
    }
    return true;
}

void Chain::kataZaxili() {
    Cast& k = c_.cast;
    if (!k.kata_tavi2) return;
    c_.setPullLock(true);
    setShown(k.kata_qachavs, false);
    setShown(k.kata_tani2, true);
    k.kata_tavi2->visible = true;
    k.kata_tavi2->play();
    c_.functions.sound("kata2", c_.s);
}

bool Chain::kataTavi2SpriteListener(const eng::Event& e) {
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    Cast& k = c_.cast;
    k.tagvi_midis.katis_zaxili.emit();
    setShown(k.kata_tani2, false);
    setShown(k.kata_tavi2, false);
    setShown(k.kata_qachavs, true);
    c_.setPullLock(false);
    c_.progress.ka.anim = false;
    return true;
}

}  // namespace pages::story

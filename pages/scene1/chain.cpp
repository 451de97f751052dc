// The calling chain: each newcomer pulls, then calls the next, who walks to the root.
#include "pages/scene1/chain.h"

namespace pages::story {

// Wires the chain as a relay: a figure's sprite events lead to its call, and the call is a signal
// on the next figure. The grandmother and the girl share two listeners, which are told apart by
// the head, mouth and outgoing signal passed in. Taps for pulling are not set here; they are added
// as a figure grips. The lambdas hold `this`, so the Chain must live as long as its listeners.
void Chain::attach() {
    Cast& k = c_.cast;
    // The string is the listener's key: dasackisiTap removes it by the same name, so the two must
    // stay equal.
    listenEach(k.babu_dasackisi, eng::EventKind::Tap, "dasackisiTap",
               [this](eng::Event&) { return dasackisiTap(); });
    listen(k.babu_midis, eng::EventKind::Sprite, "midisSpriteListener",
           [this](eng::Event& e) { return babuMidisSpriteListener(e); });
    listen(k.babu_piri, eng::EventKind::Sprite, "piriSpriteListener",
           [this](eng::Event& e) { return babuPiriSpriteListener(e); });
    k.bebo_midis.babus_zaxili.connect(k.bebo_midis, [this] { beboZaxiliListener(); });
    listen(k.bebo_midis, eng::EventKind::Tap, "midisTap", [this](eng::Event&) { return beboMidisTap(); });
    listen(k.bebo_tavi2, eng::EventKind::Sprite, "tavi2SpriteListener", [this](eng::Event& e) {
        return tavi2SpriteListener(e, c_.cast.bebo_tavi2, c_.cast.bebo_piri, nullptr);
    });
    listen(k.bebo_piri, eng::EventKind::Sprite, "piriSpriteListener", [this](eng::Event& e) {
        return piriSpriteListener(e, c_.cast.bebo_piri, c_.cast.bebo_tavi2, c_.cast.gogo_midis.bebos_zaxili);
    });
    k.gogo_midis.bebos_zaxili.connect(k.gogo_midis, [this] { gogoZaxiliListener(); });
    listen(k.gogo_midis, eng::EventKind::Tap, "midisTap", [this](eng::Event&) { return gogoMidisTap(); });
    listen(k.gogo_midis, eng::EventKind::Sprite, "midisSpriteListener",
           [this](eng::Event& e) { return gogoMidisSpriteListener(e); });
    listen(k.gogo_tavi2, eng::EventKind::Sprite, "tavi2SpriteListener", [this](eng::Event& e) {
        return tavi2SpriteListener(e, c_.cast.gogo_tavi2, c_.cast.gogo_piri, &c_.progress.go.anim);
    });
    listen(k.gogo_piri, eng::EventKind::Sprite, "piriSpriteListener", [this](eng::Event& e) {
        return piriSpriteListener(e, c_.cast.gogo_piri, c_.cast.gogo_tavi2, c_.cast.zagli1.gogos_zaxili);
    });
    listen(k.zagli_tavi2, eng::EventKind::Sprite, "tavi2SpriteListener",
           [this](eng::Event& e) { return zagliTavi2SpriteListener(e); });
    listen(k.zagli_ena2, eng::EventKind::Sprite, "piriSpriteListener",
           [this](eng::Event& e) { return zagliPiriSpriteListener(e); });
    listen(k.kata_tavi2, eng::EventKind::Sprite, "tavi2SpriteListener",
           [this](eng::Event& e) { return kataTavi2SpriteListener(e); });
    k.tagvi_midis.katis_zaxili.connect(k.tagvi_midis, [this] { tagviZaxiliListener(); });
    listen(k.tagvi_midis, eng::EventKind::Tap, "midisTap", [this](eng::Event&) { return tagviMidisTap(); });
}

// The grandfather sets off from his start figure, once.
bool Chain::dasackisiTap() {
    Cast& k = c_.cast;
    // Removed from every part before anything else, so a second tap on another part cannot restart
    // the walk.
    unlistenEach(k.babu_dasackisi, eng::EventKind::Tap, "dasackisiTap");
    char_show(k.babu_dasackisi, false);
    auto& walk = k.babu_midis;
    if (!walk) return true;
    if (k.babu_tvalebi1) k.babu_tvalebi1->set("disabled", true);  // the shared replay reads it
    walk->visible = true;
    walk->setSequence("go1");
    walk->play();
    return true;
}

// His two strides, each followed by a short pause; after the second he waits for the grip.
bool Chain::babuMidisSpriteListener(const eng::Event& e) {
    // Events other than the end of a stride pass through, and so does the end of "idle", which
    // would otherwise move him again.
    auto& walk = c_.cast.babu_midis;
    if (!walk || e.spritePhase != eng::SpritePhase::Ended) return true;
    const std::string seq = walk->sequence();
    if (seq != "go1" && seq != "go2") return true;
    // The name is captured by value because the callback runs 150 ms later, and it must act on the
    // stride that ended. The figure is looked up again there, since it may be gone by then.
    c_.s.after(c_.cast.babu_midis.name(), 150, [this, seq] {
        auto& w = c_.cast.babu_midis;
        if (!w) return;
        if (seq == "go1") {
            // With x1 at 279 the first stride lands at 339; the second puts him exactly on x1, y1.
            placeAt(w, w.x1 + 60, w.y1);
            w->setSequence("go2");
            w->play();
            return;
        }
        placeAt(w, w.x1, w.y1);
        w->setSequence("idle");
        // Listening starts only after the second stride, so a tap while he is still walking cannot
        // make him grip.
        listen(w, eng::EventKind::Tap, "kupreviTap", [this](eng::Event&) { return kupreviTap(); });
    });
    return true;
}

// The grip: the root gives a jolt and the tale's first stage begins.
bool Chain::kupreviTap() {
    Cast& k = c_.cast;
    Character& ba = c_.progress.ba;
    // The tap listener is not removed, so this flag is what keeps a repeat from resetting the
    // count and the stage.
    if (ba.kuprevtan) return true;
    setShown(k.babu_midis, false);
    char_show(k.babu_kuprevtan, true);
    for (const Sprite* part : {&k.babu_t_xeli1, &k.babu_t_xeli2, &k.kuprevi1}) playSprite(*part);
    ba.kuprevtan = true;
    ba.count = 0;
    // The count is cleared and the lock released before the pull listeners go on, so the first tap
    // on the gripping figure finds the state ready.
    c_.setPullLock(false);
    c_.setStage(Stage::Babu);
    listenEach(k.babu_kuprevtan, eng::EventKind::Tap, "qachva", [this](eng::Event&) { return c_.qachva(); });
    return true;
}

// A second for the call to carry before the grandmother comes; a late repeat lets nothing through.
void Chain::beboZaxiliListener() {
    c_.s.after(c_.cast.bebo_midis.name(), 1000, [this] {
        auto& walk = c_.cast.bebo_midis;
        // Everything is checked after the delay, not before it. If two calls come close together,
        // the first timer shows her and the second finds her visible. Once she has gripped she is
        // hidden again, but the stage is then Bebo, so a late timer still stops here.
        if (!walk || walk->visible || !c_.progress.be.dauzaxes || c_.stage() != Stage::Babu) return;
        c_.narration(2);
        char_show(c_.cast.bebo_dgas, false);
        walk->visible = true;
        walk->play();
    });
}

bool Chain::beboMidisTap() {
    auto& walk = c_.cast.bebo_midis;
    // Marks the walk as begun; without it a second tap would start another tween and run the
    // arrival twice.
    if (!walk || walk.click) return true;
    walk.click = true;
    walk->setSequence("go");
    walk->play();
    // The walk lasts as long as the tween, not the sequence, so the arrival pauses the sprite
    // itself. It then swaps in the gripping pose, opens the Bebo stage and only now makes her
    // parts tappable for pulling.
    c_.engine.tweens.to(walk, {.x = walk.x1, .y = walk.y1, .time = 1500, .onComplete = [this] {
                                   Cast& k = c_.cast;
                                   if (!k.bebo_midis) return;
                                   k.bebo_midis->visible = false;
                                   k.bebo_midis->pause();
                                   char_show(k.bebo_kuprevtan, true);
                                   playSprite(k.bebo_xeli21);
                                   c_.setStage(Stage::Bebo);
                                   c_.progress.be.count = 0;
                                   listenEach(k.bebo_kuprevtan, eng::EventKind::Tap, "qachva",
                                              [this](eng::Event&) { return c_.qachva(); });
                               }});
    return true;
}

// The girl stops watering and turns to go; the call reaches her once.
void Chain::gogoZaxiliListener() {
    Cast& k = c_.cast;
    c_.narration(3);
    // Disconnecting here keeps a repeated call from replaying the narration or hiding her standing
    // parts again.
    k.gogo_midis.bebos_zaxili.disconnect();
    if (k.wvetebi) {
        k.wvetebi->pause();
        k.wvetebi->visible = false;
    }
    // This hides sura2 with the rest of the list; the walk brings it back when she sets it down.
    char_show(k.gogo_dgas, false);
    setShown(k.gogo_midis, true);
}

bool Chain::gogoMidisTap() {
    auto& walk = c_.cast.gogo_midis;
    if (!walk || walk.clicked) return true;
    // Set once and never cleared here, so later taps cannot throw her back to go2 in the middle of
    // the walk.
    walk.clicked = true;
    walk->setSequence("go2");
    walk->play();
    return true;
}

// Her walk: turning, setting the jug down, the steps to the root, and the grip.
bool Chain::gogoMidisSpriteListener(const eng::Event& e) {
    // Each ended sequence starts the next, so the names form a small state machine: go2, go3, go4,
    // go5, then the grip. An unknown name, such as go1, falls through without effect.
    Cast& k = c_.cast;
    auto& walk = k.gogo_midis;
    if (!walk || e.spritePhase != eng::SpritePhase::Ended) return true;
    const std::string seq = walk->sequence();
    auto next = [&](const char* n) {
        walk->setSequence(n);
        walk->play();
    };
    if (seq == "go2") {
        next("go3");
    } else if (seq == "go3") {
        if (k.sura2) {
            k.sura2->visible = true;
            // The jug is left standing at the same point as the last entries of Cast's xc and yc.
            placeAt(k.sura2, 911, 468);
        }
        next("go4");
        // The tween has no completion callback: the grip follows the end of go5, so a change to
        // this time or to the lengths of go4 and go5 must keep her arrival ahead of the grip.
        c_.engine.tweens.to(walk, {.x = walk.x1, .y = walk.y1, .time = 2500});
    } else if (seq == "go4") {
        next("go5");
    } else if (seq == "go5") {
        walk->visible = false;
        char_show(k.gogo_kuprevtan, true);
        listenEach(k.gogo_kuprevtan, eng::EventKind::Tap, "qachva",
                   [this](eng::Event&) { return c_.qachva(); });
        playSprite(k.gogo_kuprevtan_xeli1);
        playSprite(k.gogo_kuprevtan_xeli2);
        c_.progress.go.count = 0;
        c_.setStage(Stage::Gogo);
    }
    return true;
}

// The mouse leaves its hole for good: no more peeping, whether it hid or not.
void Chain::tagviZaxiliListener() {
    Cast& k = c_.cast;
    // The peeping timer is keyed by the head's name. It is cancelled before the parts are hidden,
    // so it cannot fire afterwards and show them again.
    c_.s.cancelTimer(k.tagvi_tavi.name());
    c_.narration(6);
    k.tagvi_midis.katis_zaxili.disconnect();
    // Sprites and images are different Ref types, so they are converted to ObjRef to share one
    // loop.
    for (const eng::ObjRef& part :
         {eng::ObjRef(k.tagvi_tani), eng::ObjRef(k.tagvi_tavi), eng::ObjRef(k.tagvi_tavi2)})
        setShown(part, false);
    setShown(k.tagvi_midis, true);
}

// One dash to the root; a second tap on the way would arrive twice.
bool Chain::tagviMidisTap() {
    auto& walk = c_.cast.tagvi_midis;
    if (!walk || walk.clicked) return true;
    walk.clicked = true;
    c_.functions.sound("tagvi", c_.s);
    // Arrival is handed to the context when the 300 ms are over, so whatever tagviArrival does
    // starts with the mouse already at x1, y1.
    c_.engine.tweens.to(
        walk, {.x = walk.x1, .y = walk.y1, .time = 300, .onComplete = [this] { c_.tagviArrival(); }});
    return true;
}

}  // namespace pages::story

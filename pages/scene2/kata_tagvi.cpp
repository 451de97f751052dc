/*
 * Drives two sprite characters, kata and tagvi, as small state machines whose next state is chosen
 * when a sprite sequence ends. A tap sends kata through "up", a three-second hold and "down",
 * after which it listens for taps again. tagviTimer or a tap sends tagvi through "down", ten
 * "walk" cycles and "up". The clicked flags block a second run while one is under way, and timers
 * from s fill the pauses.
 */
#include "pages/scene2/final.h"

namespace pages {

namespace {
void setShown(const eng::ObjRef& o, bool on) {
    if (o) o->visible = on;
}
}  // namespace

// The listener name must match the one kataTap removes; the pair of calls takes the tap away for
// the length of a cycle.
void Final::kataListen() {
    if (kata) kata->addListener(eng::EventKind::Tap, "kataTap", [this](eng::Event&) { return kataTap(); });
}

bool Final::kataTap() {
    if (!kata || kata.clicked) return true;
    kata->removeListener(eng::EventKind::Tap, "kataTap");
    kata.clicked = true;
    functions.sound("kata", s);
    setShown(kata_piri, true);
    // The loose parts are hidden at the moment the sprite starts, 300 ms after the tap;
    // kata_gugebi1 stays 100 ms longer.
    s.after(kata_piri.name(), 300, [this] {
        if (!kata) return;
        for (const eng::ObjRef& part :
             {eng::ObjRef(kata_piri), eng::ObjRef(kata_tvalebi1), eng::ObjRef(kudi)})
            setShown(part, false);
        kata->play();
    });
    s.after(kata_gugebi1.name(), 400, [this] {
        if (kata) setShown(kata_gugebi1, false);
    });
    return true;
}

bool Final::kataSpriteListener(const eng::Event& e) {
    if (!kata) return false;
    // Both sequences report Ended here, so the current name decides: "up" leads to the hold,
    // "down" to the reset in the last branch.
    const bool up = kata->sequence() == "up";
    if (e.spritePhase == eng::SpritePhase::Ended && up) {
        setShown(kata_gugebi2, true);
        setShown(kata_tvalebi2, true);
        s.after(kata.name(), 3000, [this] {
            if (!kata) return;
            setShown(kata_tvalebi2, false);
            kata->setSequence("down");
            kata->play();
        });
    } else if (e.spritePhase == eng::SpritePhase::Next && !up) {
        setShown(kata_gugebi2, false);
    } else if (e.spritePhase == eng::SpritePhase::Ended) {
        for (const eng::ObjRef& part :
             {eng::ObjRef(kata_gugebi1), eng::ObjRef(kata_tvalebi1), eng::ObjRef(kudi)})
            setShown(part, true);
        kata->setSequence("up");
        kata->pause();
        // Without this, kataTap would return early despite the listener added next.
        kata.clicked = false;
        kataListen();
    }
    return false;
}

bool Final::tagviTap() {
    tagviOuting();
    return true;
}

void Final::tagviOuting() {
    if (!tagvi || tagvi.clicked) return;
    tagvi.wCount = 0;
    tagvi.clicked = true;
    functions.sound("tagvi", s);
    tagvi->setSequence("down");
    tagvi->play();
}

bool Final::tagviSpriteListener(const eng::Event& e) {
    if (!tagvi || e.spritePhase != eng::SpritePhase::Ended) return false;
    const std::string& seq = tagvi->sequence();
    if (seq == "down") {
        tagvi->setSequence("walk");
        tagvi->play();
    } else if (seq == "walk") {
        tagviStep();
    } else if (seq == "up") {
        // With a wMax of 3, the third "up" of a round turns the image round and reverses dx, so
        // the next round walks back.
        if (++tagvi.wTotal >= tagvi.wMax) {
            tagvi->xScale = -tagvi->xScale;
            tagvi.dx = -tagvi.dx;
            // This is the wrapper's own flag, not the image's visibility. Clearing it lets
            // tagviTimer begin a new round; until then further outings come from taps.
            tagvi.visible = false;
        }
        tagvi.clicked = false;
    }
    return false;
}

// One step of dx at the end of each walk cycle; ten of them make an outing.
void Final::tagviStep() {
    if (!tagvi) return;
    ++tagvi.wCount;
    // The zero-time tween jumps, and its completion stores the new position before the next cycle
    // starts, so steps add up. With a dx of -20, say, x goes 1120, 1100, 1080 and reaches 920
    // after ten.
    engine.tweens.to(tagvi, {.x = tagvi.x0 + tagvi.dx, .y = tagvi.y0, .time = 0, .onComplete = [this] {
                                 if (!tagvi) return;
                                 tagvi.x0 = tagvi->x;
                                 tagvi.y0 = tagvi->y;
                                 if (tagvi.wCount < 10) {
                                     tagvi->setSequence("walk");
                                     tagvi->play();
                                     return;
                                 }
                                 tagvi->pause();
                                 tagvi->setSequence("up");
                                 tagvi->play();
                             }});
}

void Final::tagviTimer() {
    if (!tagvi || tagvi.visible) return;
    tagvi.wTotal = 0;
    tagvi.visible = true;
    tagviOuting();
}

}  // namespace pages

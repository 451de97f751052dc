// How each figure on the title page answers a tap.
#include "engine/alert.h"
#include "pages/scene0/title.h"

namespace pages {

using eng::Easing;

// Three pecks, silent; a tap or a timed peck during them is dropped.
bool Title::qatamiTap(Hen& hen) {
    // A hen with no picture is turned away. Peck i turns to r degrees over 100 ms from 250 * i and
    // comes back over 150, so pecks start at 0, 250 and 500 ms and the round ends at 750.
    if (!hen || hen.click) return false;
    hen.click = true;
    const double r = hen.r;
    for (int i = 0; i < 3; ++i) {
        const double at = 250.0 * i;
        engine.tweens.to(hen, {.rotation = r, .time = 100, .delay = at, .easing = Easing::InQuad});
        std::function<void()> done;
        // Lowered at the first return, at 250 ms, the flag would let a second round's tweens fight
        // over the same rotation.
        if (i == 2) done = [&hen] { hen.click = false; };
        engine.tweens.to(
            hen,
            {.rotation = 0, .time = 150, .delay = at + 100, .easing = Easing::InQuad, .onComplete = done});
    }
    return false;
}

// The parts that give way to the laughing root, and come back when it ends.
void Title::laughHides(double alpha) {
    for (const eng::ObjRef& part : {eng::ObjRef(kuprevi), eng::ObjRef(kuprevi_piri),
                                    eng::ObjRef(kuprevi_tvalebi1), eng::ObjRef(kuprevi_gugebi)})
        if (part) part->alpha = alpha;
    for (const Image& leaf : qochori)
        if (leaf) leaf->alpha = alpha;
}

bool Title::kupreviTap(eng::Event&) {
    // Both pictures are required: it is the end of kuprevi2's play that lowers the flag, so
    // without kuprevi2 the root would stay busy.
    if (!kuprevi || !kuprevi2 || kuprevi.clicked || s.hasSound("siciliPlay")) return false;
    functions.sound("sicili", s);
    kuprevi.clicked = true;
    laughHides(0);
    kuprevi2->alpha = 1;
    kuprevi2->play();
    return false;
}

bool Title::kuprevi2SpriteListener(eng::Event& e) {
    if (!kuprevi2 || e.spritePhase != eng::SpritePhase::Ended) return true;
    kuprevi2->alpha = 0;
    kuprevi.clicked = false;
    laughHides(1);
    return true;
}

// The root's pupils glance aside and come home; a second glance while one runs is ignored.
void Title::kupreviTvalebi(Glance direction) {
    auto& gugebi = kuprevi_gugebi;
    if (!gugebi || kupreviLooks) return;
    kupreviLooks = true;
    const double toX = direction == Glance::Left ? 511 : 541, toY = 432;
    engine.tweens.to(gugebi, {.x = toX, .y = toY, .time = 400, .delay = 200, .easing = Easing::InQuad});
    // Home is read now, while the first tween still waits out its delay. The way out runs from 200
    // to 600 ms, the way back from 1000 to 1400; a glance begun in between would take a passing
    // place for home.
    engine.tweens.to(gugebi, {.x = gugebi->x,
                              .y = gugebi->y,
                              .time = 400,
                              .delay = 1000,
                              .easing = Easing::InQuad,
                              .onComplete = [this] { kupreviLooks = false; }});
}

bool Title::kataTap(eng::Event&) {
    if (!kata || kata.click || s.hasSound("kataPlay")) return true;
    kata.click = true;
    // The eyes' flashes must not show over the playing cat. Using visible leaves the alpha set at
    // build alone; kataSpriteListener undoes it.
    if (kata_tvalebi) kata_tvalebi->visible = false;
    functions.sound("kata", s);
    kata->play();
    return true;
}

bool Title::kataSpriteListener(eng::Event& e) {
    if (!kata || e.spritePhase != eng::SpritePhase::Ended) return true;
    kata.click = false;
    if (kata_tvalebi) kata_tvalebi->visible = true;
    return true;
}

bool Title::nod(bool& busy, std::initializer_list<NodPart> parts, Glance glance) {
    // The flag belongs to the caller and must outlive the tweens, which lower it by reference. It
    // also keeps a second nod from reading a y that is halfway down as the resting place.
    if (busy) return true;
    busy = true;
    for (const NodPart& p : parts) {
        const eng::ObjRef& o = p.o;
        if (!o) continue;
        if (p.arm) {
            // An arm turns to a fixed angle and back to 0, so it must rest at 0. Its return, over
            // at 900 ms, frees the figure, so the list needs an arm.
            engine.tweens.to(o, {.rotation = p.armRotation, .time = 200});
            engine.tweens.to(
                o, {.rotation = 0, .time = 200, .delay = 700, .onComplete = [&busy] { busy = false; }});
        } else {
            // A part resting at y 300 with a down of 5 goes to 305 and is home at 900 ms, with the
            // arms.
            engine.tweens.to(o, {.y = o->y + p.down, .time = 200, .easing = Easing::InQuad});
            engine.tweens.to(o, {.y = o->y, .time = 200, .delay = 700, .easing = Easing::InQuad});
        }
    }
    // The glance takes 1400 ms and the nod 900, so a nod begun 1000 ms after the last goes without
    // a glance.
    kupreviTvalebi(glance);
    return true;
}

bool Title::beboTap(eng::Event&) {
    return nod(beboClicked,
               {{bebo_tavi, 5},
                {bebo_gugebi, 5},
                {bebo_tvalebi, 5},
                {bebo_piri, 4},
                {bebo_xeli1, 0, -10, true},
                {bebo_xeli2, 0, 10, true}},
               Glance::Left);
}

bool Title::babuTap(eng::Event&) {
    // He has his own flag, so both grandparents can nod at once. babu_tvalebi moves even while
    // hidden.
    return nod(babuClicked,
               {{babu_tavi, 5},
                {babu_gugebi, 5},
                {babu_tvalebi, 5},
                {babu_tani, 2},
                {babu_xeli1, 0, 10, true},
                {babu_xeli2, 0, -10, true}},
               Glance::Right);
}

// His closed eyes show only while they play.
bool Title::babu_tvalebiSpriteListener(eng::Event& e) {
    auto& eyes = babu_tvalebi;
    if (!eyes) return true;
    if (e.spritePhase == eng::SpritePhase::Began) eyes->visible = true;
    if (e.spritePhase == eng::SpritePhase::Ended) eyes->visible = false;
    return true;
}

bool Title::tagviTap(eng::Event&) {
    if (!tagvi_tani || !tagvi_tavi1 || !tagvi_tavi2 || tagvi_tani.clicked) return true;
    functions.sound("tagvi", s);
    tagvi_tani.clicked = true;
    tagvi_tavi1->alpha = 0;
    tagvi_tavi2->alpha = 1;
    // The flag stays up as long as the swapped picture, and the refs are tested again because they
    // may be empty by then.
    s.after(tagvi_tani.name(), 500, [this] {
        if (!tagvi_tani || !tagvi_tavi1 || !tagvi_tavi2) return;
        tagvi_tavi1->alpha = 1;
        tagvi_tavi2->alpha = 0;
        tagvi_tani.clicked = false;
    });
    return true;
}

bool Title::zagliTap(eng::Event&) {
    auto& ena = zagli_ena;
    // The ears' return clears the flag, so without them the dog would stay busy for good.
    if (!ena || !zagli_kuri1 || !zagli_kuri2 || zagliClicked || s.hasSound("zagliPlay")) return true;
    zagliClicked = true;
    ena->pause();
    ena->setFrame(1);
    functions.sound("zagli", s);
    struct Move {
        eng::ObjRef o;
        double up, yScale;
        bool ear;
    };
    const Move moves[] = {{zagli_kba, 0, 1, false},
                          {zagli_kbilebi, 0, 1, false},
                          {zagli_ena, 1, 1, false},
                          {zagli_kuri1, 3, 0.9, true},
                          {zagli_kuri2, 3, 0.9, true}};
    for (const Move& m : moves) {
        const eng::ObjRef& o = m.o;
        if (!o) continue;
        engine.tweens.to(o, {.y = o->y - m.up, .yScale = m.yScale, .rotation = 5, .time = 100});
        std::function<void()> back;
        if (m.ear) {
            // Both ears carry this, so it runs twice at about 800 ms; the second run sets the same
            // state again.
            back = [this] {
                zagliClicked = false;
                if (zagli_ena) zagli_ena->play();
            };
        }
        engine.tweens.to(
            o, {.y = o->y, .yScale = 1, .rotation = 0, .time = 100, .delay = 700, .onComplete = back});
    }
    return true;
}

}  // namespace pages

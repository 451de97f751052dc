// How each figure on the title page answers a tap.
#include "engine/alert.h"
#include "pages/scene0/title.h"

namespace pages {

using eng::Easing;

// Three pecks, silent; a tap or a timed peck during them is dropped.
bool Title::qatamiTap(eng::Event& e) {
    auto hen = e.target;
    if (!hen || hen->flag("click")) return false;
    hen->set("click", true);
    const double r = hen->num("r");
    for (int i = 0; i < 3; ++i) {
        const double at = 250.0 * i;
        engine.tweens.to(hen, {.rotation = r, .time = 100, .delay = at, .easing = Easing::InQuad});
        std::function<void()> done;
        if (i == 2) done = [hen] { hen->set("click", false); };
        engine.tweens.to(
            hen,
            {.rotation = 0, .time = 150, .delay = at + 100, .easing = Easing::InQuad, .onComplete = done});
    }
    return false;
}

// The parts that give way to the laughing root, and come back when it ends.
const char* const laughHides[] = {"kuprevi",  "kuprevi_piri", "kuprevi_tvalebi1", "kuprevi_gugebi",
                                  "qochori1", "qochori2",     "qochori3",         "qochori4"};

bool Title::kupreviTap(eng::Event&) {
    auto kuprevi = obj("kuprevi");
    auto kuprevi2 = sprite("kuprevi2");
    if (!kuprevi || !kuprevi2 || kuprevi->flag("clicked") || s.hasSound("siciliPlay")) return false;
    functions.sound("sicili", s);
    kuprevi->set("clicked", true);
    for (const char* part : laughHides) {
        if (auto o = obj(part)) o->alpha = 0;
    }
    kuprevi2->alpha = 1;
    kuprevi2->play();
    return false;
}

bool Title::kuprevi2SpriteListener(eng::Event& e) {
    auto kuprevi2 = sprite("kuprevi2");
    if (!kuprevi2 || e.spritePhase != eng::SpritePhase::Ended) return true;
    kuprevi2->alpha = 0;
    if (auto kuprevi = obj("kuprevi")) kuprevi->set("clicked", false);
    for (const char* part : laughHides) {
        if (auto o = obj(part)) o->alpha = 1;
    }
    return true;
}

// The root's pupils glance aside and come home; a second glance while one runs is ignored.
void Title::kupreviTvalebi(const std::string& direction) {
    auto gugebi = obj("kuprevi_gugebi");
    if (!gugebi || s.flag("kupreviLooks")) return;
    s.setFlag("kupreviLooks", true);
    const double toX = direction == "left" ? 511 : 541, toY = 432;
    engine.tweens.to(gugebi, {.x = toX, .y = toY, .time = 400, .delay = 200, .easing = Easing::InQuad});
    engine.tweens.to(gugebi, {.x = gugebi->x,
                              .y = gugebi->y,
                              .time = 400,
                              .delay = 1000,
                              .easing = Easing::InQuad,
                              .onComplete = [this] { s.setFlag("kupreviLooks", false); }});
}

bool Title::kataTap(eng::Event&) {
    auto kata = sprite("kata");
    if (!kata || kata->flag("click") || s.hasSound("kataPlay")) return true;
    kata->set("click", true);
    if (auto eyes = obj("kata_tvalebi")) eyes->visible = false;
    functions.sound("kata", s);
    kata->play();
    return true;
}

bool Title::kataSpriteListener(eng::Event& e) {
    auto kata = sprite("kata");
    if (!kata || e.spritePhase != eng::SpritePhase::Ended) return true;
    kata->set("click", false);
    if (auto eyes = obj("kata_tvalebi")) eyes->visible = true;
    return true;
}

bool Title::nod(const char* flag, std::initializer_list<NodPart> parts, const char* glance) {
    if (s.flag(flag)) return true;
    s.setFlag(flag, true);
    const std::string busy = flag;
    for (const NodPart& p : parts) {
        auto o = obj(p.name);
        if (!o) continue;
        if (p.arm) {
            engine.tweens.to(o, {.rotation = p.armRotation, .time = 200});
            engine.tweens.to(o, {.rotation = 0, .time = 200, .delay = 700, .onComplete = [this, busy] {
                                     s.setFlag(busy, false);
                                 }});
        } else {
            engine.tweens.to(o, {.y = o->y + p.down, .time = 200, .easing = Easing::InQuad});
            engine.tweens.to(o, {.y = o->y, .time = 200, .delay = 700, .easing = Easing::InQuad});
        }
    }
    kupreviTvalebi(glance);
    return true;
}

bool Title::beboTap(eng::Event&) {
    return nod("beboClicked",
               {{"bebo_tavi", 5},
                {"bebo_gugebi", 5},
                {"bebo_tvalebi", 5},
                {"bebo_piri", 4},
                {"bebo_xeli1", 0, -10, true},
                {"bebo_xeli2", 0, 10, true}},
               "left");
}

bool Title::babuTap(eng::Event&) {
    return nod("babuClicked",
               {{"babu_tavi", 5},
                {"babu_gugebi", 5},
                {"babu_tvalebi", 5},
                {"babu_tani", 2},
                {"babu_xeli1", 0, 10, true},
                {"babu_xeli2", 0, -10, true}},
               "right");
}

// His closed eyes show only while they play.
bool Title::babu_tvalebiSpriteListener(eng::Event& e) {
    auto eyes = obj("babu_tvalebi");
    if (!eyes) return true;
    if (e.spritePhase == eng::SpritePhase::Began) eyes->visible = true;
    if (e.spritePhase == eng::SpritePhase::Ended) eyes->visible = false;
    return true;
}

bool Title::tagviTap(eng::Event&) {
    auto tani = obj("tagvi_tani");
    auto tavi1 = obj("tagvi_tavi1");
    auto tavi2 = obj("tagvi_tavi2");
    if (!tani || !tavi1 || !tavi2 || tani->flag("clicked")) return true;
    functions.sound("tagvi", s);
    tani->set("clicked", true);
    tavi1->alpha = 0;
    tavi2->alpha = 1;
    s.after("tagvi_tani", 500, [tani, tavi1, tavi2] {
        if (!tani || !tavi1 || !tavi2) return;
        tavi1->alpha = 1;
        tavi2->alpha = 0;
        tani->set("clicked", false);
    });
    return true;
}

bool Title::zagliTap(eng::Event&) {
    auto ena = sprite("zagli_ena");
    // The ears' return clears the flag, so without them the dog would stay busy for good.
    if (!ena || !obj("zagli_kuri1") || !obj("zagli_kuri2") || s.flag("zagliClicked") ||
        s.hasSound("zagliPlay"))
        return true;
    s.setFlag("zagliClicked", true);
    ena->pause();
    ena->setFrame(1);
    functions.sound("zagli", s);
    struct Move {
        const char* name;
        double up, yScale;
        bool ear;
    };
    const Move moves[] = {{"zagli_kba", 0, 1, false},
                          {"zagli_kbilebi", 0, 1, false},
                          {"zagli_ena", 1, 1, false},
                          {"zagli_kuri1", 3, 0.9, true},
                          {"zagli_kuri2", 3, 0.9, true}};
    for (const Move& m : moves) {
        auto o = obj(m.name);
        if (!o) continue;
        engine.tweens.to(o, {.y = o->y - m.up, .yScale = m.yScale, .rotation = 5, .time = 100});
        std::function<void()> back;
        if (m.ear) {
            back = [this, ena] {
                s.setFlag("zagliClicked", false);
                if (ena) ena->play();
            };
        }
        engine.tweens.to(
            o, {.y = o->y, .yScale = 1, .rotation = 0, .time = 100, .delay = 700, .onComplete = back});
    }
    return true;
}

}  // namespace pages

// The figures' own small reactions while they wait: the resting grandfather, the grandmother's
// hand, the girl's watering with the mouse hiding from it, and the dogs' barks.
#include "pages/scene1/story.h"
#include "shell/book.h"

namespace pages {

namespace {

eng::Ref<eng::Sprite> spriteOf(const eng::ObjRef& o) { return o.as<eng::Sprite>(); }

void showObj(const eng::ObjRef& o, bool on) {
    if (o) o->visible = on;
}

}  // namespace

// His waving arm comes in front of his head while it waves; afterwards the head is in front again.
bool Story::xeli1SpriteListener(eng::Event& e) {
    auto arm = spriteOf(e.target);
    if (!arm) return true;
    if (e.spritePhase == eng::SpritePhase::Next && arm->frame() == 2) {
        arm->toFront();
    } else if (e.spritePhase == eng::SpritePhase::Ended) {
        for (const char* part : {"babu_tavi1", "babu_gugebi1", "babu_tvalebi1"})
            if (auto o = obj(part)) o->toFront();
    }
    return true;
}

// His resting eyelids are seen only while they play, and never once he has set off.
bool Story::tvalebi1SpriteListener(eng::Event& e) {
    if (!e.target) return true;
    if (e.spritePhase == eng::SpritePhase::Began && !e.target->flag("disabled")) e.target->visible = true;
    if (e.spritePhase == eng::SpritePhase::Ended) e.target->visible = false;
    return true;
}

bool Story::mofereba(eng::Event& e) {
    (void)e;
    auto hand = spriteOf(obj("bebo_xeli11"));
    if (beboActs->flag("click") || !hand || !obj("bebo_maja")) return true;
    beboActs->set("click", true);
    hand->setSequence("up");
    hand->play();
    return true;
}

// The hand goes up, the maja plays, the hand comes down and the maja fades with its first step.
bool Story::moferebaSpriteListener(eng::Event& e) {
    auto hand = spriteOf(e.target);
    auto maja = spriteOf(obj("bebo_maja"));
    if (!hand || !maja) return true;
    if (hand->sequence() == "up" && e.spritePhase == eng::SpritePhase::Ended) {
        maja->alpha = 1;
        maja->play();
    } else if (hand->sequence() == "down" && e.spritePhase == eng::SpritePhase::Next) {
        maja->alpha = 0;
    } else if (hand->sequence() == "down" && e.spritePhase == eng::SpritePhase::Ended) {
        beboActs->set("click", false);
        hand->setSequence("up");
        hand->pause();
    }
    return true;
}

bool Story::majaSpriteListener(eng::Event& e) {
    auto hand = spriteOf(obj("bebo_xeli11"));
    if (e.spritePhase != eng::SpritePhase::Ended || !hand) return true;
    hand->setSequence("down");
    hand->play();
    return true;
}

bool Story::rckavs(eng::Event& e) {
    (void)e;
    auto drops = spriteOf(obj("wvetebi"));
    if (gogoActs->flag("click") || !drops || !obj("gogo_tani") || !obj("gogo_tavi")) return true;
    gogoActs->set("click", true);
    for (const char* rest : {"gogo_xeli21", "gogo_xeli22", "sura2"}) showObj(obj(rest), false);
    for (const char* watering : {"gogo_xeli1", "gogo_xeli2", "sura1"}) showObj(obj(watering), true);
    drops->visible = true;
    drops->play();
    return true;
}

bool Story::wkaliSpriteListener(eng::Event& e) {
    if (e.spritePhase == eng::SpritePhase::Began) {
        imaleba();
    } else if (e.spritePhase == eng::SpritePhase::Ended) {
        for (const char* watering : {"gogo_xeli1", "gogo_xeli2", "sura1"}) showObj(obj(watering), false);
        for (const char* rest : {"gogo_xeli21", "gogo_xeli22", "sura2"}) showObj(obj(rest), true);
        showObj(e.target, false);
        gogoActs->set("click", false);
        s.after("tagvi_tani", 1000, [this] { gamodis(); });
    }
    return true;
}

// The mouse runs into its hole. What was pending of its coming out waits for this watering's end.
void Story::imaleba() {
    auto body = spriteOf(obj("tagvi_tani"));
    if (!body) return;
    s.cancelTimer("tagvi_tani");
    s.cancelTimer("tagvi_tavi2");
    body->setSequence("go");
    body->play();
    functions.sound("tagvi", s);
}

bool Story::tagvi_taniSpriteListener(eng::Event& e) {
    auto body = spriteOf(e.target);
    if (!body || body->sequence() != "go") return true;
    if (e.spritePhase == eng::SpritePhase::Next) {
        showObj(obj("tagvi_tavi"), false);
        showObj(obj("tagvi_tavi2"), false);
    } else if (e.spritePhase == eng::SpritePhase::Ended) {
        e.target->visible = false;
        progressSub("ta")->set("daimala", true);
    }
    return true;
}

// The mouse peeks out of its hole, and 2000 ms later sits again, unless it is being watered.
void Story::gamodis() {
    auto drops = spriteOf(obj("wvetebi"));
    auto body = spriteOf(obj("tagvi_tani"));
    auto ta = progressSub("ta");
    if (!body || (drops && drops->isPlaying()) || !ta->flag("daimala")) return;
    body->setSequence("idle");
    showObj(obj("tagvi_tavi2"), true);
    s.after("tagvi_tavi2", 2000, [this, ta] {
        auto drops = spriteOf(obj("wvetebi"));
        if (drops && drops->isPlaying()) return;
        showObj(obj("tagvi_tavi2"), false);
        showObj(obj("tagvi_tavi"), true);
        showObj(obj("tagvi_tani"), true);
        ta->set("daimala", false);
    });
}

// The ears squash and rise for 100 ms, hold 700 ms and come back in 100 ms.
void Story::zagliEars(std::function<void()> onBack) {
    auto kuri1 = obj("zagli_kuri1"), kuri2 = obj("zagli_kuri2");
    for (int i = 0; i < 2; ++i) {
        const eng::ObjRef ear = i == 0 ? kuri1 : kuri2;
        const double y = ear->y;
        std::function<void()> back = i == 1 ? onBack : nullptr;
        engine.tweens.to(
            ear,
            {.y = y - 3, .yScale = 0.9, .rotation = 5, .time = 100, .onComplete = [this, ear, y, back] {
                 engine.tweens.to(
                     ear,
                     {.y = y, .yScale = 1, .rotation = 0, .time = 100, .delay = 700, .onComplete = back});
             }});
    }
}

bool Story::zisTap(eng::Event& e) {
    (void)e;
    auto za = progressSub("za");
    auto tongue = spriteOf(obj("zagli_ena"));
    if (za->flag("click") || za->flag("dauzaxes") || !tongue || !obj("zagli_kuri1") || !obj("zagli_kuri2"))
        return true;
    za->set("click", true);
    tongue->setFrame(1);
    tongue->pause();
    functions.sound("zagli", s);
    for (const char* part : {"zagli_kba", "zagli_kbilebi", "zagli_ena"}) {
        auto o = obj(part);
        if (!o) continue;
        const double y = o->y;
        const double rise = std::string(part) == "zagli_ena" ? 1 : 0;
        engine.tweens.to(o, {.y = y - rise, .rotation = 5, .time = 100, .onComplete = [this, o, y] {
                                 engine.tweens.to(o, {.y = y, .rotation = 0, .time = 100, .delay = 700});
                             }});
    }
    zagliEars([this, za, tongue] {
        za->set("click", false);
        if (tongue) tongue->play();
    });
    return true;
}

// The upright dog barks with its ears alone; the cat is held and the tail keeps still meanwhile.
void Story::dgasBark() {
    auto za = progressSub("za"), ka = progressSub("ka");
    auto tongue = spriteOf(obj("zagli_ena"));
    if (za->flag("click") || !tongue || !obj("zagli_kuri1") || !obj("zagli_kuri2")) return;
    za->set("click", true);
    tongue->setFrame(1);
    tongue->pause();
    ka->set("click", true);
    functions.sound("zagli", s);
    auto tail = obj("zagli1_kudi");
    if (tail) tail->set("pause", true);
    zagliEars([this, za, ka, tongue, tail] {
        za->set("click", false);
        ka->set("click", false);
        if (tongue) tongue->play();
        if (!tail) return;
        tail->set("pause", false);
        if (!tail->flag("wagging")) kudi();
    });
}

}  // namespace pages

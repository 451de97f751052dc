// The figures' own small reactions while they wait: the resting grandfather, the grandmother's
// hand, the girl's watering with the mouse hiding from it, and the dogs' barks.
#include "pages/scene1/ambient.h"

namespace pages::story {

// His waving arm comes in front of his head while it waves; afterwards the head is in front again.
bool Ambient::xeli1SpriteListener(const eng::Event& e) {
    Cast& k = c_.cast;
    auto& arm = k.babu_xeli1;
    if (!arm) return true;
    if (e.spritePhase == eng::SpritePhase::Next && arm->frame() == 2) {
        arm->toFront();
    } else if (e.spritePhase == eng::SpritePhase::Ended) {
        for (const eng::ObjRef& part :
             {eng::ObjRef(k.babu_tavi1), eng::ObjRef(k.babu_gugebi1), eng::ObjRef(k.babu_tvalebi1)})
            if (part) part->toFront();
    }
    return true;
}

// His resting eyelids are seen only while they play, and never once he has set off.
bool Ambient::tvalebi1SpriteListener(const eng::Event& e) {
    if (!e.target) return true;
    if (e.spritePhase == eng::SpritePhase::Began && !e.target->flag("disabled")) e.target->visible = true;
    if (e.spritePhase == eng::SpritePhase::Ended) e.target->visible = false;
    return true;
}

bool Ambient::mofereba() {
    auto& hand = c_.cast.bebo_xeli11;
    if (beboActs_.click || !hand || !c_.cast.bebo_maja) return true;
    beboActs_.click = true;
    hand->setSequence("up");
    hand->play();
    return true;
}

// The hand goes up, the maja plays, the hand comes down and the maja fades with its first step.
bool Ambient::moferebaSpriteListener(const eng::Event& e) {
    auto &hand = c_.cast.bebo_xeli11, &maja = c_.cast.bebo_maja;
    if (!hand || !maja) return true;
    if (hand->sequence() == "up" && e.spritePhase == eng::SpritePhase::Ended) {
        maja->alpha = 1;
        maja->play();
    } else if (hand->sequence() == "down" && e.spritePhase == eng::SpritePhase::Next) {
        maja->alpha = 0;
    } else if (hand->sequence() == "down" && e.spritePhase == eng::SpritePhase::Ended) {
        beboActs_.click = false;
        hand->setSequence("up");
        hand->pause();
    }
    return true;
}

bool Ambient::majaSpriteListener(const eng::Event& e) {
    auto& hand = c_.cast.bebo_xeli11;
    if (e.spritePhase != eng::SpritePhase::Ended || !hand) return true;
    hand->setSequence("down");
    hand->play();
    return true;
}

// The girl's arms and jug between watering and rest.
void Ambient::watering(bool on) {
    Cast& k = c_.cast;
    for (const Image* rest : {&k.gogo_xeli21, &k.gogo_xeli22, &k.sura2}) setShown(*rest, !on);
    for (const Image* wet : {&k.gogo_xeli1, &k.gogo_xeli2, &k.sura1}) setShown(*wet, on);
}

bool Ambient::rckavs() {
    Cast& k = c_.cast;
    if (gogoActs_.click || !k.wvetebi || !k.gogo_tani || !k.gogo_tavi) return true;
    gogoActs_.click = true;
    watering(true);
    k.wvetebi->visible = true;
    k.wvetebi->play();
    return true;
}

bool Ambient::wkaliSpriteListener(const eng::Event& e) {
    if (e.spritePhase == eng::SpritePhase::Began) {
        imaleba();
    } else if (e.spritePhase == eng::SpritePhase::Ended) {
        watering(false);
        setShown(e.target, false);
        gogoActs_.click = false;
        c_.s.after(c_.cast.tagvi_tani.name(), 1000, [this] { gamodis(); });
    }
    return true;
}

// The mouse runs into its hole. What was pending of its coming out waits for this watering's end.
void Ambient::imaleba() {
    auto& body = c_.cast.tagvi_tani;
    if (!body) return;
    c_.s.cancelTimer(c_.cast.tagvi_tani.name());
    c_.s.cancelTimer(c_.cast.tagvi_tavi2.name());
    body->setSequence("go");
    body->play();
    c_.functions.sound("tagvi", c_.s);
}

bool Ambient::tagvi_taniSpriteListener(const eng::Event& e) {
    auto& body = c_.cast.tagvi_tani;
    if (!body || body->sequence() != "go") return true;
    if (e.spritePhase == eng::SpritePhase::Next) {
        setShown(c_.cast.tagvi_tavi, false);
        setShown(c_.cast.tagvi_tavi2, false);
    } else if (e.spritePhase == eng::SpritePhase::Ended) {
        body->visible = false;
        c_.progress.ta.daimala = true;
    }
    return true;
}

// The mouse peeks out of its hole, and 2000 ms later sits again, unless it is being watered.
void Ambient::gamodis() {
    Cast& k = c_.cast;
    if (!k.tagvi_tani || (k.wvetebi && k.wvetebi->isPlaying()) || !c_.progress.ta.daimala) return;
    k.tagvi_tani->setSequence("idle");
    setShown(k.tagvi_tavi2, true);
    c_.s.after(c_.cast.tagvi_tavi2.name(), 2000, [this] {
        Cast& k = c_.cast;
        if (k.wvetebi && k.wvetebi->isPlaying()) return;
        setShown(k.tagvi_tavi2, false);
        setShown(k.tagvi_tavi, true);
        setShown(k.tagvi_tani, true);
        c_.progress.ta.daimala = false;
    });
}

// The ears squash and rise for 100 ms, hold 700 ms and come back in 100 ms.
void Ambient::zagliEars(std::function<void()> onBack) {
    Cast& k = c_.cast;
    for (int i = 0; i < 2; ++i) {
        const eng::ObjRef ear = i == 0 ? eng::ObjRef(k.zagli_kuri1) : eng::ObjRef(k.zagli_kuri2);
        const double y = ear->y;
        std::function<void()> back = i == 1 ? onBack : nullptr;
        c_.engine.tweens.to(
            ear,
            {.y = y - 3, .yScale = 0.9, .rotation = 5, .time = 100, .onComplete = [this, ear, y, back] {
                 c_.engine.tweens.to(
                     ear,
                     {.y = y, .yScale = 1, .rotation = 0, .time = 100, .delay = 700, .onComplete = back});
             }});
    }
}

bool Ambient::zisTap() {
    Cast& k = c_.cast;
    Character& za = c_.progress.za;
    auto& tongue = k.zagli_ena;
    if (za.click || za.dauzaxes || !tongue || !k.zagli_kuri1 || !k.zagli_kuri2) return true;
    za.click = true;
    tongue->setFrame(1);
    tongue->pause();
    c_.functions.sound("zagli", c_.s);
    const std::pair<eng::ObjRef, double> parts[] = {{k.zagli_kba, 0}, {k.zagli_kbilebi, 0}, {k.zagli_ena, 1}};
    for (const auto& part : parts) {
        const eng::ObjRef o = part.first;
        if (!o) continue;
        const double y = o->y;
        c_.engine.tweens.to(o, {.y = y - part.second, .rotation = 5, .time = 100, .onComplete = [this, o, y] {
                                    c_.engine.tweens.to(o,
                                                        {.y = y, .rotation = 0, .time = 100, .delay = 700});
                                }});
    }
    zagliEars([this] {
        c_.progress.za.click = false;
        if (c_.cast.zagli_ena) c_.cast.zagli_ena->play();
    });
    return true;
}

// The upright dog barks with its ears alone; the cat is held and the tail keeps still meanwhile.
void Ambient::dgasBark() {
    Cast& k = c_.cast;
    Character &za = c_.progress.za, &ka = c_.progress.ka;
    auto& tongue = k.zagli_ena;
    if (za.click || !tongue || !k.zagli_kuri1 || !k.zagli_kuri2) return;
    za.click = true;
    tongue->setFrame(1);
    tongue->pause();
    ka.click = true;
    c_.functions.sound("zagli", c_.s);
    auto& tail = k.zagli1_kudi;
    if (tail) tail.pause = true;
    zagliEars([this] {
        Cast& k = c_.cast;
        c_.progress.za.click = false;
        c_.progress.ka.click = false;
        if (k.zagli_ena) k.zagli_ena->play();
        if (!k.zagli1_kudi) return;
        k.zagli1_kudi.pause = false;
        if (!k.zagli1_kudi.wagging) kudi();
    });
}

}  // namespace pages::story

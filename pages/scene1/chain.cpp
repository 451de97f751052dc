// The calling chain: each newcomer pulls, then calls the next, who walks to the root.
#include "pages/scene1/stage.h"
#include "pages/scene1/story.h"

namespace pages {

void Story::on(const eng::ObjRef& o, const char* event, const char* key, Handler h) {
    if (o) o->addListener(event, key, [this, h](eng::Event& e) { return (this->*h)(e); });
}

void Story::onEach(const std::string& list, const char* event, const char* key, Handler h) {
    if (auto members = s.list(list))
        for (const eng::Value& m : *members) on(m.obj(), event, key, h);
}

void Story::offEach(const std::string& list, const char* event, const char* key) {
    if (auto members = s.list(list))
        for (const eng::Value& m : *members)
            if (eng::ObjRef o = m.obj()) o->removeListener(event, key);
}

void Story::setShown(const std::string& name, bool on) {
    if (eng::ObjRef o = obj(name)) o->visible = on;
}

void Story::playSprite(const std::string& name) {
    if (auto sp = sprite(name)) sp->play();
}

void Story::dispatchOn(const std::string& name, const char* event) {
    eng::ObjRef target = obj(name);
    if (!target) return;
    eng::Event e{.name = event, .target = target};
    target->dispatch(e);
}

// The handlers live in the page itself; nothing to define before the page appears.
void Story::defineChain() {}

void Story::attachChain() {
    onEach("babu_dasackisi", "tap", "dasackisiTap", &Story::dasackisiTap);
    on(obj("babu_midis"), "sprite", "midisSpriteListener", &Story::babuMidisSpriteListener);
    on(obj("babu_piri"), "sprite", "piriSpriteListener", &Story::babuPiriSpriteListener);
    on(obj("bebo_midis"), "babus_zaxili", "zaxiliListener", &Story::beboZaxiliListener);
    on(obj("bebo_midis"), "tap", "midisTap", &Story::beboMidisTap);
    on(obj("bebo_tavi2"), "sprite", "tavi2SpriteListener", &Story::beboTavi2SpriteListener);
    on(obj("bebo_piri"), "sprite", "piriSpriteListener", &Story::beboPiriSpriteListener);
    on(obj("gogo_midis"), "bebos_zaxili", "zaxiliListener", &Story::gogoZaxiliListener);
    on(obj("gogo_midis"), "tap", "midisTap", &Story::gogoMidisTap);
    on(obj("gogo_midis"), "sprite", "midisSpriteListener", &Story::gogoMidisSpriteListener);
    on(obj("gogo_tavi2"), "sprite", "tavi2SpriteListener", &Story::gogoTavi2SpriteListener);
    on(obj("gogo_piri"), "sprite", "piriSpriteListener", &Story::gogoPiriSpriteListener);
    on(obj("zagli_tavi2"), "sprite", "tavi2SpriteListener", &Story::zagliTavi2SpriteListener);
    on(obj("zagli_ena2"), "sprite", "piriSpriteListener", &Story::zagliPiriSpriteListener);
    on(obj("kata_tavi2"), "sprite", "tavi2SpriteListener", &Story::kataTavi2SpriteListener);
    on(obj("tagvi_midis"), "katis_zaxili", "zaxiliListener", &Story::tagviZaxiliListener);
    on(obj("tagvi_midis"), "tap", "midisTap", &Story::tagviMidisTap);
}

// The grandfather sets off from his start figure, once.
bool Story::dasackisiTap(eng::Event&) {
    offEach("babu_dasackisi", "tap", "dasackisiTap");
    char_show("babu_dasackisi", false);
    auto walk = sprite("babu_midis");
    if (!walk) return true;
    if (eng::ObjRef eyes = obj("babu_tvalebi1")) eyes->set("disabled", true);
    walk->visible = true;
    walk->setSequence("go1");
    walk->play();
    return true;
}

// His two strides, each followed by a short pause; after the second he waits for the grip.
bool Story::babuMidisSpriteListener(eng::Event& e) {
    auto walk = sprite("babu_midis");
    if (!walk || e.spritePhase != eng::SpritePhase::Ended) return true;
    const std::string seq = walk->sequence();
    if (seq != "go1" && seq != "go2") return true;
    s.after("babu_midis", 150, [this, seq] {
        auto w = sprite("babu_midis");
        if (!w) return;
        if (seq == "go1") {
            placeAt(w, w->num("x1") + 60, w->num("y1"));
            w->setSequence("go2");
            w->play();
            return;
        }
        placeAt(w, w->num("x1"), w->num("y1"));
        w->setSequence("idle");
        on(w, "tap", "kupreviTap", &Story::kupreviTap);
    });
    return true;
}

// The grip: the root gives a jolt and the tale's first stage begins.
bool Story::kupreviTap(eng::Event&) {
    auto ba = progressSub("ba");
    if (ba->flag("kuprevtan")) return true;
    setShown("babu_midis", false);
    char_show("babu_kuprevtan", true);
    for (const char* part : {"babu_t_xeli1", "babu_t_xeli2", "kuprevi1"}) playSprite(part);
    ba->set("kuprevtan", true);
    ba->set("count", 0);
    setPullLock(false);
    setStage(1);
    onEach("babu_kuprevtan", "tap", "qachva", &Story::qachva);
    return true;
}

// A second for the call to carry before the grandmother comes; a late repeat lets nothing through.
bool Story::beboZaxiliListener(eng::Event&) {
    s.after("bebo_midis", 1000, [this] {
        auto walk = sprite("bebo_midis");
        if (!walk || walk->visible || !progressSub("be")->flag("dauzaxes") || stage() != 1) return;
        narration(2);
        char_show("bebo_dgas", false);
        walk->visible = true;
        walk->play();
    });
    return true;
}

bool Story::beboMidisTap(eng::Event&) {
    auto walk = sprite("bebo_midis");
    if (!walk || walk->flag("click")) return true;
    walk->set("click", true);
    walk->setSequence("go");
    walk->play();
    engine.tweens.to(walk, {.x = walk->num("x1"), .y = walk->num("y1"), .time = 1500, .onComplete = [this] {
                                auto w = sprite("bebo_midis");
                                if (!w) return;
                                w->visible = false;
                                w->pause();
                                char_show("bebo_kuprevtan", true);
                                playSprite("bebo_xeli21");
                                setStage(2);
                                progressSub("be")->set("count", 0);
                                onEach("bebo_kuprevtan", "tap", "qachva", &Story::qachva);
                            }});
    return true;
}

// The girl stops watering and turns to go; the call reaches her once.
bool Story::gogoZaxiliListener(eng::Event&) {
    narration(3);
    if (eng::ObjRef walk = obj("gogo_midis")) walk->removeListener("bebos_zaxili", "zaxiliListener");
    if (auto drops = sprite("wvetebi")) {
        drops->pause();
        drops->visible = false;
    }
    char_show("gogo_dgas", false);
    setShown("gogo_midis", true);
    return true;
}

bool Story::gogoMidisTap(eng::Event&) {
    auto walk = sprite("gogo_midis");
    if (!walk || walk->flag("clicked")) return true;
    walk->set("clicked", true);
    walk->setSequence("go2");
    walk->play();
    return true;
}

// Her walk: turning, setting the jug down, the steps to the root, and the grip.
bool Story::gogoMidisSpriteListener(eng::Event& e) {
    auto walk = sprite("gogo_midis");
    if (!walk || e.spritePhase != eng::SpritePhase::Ended) return true;
    const std::string seq = walk->sequence();
    auto next = [&](const char* n) {
        walk->setSequence(n);
        walk->play();
    };
    if (seq == "go2") {
        next("go3");
    } else if (seq == "go3") {
        if (eng::ObjRef jug = obj("sura2")) {
            jug->visible = true;
            placeAt(jug, 911, 468);
        }
        next("go4");
        engine.tweens.to(walk, {.x = walk->num("x1"), .y = walk->num("y1"), .time = 2500});
    } else if (seq == "go4") {
        next("go5");
    } else if (seq == "go5") {
        walk->visible = false;
        char_show("gogo_kuprevtan", true);
        onEach("gogo_kuprevtan", "tap", "qachva", &Story::qachva);
        playSprite("gogo_kuprevtan_xeli1");
        playSprite("gogo_kuprevtan_xeli2");
        progressSub("go")->set("count", 0);
        setStage(3);
    }
    return true;
}

// The mouse leaves its hole for good: no more peeping, whether it hid or not.
bool Story::tagviZaxiliListener(eng::Event&) {
    s.cancelTimer("tagvi_tavi");
    narration(6);
    if (eng::ObjRef walk = obj("tagvi_midis")) walk->removeListener("katis_zaxili", "zaxiliListener");
    for (const char* part : {"tagvi_tani", "tagvi_tavi", "tagvi_tavi2"}) setShown(part, false);
    setShown("tagvi_midis", true);
    return true;
}

// One dash to the root; a second tap on the way would arrive twice.
bool Story::tagviMidisTap(eng::Event&) {
    eng::ObjRef walk = obj("tagvi_midis");
    if (!walk || walk->flag("clicked")) return true;
    walk->set("clicked", true);
    functions.sound("tagvi", s);
    engine.tweens.to(walk, {.x = walk->num("x1"), .y = walk->num("y1"), .time = 300, .onComplete = [this] {
                                tagviArrival();
                            }});
    return true;
}

}  // namespace pages

// The finale: the mouse joins, three heaves by all six, and the root comes out of the ground.
#include "pages/scene1/story.h"

namespace pages {

// The mouse at the root. A pull or a call still under way is let finish first, so its end is
// handled and the lock comes clear before the finale takes over.
void Story::tagviArrival() {
    if (pullUnderWay()) {
        s.after("tagvi_midis", 1000.0 / 60, [this] { tagviArrival(); });
        return;
    }
    if (!obj("tagvi_qachavs")) return;
    setShown("tagvi_midis", false);
    setShown("tagvi_qachavs", true);
    setStage(6);
    progressSub("ta")->set("count", 0);
    if (eng::ObjRef root = obj("kuprevi1")) root->removeListener("sprite", "kuprevi1SpriteListener");
    for (const char* name : {"babu_qachavs", "gogo_qachavs", "zagli_qachavs", "kata_qachavs"})
        if (eng::ObjRef pull = obj(name)) pull->removeListener("sprite", "qachvaSpriteListener");
    if (auto root = sprite("kuprevi1")) {
        root->setSequence("anim1");
        root->setFrame(2);
    }
    for (const char* name :
         {"babu_qachavs", "gogo_qachavs", "zagli_qachavs", "kata_qachavs", "tagvi_qachavs"})
        if (auto pull = sprite(name)) pull->setSequence("finish");
    for (const char* pose : {"babu_kuprevtan", "bebo_kuprevtan", "gogo_kuprevtan", "zagli_kuprevtan"})
        offEach(pose, "tap", "qachva");
    if (eng::ObjRef cat = obj("kata_qachavs")) cat->removeListener("tap", "qachva");
    for (const char* pose : {"babu_kuprevtan", "bebo_kuprevtan", "gogo_kuprevtan"})
        onEach(pose, "tap", "qachvaFinish", &Story::qachvaFinish);
    on(obj("cbQachva"), "tap", "qachvaFinish", &Story::qachvaFinish);
}

// A heave by all six; the first two fail, the third brings the root out.
bool Story::qachvaFinish(eng::Event&) {
    if (pullLock()) return true;
    setPullLock(true);
    const bool last = progressSub("ta")->num("count") >= 2;
    finishStartPose();
    s.after("qachva_full", 150, [this] { finishFullPose(); });
    s.after("qachva_ertad", 300, [this] { finishErtad(); });
    if (last) {
        s.after("kuprevi_out", 1000, [this] { kupreviOut(); });
        return true;
    }
    s.after("qachva_full2", 1000, [this] { finishFullPose(); });
    s.after("qachva_start2", 1100, [this] { finishStartPose(); });
    s.after("qachva_rest", 1200, [this] { finishRestPose(); });
    return true;
}

namespace {
void frameOn(const eng::Ref<eng::Sprite>& sp, int n) {
    if (sp) sp->setFrame(n);
}
}  // namespace

void Story::finishStartPose() {
    if (!obj("babu_qachavs")) return;
    functions.sound("kvela" + std::to_string(engine.random.between(1, 3)), s);
    functions.sound("kuprevi3", s);
    for (const char* pose : {"babu_kuprevtan", "gogo_kuprevtan", "zagli_kuprevtan"}) char_show(pose, false);
    setShown("babu_qachavs", true);
    beboQachva("q1");
    setShown("gogo_qachavs", true);
    setShown("zagli_qachavs", true);
    for (const char* name : {"babu_qachavs", "gogo_qachavs", "zagli_qachavs"}) frameOn(sprite(name), 1);
    for (const char* name : {"kata_qachavs", "tagvi_qachavs"}) frameOn(sprite(name), 2);
    if (auto root = sprite("kuprevi1")) {
        root->setSequence("anim2");
        root->setFrame(1);
    }
    kupreviTvaliXeli(1);
}

void Story::finishFullPose() {
    if (!obj("babu_qachavs")) return;
    char_show("ertad1", false);
    setShown("babu_qachavs", true);
    beboQachva("q2");
    for (const char* name : {"gogo_qachavs", "zagli_qachavs", "kata_qachavs", "tagvi_qachavs"})
        setShown(name, true);
    for (const char* name : {"babu_qachavs", "gogo_qachavs", "zagli_qachavs"}) frameOn(sprite(name), 2);
    for (const char* name : {"kata_qachavs", "tagvi_qachavs"}) frameOn(sprite(name), 3);
    if (auto root = sprite("kuprevi1")) {
        root->setSequence("anim2");
        root->setFrame(2);
    }
    kupreviTvaliXeli("show_eyes");
    kupreviTvaliXeli("show_hand2");
    kupreviTvaliXeli(2);
}

// Everyone heaving at once is one picture.
void Story::finishErtad() {
    if (!obj("babu_qachavs")) return;
    setShown("babu_qachavs", false);
    char_show("bebo_qachva2", false);
    for (const char* name : {"gogo_qachavs", "zagli_qachavs", "kata_qachavs", "tagvi_qachavs"})
        setShown(name, false);
    char_show("ertad1", true);
    if (auto root = sprite("kuprevi1")) root->setSequence("finish");
    kupreviTvaliXeli("hide");
}

void Story::finishRestPose() {
    if (!obj("babu_qachavs")) return;
    setShown("babu_qachavs", false);
    beboQachva("idle");
    setShown("gogo_qachavs", false);
    setShown("zagli_qachavs", false);
    for (const char* pose : {"babu_kuprevtan", "gogo_kuprevtan", "zagli_kuprevtan"}) char_show(pose, true);
    for (const char* name : {"kata_qachavs", "tagvi_qachavs"}) frameOn(sprite(name), 1);
    if (auto root = sprite("kuprevi1")) {
        root->setSequence("anim1");
        root->setFrame(2);
    }
    kupreviTvaliXeli(0);
    addCount("ta");
    setPullLock(false);
}

void Story::kupreviOut() {
    auto out = sprite("kuprevi2");
    if (!out) return;
    setShown("kuprevi1", false);
    setShown("sura1", false);
    setShown("sura2", false);
    char_show("ertad1", false);
    char_show("ertad2", true);
    out->visible = true;
    out->play();
}

// Out of the ground: the family cheers, the root waves, and the way to the last page opens.
bool Story::kuprevi2SpriteListener(eng::Event& e) {
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    setShown("kuprevi2", false);
    functions.sound("kuprevi3", s);
    functions.sound("vaaa", s);
    char_show("ertad2", false);
    char_show("ertad3", true);
    if (auto wave = sprite("kuprevi3")) {
        wave->visible = true;
        wave->play();
    }
    if (eng::ObjRef arm = obj("kuprevi_xeli")) {
        arm->visible = true;
        engine.tweens.to(arm, {.rotation = -45, .time = 500, .easing = eng::Easing::InQuad});
    }
    setShown("nextb", true);
    return true;
}

// The animated root and arm give way to the two still pictures.
bool Story::kuprevi3SpriteListener(eng::Event& e) {
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    setShown("kuprevi_xeli_k", true);
    setShown("kuprevi_k", true);
    for (const char* name : {"kuprevi_xeli", "kuprevi3"})
        if (eng::ObjRef o = obj(name))
            engine.tweens.to(o, {.alpha = 0, .time = 500, .delay = 300, .easing = eng::Easing::InQuad});
    return true;
}

}  // namespace pages

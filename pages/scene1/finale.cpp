// The finale: the mouse joins, three heaves by all six, and the root comes out of the ground.
#include "pages/scene1/pull.h"

namespace pages::story {

namespace {
// A missing sprite is skipped, so the pose methods can run through a list of pullers without
// testing each one.
void frameOn(const Sprite& sp, int n) {
    if (sp) sp->setFrame(n);
}
}  // namespace

// The mouse at the root. A pull or a call still under way is let finish first, so its end is
// handled and the lock comes clear before the finale takes over; no new pull starts meanwhile.
void Pull::tagviArrival() {
    Cast& k = c_.cast;
    // The wait is a poll: the check runs again after about 16.7 ms, one frame at 60 per second,
    // until neither the pull lock nor any of the three call flags is set. Nothing below runs
    // before that.
    if (c_.pullUnderWay()) {
        k.tagvi_midis.waits = true;
        c_.s.after(k.tagvi_midis.name(), 1000.0 / 60, [this] { tagviArrival(); });
        return;
    }
    k.tagvi_midis.waits = false;
    if (!k.tagvi_qachavs) return;
    setShown(k.tagvi_midis, false);
    setShown(k.tagvi_qachavs, true);
    c_.setStage(Stage::Tagvi);
    // Counts the finished heaves. finishRestPose raises it and qachvaFinish reads it, so it must
    // start at 0 for two heaves to fail before the third.
    c_.progress.ta.count = 0;
    // The sprite listeners of the ordinary pull go before any sequence is changed; from here on
    // the finale's timers set the frames, and a leftover listener could react to them.
    if (k.kuprevi1) k.kuprevi1->removeListener(eng::EventKind::Sprite, "kuprevi1SpriteListener");
    const Sprite* pullers[] = {&k.babu_qachavs, &k.gogo_qachavs, &k.zagli_qachavs, &k.kata_qachavs,
                               &k.tagvi_qachavs};
    for (const Sprite* pull : pullers)
        if (*pull) (*pull)->removeListener(eng::EventKind::Sprite, "qachvaSpriteListener");
    if (k.kuprevi1) {
        k.kuprevi1->setSequence("anim1");
        k.kuprevi1->setFrame(2);
    }
    for (const Sprite* pull : pullers)
        if (*pull) (*pull)->setSequence("finish");
    // The ordinary tap handlers come off before the finale's go on; with both in place, one tap
    // would reach qachva and qachvaFinish alike.
    for (const Pose* pose : {&k.babu_kuprevtan, &k.bebo_kuprevtan, &k.gogo_kuprevtan, &k.zagli_kuprevtan})
        unlistenEach(*pose, eng::EventKind::Tap, "qachva");
    if (k.kata_qachavs) k.kata_qachavs->removeListener(eng::EventKind::Tap, "qachva");
    const eng::Handler finish = [this](eng::Event&) { return qachvaFinish(); };
    for (const Pose* pose : {&k.babu_kuprevtan, &k.bebo_kuprevtan, &k.gogo_kuprevtan})
        listenEach(*pose, eng::EventKind::Tap, "qachvaFinish", finish);
    listen(k.cbQachva, eng::EventKind::Tap, "qachvaFinish", finish);
}

// A heave by all six; the first two fail, the third brings the root out.
bool Pull::qachvaFinish() {
    if (c_.pullLock()) return true;
    c_.setPullLock(true);
    // With the count at 0 or 1 the heave fails; at 2, after two failures, it is the last.
    const bool last = c_.progress.ta.count >= 2;
    finishStartPose();
    shell::PageState& s = c_.s;
    // A failed heave runs start at 0 ms, full at 150, the joint picture at 300, then back through
    // full at 1000 and start at 1100 to rest at 1200. The last one shares the first three steps
    // and turns to kupreviOut at 1000. It never reaches finishRestPose, so the lock stays on and
    // further taps start no heave.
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

void Pull::finishStartPose() {
    Cast& k = c_.cast;
    if (!k.babu_qachavs) return;
    // A failed heave passes through this pose twice, going in and coming back, so both sounds are
    // started twice.
    c_.functions.sound("kvela" + std::to_string(c_.engine.random.between(1, 3)), c_.s);
    c_.functions.sound("kuprevi3", c_.s);
    for (const Pose* pose : {&k.babu_kuprevtan, &k.gogo_kuprevtan, &k.zagli_kuprevtan})
        char_show(*pose, false);
    setShown(k.babu_qachavs, true);
    beboQachva(Lean::Start);
    setShown(k.gogo_qachavs, true);
    setShown(k.zagli_qachavs, true);
    for (const Sprite* pull : {&k.babu_qachavs, &k.gogo_qachavs, &k.zagli_qachavs}) frameOn(*pull, 1);
    // The cat and the mouse are one frame ahead of the others because they stay in these sprites
    // at rest, where frame 1 is their resting pose. The other pullers have separate resting poses.
    for (const Sprite* pull : {&k.kata_qachavs, &k.tagvi_qachavs}) frameOn(*pull, 2);
    if (k.kuprevi1) {
        k.kuprevi1->setSequence("anim2");
        k.kuprevi1->setFrame(1);
    }
    kupreviTvaliXeli(1);
}

void Pull::finishFullPose() {
    Cast& k = c_.cast;
    if (!k.babu_qachavs) return;
    // On the way back this pose follows the joint picture, so it must hide that picture and show
    // again every puller finishErtad hid, the cat and the mouse included. On the way in, the
    // hiding changes nothing.
    char_show(k.ertad[0], false);
    setShown(k.babu_qachavs, true);
    beboQachva(Lean::Full);
    for (const Sprite* pull : {&k.gogo_qachavs, &k.zagli_qachavs, &k.kata_qachavs, &k.tagvi_qachavs})
        setShown(*pull, true);
    for (const Sprite* pull : {&k.babu_qachavs, &k.gogo_qachavs, &k.zagli_qachavs}) frameOn(*pull, 2);
    for (const Sprite* pull : {&k.kata_qachavs, &k.tagvi_qachavs}) frameOn(*pull, 3);
    if (k.kuprevi1) {
        k.kuprevi1->setSequence("anim2");
        k.kuprevi1->setFrame(2);
    }
    kupreviFace(Face::Eyes);
    kupreviFace(Face::Hand2);
    kupreviTvaliXeli(2);
}

// Everyone heaving at once is one picture.
void Pull::finishErtad() {
    Cast& k = c_.cast;
    if (!k.babu_qachavs) return;
    setShown(k.babu_qachavs, false);
    char_show(k.bebo_qachva2, false);
    for (const Sprite* pull : {&k.gogo_qachavs, &k.zagli_qachavs, &k.kata_qachavs, &k.tagvi_qachavs})
        setShown(*pull, false);
    char_show(k.ertad[0], true);
    if (k.kuprevi1) k.kuprevi1->setSequence("finish");
    kupreviFace(Face::Hide);
}

void Pull::finishRestPose() {
    Cast& k = c_.cast;
    if (!k.babu_qachavs) return;
    setShown(k.babu_qachavs, false);
    beboQachva(Lean::Rest);
    setShown(k.gogo_qachavs, false);
    setShown(k.zagli_qachavs, false);
    for (const Pose* pose : {&k.babu_kuprevtan, &k.gogo_kuprevtan, &k.zagli_kuprevtan})
        char_show(*pose, true);
    for (const Sprite* pull : {&k.kata_qachavs, &k.tagvi_qachavs}) frameOn(*pull, 1);
    if (k.kuprevi1) {
        k.kuprevi1->setSequence("anim1");
        k.kuprevi1->setFrame(2);
    }
    kupreviTvaliXeli(0);
    ++c_.progress.ta.count;
    // Released last, once everyone is at rest and the count has risen, so the next tap starts from
    // a complete pose and the right count.
    c_.setPullLock(false);
}

void Pull::kupreviOut() {
    Cast& k = c_.cast;
    if (!k.kuprevi2) return;
    for (const eng::ObjRef& part : {eng::ObjRef(k.kuprevi1), eng::ObjRef(k.sura1), eng::ObjRef(k.sura2)})
        setShown(part, false);
    char_show(k.ertad[0], false);
    char_show(k.ertad[1], true);
    k.kuprevi2->visible = true;
    // From here the ending follows the animations instead of timers: kuprevi2SpriteListener acts
    // when this one ends.
    k.kuprevi2->play();
}

// Out of the ground: the family cheers, the root waves, and the way to the last page opens.
bool Pull::kuprevi2SpriteListener(const eng::Event& e) {
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    Cast& k = c_.cast;
    setShown(k.kuprevi2, false);
    c_.functions.sound("kuprevi3", c_.s);
    c_.functions.sound("vaaa", c_.s);
    char_show(k.ertad[1], false);
    char_show(k.ertad[2], true);
    if (k.kuprevi3) {
        k.kuprevi3->visible = true;
        k.kuprevi3->play();
    }
    if (k.kuprevi_xeli) {
        k.kuprevi_xeli->visible = true;
        c_.engine.tweens.to(k.kuprevi_xeli, {.rotation = -45, .time = 500, .easing = eng::Easing::InQuad});
    }
    setShown(k.nextb, true);
    return true;
}

// The animated root and arm give way to the two still pictures.
bool Pull::kuprevi3SpriteListener(const eng::Event& e) {
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    Cast& k = c_.cast;
    // The still pictures appear first, underneath the change: the animated pair holds for 300 ms
    // and fades over 500, gone after 800 ms, so the root is never missing from view.
    setShown(k.kuprevi_xeli_k, true);
    setShown(k.kuprevi_k, true);
    for (const eng::ObjRef& o : {eng::ObjRef(k.kuprevi_xeli), eng::ObjRef(k.kuprevi3)})
        if (o) c_.engine.tweens.to(o, {.alpha = 0, .time = 500, .delay = 300, .easing = eng::Easing::InQuad});
    return true;
}

}  // namespace pages::story

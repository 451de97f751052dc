// The pull: everyone at the root pulls together; after three pulls the last to arrive calls.
#include "pages/scene1/pull.h"

namespace pages::story {

void Pull::attach() {
    Cast& k = c_.cast;
    listen(k.babu_qachavs, eng::EventKind::Sprite, "qachvaSpriteListener",
           [this](eng::Event& e) { return babuQachvaSpriteListener(e); });
    listen(k.gogo_qachavs, eng::EventKind::Sprite, "qachvaSpriteListener", [this](eng::Event& e) {
        return pullerQachvaSpriteListener(e, c_.cast.gogo_qachavs, c_.cast.gogo_kuprevtan, c_.progress.go,
                                          Caller::Gogo);
    });
    listen(k.zagli_qachavs, eng::EventKind::Sprite, "qachvaSpriteListener", [this](eng::Event& e) {
        return pullerQachvaSpriteListener(e, c_.cast.zagli_qachavs, c_.cast.zagli_kuprevtan, c_.progress.za,
                                          Caller::Zagli);
    });
    listen(k.kata_qachavs, eng::EventKind::Sprite, "qachvaSpriteListener", [this](eng::Event& e) {
        if (e.spritePhase == eng::SpritePhase::Began) ++c_.progress.ka.count;
        if (e.spritePhase != eng::SpritePhase::Ended) return true;
        if (c_.cast.kata_qachavs) c_.cast.kata_qachavs->setSequence("idle");
        callTest(Caller::Kata);
        return true;
    });
    listen(k.kuprevi1, eng::EventKind::Sprite, "kuprevi1SpriteListener",
           [this](eng::Event&) { return kuprevi1SpriteListener(); });
    listen(k.kuprevi2, eng::EventKind::Sprite, "kuprevi2SpriteListener",
           [this](eng::Event& e) { return kuprevi2SpriteListener(e); });
    listen(k.kuprevi3, eng::EventKind::Sprite, "kuprevi3SpriteListener",
           [this](eng::Event& e) { return kuprevi3SpriteListener(e); });
}

bool Pull::qachva() {
    // A mouse waiting at the root joins once the pull under way ends: no new pull may hold it off.
    if (c_.pullUnderWay() || c_.cast.tagvi_midis.waits) return true;
    c_.setPullLock(true);
    babuQachva();
    beboQachva(Lean::Start);
    pullerQachva(c_.cast.gogo_qachavs, c_.cast.gogo_kuprevtan, Stage::Gogo);
    pullerQachva(c_.cast.zagli_qachavs, c_.cast.zagli_kuprevtan, Stage::Zagli);
    kataQachva();
    return true;
}

void Pull::babuQachva() {
    Cast& k = c_.cast;
    if (c_.stage() < Stage::Babu || !k.babu_qachavs || !k.kuprevi1) return;
    ++c_.progress.ba.count;
    char_show(k.babu_kuprevtan, false);
    k.babu_qachavs->visible = true;
    k.kuprevi1->setSequence("anim2");
    k.kuprevi1->play();
    k.babu_qachavs->play();
    c_.functions.sound("babu1" + std::to_string(c_.engine.random.between(1, 3)), c_.s);
}

void Pull::beboQachva(Lean lean) {
    if (c_.stage() < Stage::Bebo) return;
    Cast& k = c_.cast;
    Character& be = c_.progress.be;
    switch (lean) {
        case Lean::Start:
            if (be.click) return;
            be.click = true;
            char_show(k.bebo_kuprevtan, false);
            char_show(k.bebo_qachva2, false);
            char_show(k.bebo_qachva1, true);
            break;
        case Lean::Full:
            char_show(k.bebo_qachva1, false);
            char_show(k.bebo_kuprevtan, false);
            char_show(k.bebo_qachva2, true);
            break;
        case Lean::Rest:
            char_show(k.bebo_qachva1, false);
            char_show(k.bebo_qachva2, false);
            char_show(k.bebo_kuprevtan, true);
            be.click = false;
            ++be.count;
            break;
    }
}

// The girl and the dog leave their pose at the root for their pull sprite.
void Pull::pullerQachva(const Sprite& pull, const Pose& rest, Stage from) {
    if (c_.stage() < from || !pull) return;
    char_show(rest, false);
    pull->visible = true;
    pull->play();
}

void Pull::kataQachva() {
    auto& pull = c_.cast.kata_qachavs;
    if (c_.stage() < Stage::Kata || !pull) return;
    pull->setSequence("anim");
    pull->play();
}

// The grandfather's pull turns the grandmother at its midpoint and ends the pull for all.
bool Pull::babuQachvaSpriteListener(const eng::Event& e) {
    Cast& k = c_.cast;
    if (e.spritePhase == eng::SpritePhase::Bounce) beboQachva(Lean::Full);
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    setShown(k.babu_qachavs, false);
    if (k.kuprevi1) {
        k.kuprevi1->setSequence("anim1");
        k.kuprevi1->setFrame(2);
    }
    kupreviTvaliXeli(0);
    char_show(k.babu_kuprevtan, true);
    c_.setPullLock(false);
    beboQachva(Lean::Rest);
    callTest(Caller::Babu);
    return true;
}

// The girl's and the dog's pull: counted as it begins, the pose at the root back when it ends.
bool Pull::pullerQachvaSpriteListener(const eng::Event& e, const Sprite& pull, const Pose& rest,
                                      Character& who, Caller caller) {
    if (e.spritePhase == eng::SpritePhase::Began) {
        ++who.count;
        if (caller == Caller::Gogo)
            c_.functions.sound("gogo1" + std::to_string(c_.engine.random.between(1, 3)), c_.s);
    }
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    setShown(pull, false);
    char_show(rest, true);
    callTest(caller);
    return true;
}

// The root strains with the pull: eyes from the dog's stage, hands from the cat's.
bool Pull::kuprevi1SpriteListener() {
    auto& root = c_.cast.kuprevi1;
    if (!root || root->sequence() != "anim2") return true;
    if (c_.stage() == Stage::Zagli) kupreviFace(Face::Eyes);
    if (c_.stage() == Stage::Kata) kupreviFace(Face::Hand1);
    kupreviTvaliXeli(root->frame());
    return true;
}

// The root's face in one of its three poses: rotation, the eyelids' place, the hands' opacity.
void Pull::kupreviTvaliXeli(int pose) {
    if (pose < 0 || pose > 2) return;
    Cast& k = c_.cast;
    if (k.kuprevi_xelebi) k.kuprevi_xelebi->alpha = pose == 2 ? 1 : 0;
    if (k.kuprevi_gugebi) k.kuprevi_gugebi->rotation = k.kuprevi_gugebi.r[pose];
    for (FacePart* lid : {&k.kuprevi_tvali1, &k.kuprevi_tvali2})
        if (*lid) {
            (*lid)->rotation = lid->r[pose];
            (*lid)->x = lid->x[pose];
            (*lid)->y = lid->y[pose];
        }
}

void Pull::kupreviFace(Face mode) {
    Cast& k = c_.cast;
    const bool hide = mode == Face::Hide;
    const bool hands = mode == Face::Hand1 || mode == Face::Hand2;
    for (const FacePart* part : {&k.kuprevi_gugebi, &k.kuprevi_tvali1, &k.kuprevi_tvali2})
        setShown(*part, !hide);
    if (k.kuprevi_xelebi) {
        k.kuprevi_xelebi->visible = hands;
        if (hands) k.kuprevi_xelebi->setFrame(mode == Face::Hand1 ? 1 : 2);
    }
}

// After a puller's animation: three pulls of the last to arrive start its call, and so does each
// later pull at that stage.
void Pull::callTest(Caller who) {
    StoryProgress& p = c_.progress;
    auto reached = [&](const Character& sub, Stage at) { return sub.count >= p.qmax && c_.stage() == at; };
    auto call = [&](Caller caller, bool* anim) {
        c_.setPullLock(true);
        if (anim) *anim = true;
        c_.zaxili(caller);
    };
    switch (who) {
        case Caller::Babu:
        case Caller::Bebo:
            if (reached(p.ba, Stage::Babu)) {
                p.be.dauzaxes = true;
                call(Caller::Babu, nullptr);
            } else if (reached(p.be, Stage::Bebo)) {
                call(Caller::Bebo, nullptr);
            }
            break;
        case Caller::Gogo:
            if (reached(p.go, Stage::Gogo)) call(who, &p.go.anim);
            break;
        case Caller::Zagli:
            if (reached(p.za, Stage::Zagli)) call(who, &p.za.anim);
            break;
        case Caller::Kata:
            if (reached(p.ka, Stage::Kata)) call(who, &p.ka.anim);
            break;
    }
}

}  // namespace pages::story

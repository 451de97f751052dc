#include "pages/scene2/final.h"

namespace pages {

bool Final::kataTap() {
    auto kata = sprite("kata");
    if (!kata || kata->flag("clicked")) return true;
    kata->removeListener("tap", "kataTap");
    kata->set("clicked", true);
    functions.sound("kata", s);
    setShown("kata_piri", true);
    s.after("kata_piri", 300, [this] {
        auto body = sprite("kata");
        if (!body) return;
        for (const char* part : {"kata_piri", "kata_tvalebi1", "kudi"}) setShown(part, false);
        body->play();
    });
    s.after("kata_gugebi1", 400, [this] {
        if (sprite("kata")) setShown("kata_gugebi1", false);
    });
    return true;
}

bool Final::kataSpriteListener(const eng::Event& e) {
    auto kata = sprite("kata");
    if (!kata) return false;
    const bool up = kata->sequence() == "up";
    if (e.spritePhase == eng::SpritePhase::Ended && up) {
        setShown("kata_gugebi2", true);
        setShown("kata_tvalebi2", true);
        s.after("kata", 3000, [this] {
            auto body = sprite("kata");
            if (!body) return;
            setShown("kata_tvalebi2", false);
            body->setSequence("down");
            body->play();
        });
    } else if (e.spritePhase == eng::SpritePhase::Next && !up) {
        setShown("kata_gugebi2", false);
    } else if (e.spritePhase == eng::SpritePhase::Ended) {
        for (const char* part : {"kata_gugebi1", "kata_tvalebi1", "kudi"}) setShown(part, true);
        kata->setSequence("up");
        kata->pause();
        kata->set("clicked", false);
        kata->addListener("tap", "kataTap", [this](eng::Event&) { return kataTap(); });
    }
    return false;
}

bool Final::tagviTap() {
    tagviOuting();
    return true;
}

void Final::tagviOuting() {
    auto tagvi = sprite("tagvi");
    if (!tagvi || tagvi->flag("clicked")) return;
    tagvi->set("wCount", 0);
    tagvi->set("clicked", true);
    functions.sound("tagvi", s);
    tagvi->setSequence("down");
    tagvi->play();
}

bool Final::tagviSpriteListener(const eng::Event& e) {
    auto tagvi = sprite("tagvi");
    if (!tagvi || e.spritePhase != eng::SpritePhase::Ended) return false;
    const std::string& seq = tagvi->sequence();
    if (seq == "down") {
        tagvi->setSequence("walk");
        tagvi->play();
    } else if (seq == "walk") {
        tagviStep();
    } else if (seq == "up") {
        tagvi->set("wTotal", tagvi->num("wTotal") + 1);
        if (tagvi->num("wTotal") >= tagvi->num("wMax")) {
            tagvi->xScale = -tagvi->xScale;
            tagvi->set("dx", -tagvi->num("dx"));
            tagvi->set("visible", false);
        }
        tagvi->set("clicked", false);
    }
    return false;
}

// One step of dx at the end of each walk cycle; ten of them make an outing.
void Final::tagviStep() {
    auto tagvi = sprite("tagvi");
    if (!tagvi) return;
    tagvi->set("wCount", tagvi->num("wCount") + 1);
    engine.tweens.to(
        tagvi,
        {.x = tagvi->num("x0") + tagvi->num("dx"), .y = tagvi->num("y0"), .time = 0, .onComplete = [this] {
             auto m = sprite("tagvi");
             if (!m) return;
             m->set("x0", m->x);
             m->set("y0", m->y);
             if (m->num("wCount") < 10) {
                 m->setSequence("walk");
                 m->play();
                 return;
             }
             m->pause();
             m->setSequence("up");
             m->play();
         }});
}

void Final::tagviTimer() {
    auto tagvi = sprite("tagvi");
    if (!tagvi || tagvi->flag("visible")) return;
    tagvi->set("wTotal", 0);
    tagvi->set("visible", true);
    tagviOuting();
}

}  // namespace pages

// Life around the tale: clouds, the root's blink, the rooster and the upright dog's wagging tail.
#include "pages/scene1/ambient.h"

#include "shell/book.h"

namespace pages::story {

void Ambient::attach() {
    Cast& k = c_.cast;
    listen(k.babu_xeli1, eng::EventKind::Sprite, "xeli1SpriteListener",
           [this](eng::Event& e) { return xeli1SpriteListener(e); });
    listen(k.babu_tvalebi1, eng::EventKind::Sprite, "tvalebi1SpriteListener",
           [this](eng::Event& e) { return tvalebi1SpriteListener(e); });
    listen(k.bebo_tani1, eng::EventKind::Tap, "mofereba", [this](eng::Event&) { return mofereba(); });
    listen(k.bebo_tavi1, eng::EventKind::Tap, "mofereba", [this](eng::Event&) { return mofereba(); });
    listen(k.bebo_xeli11, eng::EventKind::Sprite, "moferebaSpriteListener",
           [this](eng::Event& e) { return moferebaSpriteListener(e); });
    listen(k.bebo_maja, eng::EventKind::Sprite, "majaSpriteListener",
           [this](eng::Event& e) { return majaSpriteListener(e); });
    listen(k.gogo_tani, eng::EventKind::Tap, "rckavs", [this](eng::Event&) { return rckavs(); });
    listen(k.gogo_tavi, eng::EventKind::Tap, "rckavs", [this](eng::Event&) { return rckavs(); });
    listen(k.wvetebi, eng::EventKind::Sprite, "wkaliSpriteListener",
           [this](eng::Event& e) { return wkaliSpriteListener(e); });
    listen(k.tagvi_tani, eng::EventKind::Sprite, "tagvi_taniSpriteListener",
           [this](eng::Event& e) { return tagvi_taniSpriteListener(e); });
    listen(k.zagli, eng::EventKind::Tap, "zisTap", [this](eng::Event&) { return zisTap(); });
    listen(k.mamali, eng::EventKind::Tap, "mamaliTap", [this](eng::Event&) { return mamaliTap(); });
    for (LittleRoot& root : k.ta)
        listen(root, eng::EventKind::Tap, "kuprevukaTap",
               [this, &root](eng::Event&) { return kuprevukaTap(root); });
    kudi();
}

// Each displayed frame the clouds drift left; one gone past the left edge comes back at the right.
void Ambient::grublebiMove() {
    c_.engine.stage.addFrameListener("grublebiMove", [this] {
        for (const Image* cloud : {&c_.cast.grubeli1, &c_.cast.grubeli2}) {
            if (!*cloud) continue;
            eng::Image& c = **cloud;
            const double half = c.width() * c.xScale / 2;
            if (c.x < -half)
                c.x = c_.g.W + half;
            else
                c.x -= 0.3;
        }
    });
}

void Ambient::stopGrublebiMove() { c_.engine.stage.removeFrameListener("grublebiMove"); }

// The root's eyes flash shut twice, the pupils vanishing while the lids show; again in 3 to 6 s.
void Ambient::kupreviTvaliBlink() {
    Cast& k = c_.cast;
    if (!k.kuprevi_tvali1 && !k.kuprevi_tvali2 && !k.kuprevi_gugebi) return;
    const double at[] = {0, 100, 300, 400};
    for (int i = 0; i < 4; ++i) {
        const double lids = i % 2 == 0 ? 1 : 0;
        for (const FacePart* lid : {&k.kuprevi_tvali1, &k.kuprevi_tvali2})
            if (*lid) c_.engine.tweens.to(*lid, {.alpha = lids, .time = 0, .delay = at[i]});
        if (k.kuprevi_gugebi)
            c_.engine.tweens.to(k.kuprevi_gugebi, {.alpha = 1 - lids, .time = 0, .delay = at[i]});
    }
    c_.s.after("kuprevi_tvalebi", 1000.0 * c_.engine.random.between(3, 6), [this] { kupreviTvaliBlink(); });
}

// The rooster bows twice about its feet and comes back to rest at 15 degrees.
bool Ambient::mamaliTap() {
    auto& mamali = c_.cast.mamali;
    if (!mamali || mamali.clicked) return true;
    mamali.clicked = true;
    c_.functions.sound("mamali", c_.s);
    mamaliBow(0);
    return true;
}

// Step STEP of the bow: down to 25 degrees slowly, up to 15 quickly, twice.
void Ambient::mamaliBow(int step) {
    auto& mamali = c_.cast.mamali;
    if (step == 4) {
        mamali.clicked = false;
        return;
    }
    const bool down = step % 2 == 0;
    c_.engine.tweens.to(mamali, {.rotation = down ? 25 : 15,
                                 .time = down ? 700.0 : 300.0,
                                 .easing = down ? eng::Easing::InQuad : eng::Easing::OutQuad,
                                 .onComplete = [this, step] { mamaliBow(step + 1); }});
}

void Ambient::kudi() {
    auto& tail = c_.cast.zagli1_kudi;
    if (!tail) return;
    if (tail.pause) {
        tail.wagging = false;
        return;
    }
    tail.wagging = true;
    c_.engine.tweens.to(tail,
                        {.rotation = -20, .time = 200, .easing = eng::Easing::InQuad, .onComplete = [this] {
                             c_.engine.tweens.to(c_.cast.zagli1_kudi, {.rotation = 20,
                                                                       .time = 200,
                                                                       .easing = eng::Easing::InQuad,
                                                                       .onComplete = [this] { kudi(); }});
                         }});
}

// The seven little roots in the ground: a tap makes one hop, the next sends it flying, and
// 5000 ms later it rises back into its place.
bool Ambient::kuprevukaTap(LittleRoot& root) {
    if (!root) return true;
    const std::string n = std::to_string(root.n);
    auto& physics = c_.book.physics;
    if (!root.on) {
        c_.functions.sound("tap" + n, c_.s);
        root.on = true;
        const double rise = c_.engine.random.between(15, 20);
        const double tilt = c_.functions.rsign() * c_.engine.random.between(10, 20);
        c_.engine.tweens.to(root, {.y = root.y0 - rise, .rotation = tilt, .time = 100});
    } else if (!root.fly) {
        c_.functions.sound("fly" + n, c_.s);
        physics.addBody(root, 0.1, 0.2);
        physics.applyAngularImpulse(root, 350);
        const double ix = c_.functions.rsign() * c_.engine.random.between(40, 50);
        const double iy = -c_.engine.random.between(50, 150);
        physics.applyLinearImpulse(root, ix, iy, root->x, root->y);
        root.fly = true;
        c_.s.after(root->name(), 5000, [this, &root] { kuprevukaHome(root); });
    }
    return true;
}

// Wherever it fell, it comes back 10 below its home and rises into place in 300 ms.
void Ambient::kuprevukaHome(LittleRoot& root) {
    if (!root) return;
    c_.book.physics.removeBody(root);
    root->rotation = 0;
    root->x = root.x0;
    root->y = root.y0 + 10;
    c_.engine.tweens.to(root, {.y = root.y0, .time = 300, .onComplete = [&root] {
                                   root.on = false;
                                   root.fly = false;
                               }});
}

}  // namespace pages::story

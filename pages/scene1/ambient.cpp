// Life around the tale: clouds, the root's blink, the rooster and the upright dog's wagging tail.
#include "pages/scene1/story.h"
#include "shell/book.h"

namespace pages {

// The reactions are the page's own members; their busy flags start unset.
void Story::defineAmbient() {}

void Story::attachAmbient() {
    on(obj("babu_xeli1"), "sprite", "xeli1SpriteListener", &Story::xeli1SpriteListener);
    on(obj("babu_tvalebi1"), "sprite", "tvalebi1SpriteListener", &Story::tvalebi1SpriteListener);
    on(obj("bebo_tani1"), "tap", "mofereba", &Story::mofereba);
    on(obj("bebo_tavi1"), "tap", "mofereba", &Story::mofereba);
    on(obj("bebo_xeli11"), "sprite", "moferebaSpriteListener", &Story::moferebaSpriteListener);
    on(obj("bebo_maja"), "sprite", "majaSpriteListener", &Story::majaSpriteListener);
    on(obj("gogo_tani"), "tap", "rckavs", &Story::rckavs);
    on(obj("gogo_tavi"), "tap", "rckavs", &Story::rckavs);
    on(obj("wvetebi"), "sprite", "wkaliSpriteListener", &Story::wkaliSpriteListener);
    on(obj("tagvi_tani"), "sprite", "tagvi_taniSpriteListener", &Story::tagvi_taniSpriteListener);
    on(obj("zagli"), "tap", "zisTap", &Story::zisTap);
    on(obj("mamali"), "tap", "mamaliTap", &Story::mamaliTap);
    if (auto ta = s.at("ta").table())
        for (int n = 1; n <= 7; ++n)
            on(ta->get(std::to_string(n)).obj(), "tap", "kuprevukaTap", &Story::kuprevukaTap);
    kudi();
}

// Each displayed frame the clouds drift left; one gone past the left edge comes back at the right.
void Story::grublebiMove() {
    engine.stage.addFrameListener("grublebiMove", [this] {
        for (const char* name : {"grubeli1", "grubeli2"}) {
            eng::ObjRef cloud = obj(name);
            if (!cloud) continue;
            const double half = cloud->width() * cloud->xScale / 2;
            if (cloud->x < -half)
                cloud->x = g.W + half;
            else
                cloud->x -= 0.3;
        }
    });
}

void Story::stopGrublebiMove() { engine.stage.removeFrameListener("grublebiMove"); }

// The root's eyes flash shut twice, the pupils vanishing while the lids show; again in 3 to 6 s.
void Story::kupreviTvaliBlink() {
    auto lid1 = obj("kuprevi_tvali1"), lid2 = obj("kuprevi_tvali2"), pupils = obj("kuprevi_gugebi");
    if (!lid1 && !lid2 && !pupils) return;
    const double at[] = {0, 100, 300, 400};
    for (int i = 0; i < 4; ++i) {
        const double lids = i % 2 == 0 ? 1 : 0;
        for (const eng::ObjRef& lid : {lid1, lid2})
            if (lid) engine.tweens.to(lid, {.alpha = lids, .time = 0, .delay = at[i]});
        if (pupils) engine.tweens.to(pupils, {.alpha = 1 - lids, .time = 0, .delay = at[i]});
    }
    s.after("kuprevi_tvalebi", 1000.0 * engine.random.between(3, 6), [this] { kupreviTvaliBlink(); });
}

// The rooster bows twice about its feet and comes back to rest at 15 degrees.
bool Story::mamaliTap(eng::Event& e) {
    (void)e;
    auto mamali = obj("mamali");
    if (!mamali || mamali->flag("clicked")) return true;
    mamali->set("clicked", true);
    functions.sound("mamali", s);
    mamaliBow(mamali, 0);
    return true;
}

// Step STEP of the bow: down to 25 degrees slowly, up to 15 quickly, twice.
void Story::mamaliBow(const eng::ObjRef& mamali, int step) {
    if (step == 4) {
        mamali->set("clicked", false);
        return;
    }
    const bool down = step % 2 == 0;
    engine.tweens.to(mamali, {.rotation = down ? 25 : 15,
                              .time = down ? 700.0 : 300.0,
                              .easing = down ? eng::Easing::InQuad : eng::Easing::OutQuad,
                              .onComplete = [this, mamali, step] { mamaliBow(mamali, step + 1); }});
}

// The upright dog's tail swings -20 and 20 degrees for ever; `pause` stops it after the swing under way.
void Story::kudi() {
    auto tail = obj("zagli1_kudi");
    if (!tail) return;
    if (tail->flag("pause")) {
        tail->set("wagging", false);
        return;
    }
    tail->set("wagging", true);
    engine.tweens.to(
        tail, {.rotation = -20, .time = 200, .easing = eng::Easing::InQuad, .onComplete = [this, tail] {
                   engine.tweens.to(tail, {.rotation = 20,
                                           .time = 200,
                                           .easing = eng::Easing::InQuad,
                                           .onComplete = [this] { kudi(); }});
               }});
}

}  // namespace pages

// The title page comes to life at did-show: music, walks, sways, pecks and eye flashes.
#include "pages/scene0/title.h"
#include "shell/book.h"

namespace pages {

void Title::listen(const std::string& name, const std::string& event, bool (Title::*handler)(eng::Event&)) {
    if (auto o = obj(name))
        o->addListener(event, name, [this, handler](eng::Event& e) { return (this->*handler)(e); });
}

void Title::defineHandlers() {
    // The sharing button knows how to answer a tap, but nothing on this page lets it.
    if (auto like = obj("like")) like->set("tap", "likeTap");
}

void Title::start() {
    if (auto musika = s.loadedSound("musika")) functions.playUnder(musika, "musikaPlay", s, -1);
    for (const Insect& insect : insects)
        mceriMove(obj(insect.cont), obj(insect.legs[0]), obj(insect.legs[1]), 200);
    for (const char* leaf : {"qochori1", "qochori2", "qochori3", "qochori4"}) kupreviWave(obj(leaf));
    listen("titrebi", "tap", &Title::titrebiTap);
    listen("info", "tap", &Title::titrebiTap);
    listen("xma", "tap", &Title::xmaClick);
    listen("texsti", "tap", &Title::texstiClick);
    startHen("qatami1", 40, 4, 8);
    startHen("qatami2", -30, 3, 6);
    registerListeners();
    startBlinks();
}

void Title::registerListeners() {
    listen("kuprevi", "tap", &Title::kupreviTap);
    listen("kuprevi2", "sprite", &Title::kuprevi2SpriteListener);
    listen("kata", "sprite", &Title::kataSpriteListener);
    listen("cbKata", "tap", &Title::kataTap);
    listen("bebo_tani", "tap", &Title::beboTap);
    listen("bebo_tavi", "tap", &Title::beboTap);
    listen("babu_tvalebi", "sprite", &Title::babu_tvalebiSpriteListener);
    for (const char* part : {"babu_tavi", "babu_tani", "babu_fexebi"}) listen(part, "tap", &Title::babuTap);
    listen("tagvi_tani", "tap", &Title::tagviTap);
    listen("tagvi_tavi1", "tap", &Title::tagviTap);
    listen("zagli", "tap", &Title::zagliTap);
}

// The hen pecks on its own every few seconds, the period drawn once for the visit.
void Title::startHen(const std::string& name, double r, int minSeconds, int maxSeconds) {
    auto hen = obj(name);
    if (hen) hen->set("r", r);
    listen(name, "tap", &Title::qatamiTap);
    const int seconds = engine.random.between(minSeconds, maxSeconds);
    s.every(name, 1000.0 * seconds, [this, hen] {
        if (!hen) return;
        eng::Event e{.name = "tap", .target = hen};
        qatamiTap(e);
    });
}

void Title::startBlinks() {
    const std::pair<const char*, double> flashes[] = {
        {"bebo_tvalebi", 500}, {"kata_tvalebi", 1000}, {"gogo_tvalebi", 500}, {"zagli_tvali", 0}};
    for (auto [name, ms] : flashes) {
        auto eye = obj(name);
        s.after(name, ms, [this, eye] {
            if (eye) tvaliBlink(eye);
        });
    }
    auto babu_tvalebi = obj("babu_tvalebi");
    s.after("babu_tvalebi", 1000.0 * engine.random.between(2, 4), [this, babu_tvalebi] {
        if (babu_tvalebi) functions.spriteRandomPlay(babu_tvalebi, s);
    });
}

// An insect walks left for ever at 50 units a second, its legs swinging, and comes back in from the right.
void Title::mceriMove(const eng::ObjRef& cont, const eng::ObjRef& leg1, const eng::ObjRef& leg2,
                      double halfStep) {
    if (!cont || !leg1 || !leg2) return;
    legSwing(leg1, halfStep);
    legSwing(leg2, halfStep);
    mceriStep(cont);
}

void Title::legSwing(const eng::ObjRef& leg, double halfStep) {
    if (!leg) return;
    engine.tweens.to(leg, {.x = leg->num("x1"), .time = halfStep, .onComplete = [this, leg, halfStep] {
                               engine.tweens.to(
                                   leg, {.x = leg->num("x0"),
                                         .time = halfStep,
                                         .onComplete = [this, leg, halfStep] { legSwing(leg, halfStep); }});
                           }});
}

void Title::mceriStep(const eng::ObjRef& cont) {
    if (!cont) return;
    engine.tweens.to(cont, {.x = cont->x - 50, .time = 1000, .onComplete = [this, cont] {
                                if (cont->x < -50) cont->x = g.W + 50;
                                mceriStep(cont);
                            }});
}

}  // namespace pages

// The title page comes to life at did-show: music, walks, sways, pecks and eye flashes.
#include "pages/scene0/title.h"
#include "shell/book.h"

namespace pages {

// KEYED only picks the name the listener is filed under, looked up in the page's name table; the
// events still come from O, so one figure can listen under another's name.
void Title::listen(const eng::ObjRef& o, const void* keyed, eng::EventKind kind,
                   bool (Title::*handler)(eng::Event&)) {
    shell::listen(o, kind, nameTable().nameOf(keyed),
                  [this, handler](eng::Event& e) { return (this->*handler)(e); });
}

void Title::defineHandlers() {
    // The sharing button knows how to answer a tap, but nothing on this page lets it.
    if (like) like->set("tap", "likeTap");
}

void Title::start() {
    if (auto musika = s.loadedSound("musika")) functions.playUnder(musika, "musikaPlay", s, -1);
    for (Insect& insect : insects) mceriMove(insect, 200);
    for (const Image& leaf : qochori) kupreviWave(leaf);
    // These three share titrebiTap, which flips titrebi's visibility and copies it to
    // titrebi_parda, so one handler both shows and hides the credits.
    listen(titrebi, eng::EventKind::Tap, &Title::titrebiTap);
    listen(titrebi_parda, eng::EventKind::Tap, &Title::titrebiTap, titrebi);
    listen(info, eng::EventKind::Tap, &Title::titrebiTap);
    listen(xma, eng::EventKind::Tap, &Title::xmaClick);
    listen(texsti, eng::EventKind::Tap, &Title::texstiClick);
    startHen(qatami1, 40, 4, 8);
    startHen(qatami2, -30, 3, 6);
    registerListeners();
    startBlinks();
}

void Title::registerListeners() {
    listen(kuprevi, eng::EventKind::Tap, &Title::kupreviTap);
    listen(kuprevi2, eng::EventKind::Sprite, &Title::kuprevi2SpriteListener);
    listen(kata, eng::EventKind::Sprite, &Title::kataSpriteListener);
    listen(cbKata, eng::EventKind::Tap, &Title::kataTap);
    listen(bebo_tani, eng::EventKind::Tap, &Title::beboTap);
    listen(bebo_tavi, eng::EventKind::Tap, &Title::beboTap, bebo_tani);
    listen(babu_tvalebi, eng::EventKind::Sprite, &Title::babu_tvalebiSpriteListener);
    listen(babu_tani, eng::EventKind::Tap, &Title::babuTap);
    listen(babu_tavi, eng::EventKind::Tap, &Title::babuTap, babu_tani);
    listen(babu_fexebi, eng::EventKind::Tap, &Title::babuTap, babu_tani);
    listen(tagvi_tani, eng::EventKind::Tap, &Title::tagviTap);
    listen(tagvi_tavi1, eng::EventKind::Tap, &Title::tagviTap, tagvi_tani);
    listen(zagli, eng::EventKind::Tap, &Title::zagliTap);
}

// The hen pecks on its own every few seconds, the period drawn once for the visit.
void Title::startHen(shell::Named<Hen>& hen, double r, int minSeconds, int maxSeconds) {
    hen.r = r;
    const std::string name = hen.name();
    if (hen)
        hen->addListener(eng::EventKind::Tap, name, [this, &hen](eng::Event&) { return qatamiTap(hen); });
    // The bounds are seconds and the timer takes milliseconds: with 4 and 8, a draw of 6 runs
    // qatamiTap every 6000 ms, the same method a tap on the hen reaches.
    const int seconds = engine.random.between(minSeconds, maxSeconds);
    s.every(name, 1000.0 * seconds, [this, &hen] { qatamiTap(hen); });
}

void Title::startBlinks() {
    const std::pair<const shell::Named<Image>*, double> flashes[] = {
        {&bebo_tvalebi, 500}, {&kata_tvalebi, 1000}, {&gogo_tvalebi, 500}, {&zagli_tvali, 0}};
    for (const auto& flash : flashes) {
        const shell::Named<Image>* eye = flash.first;
        // Captures the pointer to the page's member, not the table entry, since the table is gone
        // when the timer fires; the image is tested only then, and a missing one is skipped.
        s.after(eye->name(), flash.second, [this, eye] {
            if (*eye) tvaliBlink(*eye);
        });
    }
    s.after(babu_tvalebi.name(), 1000.0 * engine.random.between(2, 4), [this] {
        if (babu_tvalebi) functions.spriteRandomPlay(babu_tvalebi, s);
    });
}

// An insect walks left for ever at 50 units a second, its legs swinging, and comes back in from the right.
void Title::mceriMove(Insect& insect, double halfStep) {
    // An insect without its container or either of its first two legs stays still; otherwise the
    // legs and the walk run as separate tween chains.
    if (!insect.cont || !insect.legs[0] || !insect.legs[1]) return;
    for (Leg& leg : insect.legs) legSwing(leg, halfStep);
    mceriStep(insect.cont);
}

void Title::legSwing(Leg& leg, double halfStep) {
    if (!leg) return;
    // Each end of the swing starts the next tween, so with a halfStep of 200 the leg goes to x1
    // and back to x0 in 400 ms. The callbacks hold the leg by reference: it must stay in place
    // while they run.
    engine.tweens.to(leg, {.x = leg.x1, .time = halfStep, .onComplete = [this, &leg, halfStep] {
                               engine.tweens.to(
                                   leg, {.x = leg.x0, .time = halfStep, .onComplete = [this, &leg, halfStep] {
                                             legSwing(leg, halfStep);
                                         }});
                           }});
}

void Title::mceriStep(const eng::Ref<eng::Container>& cont) {
    if (!cont) return;
    engine.tweens.to(cont, {.x = cont->x - 50, .time = 1000, .onComplete = [this, cont] {
                                // The wrap is tested only between steps, before the next target is
                                // taken from x. At exactly -50 the container still makes one more
                                // step, to -100, and then restarts at g.W + 50.
                                if (cont->x < -50) cont->x = g.W + 50;
                                mceriStep(cont);
                            }});
}

}  // namespace pages

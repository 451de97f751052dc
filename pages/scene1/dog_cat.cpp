// The dog and the cat: the cat's runs, the dog's chase, and their ways to the root.
#include "pages/scene1/stage.h"
#include "pages/scene1/story.h"

namespace pages {

namespace {
// A run steps 195 left each pass (the cat also 6 up); one gone past -400 comes back at the right.
constexpr double step = 195, catRise = 6, leftEdge = -400;
constexpr double dogBack = 1042, dogUpright = 847;
constexpr double catBackX = 937, catBackY = 260, catWaitX = 743, catWaitY = 254;

void moveBy(const eng::ObjRef& o, double dx, double dy) {
    o->x += dx;
    o->y += dy;
}
}  // namespace

void Story::defineDogCat() {}

// A run has ended where the cat now sits: it can be tapped again.
void Story::kataRests(eng::Sprite& cat) {
    auto ka = progressSub("ka");
    ka->set("click", false);
    ka->set("gaiqca", false);
    cat.setSequence("idle");
}

void Story::attachDogCat() {
    on(obj("kata_tavi"), "tap", "zisTap", &Story::kataZisTap);
    on(obj("kata_tani"), "tap", "zisTap", &Story::kataZisTap);
    on(obj("kata1"), "tap", "kata1Tap", &Story::kata1Tap);
    on(obj("kata1"), "sprite", "midisSpriteListener", &Story::kataMidisSpriteListener);
    on(obj("kata1"), "zaglis_zaxili", "zaxiliListener", &Story::kataZaxiliListener);
    on(obj("zagli1"), "gogos_zaxili", "zaxiliListener", &Story::zagliZaxiliListener);
    on(obj("zagli1"), "kata_gaiqca", "kataGaiqcaListener", &Story::kataGaiqcaListener);
    on(obj("zagli1"), "tap", "dgasTap", &Story::dgasTap);
    on(obj("zagli_midis"), "sprite", "midisSpriteListener", &Story::zagliMidisSpriteListener);
}

// The seated cat gets up and meows; it never sits down again.
bool Story::kataZisTap(eng::Event&) {
    auto cat = sprite("kata1");
    if (!cat) return true;
    char_show("kata_zis", false);
    cat->visible = true;
    cat->setSequence("miau");
    cat->play();
    functions.sound("kata", s);
    return true;
}

bool Story::kata1Tap(eng::Event&) {
    auto cat = sprite("kata1");
    auto ka = progressSub("ka");
    auto za = progressSub("za");
    if (!cat || ka->flag("click")) return true;
    for (const char* key :
         {"midisSpriteListener", "midisZaglisMereSpriteListener", "midisKupreviskenListener"})
        cat->removeListener("sprite", key);
    ka->set("click", true);
    cat->setSequence("go");
    functions.sound("kata2", s);
    if (ka->flag("dauzaxes") && cat->x == cat->num("x1")) {
        on(cat, "sprite", "midisKupreviskenListener", &Story::kataMidisKupreviskenListener);
        cat->play();
        return true;
    }
    ka->set("gaiqca", true);
    if (za->flag("dauzaxes")) {
        on(cat, "sprite", "midisZaglisMereSpriteListener", &Story::midisZaglisMereSpriteListener);
        cat->play();
        if (stage() == 3) zagliKuprevisken();
        return true;
    }
    on(cat, "sprite", "midisSpriteListener", &Story::kataMidisSpriteListener);
    cat->play();
    dispatchOn("zagli1", "kata_gaiqca");
    return true;
}

// The chase run: off at the left, back in at the right, and a stop one step past its start.
bool Story::kataMidisSpriteListener(eng::Event& e) {
    auto cat = sprite("kata1");
    auto ka = progressSub("ka");
    if (!cat || e.spritePhase != eng::SpritePhase::Ended || cat->sequence() != "go" || !ka->flag("gaiqca"))
        return true;
    const double x = cat->x;
    if (x < leftEdge) {
        placeAt(cat, catBackX, catBackY);
    } else if (x == catBackX) {
        placeAt(cat, catWaitX, catWaitY);
    } else if (x > 200 && x < 400) {
        moveBy(cat, -step, -catRise);
        kataRests(*cat);
        return true;
    } else {
        moveBy(cat, -step, -catRise);
    }
    cat->play();
    return true;
}

// The run to the waiting place behind the dog.
bool Story::midisZaglisMereSpriteListener(eng::Event& e) {
    auto cat = sprite("kata1");
    if (!cat || e.spritePhase != eng::SpritePhase::Ended || cat->sequence() != "go") return true;
    const double x = cat->x;
    if (x < leftEdge) {
        placeAt(cat, catBackX, catBackY);
    } else if (x == catBackX) {
        placeAt(cat, catWaitX, catWaitY);
        kataRests(*cat);
        return true;
    } else {
        moveBy(cat, -step, -catRise);
    }
    cat->play();
    return true;
}

// The zigzag down to the root, mirrored at each step.
bool Story::kataMidisKupreviskenListener(eng::Event& e) {
    auto cat = sprite("kata1");
    if (!cat || e.spritePhase != eng::SpritePhase::Ended || cat->sequence() != "go") return true;
    const int count = static_cast<int>(cat->num("count"));
    if (count < 4) {
        cat->xScale = -cat->xScale;
        moveBy(cat, 70 * cat->xScale, 50);
        cat->set("count", count + 1);
        cat->play();
        return true;
    }
    setStage(5);
    cat->visible = false;
    if (eng::ObjRef pull = obj("kata_qachavs")) {
        pull->visible = true;
        on(pull, "tap", "qachva", &Story::qachva);
    }
    return true;
}

bool Story::kataZaxiliListener(eng::Event&) {
    narration(5);
    eng::ObjRef cat = obj("kata1");
    if (!cat) return true;
    cat->removeListener("zaglis_zaxili", "zaxiliListener");
    progressSub("ka")->set("dauzaxes", true);
    cat->set("count", 0);
    return true;
}

// Called while seated, the dog stands up half a second later; upright or chasing, it stays so.
bool Story::zagliZaxiliListener(eng::Event&) {
    narration(4);
    if (eng::ObjRef dog = obj("zagli1")) dog->removeListener("gogos_zaxili", "zaxiliListener");
    progressSub("za")->set("dauzaxes", true);
    eng::ObjRef upright = obj("zagli1"), running = obj("zagli_midis");
    if ((upright && upright->visible) || (running && running->visible)) return true;
    s.after("zagli1", 500, [this] { dgeba(); });
    return true;
}

void Story::dgeba() {
    auto za = progressSub("za");
    if (za->flag("adga")) return;
    char_show("zagli_zis", false);
    for (const char* part : {"zagli_tvali", "zagli_kuri1", "zagli_kuri2", "zagli_ena", "zagli_kbilebi"})
        if (eng::ObjRef o = obj(part)) placeAt(o, o->num("x1"), o->num("y1"));
    char_show("zagli_dgas", true);
    za->set("adga", true);
}

bool Story::kataGaiqcaListener(eng::Event&) {
    auto za = progressSub("za");
    if (za->flag("click") || za->flag("gaekida") || za->flag("kuprevisken")) return true;
    dgeba();
    gaekida();
    return true;
}

void Story::gaekida() {
    auto run = sprite("zagli_midis");
    if (!run) return;
    auto za = progressSub("za");
    za->set("click", true);
    za->set("gaekida", true);
    char_show("zagli_dgas", false);
    run->visible = true;
    run->play();
    functions.sound("zagli2", s);
}

// The dog's chase: the same loop as the cat's, ending where the upright dog stands.
bool Story::zagliMidisSpriteListener(eng::Event& e) {
    auto run = sprite("zagli_midis");
    auto za = progressSub("za");
    if (!run || e.spritePhase != eng::SpritePhase::Ended || !za->flag("gaekida")) return true;
    run->x -= step;
    if (run->x < leftEdge) {
        run->x = dogBack;
    } else if (run->x == dogUpright) {
        run->visible = false;
        run->x = run->num("x0");
        char_show("zagli_dgas", true);
        za->set("gaekida", false);
        za->set("click", false);
        if (za->flag("dauzaxes")) {
            run->removeListener("sprite", "midisSpriteListener");
            za->set("kuprevisken", true);
        }
        return true;
    }
    run->play();
    return true;
}

// The called dog sets off for the root and sends the cat to its place behind him; a dog not
// yet called barks.
bool Story::dgasTap(eng::Event& e) {
    auto za = progressSub("za");
    if (za->flag("click")) return true;
    if (!za->flag("dauzaxes")) {
        dgasBark();
        return true;
    }
    za->set("click", true);
    functions.sound("zagli2", s);
    if (eng::ObjRef run = obj("zagli_midis")) run->set("count", 0);
    zagliKuprevisken();
    char_show("kata_zis", false);
    setShown("kata1", true);
    kata1Tap(e);
    return true;
}

// The walk to the root; a second start while it is under way leaves it as it is.
void Story::zagliKuprevisken() {
    auto run = sprite("zagli_midis");
    auto za = progressSub("za");
    if (!run || (run->visible && za->flag("kuprevisken"))) return;
    run->removeListener("sprite", "midisSpriteListener");
    on(run, "sprite", "midisKupreviskenListener", &Story::zagliMidisKupreviskenListener);
    za->set("kuprevisken", true);
    char_show("zagli_dgas", false);
    run->visible = true;
    run->play();
}

bool Story::zagliMidisKupreviskenListener(eng::Event& e) {
    auto run = sprite("zagli_midis");
    if (!run) return true;
    if (e.spritePhase == eng::SpritePhase::Began) {
        functions.sound("zagli2", s);
        char_show("zagli_dgas", false);
        run->visible = true;
    }
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    const int count = static_cast<int>(run->num("count"));
    if (count < 2) {
        moveBy(run, -70, 80);
        run->set("count", count + 1);
        run->play();
        return true;
    }
    run->visible = false;
    char_show("zagli_kuprevtan", true);
    onEach("zagli_kuprevtan", "tap", "qachva", &Story::qachva);
    setStage(4);
    progressSub("za")->set("count", 0);
    return true;
}

}  // namespace pages

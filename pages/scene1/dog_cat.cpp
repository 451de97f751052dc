// The dog and the cat: the cat's runs, the dog's chase, and their ways to the root.
#include "pages/scene1/dog_cat.h"

namespace pages::story {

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

void DogCat::attach() {
    Cast& k = c_.cast;
    for (const Image* part : {&k.kata_tavi, &k.kata_tani})
        listen(*part, eng::EventKind::Tap, "zisTap", [this](eng::Event&) { return kataZisTap(); });
    listen(k.kata1, eng::EventKind::Tap, "kata1Tap", [this](eng::Event&) { return kata1Tap(); });
    listen(k.kata1, eng::EventKind::Sprite, "midisSpriteListener",
           [this](eng::Event& e) { return kataMidisSpriteListener(e); });
    k.kata1.zaglis_zaxili.connect(k.kata1, [this] { kataZaxiliListener(); });
    k.zagli1.gogos_zaxili.connect(k.zagli1, [this] { zagliZaxiliListener(); });
    k.zagli1.kata_gaiqca.connect(k.zagli1, [this] { kataGaiqcaListener(); });
    listen(k.zagli1, eng::EventKind::Tap, "dgasTap", [this](eng::Event&) { return dgasTap(); });
    listen(k.zagli_midis, eng::EventKind::Sprite, "midisSpriteListener",
           [this](eng::Event& e) { return zagliMidisSpriteListener(e); });
}

// A run has ended where the cat now sits: it can be tapped again.
void DogCat::kataRests() {
    c_.progress.ka.click = false;
    c_.progress.ka.gaiqca = false;
    c_.cast.kata1->setSequence("idle");
}

// The seated cat gets up and meows; it never sits down again.
bool DogCat::kataZisTap() {
    auto& cat = c_.cast.kata1;
    if (!cat) return true;
    char_show(c_.cast.kata_zis, false);
    cat->visible = true;
    cat->setSequence("miau");
    cat->play();
    c_.functions.sound("kata", c_.s);
    return true;
}

void DogCat::kataRun(const char* key, bool (DogCat::*listener)(const eng::Event&)) {
    listen(c_.cast.kata1, eng::EventKind::Sprite, key,
           [this, listener](eng::Event& e) { return (this->*listener)(e); });
    c_.cast.kata1->play();
}

bool DogCat::kata1Tap() {
    auto& cat = c_.cast.kata1;
    Character &ka = c_.progress.ka, &za = c_.progress.za;
    if (!cat || ka.click) return true;
    for (const char* key :
         {"midisSpriteListener", "midisZaglisMereSpriteListener", "midisKupreviskenListener"})
        cat->removeListener(eng::EventKind::Sprite, key);
    ka.click = true;
    cat->setSequence("go");
    c_.functions.sound("kata2", c_.s);
    if (ka.dauzaxes && cat->x == cat.x1) {
        kataRun("midisKupreviskenListener", &DogCat::kataMidisKupreviskenListener);
        return true;
    }
    ka.gaiqca = true;
    if (za.dauzaxes) {
        kataRun("midisZaglisMereSpriteListener", &DogCat::midisZaglisMereSpriteListener);
        if (c_.stage() == Stage::Gogo) zagliKuprevisken();
        return true;
    }
    kataRun("midisSpriteListener", &DogCat::kataMidisSpriteListener);
    c_.cast.zagli1.kata_gaiqca.emit();
    return true;
}

// One pass of a run: off at the left, back in at the right. The chase stops one step past its
// start; the run behind the dog stops at the waiting place.
bool DogCat::kataRunPass(const eng::Event& e, bool chase) {
    auto& cat = c_.cast.kata1;
    if (!cat || e.spritePhase != eng::SpritePhase::Ended || cat->sequence() != "go") return true;
    if (chase && !c_.progress.ka.gaiqca) return true;
    const double x = cat->x;
    bool ends = false;
    if (x < leftEdge) {
        placeAt(cat, catBackX, catBackY);
    } else if (x == catBackX) {
        placeAt(cat, catWaitX, catWaitY);
        ends = !chase;
    } else {
        moveBy(cat, -step, -catRise);
        ends = chase && x > 200 && x < 400;
    }
    if (ends)
        kataRests();
    else
        cat->play();
    return true;
}

bool DogCat::kataMidisSpriteListener(const eng::Event& e) { return kataRunPass(e, true); }

bool DogCat::midisZaglisMereSpriteListener(const eng::Event& e) { return kataRunPass(e, false); }

// The zigzag down to the root, mirrored at each step.
bool DogCat::kataMidisKupreviskenListener(const eng::Event& e) {
    auto& cat = c_.cast.kata1;
    if (!cat || e.spritePhase != eng::SpritePhase::Ended || cat->sequence() != "go") return true;
    if (cat.count < 4) {
        cat->xScale = -cat->xScale;
        moveBy(cat, 70 * cat->xScale, 50);
        ++cat.count;
        cat->play();
        return true;
    }
    c_.setStage(Stage::Kata);
    cat->visible = false;
    if (auto& pull = c_.cast.kata_qachavs) {
        pull->visible = true;
        listen(pull, eng::EventKind::Tap, "qachva", [this](eng::Event&) { return c_.qachva(); });
    }
    return true;
}

void DogCat::kataZaxiliListener() {
    c_.narration(5);
    auto& cat = c_.cast.kata1;
    if (!cat) return;
    cat.zaglis_zaxili.disconnect();
    c_.progress.ka.dauzaxes = true;
    cat.count = 0;
}

// Called while seated, the dog stands up half a second later; upright or chasing, it stays so.
void DogCat::zagliZaxiliListener() {
    Cast& k = c_.cast;
    c_.narration(4);
    k.zagli1.gogos_zaxili.disconnect();
    c_.progress.za.dauzaxes = true;
    if ((k.zagli1 && k.zagli1->visible) || (k.zagli_midis && k.zagli_midis->visible)) return;
    c_.s.after(c_.cast.zagli1.name(), 500, [this] { dgeba(); });
}

void DogCat::dgeba() {
    Cast& k = c_.cast;
    Character& za = c_.progress.za;
    if (za.adga) return;
    char_show(k.zagli_zis, false);
    for (auto* part : {&k.zagli_tvali, &k.zagli_kuri1, &k.zagli_kuri2, &k.zagli_kbilebi})
        placeAt(*part, part->x1, part->y1);
    placeAt(k.zagli_ena, k.zagli_ena.x1, k.zagli_ena.y1);
    char_show(k.zagli_dgas, true);
    za.adga = true;
}

void DogCat::kataGaiqcaListener() {
    Character& za = c_.progress.za;
    if (za.click || za.gaekida || za.kuprevisken) return;
    dgeba();
    gaekida();
}

void DogCat::gaekida() {
    auto& run = c_.cast.zagli_midis;
    if (!run) return;
    c_.progress.za.click = true;
    c_.progress.za.gaekida = true;
    char_show(c_.cast.zagli_dgas, false);
    run->visible = true;
    run->play();
    c_.functions.sound("zagli2", c_.s);
}

// The dog's chase: the same loop as the cat's, ending where the upright dog stands.
bool DogCat::zagliMidisSpriteListener(const eng::Event& e) {
    auto& run = c_.cast.zagli_midis;
    Character& za = c_.progress.za;
    if (!run || e.spritePhase != eng::SpritePhase::Ended || !za.gaekida) return true;
    run->x -= step;
    if (run->x < leftEdge) {
        run->x = dogBack;
    } else if (run->x == dogUpright) {
        run->visible = false;
        run->x = run.x0;
        char_show(c_.cast.zagli_dgas, true);
        za.gaekida = false;
        za.click = false;
        if (za.dauzaxes) {
            run->removeListener(eng::EventKind::Sprite, "midisSpriteListener");
            za.kuprevisken = true;
        }
        return true;
    }
    run->play();
    return true;
}

// The called dog sets off for the root and sends the cat to its place behind him; a dog not
// yet called barks.
bool DogCat::dgasTap() {
    Character& za = c_.progress.za;
    if (za.click) return true;
    if (!za.dauzaxes) {
        c_.dgasBark();
        return true;
    }
    za.click = true;
    c_.functions.sound("zagli2", c_.s);
    c_.cast.zagli_midis.count = 0;
    zagliKuprevisken();
    char_show(c_.cast.kata_zis, false);
    setShown(c_.cast.kata1, true);
    kata1Tap();
    return true;
}

// The walk to the root; a second start while it is under way leaves it as it is.
void DogCat::zagliKuprevisken() {
    auto& run = c_.cast.zagli_midis;
    Character& za = c_.progress.za;
    if (!run || (run->visible && za.kuprevisken)) return;
    run->removeListener(eng::EventKind::Sprite, "midisSpriteListener");
    listen(run, eng::EventKind::Sprite, "midisKupreviskenListener",
           [this](eng::Event& e) { return zagliMidisKupreviskenListener(e); });
    za.kuprevisken = true;
    char_show(c_.cast.zagli_dgas, false);
    run->visible = true;
    run->play();
}

bool DogCat::zagliMidisKupreviskenListener(const eng::Event& e) {
    auto& run = c_.cast.zagli_midis;
    if (!run) return true;
    if (e.spritePhase == eng::SpritePhase::Began) {
        c_.functions.sound("zagli2", c_.s);
        char_show(c_.cast.zagli_dgas, false);
        run->visible = true;
    }
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    if (run.count < 2) {
        moveBy(run, -70, 80);
        ++run.count;
        run->play();
        return true;
    }
    run->visible = false;
    char_show(c_.cast.zagli_kuprevtan, true);
    listenEach(c_.cast.zagli_kuprevtan, eng::EventKind::Tap, "qachva",
               [this](eng::Event&) { return c_.qachva(); });
    c_.setStage(Stage::Zagli);
    c_.progress.za.count = 0;
    return true;
}

}  // namespace pages::story

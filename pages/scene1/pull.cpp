// The pull: everyone at the root pulls together; after three pulls the last to arrive calls.
#include "pages/scene1/story.h"

namespace pages {

void Story::definePull() {}

void Story::attachPull() {
    on(obj("babu_qachavs"), "sprite", "qachvaSpriteListener", &Story::babuQachvaSpriteListener);
    on(obj("gogo_qachavs"), "sprite", "qachvaSpriteListener", &Story::gogoQachvaSpriteListener);
    on(obj("zagli_qachavs"), "sprite", "qachvaSpriteListener", &Story::zagliQachvaSpriteListener);
    on(obj("kata_qachavs"), "sprite", "qachvaSpriteListener", &Story::kataQachvaSpriteListener);
    on(obj("kuprevi1"), "sprite", "kuprevi1SpriteListener", &Story::kuprevi1SpriteListener);
    on(obj("kuprevi2"), "sprite", "kuprevi2SpriteListener", &Story::kuprevi2SpriteListener);
    on(obj("kuprevi3"), "sprite", "kuprevi3SpriteListener", &Story::kuprevi3SpriteListener);
}

// Refused while a pull or a call is under way; each puller joins from its own stage on.
bool Story::qachva(eng::Event&) {
    if (pullUnderWay()) return true;
    setPullLock(true);
    babuQachva();
    beboQachva("q1");
    gogoQachva();
    zagliQachva();
    kataQachva();
    return true;
}

bool Story::pullUnderWay() const {
    return pullLock() || progressSub("go")->flag("anim") || progressSub("za")->flag("anim") ||
           progressSub("ka")->flag("anim");
}

void Story::babuQachva() {
    auto pull = sprite("babu_qachavs");
    auto root = sprite("kuprevi1");
    if (stage() < 1 || !pull || !root) return;
    addCount("ba");
    char_show("babu_kuprevtan", false);
    pull->visible = true;
    root->setSequence("anim2");
    root->play();
    pull->play();
    functions.sound("babu1" + std::to_string(engine.random.between(1, 3)), s);
}

// The grandmother has no pull sprite: she leans into the pull and back by her three poses.
void Story::beboQachva(const std::string& mode) {
    if (stage() < 2) return;
    auto be = progressSub("be");
    if (mode == "q1") {
        if (be->flag("click")) return;
        be->set("click", true);
        char_show("bebo_kuprevtan", false);
        char_show("bebo_qachva2", false);
        char_show("bebo_qachva1", true);
    } else if (mode == "q2") {
        char_show("bebo_qachva1", false);
        char_show("bebo_kuprevtan", false);
        char_show("bebo_qachva2", true);
    } else if (mode == "idle") {
        char_show("bebo_qachva1", false);
        char_show("bebo_qachva2", false);
        char_show("bebo_kuprevtan", true);
        be->set("click", false);
        addCount("be");
    }
}

void Story::gogoQachva() {
    auto pull = sprite("gogo_qachavs");
    if (stage() < 3 || !pull) return;
    char_show("gogo_kuprevtan", false);
    pull->visible = true;
    pull->play();
}

void Story::zagliQachva() {
    auto pull = sprite("zagli_qachavs");
    if (stage() < 4 || !pull) return;
    char_show("zagli_kuprevtan", false);
    pull->visible = true;
    pull->play();
}

void Story::kataQachva() {
    auto pull = sprite("kata_qachavs");
    if (stage() < 5 || !pull) return;
    pull->setSequence("anim");
    pull->play();
}

// The grandfather's pull turns the grandmother at its midpoint and ends the pull for all.
bool Story::babuQachvaSpriteListener(eng::Event& e) {
    if (e.spritePhase == eng::SpritePhase::Bounce) beboQachva("q2");
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    setShown("babu_qachavs", false);
    if (auto root = sprite("kuprevi1")) {
        root->setSequence("anim1");
        root->setFrame(2);
    }
    kupreviTvaliXeli(0);
    char_show("babu_kuprevtan", true);
    setPullLock(false);
    beboQachva("idle");
    callTest("babu");
    return true;
}

bool Story::gogoQachvaSpriteListener(eng::Event& e) {
    if (e.spritePhase == eng::SpritePhase::Began) {
        addCount("go");
        functions.sound("gogo1" + std::to_string(engine.random.between(1, 3)), s);
    }
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    setShown("gogo_qachavs", false);
    char_show("gogo_kuprevtan", true);
    callTest("gogo");
    return true;
}

bool Story::zagliQachvaSpriteListener(eng::Event& e) {
    if (e.spritePhase == eng::SpritePhase::Began) addCount("za");
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    setShown("zagli_qachavs", false);
    char_show("zagli_kuprevtan", true);
    callTest("zagli");
    return true;
}

bool Story::kataQachvaSpriteListener(eng::Event& e) {
    if (e.spritePhase == eng::SpritePhase::Began) addCount("ka");
    if (e.spritePhase != eng::SpritePhase::Ended) return true;
    if (auto pull = sprite("kata_qachavs")) pull->setSequence("idle");
    callTest("kata");
    return true;
}

// The root strains with the pull: eyes from the dog's stage, hands from the cat's.
bool Story::kuprevi1SpriteListener(eng::Event&) {
    auto root = sprite("kuprevi1");
    if (!root || root->sequence() != "anim2") return true;
    if (stage() == 4) kupreviTvaliXeli("show_eyes");
    if (stage() == 5) kupreviTvaliXeli("show_hand1");
    kupreviTvaliXeli(root->frame());
    return true;
}

// The root's face in one of its three poses: rotation, the eyelids' place, the hands' opacity.
void Story::kupreviTvaliXeli(int pose) {
    if (pose < 0 || pose > 2) return;
    const std::string k = std::to_string(pose);
    if (eng::ObjRef hands = obj("kuprevi_xelebi")) hands->alpha = pose == 2 ? 1 : 0;
    if (eng::ObjRef pupils = obj("kuprevi_gugebi")) pupils->rotation = pupils->num("r" + k);
    for (const char* name : {"kuprevi_tvali1", "kuprevi_tvali2"})
        if (eng::ObjRef lid = obj(name)) {
            lid->rotation = lid->num("r" + k);
            lid->x = lid->num("x" + k);
            lid->y = lid->num("y" + k);
        }
}

// Which parts of the face are shown, and the hands' frame.
void Story::kupreviTvaliXeli(const std::string& mode) {
    const bool hide = mode == "hide";
    const bool hands = mode == "show_hand1" || mode == "show_hand2";
    if (!hide && !hands && mode != "show_eyes") return;
    for (const char* name : {"kuprevi_gugebi", "kuprevi_tvali1", "kuprevi_tvali2"}) setShown(name, !hide);
    if (auto h = sprite("kuprevi_xelebi")) {
        h->visible = hands;
        if (hands) h->setFrame(mode == "show_hand1" ? 1 : 2);
    }
}

// After a puller's animation: three pulls of the last to arrive start its call, and so does each
// later pull at that stage.
void Story::callTest(const std::string& who) {
    const int qmax = static_cast<int>(storyProgress->num("qmax"));
    auto reached = [&](const char* sub, int at) {
        return progressSub(sub)->num("count") >= qmax && stage() == at;
    };
    if (who == "babu") {
        if (reached("ba", 1)) {
            progressSub("be")->set("dauzaxes", true);
            setPullLock(true);
            babuZaxili();
        } else if (reached("be", 2)) {
            setPullLock(true);
            beboZaxili();
        }
        return;
    }
    struct Caller {
        const char* who;
        const char* sub;
        int at;
        void (Story::*zaxili)();
    };
    const Caller callers[] = {{"gogo", "go", 3, &Story::gogoZaxili},
                              {"zagli", "za", 4, &Story::zagliZaxili},
                              {"kata", "ka", 5, &Story::kataZaxili}};
    for (const Caller& c : callers)
        if (who == c.who && reached(c.sub, c.at)) {
            setPullLock(true);
            progressSub(c.sub)->set("anim", true);
            (this->*c.zaxili)();
        }
}

}  // namespace pages

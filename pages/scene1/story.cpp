#include "pages/scene1/story.h"

#include "pages/pages.h"
#include "shell/book.h"

namespace pages {

void registerStoryPage(shell::Book& book) { book.addPage<Story>("scene1"); }

// The page's one-time set-up: from the first visit on, the banner stays away.
Story::Story(shell::Book& b) : Page(b) {
    book.banner.hide();
    acts.set("babuActs", babuActs);
    acts.set("beboActs", beboActs);
    acts.set("gogoActs", gogoActs);
    acts.set("zagliActs", zagliActs);
    acts.set("kataActs", kataActs);
    acts.set("tagviActs", tagviActs);
    acts.set("kupreviActs", kupreviActs);
}

const eng::Names* Story::space(const std::string& word) const {
    if (word == "progress") return storyProgress.get();
    if (word == "acts") return &acts;
    return nullptr;
}

void Story::loadSounds() {
    if (g.soundOn) {
        std::vector<eng::SoundRef> text;
        for (int n = 1; n <= 6; ++n)
            text.push_back(
                book.audio.loadStream(engine.assetsDir() + "/sound/s1/text" + std::to_string(n) + ".mp3"));
        s.sound()["text"] = std::move(text);
    }
    // One load per little root, so that their sounds may overlap.
    for (int n = 1; n <= 7; ++n) {
        loadSound("fly" + std::to_string(n), "sound/s1/fly.mp3");
        loadSound("tap" + std::to_string(n), "sound/gilaki.mp3");
    }
    loadSound("mamali", "sound/s1/mamali.mp3");
    loadSound("kata", "sound/kata.mp3");
    loadSound("kata2", "sound/s1/kata2.mp3");
    loadSound("zagli", "sound/zagli.mp3");
    loadSound("zagli2", "sound/s1/kefa.mp3");
    loadSound("tagvi", "sound/tagvi.mp3");
    for (int n = 1; n <= 3; ++n) {
        const std::string k = std::to_string(n);
        loadSound("babu1" + k, "sound/s1/babu1" + k + ".mp3");
        loadSound("gogo1" + k, "sound/s1/gogo1" + k + ".mp3");
        loadSound("kvela" + k, "sound/s1/kvela" + k + ".mp3");
    }
    loadSound("kuprevi3", "sound/s1/kuprevi3.mp3");
    loadSound("babu2", "sound/s1/babu2.mp3");
    loadSound("bebo2", "sound/s1/bebo2.mp3");
    loadSound("gogo2", "sound/s1/gogo2.mp3");
    loadSound("vaaa", "sound/s1/vaaa.mp3");
}

void Story::build(eng::Group& v) {
    // Every visit tells the tale from its beginning.
    storyProgress = eng::makeTable();
    for (const char* sub : {"ba", "be", "go", "za", "ka", "ta"}) storyProgress->set(sub, eng::makeTable());
    beboActs->set("click", false);
    gogoActs->set("click", false);
    storyProgress->set("qmax", 3);

    shell::Placer p = placerFor("scene1");
    buildScenery(p, v);
    buildErtad(p, v);
    buildKupreviClosing(p, v);
    buildKata(p, v);
    buildZagli(p, v);
    buildGogo(p, v);
    buildBebo(p, v);
    buildBabuKuprevtan(p, v);
    buildKupreviInGround(p, v);
    buildBabuDasackisi(p, v);
    buildLittleRoots(p, v);
    buildGround(p, v);
    buildTagvi(p, v);
    buildFront(p, v);
}

void Story::defineHandlers() {
    defineChain();
    defineDogCat();
    definePull();
    defineAmbient();
    sceneSetup();
}

void Story::start() {
    grublebiMove();
    attachChain();
    attachDogCat();
    attachPull();
    attachAmbient();
    startTimers();
}

void Story::leaveFirst() { stopGrublebiMove(); }

void Story::leaveAfterTimers() {
    auto ta = s.has("ta") ? s.at("ta").table() : nullptr;
    if (!ta) return;
    for (int n = 1; n <= 7; ++n) {
        eng::ObjRef root = ta->get(std::to_string(n)).obj();
        if (!root) continue;
        root->visible = false;
        book.physics.removeBody(root);
    }
}

}  // namespace pages

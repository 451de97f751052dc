/*
 * Sets up the story page, joins its parts and runs each visit to it. The parts share one stage
 * context and reach one another through the functions the constructor stores there. A visit begins
 * with build, which empties the cast and the progress and fills the stage again; start then hooks
 * listeners onto the new figures and sets the timers going. On leaving, the cloud drift is stopped
 * first, and later the little roots are hidden and their physics bodies removed.
 */
#include "pages/scene1/story.h"

#include "pages/pages.h"
#include "pages/scene1/build.h"
#include "shell/book.h"

namespace pages {

// standin.cpp defines this same function, so a program can link one of the two files, not both.
void registerStoryPage(shell::Book& book) { book.addPage<Story>("scene1"); }

// The page's one-time set-up: from the first visit on, the banner stays away.
Story::Story(shell::Book& b)
    : Page(b),
      stage{engine, book, g, functions, s, cast, storyProgress, view},
      narration(
          stage, [this] { return placerFor("scene1"); },
          [this](const eng::ObjRef& eye) { return tvaliBlink(eye); }, readAlong),
      chain(stage),
      pull(stage),
      dogCat(stage),
      ambient(stage, beboActs, gogoActs) {
    book.banner.hide();
    // Wired in the body, once all the parts exist. A part calls the context, not its neighbour:
    // Pull::callTest calls c_.zaxili, which runs chain.zaxili here. The lambdas hold this, so the
    // page must not be moved in memory.
    stage.narration = [this](int n) { narration.step(n); };
    stage.qachva = [this] { return pull.qachva(); };
    stage.zaxili = [this](story::Caller who) { chain.zaxili(who); };
    stage.tagviArrival = [this] { pull.tagviArrival(); };
    stage.dgasBark = [this] { ambient.dgasBark(); };
    stage.kudi = [this] { ambient.kudi(); };
    for (int n = 1; n <= story::Narration::kSteps; ++n) placedByName(story::Narration::cardName(n));
    nameAll();
}

void Story::nameAll() {
    cast.name(names);
    storyProgress.name(progressNames);
    for (auto [name, acts] : {std::pair{"beboActs", &beboActs}, {"gogoActs", &gogoActs}})
        actsNames.table(name).value("click", acts->click);
    // The other characters' tables hold nothing a script reads, but are there to be named.
    for (const char* name : {"babuActs", "zagliActs", "kataActs", "tagviActs", "kupreviActs"})
        actsNames.table(name);
}

const eng::Names* Story::space(const std::string& word) const {
    if (word == "progress") return &progressNames;
    if (word == "acts") return &actsNames;
    return nullptr;
}

void Story::loadSounds() {
    // Only the recordings depend on soundOn; the effects below are loaded either way. The
    // recordings go in as one list counted from 0, so step 1 is at index 0.
    if (g.soundOn) {
        std::vector<eng::SoundRef> text;
        for (int n = 1; n <= story::Narration::kSteps; ++n)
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
        // The digit is added to the name: n = 2 loads babu12 and gogo12. The pull picks one with
        // random.between(1, 3), so that range and this loop must agree.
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
    // Every visit tells the tale from its beginning, with every figure's fields and calls afresh.
    cast = {};
    storyProgress = {};
    beboActs = {};
    gogoActs = {};
    shell::Placer p = placerFor("scene1");
    story::buildStage(p, v, cast, g);
    pageButton("prevb", "images/previous.png", g.prevbX, "scene0");
    // Kept in the cast so that code holding only the context can reach it, which is why it is made
    // after the cast is emptied.
    cast.nextb = pageButton("nextb", "images/next.png", g.nextbX, "scene2");
    story::setShown(cast.nextb, false);
}

void Story::defineHandlers() { narration.sceneSetup(); }

void Story::start() {
    ambient.grublebiMove();
    chain.attach();
    dogCat.attach();
    pull.attach();
    ambient.attach();
    narration.startTimers();
    s.after("kuprevi_tvalebi", 1000, [this] { ambient.kupreviTvaliBlink(); });
}

void Story::leaveFirst() { ambient.stopGrublebiMove(); }

void Story::leaveAfterTimers() {
    for (story::LittleRoot& root : cast.ta) {
        if (!root) continue;
        root->visible = false;
        book.physics.removeBody(root);
    }
}

}  // namespace pages

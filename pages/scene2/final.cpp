/*
 * Sets up the closing page: names its figures, loads its sounds, and starts and stops what runs
 * during a visit. If sound is on, start plays the text recording with the read-along following it;
 * it then adds the steam update as a frame listener and sets off the waving leaves, the timers and
 * the listeners. leaveFirst cleans up the particles and takes the frame listener off by its key.
 */
#include "pages/scene2/final.h"

#include "pages/pages.h"
#include "shell/book.h"

namespace pages {

Final::Final(shell::Book& b)
    : Page(b),
      particles(
          b.engine, [&e = b.engine] { return e.clock.now(); }, b.engine.log()) {
    book.banner.show("banner", 0, 10000);
    nameCast();
}

void Final::nameCast() {
    auto& n = names;
    for (std::size_t i = 0; i < qochori.size(); ++i) n.object("qochori" + std::to_string(i + 1), qochori[i]);
    n.value("gogoClicked", gogoClicked);
    n.value("beboClicked", beboClicked);
    n.value("babuClicked", babuClicked);
    n.value("zagliClicked", zagliClicked);
}

void Final::loadSounds() {
    if (g.soundOn) loadStream("text", "sound/s2/text.mp3");
    loadStream("cecxli", "sound/s2/cecxli.mp3");
    loadStream("kata", "sound/s2/kata3.mp3");
    loadStream("gogo", "sound/s2/gogo.mp3");
    loadStream("bebo", "sound/s2/bebo.mp3");
    loadStream("babu", "sound/s2/babu.mp3");
    loadStream("zagli", "sound/zagli.mp3");
    loadStream("tagvi", "sound/tagvi.mp3");
}

void Final::defineHandlers() {
    // start hands this function to the stage, so it has to be set before then.
    steamUpdate = [this] { particles.update(); };
}

void Final::start() {
    if (g.soundOn) {
        if (auto recording = s.loadedSound("text"))
            readAlong.follow(functions.playUnder(recording, "textPlay", s));
    }
    if (auto cecxli = s.loadedSound("cecxli")) functions.playUnder(cecxli, "cecxliPlay", s, -1);
    engine.stage.addFrameListener("ortqli", steamUpdate);
    // Only qochori1 to qochori4 are set waving here, not the fifth leaf.
    for (std::size_t i = 0; i < 4; ++i) kupreviWave(qochori[i]);
    startTimers();
    addListeners();
}

void Final::leaveFirst() {
    particles.cleanUp();
    engine.stage.removeFrameListener("ortqli");
}

void registerFinalPage(shell::Book& book) { book.addPage<Final>("scene2"); }

}  // namespace pages

#include "pages/scene2/final.h"

#include "pages/pages.h"
#include "shell/book.h"

namespace pages {

Final::Final(shell::Book& b)
    : Page(b),
      particles(
          b.engine, [&e = b.engine] { return e.activeMs(); }, b.engine.log()) {
    book.banner.show("banner", 0, 10000);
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
    steamUpdate = [this] { particles.update(); };
}

void Final::start() {
    if (g.soundOn) {
        if (auto text = s.loadedSound("text")) functions.playUnder(text, "textPlay", s);
    }
    if (auto cecxli = s.loadedSound("cecxli")) functions.playUnder(cecxli, "cecxliPlay", s, -1);
    engine.stage.addFrameListener("ortqli", steamUpdate);
    for (const char* leaf : {"qochori1", "qochori2", "qochori3", "qochori4"}) kupreviWave(s.obj(leaf));
    startTimers();
    addListeners();
}

void Final::leaveFirst() {
    particles.cleanUp();
    engine.stage.removeFrameListener("ortqli");
}

void registerFinalPage(shell::Book& book) { book.addPage<Final>("scene2"); }

}  // namespace pages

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
    for (auto [name, member] : {std::pair{"background3", &background3},
                                {"background", &background},
                                {"background4", &background4},
                                {"background2", &background2},
                                {"text", &text},
                                {"cocxi", &cocxi},
                                {"gogo_xeli2", &gogo_xeli2},
                                {"gogo_tani", &gogo_tani},
                                {"gogo_tavi", &gogo_tavi},
                                {"gogo_gugebi", &gogo_gugebi},
                                {"gogo_tvalebi", &gogo_tvalebi},
                                {"gogo_xeli1", &gogo_xeli1},
                                {"shesha", &shesha},
                                {"bebo_xeli1", &bebo_xeli1},
                                {"bebo_tani", &bebo_tani},
                                {"bebo_joxi", &bebo_joxi},
                                {"bebo_xeli2", &bebo_xeli2},
                                {"bebo_tavi", &bebo_tavi},
                                {"bebo_gugebi", &bebo_gugebi},
                                {"bebo_tvalebi", &bebo_tvalebi},
                                {"skami", &skami},
                                {"babu_xeli2", &babu_xeli2},
                                {"babu_tani", &babu_tani},
                                {"babu_tavi", &babu_tavi},
                                {"babu_gugebi", &babu_gugebi},
                                {"babu_xeli1", &babu_xeli1},
                                {"qvabi_ukana", &qvabi_ukana},
                                {"qvabi_wina", &qvabi_wina},
                                {"kalati", &kalati},
                                {"kata_gugebi1", &kata_gugebi1},
                                {"kata_gugebi2", &kata_gugebi2},
                                {"kata_tvalebi1", &kata_tvalebi1},
                                {"kata_tvalebi2", &kata_tvalebi2},
                                {"kata_piri", &kata_piri},
                                {"zagli_kuri1", &zagli_kuri1},
                                {"zagli", &zagli},
                                {"zagli_kba", &zagli_kba},
                                {"zagli_kbilebi", &zagli_kbilebi},
                                {"zagli_tvali", &zagli_tvali},
                                {"zagli_kuri2", &zagli_kuri2}})
        n.object(name, *member);
    for (auto [name, member] : {std::pair{"gogo_piri", &gogo_piri},
                                {"bebo_piri", &bebo_piri},
                                {"babu_piri", &babu_piri},
                                {"babu_tvalebi", &babu_tvalebi},
                                {"cecxli", &cecxli},
                                {"kudi", &kudi},
                                {"zagli_ena", &zagli_ena}})
        n.object(name, *member);
    for (std::size_t i = 0; i < qochori.size(); ++i) n.object("qochori" + std::to_string(i + 1), qochori[i]);
    n.object("kupreviCont", kupreviCont);
    n.figure("kuprevi", kuprevi);
    n.figure("kata", kata);
    n.figure("tagvi", tagvi);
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
    steamUpdate = [this] { particles.update(); };
}

void Final::start() {
    if (g.soundOn) {
        if (auto recording = s.loadedSound("text"))
            readAlong.follow(functions.playUnder(recording, "textPlay", s));
    }
    if (auto cecxli = s.loadedSound("cecxli")) functions.playUnder(cecxli, "cecxliPlay", s, -1);
    engine.stage.addFrameListener("ortqli", steamUpdate);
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

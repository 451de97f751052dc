// What the title page builds, back to front, and the state each piece starts in.
#include "pages/pages.h"
#include "pages/scene0/title.h"
#include "shell/book.h"

namespace pages {

// Each pair of legs swings in opposite phase: their x0 and x1 are crossed.
const InsectArt insectArt[12] = {
    {"chiamaiaCont", {"mceri1_fexebi1", "mceri1_fexebi2"}, {0, 6}, {6, 0}, "chiamaia", nullptr},
    {"chiamaia2Cont", {"mceri2_fexebi1", "mceri2_fexebi2"}, {0, 6}, {6, 0}, "chiamaia2", nullptr},
    {"chiamaia3Cont", {"mceri3_fexebi1", "mceri3_fexebi2"}, {0, 6}, {6, 0}, "chiamaia3", nullptr},
    {"chiamaia4Cont", {"mceri4_fexebi1", "mceri4_fexebi2"}, {0, 6}, {6, 0}, "chiamaia4", nullptr},
    {"zoliani1Cont", {"mceri5_fexebi1", "mceri5_fexebi2"}, {20, 12}, {12, 20}, "zoliani1", nullptr},
    {"zoliani2Cont", {"mceri6_fexebi1", "mceri6_fexebi2"}, {20, 12}, {12, 20}, "zoliani2", nullptr},
    {"zoliani3Cont", {"mceri7_fexebi1", "mceri7_fexebi2"}, {20, 12}, {12, 20}, "zoliani3", nullptr},
    {"chia1Cont", {"mceri8_fexebi1", "mceri8_fexebi2"}, {8, 0}, {0, 10}, "chia1", "chia1_load"},
    {"chia2Cont", {"mceri9_fexebi1", "mceri9_fexebi2"}, {-5, 3}, {3, -5}, "chia2", "chia2_load"},
    {"chia3Cont", {"mceri10_fexebi1", "mceri10_fexebi2"}, {8, 0}, {0, 10}, "chia3", "chia3_load"},
    {"chia4Cont", {"mceri11_fexebi1", "mceri11_fexebi2"}, {-5, 3}, {3, -5}, "chia4", "chia4_load"},
    {"chia5Cont", {"mceri12_fexebi1", "mceri12_fexebi2"}, {3, -5}, {-5, 3}, "chia5", "chia5_load"},
};

// standin.cpp defines this same function, so a program links one of the two.
void registerTitlePage(shell::Book& book) { book.addPage<Title>("scene0"); }

// Names are given once, while the refs are still empty; build() fills the same members later, at
// each visit.
Title::Title(shell::Book& b) : Page(b) { nameCast(); }

void Title::nameCast() {
    auto& n = names;
    for (Hen* hen : {&qatami1, &qatami2}) {
        // The pieces take their names from the hen's own: a hen named qatami1 gets qatami1Cont and
        // qatami1_fexi.
        const std::string name = nameTable().nameOf(&hen->ref);
        n.object(name + "Cont", hen->cont);
        n.object(name + "_fexi", hen->fexi);
    }
    // insects and insectArt are matched by index alone, so both must keep the same length and
    // order.
    for (std::size_t i = 0; i < insects.size(); ++i) {
        const InsectArt& art = insectArt[i];
        Insect& insect = insects[i];
        n.object(art.cont, insect.cont);
        for (int leg = 0; leg < 2; ++leg) n.figure(art.legs[leg], insect.legs[leg]);
        n.object(art.body, insect.body);
        if (art.load) n.object(art.load, insect.load);
    }
    for (std::size_t i = 0; i < qochori.size(); ++i) n.object("qochori" + std::to_string(i + 1), qochori[i]);
    n.value("beboClicked", beboClicked);
    n.value("babuClicked", babuClicked);
    n.value("zagliClicked", zagliClicked);
    n.value("kupreviLooks", kupreviLooks);
}

namespace {

void startHidden(const eng::ObjRef& o) {
    if (o) o->visible = false;
}

}  // namespace

void Title::loadSounds() {
    // The keys are the ones the tap methods pass to functions.sound, such as tagvi and sicili, so
    // a key must change in both places.
    loadStream("musika", "sound/s0/musika.mp3");
    loadSound("gilaki", "sound/gilaki.mp3");
    loadSound("tagvi", "sound/tagvi.mp3");
    loadSound("kata", "sound/kata.mp3");
    loadSound("zagli", "sound/zagli.mp3");
    loadSound("sicili", "sound/s0/sicili.mp3");
}

void Title::build(eng::Group& v) {
    // Every visit starts with nobody busy.
    qatami1 = {};
    // Assigning {} clears a figure's flags along with its refs. A visit left in mid-reaction, say
    // with tagvi_tani waiting out its 500 ms, could otherwise leave a flag up and the figure deaf
    // to taps.
    qatami2 = {};
    insects = {};
    kuprevi = {};
    kata = {};
    tagvi_tani = {};
    xma = {};
    texsti = {};
    beboClicked = babuClicked = zagliClicked = kupreviLooks = false;
    sceneCreate(v);
    buttonsCreate(v);
}

void Title::sceneCreate(eng::Group& v) {
    shell::Placer place = placerFor("scene0");
    // Call order is stacking order from here on: moving a line changes what covers what.
    for (Image* part : {&background_kide1, &background_kide2, &background}) place.image(v, *part);

    for (Hen* hen : {&qatami1, &qatami2}) {
        // With no container the hen stays empty, and qatamiTap turns an empty hen away. fexi is
        // placed first so that the hen lies over it.
        if (!place.container(v, hen->cont)) continue;
        place.image(*hen->cont, hen->fexi);
        place.image(*hen->cont, *hen);
    }
    place.image(v, balaxi1);
    mcerebiCreate(v);

    place.image(v, kuprevi);
    for (Image* part : {&kuprevi_tvalebi1, &kuprevi_gugebi, &kuprevi_piri}) place.image(v, *part);
    for (Image& leaf : qochori) place.image(v, leaf);
    // Seventeen entries: 1, then 2 and 3 seven times, then 2 and 1, so the laugh starts and ends
    // on frame 1. Its single loop brings the Ended event that kuprevi2SpriteListener waits for.
    std::vector<int> laugh{1};
    for (int i = 0; i < 7; ++i) laugh.insert(laugh.end(), {2, 3});
    laugh.insert(laugh.end(), {2, 1});
    if (place.sprite(v, kuprevi2, {{.name = "anim", .frames = laugh, .time = 2000, .loopCount = 1}}))
        kuprevi2->alpha = 0;

    // bebo_xeli1 and bebo_tani go behind the cat; the rest of her is placed after it, in front.
    for (Image* part : {&ground_kide1, &ground_kide2, &ground, &ground2, &balaxi2, &bebo_xeli1, &bebo_tani})
        place.image(v, *part);
    place.sprite(v, kata, {{.name = "miau", .frames = {2, 1}, .time = 1000, .loopCount = 1, .bounce = true}});
    place.image(v, kata_tvalebi);
    // The cat's invisible tap area.
    if (place.rect(v, cbKata)) {
        cbKata->alpha = 0;
        cbKata->hitTestable = true;
    }
    for (Image* part : {&bebo_xeli2, &bebo_tavi, &bebo_gugebi, &bebo_tvalebi, &bebo_piri})
        place.image(v, *part);
    place.image(v, tagvi_tani);
    for (Image* part : {&tagvi_tavi1, &tagvi_tavi2, &babu_fexebi, &babu_tani, &babu_xeli1, &babu_xeli2,
                        &babu_tavi, &babu_gugebi})
        place.image(v, *part);
    // The loop count is finite so that Ended comes and babu_tvalebiSpriteListener hides the eyes
    // again.
    place.sprite(v, babu_tvalebi,
                 {{.name = "anim", .frames = {1, 2}, .time = 300, .loopCount = 2, .bounce = true}});
    startHidden(babu_tvalebi);
    shell::carryName(babu_tvalebi);

    for (Image* part : {&gogo, &gogo_tvalebi, &zagli_kuri1, &zagli, &zagli_kba}) place.image(v, *part);
    // The dog pants from the first moment.
    if (place.sprite(v, zagli_ena, {{.name = "anim", .frames = {1, 2, 3}, .time = 300, .bounce = true}}))
        zagli_ena->play();
    // zagli_kuri2 is placed after zagli and zagli_kuri1 before it, so one ear lies in front of him
    // and the other behind.
    for (Image* part : {&zagli_kbilebi, &zagli_tvali, &zagli_kuri2, &nergebi}) place.image(v, *part);

    // Closed eyes wait, transparent, for their flashes.
    for (const shell::Named<Image>* eye : {&kata_tvalebi, &bebo_tvalebi, &gogo_tvalebi, &zagli_tvali}) {
        if (*eye) (*eye)->alpha = 0;
        shell::carryName(*eye);
    }
    // tagviTap swaps the alphas of tagvi_tavi1 and tagvi_tavi2, so just one of them may start
    // opaque.
    if (tagvi_tavi2) tagvi_tavi2->alpha = 0;
}

void Title::mcerebiCreate(eng::Group& v) {
    shell::Placer place = placerFor("scene0");
    for (std::size_t i = 0; i < insects.size(); ++i) {
        Insect& insect = insects[i];
        // An insect without a container is skipped whole; the loop goes on with the others.
        if (!place.container(v, insect.cont)) continue;
        for (int n = 0; n < 2; ++n) {
            Leg& leg = insect.legs[n];
            leg.x0 = insectArt[i].x0[n];
            leg.x1 = insectArt[i].x1[n];
            // The leg starts at x0, whatever x the placer gave it. In the first row of insectArt
            // one leg starts at 0, bound for 6, and the other at 6, bound for 0.
            if (place.image(*insect.cont, leg)) leg->x = leg.x0;
        }
        place.image(*insect.cont, insect.body);
        // The first seven rows have no load. Where there is one it goes last, over the body.
        if (insectArt[i].load) place.image(*insect.cont, insect.load);
    }
}

void Title::buttonsCreate(eng::Group& v) {
    shell::Placer place = placerFor("scene0");
    for (Image* part : {&satauri, &satauri_balaxi, &info}) place.image(v, *part);
    place.image(v, xma);
    place.image(v, xma_xazi);
    place.image(v, texsti);
    place.image(v, texsti_xazi);
    place.image(v, like);
    // A red line shows exactly when its setting is off.
    if (xma_xazi) xma_xazi->visible = !g.soundOn;
    if (texsti_xazi) texsti_xazi->visible = !g.textOn;
    startHidden(like);
    pageButton("nextb", "images/next.png", g.nextbX, "scene1");
    // The veil behind the credits' card reaches past the page's sides: one piece, so no seam shows.
    if (place.rect(v, titrebi_parda)) titrebi_parda->fill = {0x1d / 255.0, 0x3b / 255.0, 0x22 / 255.0, 0.82};
    startHidden(titrebi_parda);
    // The card is placed after the veil so that it lies over it; startHidden lets an empty result
    // pass.
    startHidden(place.image(v, titrebi));
}

}  // namespace pages

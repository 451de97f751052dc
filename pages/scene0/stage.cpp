// What the title page builds, back to front, and the state each piece starts in.
#include "pages/pages.h"
#include "pages/scene0/title.h"
#include "shell/book.h"

namespace pages {

// Each pair of legs swings in opposite phase: their x0 and x1 are crossed.
const Insect insects[12] = {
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

void registerTitlePage(shell::Book& book) { book.addPage<Title>("scene0"); }

namespace {

// An object that keeps an eye-flash or replay timer goes under its own name.
void nameAfter(const eng::ObjRef& o, const std::string& name) {
    if (o) o->set("name", name);
}

void startHidden(const eng::ObjRef& o) {
    if (o) o->visible = false;
}

}  // namespace

void Title::loadSounds() {
    loadStream("musika", "sound/s0/musika.mp3");
    loadSound("gilaki", "sound/gilaki.mp3");
    loadSound("tagvi", "sound/tagvi.mp3");
    loadSound("kata", "sound/kata.mp3");
    loadSound("zagli", "sound/zagli.mp3");
    loadSound("sicili", "sound/s0/sicili.mp3");
}

void Title::build(eng::Group& v) {
    sceneCreate(v);
    buttonsCreate(v);
}

void Title::sceneCreate(eng::Group& v) {
    shell::Placer place = placerFor("scene0");
    place.image(v, "background");

    for (const char* hen : {"qatami1", "qatami2"}) {
        const std::string name = hen;
        auto cont = place.container(v, name + "Cont");
        if (!cont) continue;
        place.image(*cont, name + "_fexi");
        place.image(*cont, name);
    }
    place.image(v, "balaxi1");
    mcerebiCreate(v);

    for (const char* part : {"kuprevi", "kuprevi_tvalebi1", "kuprevi_gugebi", "kuprevi_piri", "qochori1",
                             "qochori2", "qochori3", "qochori4"})
        place.image(v, part);
    std::vector<int> laugh{1};
    for (int i = 0; i < 7; ++i) laugh.insert(laugh.end(), {2, 3});
    laugh.insert(laugh.end(), {2, 1});
    if (auto kuprevi2 =
            place.sprite(v, "kuprevi2", {{.name = "anim", .frames = laugh, .time = 2000, .loopCount = 1}}))
        kuprevi2->alpha = 0;

    for (const char* part : {"ground", "ground2", "balaxi2", "bebo_xeli1", "bebo_tani"}) place.image(v, part);
    place.sprite(v, "kata",
                 {{.name = "miau", .frames = {2, 1}, .time = 1000, .loopCount = 1, .bounce = true}});
    place.image(v, "kata_tvalebi");
    // The cat's invisible tap area.
    if (auto cbKata = place.rect(v, "cbKata")) {
        cbKata->alpha = 0;
        cbKata->hitTestable = true;
    }
    for (const char* part :
         {"bebo_xeli2", "bebo_tavi", "bebo_gugebi", "bebo_tvalebi", "bebo_piri", "tagvi_tani", "tagvi_tavi1",
          "tagvi_tavi2", "babu_fexebi", "babu_tani", "babu_xeli1", "babu_xeli2", "babu_tavi", "babu_gugebi"})
        place.image(v, part);
    auto babu_tvalebi = place.sprite(
        v, "babu_tvalebi", {{.name = "anim", .frames = {1, 2}, .time = 300, .loopCount = 2, .bounce = true}});
    startHidden(babu_tvalebi);
    nameAfter(babu_tvalebi, "babu_tvalebi");

    for (const char* part : {"gogo", "gogo_tvalebi", "zagli_kuri1", "zagli", "zagli_kba"})
        place.image(v, part);
    // The dog pants from the first moment.
    if (auto ena = place.sprite(v, "zagli_ena",
                                {{.name = "anim", .frames = {1, 2, 3}, .time = 300, .bounce = true}}))
        ena->play();
    for (const char* part : {"zagli_kbilebi", "zagli_tvali", "zagli_kuri2", "nergebi"}) place.image(v, part);

    // Closed eyes wait, transparent, for their flashes.
    for (const char* eye : {"kata_tvalebi", "bebo_tvalebi", "gogo_tvalebi", "zagli_tvali"}) {
        if (auto o = obj(eye)) o->alpha = 0;
        nameAfter(obj(eye), eye);
    }
    if (auto tavi2 = obj("tagvi_tavi2")) tavi2->alpha = 0;
}

void Title::mcerebiCreate(eng::Group& v) {
    shell::Placer place = placerFor("scene0");
    for (const Insect& insect : insects) {
        auto cont = place.container(v, insect.cont);
        if (!cont) continue;
        for (int i = 0; i < 2; ++i) {
            if (auto leg = place.image(*cont, insect.legs[i])) {
                leg->set("x0", insect.x0[i]);
                leg->set("x1", insect.x1[i]);
                leg->x = insect.x0[i];
            }
        }
        place.image(*cont, insect.body);
        if (insect.load) place.image(*cont, insect.load);
    }
}

void Title::buttonsCreate(eng::Group& v) {
    shell::Placer place = placerFor("scene0");
    for (const char* part :
         {"satauri", "satauri_balaxi", "info", "xma", "xma_xazi", "texsti", "texsti_xazi", "like"})
        place.image(v, part);
    // A red line shows exactly when its setting is off.
    if (auto line = obj("xma_xazi")) line->visible = !g.soundOn;
    if (auto line = obj("texsti_xazi")) line->visible = !g.textOn;
    startHidden(obj("like"));
    pageButton("nextb", "images/next.png", g.nextbX, "scene1");
    startHidden(place.image(v, "titrebi"));
}

}  // namespace pages

// The six characters, each in every pose it takes during the tale, most poses hidden.
#include "pages/scene1/stage.h"
#include "pages/scene1/story.h"

namespace pages {

namespace {

using Seqs = std::vector<eng::Sequence>;

// A sequence that plays once, forward or bounced.
eng::Sequence once(const char* name, std::vector<int> frames, double ms, bool bounce = false) {
    return {.name = name, .frames = std::move(frames), .time = ms, .loopCount = 1, .bounce = bounce};
}

eng::Sequence loops(const char* name, std::vector<int> frames, double ms, int count, bool bounce) {
    return {.name = name, .frames = std::move(frames), .time = ms, .loopCount = count, .bounce = bounce};
}

enum class Start { Shown, Hidden, Playing, HiddenPlaying };

// Builds the page's parts in order, each with its start state.
struct Cast {
    shell::Placer& p;
    eng::Group& v;

    eng::ObjRef image(const std::string& name, bool shown = true) {
        eng::ObjRef o = p.image(v, name);
        if (o) o->visible = shown;
        return o;
    }
    eng::ObjRef sprite(const std::string& name, Seqs seqs, Start start = Start::Shown, bool listed = true) {
        auto sp = p.sprite(v, name, std::move(seqs), listed);
        if (!sp) return {};
        sp->visible = start == Start::Shown || start == Start::Playing;
        if (start == Start::Playing || start == Start::HiddenPlaying) sp->play();
        return sp;
    }
};

void setName(const eng::ObjRef& o, const char* name) {
    if (o) o->set("name", name);
}

}  // namespace

void Story::poseList(const std::string& name, std::initializer_list<const char*> members) {
    auto list = eng::makeList();
    for (const char* m : members) list->push_back(obj(m));
    s.put(name, list);
}

void Story::buildKata(shell::Placer& p, eng::Group& v) {
    Cast c{p, v};
    setName(c.sprite("kata_kudi", {loops("up", {1, 2, 3, 4, 5, 6}, 1000, 2, true)}, Start::Playing),
            "kata_kudi");
    c.image("kata_tani");
    c.image("kata_tavi");
    c.image("kata_gugebi");
    if (auto kata1 = c.sprite(
            "kata1",
            {once("idle", {2}, 1000), once("miau", {2, 1}, 1000, true), once("go", {3, 4, 5, 6, 7, 8}, 600)},
            Start::Hidden)) {
        // Its runs compare x with fixed thresholds, so where it starts is part of the tale.
        placeAt(kata1, 159, 243);
        placeHome(kata1, 159, 243, "x0", "y0");
        placeHome(kata1, 743, 254, "x1", "y1");
        kata1->set("gx", eng::makeList({-16, -211, -406, 937, 743}));
        kata1->set("gy", eng::makeList({237, 231, 226, 260, 254}));
        kata1->set("count", 0);
    }
    const Seqs pulling = {once("idle", {1}, 100), once("anim", {2, 3}, 600, true),
                          once("finish", {1, 2, 3}, 400)};
    c.sprite("tagvi_qachavs", pulling, Start::Hidden);
    c.sprite("kata_qachavs", pulling, Start::Hidden);
    c.image("kata_tani2", false);
    c.sprite("kata_tavi2", {once("anim", {1, 2}, 1000, true)}, Start::Hidden);
    poseList("kata_zis", {"kata_tani", "kata_kudi", "kata_tavi", "kata_gugebi"});
}

void Story::buildZagli(shell::Placer& p, eng::Group& v) {
    Cast c{p, v};
    c.image("zagli_kuri1");
    c.image("zagli");
    placeAt(c.image("zagli1"), 847, 265);
    c.image("zagli_kba");
    c.image("zagli1_kba");
    c.sprite("zagli_ena", {loops("anim", {1, 2, 3}, 300, 0, true)}, Start::Playing);
    c.image("zagli_kbilebi");
    if (auto eye = c.image("zagli_tvali")) {
        eye->alpha = 1;  // closed until its first blink
        setName(eye, "zagli_tvali");
    }
    c.image("zagli_kuri2");
    c.image("zagli1_kudi");
    if (auto run = c.sprite("zagli_midis", {once("anim", {1, 2, 3, 4, 5}, 500)}, Start::Hidden)) {
        placeAt(run, 962, 323);
        placeHome(run, 962, 323, "x0", "y0");
        run->set("count", 0);
    }
    c.image("zagli_tani2", false);
    c.sprite("zagli_tavi2", {once("right", {1, 2}, 500), once("left", {1}, 0)}, Start::Hidden);
    c.image("zagli_kba2", false);
    c.sprite("zagli_ena2", {loops("anim", {1, 2, 3}, 300, 3, true)}, Start::Hidden);
    c.image("zagli_kbilebi2", false);
    c.sprite("zagli_qachavs", {once("anim", {1, 2}, 600, true), once("finish", {1, 2}, 400)}, Start::Hidden);

    // The parts the seated and the upright dog share: seated where made, upright in x1, y1.
    struct Shared {
        const char* name;
        double x, y, x1, y1;
    };
    const Shared shared[] = {{"zagli_kuri1", 860, 220, 816, 222},
                             {"zagli_kuri2", 875, 225, 831, 227},
                             {"zagli_ena", 861, 267, 820, 271},
                             {"zagli_kbilebi", 860, 257, 817, 261},
                             {"zagli_tvali", 861, 225, 814, 229}};
    for (const Shared& part : shared) {
        placeAt(obj(part.name), part.x, part.y);
        placeHome(obj(part.name), part.x1, part.y1, "x1", "y1");
    }
    poseList("zagli_zis", {"zagli_kuri1", "zagli_kuri2", "zagli", "zagli_kba", "zagli_ena", "zagli_kbilebi",
                           "zagli_tvali"});
    poseList("zagli_dgas", {"zagli_kuri1", "zagli_kuri2", "zagli1", "zagli1_kba", "zagli_ena",
                            "zagli_kbilebi", "zagli_tvali", "zagli1_kudi"});
    poseList("zagli_kuprevtan", {"zagli_tani2", "zagli_tavi2"});
    poseList("zagli_ezaxis", {"zagli_ena2", "zagli_kba2", "zagli_kbilebi2"});
}

void Story::buildGogo(shell::Placer& p, eng::Group& v) {
    Cast c{p, v};
    c.image("gogo_xeli2", false);
    c.image("gogo_xeli22");
    c.image("gogo_tani");
    c.image("gogo_tavi");
    c.image("gogo_gugebi");
    if (auto eye = c.image("gogo_tvalebi")) {
        eye->alpha = 1;  // closed until her first blink
        setName(eye, "gogo_tvalebi");
    }
    c.image("sura1", false);
    c.image("sura2");
    c.image("gogo_xeli1", false);
    c.image("gogo_xeli21");
    if (auto walk = c.sprite("gogo_midis",
                             {once("go1", {1}, 1000), once("go2", {1, 2}, 1000), once("go3", {2, 3}, 600),
                              loops("go4", {4, 5}, 400, 6, false), once("go5", {5, 6, 7}, 400)},
                             Start::HiddenPlaying)) {
        placeAt(walk, 814, 389);
        placeHome(walk, 565, 421, "x1", "y1");
    }
    c.sprite("gogo_kuprevtan_xeli1", {once("anim", {1, 2}, 500)}, Start::Hidden);
    c.image("gogo_tani2", false);
    c.sprite("gogo_tavi2", {once("right", {1, 2}, 500), once("left", {2, 1}, 500)}, Start::Hidden);
    c.sprite("gogo_piri", {loops("anim", {1, 2, 3}, 400, 3, true)}, Start::HiddenPlaying);
    c.sprite("gogo_kuprevtan_xeli2", {once("anim", {1, 2}, 500)}, Start::Hidden);
    c.sprite("gogo_qachavs", {once("anim", {1, 2}, 600, true), once("finish", {1, 2}, 400)}, Start::Hidden);
    poseList("gogo_dgas", {"gogo_xeli21", "gogo_xeli1", "sura2", "sura1", "gogo_tvalebi", "gogo_gugebi",
                           "gogo_tavi", "gogo_tani", "gogo_xeli22", "gogo_xeli2"});
    poseList("gogo_kuprevtan", {"gogo_tani2", "gogo_tavi2", "gogo_kuprevtan_xeli1", "gogo_kuprevtan_xeli2"});
}

void Story::buildBebo(shell::Placer& p, eng::Group& v) {
    Cast c{p, v};
    c.sprite("bebo_xeli11", {once("up", {1, 2, 3}, 400), once("down", {3, 2, 1}, 400)});
    if (auto maja = c.sprite("bebo_maja", {loops("anim", {1, 2}, 500, 2, true)})) maja->alpha = 0;
    c.image("bebo_tani1");
    c.image("bebo_ornamenti");
    c.image("bebo_xeli12");
    // One sheet for both heads, the sequences listed the other way round: frame 2 here, 1 in the chain.
    c.sprite("bebo_tavi1", {once("left", {2, 1}, 200), once("right", {1, 2}, 200)});
    if (auto eye = c.image("bebo_tvalebi")) {
        eye->alpha = 0;
        setName(eye, "bebo_tvelebi");
    }
    if (auto walk =
            c.sprite("bebo_midis", {loops("idle", {2, 1}, 600, 1, true), loops("go", {2, 1}, 400, 0, true)},
                     Start::Hidden)) {
        placeAt(walk, 701, 345);
        placeHome(walk, 441, 379, "x1", "y1");
    }
    c.image("bebo_xeli22");
    c.image("bebo_tani2");
    c.sprite("bebo_xeli21", {once("anim", {1, 2, 3}, 500)}, Start::Playing);
    c.sprite("bebo_tavi2", {once("right", {1, 2}, 200), once("left", {2, 1}, 200)});
    c.sprite("bebo_piri", {loops("anim", {1, 2, 3, 4}, 600, 2, true)}, Start::Hidden);
    for (const char* part :
         {"bebo_xeli32", "bebo_tani3", "bebo_xeli31", "bebo_tavi3", "bebo_tani4", "bebo_xeli4", "bebo_tavi4"})
        c.image(part);
    poseList("bebo_dgas", {"bebo_xeli11", "bebo_maja", "bebo_tani1", "bebo_ornamenti", "bebo_xeli12",
                           "bebo_tavi1", "bebo_tvalebi"});
    poseList("bebo_kuprevtan", {"bebo_xeli22", "bebo_tani2", "bebo_xeli21", "bebo_tavi2"});
    poseList("bebo_qachva1", {"bebo_xeli32", "bebo_xeli31", "bebo_tani3", "bebo_tavi3"});
    poseList("bebo_qachva2", {"bebo_xeli4", "bebo_tani4", "bebo_tavi4"});
}

void Story::buildBabuKuprevtan(shell::Placer& p, eng::Group& v) {
    Cast c{p, v};
    c.sprite("babu_t_xeli1", {once("anim1", {2, 1}, 300)});
    c.image("babu_t");
    c.sprite("babu_t_xeli2", {once("anim1", {1, 2}, 300)});
    c.image("babu_tavi_l");
    c.image("babu_tavi_r");
    c.image("babu_gugebi_r");
    c.image("babu_tvalebi_r");
    c.sprite("babu_piri", {loops("anim1", {1, 2, 3}, 350, 6, true)});
    c.sprite("babu_qachavs", {once("anim1", {1, 2}, 600, true), once("finish", {1, 2}, 400)}, Start::Hidden);
    if (auto walk = c.sprite(
            "babu_midis",
            {{.name = "idle", .frames = {1}}, once("go1", {1, 2, 3, 4, 5, 6}, 750), once("go2", {4, 5}, 300)},
            Start::Hidden)) {
        placeAt(walk, 453, 369);
        placeHome(walk, 279, 371, "x1", "y1");
    }
    poseList("babu_kuprevtan", {"babu_t", "babu_tavi_l", "babu_t_xeli1", "babu_t_xeli2"});
    poseList("babu_r", {"babu_tavi_r", "babu_gugebi_r", "babu_tvalebi_r", "babu_piri"});
}

void Story::buildBabuDasackisi(shell::Placer& p, eng::Group& v) {
    Cast c{p, v};
    c.image("babu_fexebi1");
    c.image("babu_tani1");
    c.sprite("babu_xeli2", {once("anim1", {1, 2}, 1000, true)});
    if (auto arm = c.sprite("babu_xeli1", {once("anim1", {1, 2, 3, 4, 5, 4, 5}, 1000, true)})) {
        setName(arm, "babu_xeli1");
        arm->set("tmin", 6);  // he waves less often than the others replay
        arm->set("tmax", 12);
    }
    c.image("babu_tavi1");
    c.image("babu_gugebi1");
    setName(c.sprite("babu_tvalebi1", {loops("anim1", {1, 2}, 200, 2, true)}, Start::Hidden),
            "babu_tvalebi1");
    poseList("babu_dasackisi", {"babu_fexebi1", "babu_tani1", "babu_xeli2", "babu_xeli1", "babu_tavi1",
                                "babu_gugebi1", "babu_tvalebi1"});
}

void Story::buildTagvi(shell::Placer& p, eng::Group& v) {
    Cast c{p, v};
    c.sprite("tagvi_tani", {once("idle", {4}, 1000), once("go", {4, 1, 2, 3}, 600)}, Start::Shown, false);
    setName(c.sprite("tagvi_tavi", {once("play", {2, 1}, 1000, true)}, Start::Shown, false), "tagvi_tavi");
    c.image("tagvi_tavi2", false);
    if (auto run = c.image("tagvi_midis", false)) {
        placeAt(run, 860, 555);
        placeHome(run, 755, 530, "x1", "y1");
    }
}

}  // namespace pages

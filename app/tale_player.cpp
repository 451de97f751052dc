#include "app/tale_player.h"

namespace kuprevi {

namespace {
// What the player reads of the page, through the names a story script reads: objects, their
// fields and the progress table, all of them optional.
struct Reading {
    shell::Page& page;
    const eng::Names* progress;

    static eng::Value at(const eng::Names* names, std::string_view name) {
        return names ? names->find(name).value_or(eng::Value()) : eng::Value();
    }
    eng::ObjRef obj(std::string_view name) const { return at(&page.lookup(), name).obj(); }
    bool shown(std::string_view name) const {
        eng::ObjRef o = obj(name);
        return o && o->visibleOnStage();
    }
    bool objFlag(std::string_view name, std::string_view field) const {
        eng::ObjRef o = obj(name);
        return o && page.field(*o, field).truthy();
    }
    eng::Table sub(std::string_view name) const {
        eng::TablePtr t = at(progress, name).table();
        return t ? *t : eng::Table{};
    }
    int stage() const { return static_cast<int>(at(progress, "count").num()); }
    bool pullUnderWay() const {
        return at(progress, "anim").truthy() || sub("go").flag("anim") || sub("za").flag("anim") ||
               sub("ka").flag("anim");
    }
};

// A walking figure waits for its tap once shown; while it walks there is nothing to do.
enum class Walker { Absent, Waiting, Walking };
Walker walker(const Reading& r, const std::string& name, bool walking) {
    if (!r.shown(name)) return Walker::Absent;
    return walking ? Walker::Walking : Walker::Waiting;
}
}  // namespace

bool TalePlayer::finished(shell::Page& story) {
    Reading r{story, story.space("progress")};
    return r.stage() == 6 && r.shown("nextb");
}
std::string TalePlayer::nextStep(shell::Page& story) {
    Reading r{story, story.space("progress")};
    if (!r.progress || finished(story)) return "";
    const int stage = r.stage();
    if (stage == 0) {
        if (!r.shown("babu_midis")) return "babu_tavi1";
        auto walk = r.obj("babu_midis").as<eng::Sprite>();
        return walk && walk->sequence() == "idle" && walk->hasListener(eng::EventKind::Tap) ? "babu_midis"
                                                                                            : "";
    }
    if (r.pullUnderWay()) return "";
    // The newcomer called at this stage, if any, and whether it is already on its way.
    Walker w = Walker::Absent;
    std::string who;
    switch (stage) {
        case 1:
            who = "bebo_midis";
            w = walker(r, who, r.objFlag(who, "click"));
            break;
        case 2:
            who = "gogo_midis";
            w = walker(r, who, r.objFlag(who, "clicked"));
            break;
        case 3: {
            auto za = r.sub("za");
            if (za.flag("kuprevisken") || r.shown("zagli_midis")) return "";
            if (!za.flag("dauzaxes")) break;
            if (!za.flag("adga")) return "";  // he stands up half a second after the call
            who = "zagli1";
            w = walker(r, who, za.flag("click"));
            break;
        }
        case 4: {
            auto ka = r.sub("ka");
            if (!ka.flag("dauzaxes")) break;
            if (!r.shown("kata1") && r.shown("kata_tani")) return "kata_tani";  // up from her seat first
            who = "kata1";
            w = walker(r, who, ka.flag("click"));
            break;
        }
        case 5:
            who = "tagvi_midis";
            w = walker(r, who, r.objFlag(who, "clicked"));
            break;
        default:
            return "cbQachva";
    }
    if (w == Walker::Waiting) return who;
    if (w == Walker::Walking) return "";
    return "babu_t";
}

}  // namespace kuprevi

// The controls at the left edge: the two settings and the credits; and the sharing button's tap.
#include "engine/alert.h"
#include "pages/scene0/title.h"

namespace pages {

bool Title::xmaClick(eng::Event&) { return toggle("xma", "xma_xazi", g.soundOn, false); }

bool Title::texstiClick(eng::Event&) { return toggle("texsti", "texsti_xazi", g.textOn, true); }

// Every tap switches the setting; only a tap while the icon is at rest spins it.
bool Title::toggle(const char* icon, const char* line, bool& setting, bool pulse) {
    auto o = obj(icon);
    if (!o) return true;
    functions.sound("gilaki", s);
    if (auto red = obj(line)) red->visible = setting;
    setting = !setting;
    if (pulse) functions.zoomInOut(o);
    if (!o->flag("clicked")) {
        o->set("clicked", true);
        engine.tweens.to(
            o, {.rotation = o->rotation + 360, .time = 300, .easing = eng::Easing::InQuad, .onComplete = [o] {
                    o->set("clicked", false);
                }});
    }
    return true;
}

// While the credits show they lie over everything, so any tap reaches them and hides them.
bool Title::titrebiTap(eng::Event&) {
    if (auto titrebi = obj("titrebi")) titrebi->visible = !titrebi->visible;
    return true;
}

bool Title::likeTap(eng::Event&) {
    functions.sound("gilaki", s);
    eng::showAlert(engine, "Facebook", "Would you like to share this app on Facebook?", {"OK", "Cancel"});
    return true;
}

}  // namespace pages

// The controls at the left edge: the two settings and the credits; and the sharing button's tap.
#include "engine/alert.h"
#include "pages/scene0/title.h"

namespace pages {

bool Title::xmaClick(eng::Event&) { return toggle(xma, xma_xazi, g.soundOn, false); }

bool Title::texstiClick(eng::Event&) { return toggle(texsti, texsti_xazi, g.textOn, true); }

// Every tap switches the setting; only a tap while the icon is at rest spins it.
bool Title::toggle(Clicked<eng::Image>& icon, const eng::Ref<eng::Image>& line, bool& setting, bool pulse) {
    if (!icon) return true;
    functions.sound("gilaki", s);
    if (line) line->visible = setting;
    setting = !setting;
    if (pulse) functions.zoomInOut(icon);
    if (!icon.clicked) {
        icon.clicked = true;
        engine.tweens.to(icon, {.rotation = icon->rotation + 360,
                                .time = 300,
                                .easing = eng::Easing::InQuad,
                                .onComplete = [&icon] { icon.clicked = false; }});
    }
    return true;
}

// While the credits show they lie over everything, so any tap reaches them and hides them.
bool Title::titrebiTap(eng::Event&) {
    if (!titrebi) return true;
    titrebi->visible = !titrebi->visible;
    if (titrebi_parda) titrebi_parda->visible = titrebi->visible;
    return true;
}

bool Title::likeTap(eng::Event&) {
    functions.sound("gilaki", s);
    eng::showAlert(engine, "Facebook", "Would you like to share this app on Facebook?", {"OK", "Cancel"});
    return true;
}

}  // namespace pages

// The seven little roots in the ground: a tap makes one hop, the next sends it flying, and
// 5000 ms later it rises back into its place.
#include "pages/scene1/story.h"
#include "shell/book.h"

namespace pages {

bool Story::kuprevukaTap(eng::Event& e) {
    eng::ObjRef root = e.target;
    if (!root) return true;
    const std::string n = std::to_string(static_cast<int>(root->num("n")));
    if (!root->flag("on")) {
        functions.sound("tap" + n, s);
        root->set("on", true);
        const double rise = engine.random.between(15, 20);
        const double tilt = functions.rsign() * engine.random.between(10, 20);
        engine.tweens.to(root, {.y = root->num("y0") - rise, .rotation = tilt, .time = 100});
    } else if (!root->flag("fly")) {
        functions.sound("fly" + n, s);
        book.physics.addBody(root, 0.1, 0.2);
        book.physics.applyAngularImpulse(root, 350);
        const double ix = functions.rsign() * engine.random.between(40, 50);
        const double iy = -engine.random.between(50, 150);
        book.physics.applyLinearImpulse(root, ix, iy, root->x, root->y);
        root->set("fly", true);
        s.after(root->name(), 5000, [this, root] { kuprevukaHome(root); });
    }
    return true;
}

// Wherever it fell, it comes back 10 below its home and rises into place in 300 ms.
void Story::kuprevukaHome(const eng::ObjRef& root) {
    if (!root) return;
    book.physics.removeBody(root);
    root->rotation = 0;
    root->x = root->num("x0");
    root->y = root->num("y0") + 10;
    engine.tweens.to(root, {.y = root->num("y0"), .time = 300, .onComplete = [root] {
                                root->set("on", false);
                                root->set("fly", false);
                            }});
}

}  // namespace pages

/*
 * Takes a page's view apart when the page goes, and masks the area around the screen.
 */
#include "shell/utilities.h"

namespace shell {

void Utilities::del(const eng::Ref<eng::Group>& view, PageState* state) {
    if (eng::Group* v = view.get(); v && v->numChildren() > 0) {
        // Counts down because each removal shortens the list: counting up would skip the child
        // that moves into the freed place.
        for (int i = v->numChildren() - 1; i >= 0; --i) v->child(i)->removeSelf();
        v->removeSelf();
    }
    if (state) state->clearButSound();
}

void Utilities::blackBoxes(const eng::Ref<eng::Group>& view, PageState* state) const {
    if (!view || !engine || !globals) return;
    const Globals& g = *globals;
    // With aW 1000 and aH 600, the top box goes to (500, -300) and the right one to (1500, 300).
    const struct {
        const char* name;
        double x, y;
    } boxes[] = {
        {"blackBoxTop", 0.5 * g.aW, -0.5 * g.aH},
        {"blackBoxBottom", 0.5 * g.aW, 1.5 * g.aH},
        {"blackBoxLeft", -0.5 * g.aW, 0.5 * g.aH},
        {"blackBoxRight", 1.5 * g.aW, 0.5 * g.aH},
    };
    for (const auto& b : boxes) {
        auto box = engine->newRect(*view, g.W, g.H);
        box->fill = {0, 0, 0, 1};
        box->x = b.x;
        box->y = b.y;
        if (state) state->put(b.name, box);
    }
}

}  // namespace shell

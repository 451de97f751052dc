// Life around the tale: clouds, the root's blink, replays, the rooster and the little roots.
#include "pages/scene1/story.h"

namespace pages {

void Story::defineAmbient() {}

// The taps of the rooster and of the seven little roots, and the upright dog's wagging tail.
void Story::attachAmbient() {}

// Each displayed frame the clouds drift left; one gone past the left edge comes back at the right.
void Story::grublebiMove() {
    engine.stage.addFrameListener("grublebiMove", [this] {
        for (const char* name : {"grubeli1", "grubeli2"}) {
            eng::ObjRef cloud = obj(name);
            if (!cloud) continue;
            const double half = cloud->width() * cloud->xScale / 2;
            if (cloud->x < -half)
                cloud->x = g.W + half;
            else
                cloud->x -= 0.3;
        }
    });
}

void Story::stopGrublebiMove() { engine.stage.removeFrameListener("grublebiMove"); }

// The root's eyes blink from time to time, re-armed under kuprevi_tvalebi.
void Story::kupreviTvaliBlink() {}

}  // namespace pages

/*
 * Runs the art functions one after another, shared art first, the icon last.
 */
#include "art.h"

namespace art {

void addAllArt() {
    addSharedArt();
    addTitleArt();
    addTitleCast();
    addStoryScenery();
    addStoryRoot();
    addStoryPeople();
    addStoryAnimals();
    addFinalArt();
    addFinalCast();
    addIcon();
}

}  // namespace art

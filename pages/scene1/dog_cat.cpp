// The dog and the cat: the bark, the chase, their calls and their ways to the root.
#include "pages/scene1/story.h"

namespace pages {

// The handlers of the dog and the cat, into zagliActs and kataActs.
void Story::defineDogCat() {}

// Their taps, sprite phases and the custom events "zaglis_zaxili", "katis_zaxili".
void Story::attachDogCat() {}

}  // namespace pages

// The pulls at the root, under the pull lock, and the root coming out in the finale.
#include "pages/scene1/story.h"

namespace pages {

// The pull handler and the finale, into kupreviActs and tagviActs.
void Story::definePull() {}

// The pull poses' taps and the root's sprite phases.
void Story::attachPull() {}

}  // namespace pages

// The calling chain: each newcomer pulls, then calls the next, who walks to the root.
#include "pages/scene1/story.h"

namespace pages {

// The handlers of the calls and walks, into babuActs, beboActs and gogoActs.
void Story::defineChain() {}

// Their taps, sprite phases and the custom events "babus_zaxili", "bebos_zaxili", "gogos_zaxili".
void Story::attachChain() {}

}  // namespace pages

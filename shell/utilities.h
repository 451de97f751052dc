#pragma once

#include "engine/engine.h"
#include "shell/globals.h"
#include "shell/page_state.h"

namespace shell {

// The utility table every page tears down and masks itself with.
struct Utilities {
    // Removes the view's children front-most first, then the view; empties the state but `sound`.
    static void del(const eng::Ref<eng::Group>& view, PageState* state);
    // Four black masks just beyond the screen's edges, in front of the page, kept in the state.
    void blackBoxes(const eng::Ref<eng::Group>& view, PageState* state) const;

    eng::Engine* engine = nullptr;
    const Globals* globals = nullptr;
};

}  // namespace shell

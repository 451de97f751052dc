#pragma once

#include <string>

#include "shell/page.h"

namespace kuprevi {

// A child who knows the tale: reads the story page as a script would and names the object the
// tale waits to have tapped next.
class TalePlayer {
  public:
    // The object to tap now, or "" while the tale is busy (a walk, a pull, a call) or done.
    static std::string nextStep(shell::Page& story);
    // The root is out of the ground and the way on to the final page shows.
    static bool finished(shell::Page& story);
};

}  // namespace kuprevi

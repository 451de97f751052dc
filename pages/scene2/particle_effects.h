#pragma once

#include "engine/value.h"

namespace pages::particle_effects {

// The steam over the final page's pot.
eng::Table s2_ortqli();

}  // namespace pages::particle_effects

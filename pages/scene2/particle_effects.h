#pragma once

#include "engine/particles.h"

namespace pages::particle_effects {

// The steam over the final page's pot.
eng::ParticleProps s2_ortqli();

}  // namespace pages::particle_effects

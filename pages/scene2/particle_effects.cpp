/*
 * Describes the smoke particle that ortqliCreate registers once and attaches to both of the page's
 * emitters, so a change here alters both plumes.
 */
#include "pages/scene2/particle_effects.h"

namespace pages::particle_effects {

eng::ParticleProps s2_ortqli() {
    // Designated initializers have to follow the order in which eng::ParticleProps declares its
    // fields; a field left out takes its default.
    return {
        .imagePath = "images/smoke.png",
        .imageWidth = 256,
        .imageHeight = 256,
        .velocityStart = 50,
        .velocityVariation = 25,
        .velocityChange = -0.5,
        .weight = -0.05,
        .alphaStart = 0.25,
        .fadeInSpeed = 0.5,
        .fadeOutDelay = 500,
        .fadeOutSpeed = -0.5,
        .scaleStart = 0.35,
        .scaleVariation = 0.75,
        .scaleInSpeed = 0.64,
        .scaleOutDelay = 3000,
        .scaleOutSpeed = -0.01,
        .rotationVariation = 360,
        .rotationChange = 20,
        .useEmitterRotation = false,
        .killOutsideScreen = true,
        .emissionShape = 1,
        .emissionRadius = 20,
        .blendMode = eng::Blend::Screen,
        .lifeTime = 3000,
    };
}

}  // namespace pages::particle_effects

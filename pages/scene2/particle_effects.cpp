#include "pages/scene2/particle_effects.h"

namespace pages::particle_effects {

eng::Table s2_ortqli() {
    eng::Table t;
    t.set("imagePath", "images/smoke.png");
    t.set("imageWidth", 256);
    t.set("imageHeight", 256);
    t.set("velocityStart", 50);
    t.set("velocityVariation", 25);
    t.set("velocityChange", -0.5);
    t.set("weight", -0.05);
    t.set("alphaStart", 0.25);
    t.set("fadeInSpeed", 0.5);
    t.set("fadeOutDelay", 500);
    t.set("fadeOutSpeed", -0.5);
    t.set("scaleStart", 0.35);
    t.set("scaleVariation", 0.75);
    t.set("scaleInSpeed", 0.64);
    t.set("scaleOutDelay", 3000);
    t.set("scaleOutSpeed", -0.01);
    t.set("rotationVariation", 360);
    t.set("rotationChange", 20);
    t.set("useEmitterRotation", false);
    t.set("killOutsideScreen", true);
    t.set("emissionShape", 1);
    t.set("emissionRadius", 20);
    t.set("blendMode", "screen");
    t.set("lifeTime", 3000);
    return t;
}

}  // namespace pages::particle_effects

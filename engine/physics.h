#pragma once

#include <memory>

#include "engine/display.h"

namespace eng {

class Engine;

// Content units per metre. Box2D is tuned for bodies of about 0.1 to 10 m: a 50-unit image is a
// 5 m box here, and gravity 80 (m/s^2) pulls at 800 units/s^2, so a little impulse is a visible hop.
constexpr double kUnitsPerMetre = 10;

// A 2D physics world over display objects. Bodies live in the coordinates of their image's
// parent; gravity is in m/s^2, impulses in kg*m/s (linear) and kg*m^2/s (angular), points in
// content units. While running it steps at the end of every frame and moves and turns each
// body's image; paused, nothing moves. Moving an image by hand moves its body with it.
class Physics {
  public:
    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void start();
    void pause();
    bool running() const;
    void setGravity(double gx, double gy);

    // A dynamic body shaped as the image's drawn rectangle (scale and anchor applied).
    // False when the image is missing or already has a body.
    bool addBody(const ObjRef& image, double density, double friction, double bounce = 0);
    void removeBody(const ObjRef& image);
    bool hasBody(const ObjRef& image) const;

    void applyLinearImpulse(const ObjRef& image, double ix, double iy, double px, double py);
    void applyAngularImpulse(const ObjRef& image, double impulse);

    // Bodies whose images are still on stage; one whose image was removed goes at the next frame.
    int bodyCount() const;

  private:
    struct World;
    std::shared_ptr<World> world_;
};

}  // namespace eng

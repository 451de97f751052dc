/*
 * Gives display objects Box2D bodies and keeps the two in step. At each frame end the world drops
 * bodies whose image is gone, carries images moved from outside over to their bodies, steps the
 * simulation and writes the results back. Each entry remembers what was last written to its image,
 * which is how an outside move is noticed. Display units and degrees are converted to metres and
 * radians on the way in, and back on the way out.
 */
#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/engine.h"

namespace eng {

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// A long stall (a modal dialog, a debugger) must not fling bodies across the screen.
constexpr double kMaxStepMs = 50;

b2Vec2 toMetres(double x, double y) {
    return {static_cast<float>(x / kUnitsPerMetre), static_cast<float>(y / kUnitsPerMetre)};
}

}  // namespace

struct Physics::World {
    struct Body {
        ObjRef image;
        b2Body* body;           // owned by the b2World
        double x, y, rotation;  // what the last step wrote to the image
    };

    Engine& engine;
    // Positive y is down on the display, so this gravity pulls downwards.
    b2World world{b2Vec2(0, 9.8f)};
    std::vector<Body> bodies;
    bool running = false;
    double lastStep = 0;

    explicit World(Engine& e) : engine(e), lastStep(e.clock.now()) {}

    std::vector<Body>::iterator find(const ObjRef& image) {
        return std::find_if(bodies.begin(), bodies.end(), [&](const Body& b) { return b.image.same(image); });
    }

    // The entry goes with its b2Body, so no dangling pointer stays in the list; the iterator is
    // spent afterwards.
    void destroy(std::vector<Body>::iterator it) {
        world.DestroyBody(it->body);
        bodies.erase(it);
    }

    void dropOrphans() {
        for (auto it = bodies.begin(); it != bodies.end();) {
            if (it->image) {
                ++it;
            } else {
                world.DestroyBody(it->body);
                it = bodies.erase(it);
            }
        }
    }

    // An image moved or turned by page code takes its body along.
    void followImages() {
        for (auto& b : bodies) {
            const DisplayObject& o = *b.image;
            // Exact comparison works because moveImages gives the image and the entry the same
            // values; a difference means something else moved the image.
            if (o.x == b.x && o.y == b.y && o.rotation == b.rotation) continue;
            b.body->SetTransform(toMetres(o.x, o.y), static_cast<float>(o.rotation / kDegPerRad));
            // A sleeping body is not simulated, so without this a moved one could hang where it
            // was put.
            b.body->SetAwake(true);
        }
    }

    void moveImages() {
        for (auto& b : bodies) {
            DisplayObject& o = *b.image;
            b2Vec2 p = b.body->GetPosition();
            o.x = b.x = p.x * kUnitsPerMetre;
            o.y = b.y = p.y * kUnitsPerMetre;
            o.rotation = b.rotation = b.body->GetAngle() * kDegPerRad;
        }
    }

    void frameEnd() {
        double now = engine.clock.now();
        // After a 200 ms stall only 50 ms are simulated and the rest is dropped.
        double dt = std::clamp(now - lastStep, 0.0, kMaxStepMs);
        lastStep = now;
        // Must come before the two image passes, which dereference every image unchecked. It runs
        // while paused too.
        dropOrphans();
        if (!running || dt <= 0) return;
        followImages();
        // 8 velocity and 3 position iterations.
        world.Step(static_cast<float>(dt / 1000), 8, 3);
        moveImages();
    }
};

Physics::Physics(Engine& engine) : world_(std::make_shared<World>(engine)) {
    // The callback holds only a weak pointer, so it does nothing once this Physics is gone.
    std::weak_ptr<World> weak = world_;
    engine.onFrameEnd([weak] {
        if (auto w = weak.lock()) w->frameEnd();
    });
}

Physics::~Physics() = default;

void Physics::start() {
    if (world_->running) return;
    world_->running = true;
    // Time that passed before the start is not simulated.
    world_->lastStep = world_->engine.clock.now();
}

// Bodies keep their velocities and carry on from them after start.
void Physics::pause() { world_->running = false; }

bool Physics::running() const { return world_->running; }

void Physics::setGravity(double gx, double gy) {
    world_->world.SetGravity(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)));
}

bool Physics::addBody(const ObjRef& image, double density, double friction, double bounce) {
    DisplayObject* o = image.get();
    if (!o || hasBody(image)) return false;

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMetres(o->x, o->y);
    def.angle = static_cast<float>(o->rotation / kDegPerRad);
    b2Body* body = world_->world.CreateBody(&def);

    // The drawn rectangle, about the anchor: the body's origin is the image's x and y.
    double w = std::abs(o->width() * o->xScale), h = std::abs(o->height() * o->yScale);
    // An anchor of 0.5 puts the box on the origin; anchor 0 on a width of 100 shifts it 50 units
    // right. The scale keeps its sign here, so a flipped image has its box on the mirrored side,
    // while the half sizes use absolute values.
    b2Vec2 centre =
        toMetres((0.5 - o->anchorX) * o->width() * o->xScale, (0.5 - o->anchorY) * o->height() * o->yScale);
    // Box2D needs some area: a zero-sized image still gets a tiny box.
    float hw = std::max(static_cast<float>(w / 2 / kUnitsPerMetre), 0.01f);
    float hh = std::max(static_cast<float>(h / 2 / kUnitsPerMetre), 0.01f);
    b2PolygonShape box;
    // The box is fixed from here on: followImages passes on position and rotation, not later
    // changes of size or scale.
    box.SetAsBox(hw, hh, centre, 0);

    b2FixtureDef fix;
    fix.shape = &box;
    fix.density = static_cast<float>(density);
    fix.friction = static_cast<float>(friction);
    fix.restitution = static_cast<float>(bounce);
    // Box2D copies the shape, so the local box may go out of scope.
    body->CreateFixture(&fix);

    // Recording the current placement keeps the first followImages from seeing a move.
    world_->bodies.push_back({image, body, o->x, o->y, o->rotation});
    return true;
}

void Physics::removeBody(const ObjRef& image) {
    auto it = world_->find(image);
    if (it != world_->bodies.end()) world_->destroy(it);
}

bool Physics::hasBody(const ObjRef& image) const {
    return image && world_->find(image) != world_->bodies.end();
}

void Physics::applyLinearImpulse(const ObjRef& image, double ix, double iy, double px, double py) {
    auto it = world_->find(image);
    if (!image || it == world_->bodies.end()) return;
    // The point is in display units and is converted, the impulse is passed on in Box2D's own
    // units. Away from the centre of mass it also spins the body; true wakes a sleeping one.
    it->body->ApplyLinearImpulse(b2Vec2(static_cast<float>(ix), static_cast<float>(iy)), toMetres(px, py),
                                 true);
}

void Physics::applyAngularImpulse(const ObjRef& image, double impulse) {
    auto it = world_->find(image);
    if (!image || it == world_->bodies.end()) return;
    it->body->ApplyAngularImpulse(static_cast<float>(impulse), true);
}

// Skips bodies whose image is gone but which the next frame end has yet to drop.
int Physics::bodyCount() const {
    return static_cast<int>(std::count_if(world_->bodies.begin(), world_->bodies.end(),
                                          [](const World::Body& b) { return bool(b.image); }));
}

}  // namespace eng

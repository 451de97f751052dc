#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/value.h"

namespace eng {

class Engine;

// What one particle type does; every per-second value acts over the time that passes.
struct ParticleProps {
    std::string imagePath;
    double imageWidth = 0, imageHeight = 0;  // 0: the picture's own size
    double velocityStart = 0, velocityVariation = 0, velocityChange = 0;
    double directionVariation = 0;  // degrees of random spread either side of the emitter's
    double weight = 0;              // times the gravity factor 0.98 (of 1000 units/s²), along y
    double alphaStart = 1, alphaVariation = 0, fadeInSpeed = 0, fadeOutDelay = 0, fadeOutSpeed = 0;
    double scaleStart = 1, scaleVariation = 0, scaleInSpeed = 0, scaleMax = 0;  // scaleMax 0: no limit
    double scaleOutDelay = 0, scaleOutSpeed = 0;
    double rotationStart = 0, rotationVariation = 0, rotationChange = 0;
    bool useEmitterRotation = true;
    bool killOutsideScreen = false;
    int emissionShape = 0;  // 0: a point; 1: a line across the emitter's direction
    double emissionRadius = 0;
    Blend blendMode = Blend::Normal;
    double lifeTime = 1000;
};

// Named emitters that give off named particle types at a rate. Particles are images in the
// emitter's parent group, in that group's coordinates; time comes from a millisecond clock.
class Particles {
  public:
    // ms reads the clock; the content area bounds where a type that asks for it may live.
    Particles(Engine& engine, std::function<double()> ms, std::ostream& log);
    ~Particles();
    Particles(const Particles&) = delete;
    Particles& operator=(const Particles&) = delete;

    // direction in degrees, 0 up, clockwise. Each refusal prints one line and returns false.
    bool createEmitter(const std::string& name, Group& parent, double x, double y, double direction,
                       bool showMarker, bool loop, bool autoDestroy);
    bool createParticleType(const std::string& name, const ParticleProps& props);
    bool attach(const std::string& emitter, const std::string& type, double ratePerSecond, double emissionMs,
                double delayMs);
    bool start(const std::string& emitter);
    bool stop(const std::string& emitter);
    // Advances everything by the time since the last update (1 ms for the first one).
    void update();
    // Every particle, type and emitter goes at once; their names are free again.
    void cleanUp();

    int count() const { return static_cast<int>(particles_.size()); }
    int count(const std::string& emitter) const;
    int born(const std::string& emitter) const;
    bool running(const std::string& emitter) const;
    bool has(const std::string& emitter) const { return emitters_.count(emitter) != 0; }

  private:
    struct Attachment {
        std::string type;
        double rate, emissionMs, delayMs;
        double due = 0;
        bool finished = false;
    };
    struct Emitter {
        ObjRef parent;
        double x, y, direction;
        bool loop, autoDestroy;
        bool running = false;
        double startedAt = 0;
        int born = 0;
        std::vector<Attachment> attached;
        Ref<Rect> marker;
    };
    struct Type {
        ParticleProps props;
        PictureRef picture;
    };
    struct Particle {
        std::string emitter;
        const Type* type;
        Ref<Image> image;
        double x, y, vx, vy, alpha, scale, rotation, age = 0;
    };

    void emit(const std::string& name, Emitter& e, double dt);
    void spawn(const std::string& emitterName, Emitter& e, const Type& type);
    // False when the particle's time is up.
    bool advance(Particle& p, double dt);
    void showParticle(Particle& p);
    Emitter* findEmitter(const std::string& name, const char* what);

    Engine& engine_;
    std::function<double()> ms_;
    std::ostream& log_;
    std::map<std::string, Emitter> emitters_;
    std::map<std::string, std::unique_ptr<Type>> types_;
    std::vector<Particle> particles_;
    bool fresh_ = true;
    double last_ = 0;
    double time_ = 0;  // the library's own time: only what its updates counted
};

}  // namespace eng

/*
 * Emitters give off particles at a rate, and each particle is an image whose motion, fading and
 * scaling is stepped once per update. Emitters and types are registered under names, attach joins
 * them and start opens the emission. After that update does the work: it ages the living
 * particles, lets running emitters spawn, then drops spent auto-destroy emitters. All timing uses
 * time_, the sum of the steps counted so far, not the clock itself. A particle points straight at
 * its type, so types leave only in cleanUp, after the particles.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

#include "engine/engine.h"

namespace eng {

namespace {
constexpr double kGravity = 0.98 * 1000;  // units per second per second at weight 1
// A particle that shrinks below this scale dies.
constexpr double kMinScale = 0.001;

double radians(double deg) { return deg * std::numbers::pi / 180; }
}  // namespace

Particles::Particles(Engine& engine, std::function<double()> ms, std::ostream& log)
    : engine_(engine), ms_(std::move(ms)), log_(log) {}

Particles::~Particles() { cleanUp(); }

// WHAT completes the logged sentence, as in "cannot attach to emitter". The pointer holds until
// that emitter is erased, since map entries do not move.
Particles::Emitter* Particles::findEmitter(const std::string& name, const char* what) {
    auto it = emitters_.find(name);
    if (it != emitters_.end()) return &it->second;
    log_ << "particles: cannot " << what << " emitter " << name << ": there is no such emitter\n";
    return nullptr;
}

bool Particles::createEmitter(const std::string& name, Group& parent, double x, double y, double direction,
                              bool showMarker, bool loop, bool autoDestroy) {
    if (emitters_.count(name)) {
        log_ << "particles: emitter " << name << " already exists\n";
        return false;
    }
    Emitter e{.parent = parent.ref(),
              .x = x,
              .y = y,
              .direction = direction,
              .loop = loop,
              .autoDestroy = autoDestroy};
    if (showMarker) {
        e.marker = engine_.newRect(parent, 6, 24);
        e.marker->x = x;
        e.marker->y = y;
        e.marker->rotation = direction;
        e.marker->fill = {1, 0, 0, 1};
    }
    emitters_.emplace(name, std::move(e));
    return true;
}

bool Particles::createParticleType(const std::string& name, const ParticleProps& props) {
    if (types_.count(name)) {
        log_ << "particles: particle type " << name << " already exists\n";
        return false;
    }
    auto type = std::make_unique<Type>();
    type->props = props;
    // Fetched once here and shared by every particle of the type.
    if (!type->props.imagePath.empty()) type->picture = engine_.picture(type->props.imagePath);
    types_.emplace(name, std::move(type));
    return true;
}

bool Particles::attach(const std::string& emitter, const std::string& type, double ratePerSecond,
                       double emissionMs, double delayMs) {
    Emitter* e = findEmitter(emitter, "attach to");
    if (!e) return false;
    // emit looks the type up with at(), which throws on an unknown name, so the type must exist
    // before it is attached.
    if (!types_.count(type)) {
        log_ << "particles: cannot attach particle type " << type << ": there is no such type\n";
        return false;
    }
    for (const auto& a : e->attached) {
        if (a.type == type) {
            log_ << "particles: particle type " << type << " is already attached to " << emitter << '\n';
            return false;
        }
    }
    // The delay counts from the emitter's start, not from this call, and missed time is not made
    // up: rate 10 for 1000 ms, attached 600 ms into a run, gives about 4 particles.
    e->attached.push_back(
        {.type = type, .rate = ratePerSecond, .emissionMs = emissionMs, .delayMs = delayMs});
    return true;
}

bool Particles::start(const std::string& emitter) {
    Emitter* e = findEmitter(emitter, "start");
    if (!e) return false;
    e->running = true;
    // Starting again rewinds the emission from its beginning, even on a running emitter; living
    // particles and the born count are kept.
    e->startedAt = time_;
    for (auto& a : e->attached) a.due = 0, a.finished = false;
    return true;
}

bool Particles::stop(const std::string& emitter) {
    Emitter* e = findEmitter(emitter, "stop");
    if (!e) return false;
    // Only emission ends here; particles already out live on.
    e->running = false;
    return true;
}

void Particles::update() {
    double now = ms_();
    // Emitters made on a fresh library have waited for nothing: their first update counts 1 ms.
    double dt = fresh_ ? 1.0 : std::max(0.0, now - last_);
    fresh_ = false;
    last_ = now;
    time_ += dt;
    // Only the particles alive before this update age by it; newborns start at age 0.
    for (std::size_t i = 0; i < particles_.size();) {
        // Erasing moves the next particle into slot i, so i advances only past a survivor.
        if (advance(particles_[i], dt)) {
            showParticle(particles_[i]);
            ++i;
        } else {
            if (particles_[i].image) particles_[i].image->removeSelf();
            particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Names are collected first because erasing inside the loop would invalidate its iterator.
    std::vector<std::string> done;
    for (auto& [name, e] : emitters_) {
        if (e.running) emit(name, e, dt);
        // This also holds for an auto-destroy emitter that was never started, so start has to come
        // before the next update.
        if (!e.running && e.autoDestroy && count(name) == 0) done.push_back(name);
    }
    for (const auto& name : done) {
        if (emitters_[name].marker) emitters_[name].marker->removeSelf();
        emitters_.erase(name);
    }
}

void Particles::emit(const std::string& name, Emitter& e, double dt) {
    // The emitter's age at the end and at the beginning of this step.
    double t1 = time_ - e.startedAt, t0 = t1 - dt;
    // An emitter with nothing attached never finishes by itself; it runs until stop.
    bool allFinished = !e.attached.empty();
    for (auto& a : e.attached) {
        if (a.finished) continue;
        // The part of this step that lies inside the emission window. With delay 100 and a step
        // from 90 to 110 ms, 10 ms count; at rate 200 that makes 2 particles due. Fractions stay
        // in due for the next step.
        double lo = std::max(t0, a.delayMs), hi = std::min(t1, a.delayMs + a.emissionMs);
        if (hi > lo) a.due += a.rate * (hi - lo) / 1000;
        // A whole particle due after sums of frame times may fall a hair short of 1.
        for (; a.due >= 1 - 1e-9; a.due -= 1) spawn(name, e, *types_.at(a.type));
        // Checked after spawning, so the last stretch of the window still gives its particles.
        if (t1 >= a.delayMs + a.emissionMs) a.finished = true;
        allFinished = allFinished && a.finished;
    }
    if (!allFinished) return;
    if (e.loop) {
        // The next round begins at the end of this step, once the longest window is over: a window
        // ending at 500 ms in a step ending at 510 restarts from 510.
        e.startedAt = time_;
        for (auto& a : e.attached) a.due = 0, a.finished = false;
    } else {
        e.running = false;
    }
}

void Particles::spawn(const std::string& emitterName, Emitter& e, const Type& type) {
    const ParticleProps& pp = type.props;
    auto parent = e.parent.as<Group>();
    // Without its parent group nothing is made or counted as born, though emit still uses up what
    // was due.
    if (!parent) return;
    Random& rnd = engine_.random;
    double dir = e.direction;
    if (pp.directionVariation > 0) dir += (rnd.uniform() * 2 - 1) * pp.directionVariation;
    double speed = pp.velocityStart + rnd.uniform() * pp.velocityVariation;
    Particle p{.emitter = emitterName, .type = &type};
    // Direction 0 is up and y grows downwards, hence the minus on the cosine: speed 100 at 90
    // degrees gives vx 100 and vy about 0.
    p.vx = std::sin(radians(dir)) * speed;
    p.vy = -std::cos(radians(dir)) * speed;
    p.x = e.x;
    p.y = e.y;
    if (pp.emissionShape == 1) {
        // Across the emitter's direction, centred on it.
        double along = (rnd.uniform() * 2 - 1) * pp.emissionRadius;
        // Uses the emitter's own direction, not the varied one; at direction 0 the offset is all
        // along x.
        p.x += std::cos(radians(e.direction)) * along;
        p.y += std::sin(radians(e.direction)) * along;
    }
    p.alpha = pp.alphaStart + rnd.uniform() * pp.alphaVariation;
    p.scale = pp.scaleStart + rnd.uniform() * pp.scaleVariation;
    p.rotation = pp.rotationStart + rnd.between(0, static_cast<int>(pp.rotationVariation));
    // Width and height fall back to the picture separately, so setting only one does not keep the
    // picture's proportions.
    double w = pp.imageWidth > 0 ? pp.imageWidth : (type.picture ? type.picture->width() : 0);
    double h = pp.imageHeight > 0 ? pp.imageHeight : (type.picture ? type.picture->height() : 0);
    p.image = insertNew<Image>(*parent, type.picture, w, h);
    p.image->blend = pp.blendMode;
    // A newborn is not advanced in this update, so its image is placed here.
    showParticle(p);
    ++e.born;
    particles_.push_back(std::move(p));
}

bool Particles::advance(Particle& p, double dt) {
    const ParticleProps& pp = p.type->props;
    double sec = dt / 1000;
    // The change is proportional to the speed: vx 100 with a change of -0.5 over 20 ms becomes 99.
    // Gravity is added on top, 19.6 in the same step at weight 1. The position then uses the new
    // velocity.
    p.vx += p.vx * pp.velocityChange * sec;
    p.vy += p.vy * pp.velocityChange * sec + pp.weight * kGravity * sec;
    p.x += p.vx * sec;
    p.y += p.vy * sec;
    p.rotation += pp.rotationChange * sec;
    bool fadingIn = p.age < pp.fadeOutDelay;
    // Both speeds are added, so fading out takes a negative fadeOutSpeed. Alpha is capped above
    // but may fall below 0, which is what ends the particle; exactly 0 survives, so a type can
    // fade in from nothing.
    p.alpha = std::min(1.0, p.alpha + (fadingIn ? pp.fadeInSpeed : pp.fadeOutSpeed) * sec);
    bool growing = p.age < pp.scaleOutDelay;
    p.scale += (growing ? pp.scaleInSpeed : pp.scaleOutSpeed) * sec;
    if (pp.scaleMax > 0) p.scale = std::min(p.scale, pp.scaleMax);
    p.age += dt;
    if (p.alpha < 0 || p.age >= pp.lifeTime || !p.image) return false;
    if (p.scale < kMinScale) {
        p.scale = kMinScale;
        return false;
    }
    if (pp.killOutsideScreen) {
        const Screen& sc = engine_.screen;
        // Tests the particle's x and y alone, whatever the image's size; a particle exactly on an
        // edge stays.
        if (p.x < 0 || p.x > sc.contentW || p.y < 0 || p.y > sc.contentH) return false;
    }
    return true;
}

void Particles::showParticle(Particle& p) {
    if (!p.image) return;
    p.image->x = p.x;
    p.image->y = p.y;
    p.image->xScale = p.image->yScale = p.scale;
    // The particle's own alpha may lie outside 0 to 1, as when alphaStart and its variation add up
    // to more than 1.
    p.image->alpha = std::clamp(p.alpha, 0.0, 1.0);
    double dir = 0;
    if (p.type->props.useEmitterRotation) {
        auto it = emitters_.find(p.emitter);
        if (it != emitters_.end()) dir = it->second.direction;
    }
    p.image->rotation = p.rotation + dir;
}

// Images and markers leave the display before the containers let go of them, and particles go
// before the types they point to. With fresh_ set, the next update counts 1 ms instead of the
// whole gap.
void Particles::cleanUp() {
    for (auto& p : particles_)
        if (p.image) p.image->removeSelf();
    for (auto& [name, e] : emitters_)
        if (e.marker) e.marker->removeSelf();
    particles_.clear();
    emitters_.clear();
    types_.clear();
    fresh_ = true;
    time_ = 0;
}

int Particles::count(const std::string& emitter) const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(),
                                          [&](const Particle& p) { return p.emitter == emitter; }));
}

// Falls back to 0 once an auto-destroy emitter has gone.
int Particles::born(const std::string& emitter) const {
    auto it = emitters_.find(emitter);
    return it == emitters_.end() ? 0 : it->second.born;
}

bool Particles::running(const std::string& emitter) const {
    auto it = emitters_.find(emitter);
    return it != emitters_.end() && it->second.running;
}

}  // namespace eng

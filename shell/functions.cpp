/*
 * Runs the pages' small animations, sounds and drag handlers, with the settings and running state
 * kept as fields on the animated objects. The replay, wobble and eye-flash chains each do one step
 * and then ask PageState::after to call them again under the object's name, while the zoom and the
 * leaf sway go on from tween completion callbacks. Sounds leave their channel id in the page's
 * sound table while they play. The callbacks capture this, and the timed ones also the PageState
 * by reference, so both must outlive them.
 */
#include "shell/functions.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace shell {

namespace {
constexpr double kPi = 3.14159265358979323846;

double fieldOr(const eng::DisplayObject& o, const std::string& key, double fallback) {
    eng::Value v = o.get(key);
    return v.isNil() ? fallback : v.num();
}

// Up to 14 significant digits with no trailing zeros, so 512.0 prints as 512 and 0.1 + 0.2 as 0.3.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}
}  // namespace

// The replay chain, the wobble and the eye flash all use this same key for an object. An empty
// name throws rather than letting unnamed objects share one key.
std::string timerKey(const eng::DisplayObject& o) {
    std::string key = o.name();
    if (key.empty()) throw std::logic_error("an object with a re-arming timer needs a name");
    return key;
}

// For "bell" the key is "bellPlay". playUnder enters the channel under it and takes it out on
// completion, which is what lets the next call play again.
bool Functions::sound(const std::string& name, PageState& s) {
    if (name.empty()) return false;
    const std::string key = name + "Play";
    if (s.hasSound(key)) return false;
    eng::SoundRef snd = s.loadedSound(name);
    if (!snd) return false;
    return playUnder(snd, key, s) != 0;
}

eng::ChannelId Functions::playUnder(const eng::SoundRef& snd, const std::string& key, PageState& s,
                                    int loops) {
    // A sprite or tween still ending on a page that has been left would play on into the next.
    if (!s.isOpen()) return 0;
    auto table = s.soundHandle();
    // The completion callback is built before play() returns the id, so it reads the id through
    // this shared cell, filled in by the assignment below.
    auto channel = std::make_shared<eng::ChannelId>(0);
    *channel = audio_.play(snd, loops, [table, key, channel](bool) {
        // The callback holds the table weakly: once the page's table is gone there is nothing to
        // tidy.
        auto t = table.lock();
        if (!t) return;
        auto it = t->find(key);
        auto id = it == t->end() ? nullptr : std::get_if<eng::ChannelId>(&it->second);
        // The key may by now belong to a later sound. If this play was channel 4 and the entry
        // holds 7, the entry must stay.
        if (id && *id == *channel) t->erase(it);
    });
    if (*channel != 0) s.sound()[key] = *channel;
    return *channel;
}

// The fields are whole seconds: a tmin of 2.9 is cut to 2. A draw of 4 gives 4000 ms.
double Functions::pauseMs(const eng::DisplayObject& o) {
    int lo = static_cast<int>(fieldOr(o, "tmin", 3)), hi = static_cast<int>(fieldOr(o, "tmax", 6));
    return 1000.0 * engine_.random.between(lo, hi);
}

bool Functions::replayChain(const eng::ObjRef& obj, PageState& s, bool honourDisabled) {
    auto sprite = obj.as<eng::Sprite>();
    if (!sprite) return false;
    // A disabled sprite only misses this play. The timer below is armed all the same, so the chain
    // picks up again once the flag is cleared.
    if (!honourDisabled || !sprite->flag("disabled")) sprite->play();
    s.after(timerKey(*sprite), pauseMs(*sprite),
            [this, obj, &s, honourDisabled] { replayChain(obj, s, honourDisabled); });
    return true;
}

bool Functions::spriteRandomPlay(const eng::ObjRef& sprite, PageState& s) {
    return replayChain(sprite, s, true);
}

bool Functions::blink(const eng::ObjRef& sprite, PageState& s) { return replayChain(sprite, s, false); }

bool Functions::zoomInOut(const eng::ObjRef& obj) {
    if (!obj) return false;
    // With the default transTime of 200, each half lasts 100 ms.
    const double half = fieldOr(*obj, "transTime", 200) / 2;
    engine_.tweens.to(obj, {.xScale = fieldOr(*obj, "xzoom", 1.1),
                            .yScale = fieldOr(*obj, "yzoom", 1.1),
                            .time = half,
                            .onComplete = [this, obj, half] {
                                engine_.tweens.to(obj, {.xScale = 1, .yScale = 1, .time = half});
                            }});
    return true;
}

bool Functions::zoomTap(eng::Event& e) {
    zoomInOut(e.target);
    return true;
}

// Only a touch that began on the object sets isFocus, so moves and ends from other touches fall
// through without effect.
bool Functions::touchWave(eng::Event& e) {
    eng::DisplayObject* o = e.target.get();
    if (!o) return true;
    if (e.touchPhase == eng::TouchPhase::Began) {
        engine_.stage.setFocus(e.target, e.id);
        o->set("isFocus", true);
    } else if (!o->flag("isFocus")) {
        return true;
    } else if (e.touchPhase == eng::TouchPhase::Moved) {
        double dist = std::fabs(e.x - e.xStart);
        // The drag is read as a sideways push at the object's full height: 20 units on a height of
        // 400 give about 2.9 degrees, negative when dragged right.
        double angle = std::atan(dist / o->height()) * 180 / kPi;
        if (e.x >= e.xStart) angle = -angle;
        // An angle past the limit is ignored, not clamped, so the object keeps its last tilt.
        if (std::fabs(angle) <= fieldOr(*o, "maxdeg", 5)) o->rotation = angle;
    } else if (e.touchPhase == eng::TouchPhase::Ended || e.touchPhase == eng::TouchPhase::Cancelled) {
        engine_.stage.setFocus(nullptr, e.id);
        o->set("isFocus", false);
    }
    return true;
}

void Functions::wave(const eng::ObjRef& obj, PageState& s) {
    if (!obj) return;
    const double t0 = fieldOr(*obj, "t", 2000), d0 = fieldOr(*obj, "d", -1);
    obj->set("t", t0);
    obj->set("d", d0);
    if (obj->get("bx").isNil()) obj->set("bx", obj->x);
    if (obj->get("by").isNil()) obj->set("by", obj->y);
    // A wobble is already running. The writes above only put back the values just read, so they
    // don't disturb it.
    if (obj->flag("clicked")) return;
    waveStep(obj, s, t0, d0);
}

// One step of the wobble, with t as the countdown and d as the direction. By default d = -1 gives
// scale 1.005 and the next step 0.995, and the first tween lasts 120 - exp(2000/600), about 92 ms.
// As t falls by 50 a step, the exponential shrinks and the steps lengthen towards 119 ms. t0 and
// d0 travel along only for the reset at the end.
void Functions::waveStep(const eng::ObjRef& obj, PageState& s, double t0, double d0) {
    eng::DisplayObject* o = obj.get();
    if (!o) return;
    const double dfactor = fieldOr(*o, "dfactor", 200), tfactor = fieldOr(*o, "tfactor", 600),
                 tframe = fieldOr(*o, "tframe", 120);
    double t = o->num("t"), d = o->num("d");
    o->set("clicked", true);
    const double scale = 1 - d / dfactor;
    // Must be read before waveTween is overwritten, since the last step cancels this tween as well
    // as its own.
    const auto previous = static_cast<eng::TweenId>(o->num("waveTween"));
    const auto tween =
        engine_.tweens.to(obj, {.xScale = scale, .yScale = scale, .time = tframe - std::exp(t / tfactor)});
    o->set("waveTween", static_cast<double>(tween));
    d = -d;
    t -= 50;
    o->set("t", t);
    o->set("d", d);
    if (t >= 0) {
        s.after(timerKey(*o), tframe - std::exp(t / tfactor),
                [this, obj, &s, t0, d0] { waveStep(obj, s, t0, d0); });
        return;
    }
    // The last two steps' tweens would carry the scale off 1 again once it is set.
    engine_.tweens.cancel(previous);
    engine_.tweens.cancel(tween);
    o->set("waveTween", eng::Value());
    o->set("clicked", false);
    // Without this the next wave() would start from the spent, negative t and stop after one step.
    o->set("t", t0);
    o->set("d", d0);
    o->xScale = o->yScale = 1;
    o->x = o->num("bx");
    o->y = o->num("by");
}

void Functions::printPosition(const eng::DisplayObject& o) {
    console_ << "x: " << number(o.x) << " y: " << number(o.y) << '\n';
    eng::Value label = o.get("myName");
    if (!label.isNil()) console_ << (label.isString() ? label.str() : label.describe()) << '\n';
}

bool Functions::xy(eng::Event& e) {
    eng::DisplayObject* o = e.target.get();
    if (!o) return true;
    if (e.touchPhase == eng::TouchPhase::Began) {
        engine_.stage.setFocus(e.target, e.id);
        o->set("isFocus", true);
        // Keeps the distance from finger to object: an object at 300 touched at 320 stores -20, so
        // a move to 350 puts it at 330 without a jump.
        o->set("dx", o->x - e.x);
        o->set("dy", o->y - e.y);
        printPosition(*o);
    } else if (!o->flag("isFocus")) {
        return true;
    } else if (e.touchPhase == eng::TouchPhase::Moved) {
        o->x = e.x + o->num("dx");
        o->y = e.y + o->num("dy");
        printPosition(*o);
    } else if (e.touchPhase == eng::TouchPhase::Ended || e.touchPhase == eng::TouchPhase::Cancelled) {
        printPosition(*o);
        engine_.stage.setFocus(nullptr, e.id);
        o->set("isFocus", false);
    }
    return true;
}

// The arguments pair up as a with b and c with d, so two points go in as x1, x2, y1, y2. The
// result is rounded up: (0, 3, 0, 4) gives 5 and (0, 1, 0, 1) gives 2.
int Functions::distance(double a, double b, double c, double d) {
    return static_cast<int>(std::ceil(std::sqrt((c - d) * (c - d) + (a - b) * (a - b))));
}

int Functions::rsign() { return engine_.random.between(0, 1) == 0 ? -1 : 1; }

bool Functions::tvaliBlink(const eng::ObjRef& eye, PageState& s) {
    if (!eye) return false;
    // Pairs of delay and alpha; tweens of zero length act as delayed switches.
    const double flashes[][2] = {{0, 1}, {100, 0}, {300, 1}, {400, 0}};
    for (auto& [delay, alpha] : flashes) engine_.tweens.to(eye, {.alpha = alpha, .time = 0, .delay = delay});
    // The pause counts from the start of the flash, which takes 400 ms, so a pause of one second
    // or more lets it finish first.
    s.after(timerKey(*eye), pauseMs(*eye), [this, eye, &s] { tvaliBlink(eye, s); });
    return true;
}

// Swings to -amplitude, then to +amplitude, then calls itself, which draws a new angle of 1 to 5
// degrees and a new time. Each new tween's id replaces the last one in trans.
void Functions::kupreviWave(const eng::ObjRef& leaf) {
    if (!leaf) return;
    const double amplitude = engine_.random.between(1, 5), time = engine_.random.between(3000, 5000);
    auto back = [this, leaf, amplitude, time] {
        auto id = engine_.tweens.to(leaf, {.rotation = amplitude,
                                           .time = time,
                                           .easing = eng::Easing::InQuad,
                                           .onComplete = [this, leaf] { kupreviWave(leaf); }});
        if (leaf) leaf->set("trans", static_cast<double>(id));
    };
    auto id = engine_.tweens.to(
        leaf, {.rotation = -amplitude, .time = time, .easing = eng::Easing::InQuad, .onComplete = back});
    leaf->set("trans", static_cast<double>(id));
}

}  // namespace shell

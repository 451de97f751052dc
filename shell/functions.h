#pragma once

#include <iosfwd>
#include <string>

#include "engine/audio.h"
#include "engine/engine.h"
#include "shell/page_state.h"

namespace shell {

// The small animation and sound routines the pages share. A routine that keeps a timer or a
// channel takes the page's state last and keeps them there, so leaving the page ends them too.
// Settings come from fields of the animated object (tmin, tmax, disabled, xzoom, ...).
class Functions {
  public:
    Functions(eng::Engine& engine, eng::Audio& audio, std::ostream& console)
        : engine_(engine), audio_(audio), console_(console) {}

    // Plays a loaded sound once, never over itself; false when it is playing or not loaded.
    bool sound(const std::string& name, PageState& s);
    // Plays a sound with its channel kept under KEY in `sound` until the play completes or is
    // stopped; 0 and nothing kept when there is nothing to play. loops -1 plays for ever.
    eng::ChannelId playUnder(const eng::SoundRef& snd, const std::string& key, PageState& s, int loops = 0);
    // Plays the sprite (unless `disabled`) and again after tmin..tmax seconds, for ever.
    bool spriteRandomPlay(const eng::ObjRef& sprite, PageState& s);
    // The same chain, with no `disabled` check.
    bool blink(const eng::ObjRef& sprite, PageState& s);
    // Scales up to xzoom, yzoom over half of `transTime` and back to 1 over the other half.
    bool zoomInOut(const eng::ObjRef& obj);
    bool zoomTap(eng::Event& e);
    // Tilts the target while a finger drags sideways, up to `maxdeg`.
    bool touchWave(eng::Event& e);
    // A wobble of the scale that slows down until it stops.
    void wave(const eng::ObjRef& obj, PageState& s);
    // Drags any object and prints where it is, for placing art by hand.
    bool xy(eng::Event& e);
    static int distance(double a = 0, double b = 0, double c = 0, double d = 0);
    int rsign();

    // The eye flash: closed eyes shown twice for 100 ms, again after tmin..tmax seconds.
    bool tvaliBlink(const eng::ObjRef& eye, PageState& s);
    // The endless sway of a leaf to a random side and back.
    void kupreviWave(const eng::ObjRef& leaf);

  private:
    bool replayChain(const eng::ObjRef& obj, PageState& s, bool honourDisabled);
    double pauseMs(const eng::DisplayObject& o);
    void waveStep(const eng::ObjRef& obj, PageState& s, double t0, double d0);
    void printPosition(const eng::DisplayObject& o);

    eng::Engine& engine_;
    eng::Audio& audio_;
    std::ostream& console_;
};

// The key of an object's re-arming timer: its `name`, which such an object must have.
std::string timerKey(const eng::DisplayObject& o);

}  // namespace shell

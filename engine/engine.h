#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/decode_count.h"
#include "engine/display.h"
#include "engine/focus.h"
#include "engine/random.h"
#include "engine/resample.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace eng {

class PicturePrefetch;

// A picture to decode ahead of its first use, with the size it is shown at where that is known,
// so that it is made at that size on this screen as it is decoded.
struct PictureAhead {
    std::string path;
    double w = 0, h = 0;         // the size it is shown at, in content units; 0: its own
    int frameW = 0, frameH = 0;  // a sprite sheet's frame, which it is shown at; 0: not a sheet
};

// The book's step: it runs at 60 Hz whatever the display's rate.
constexpr double kFrameMs = 1000.0 / 60.0;
// The most real time one display frame may make up; after a longer stall the book goes on from where it was.
constexpr double kMaxCatchUpMs = 100;

// The platform layer as one object: the clock, chance, the display tree, timers, tweens,
// scenes, the screen and the pictures. One frame of work is frame(); drawing is the backend's.
class Engine {
  public:
    struct Options {
        int screenW = 1024, screenH = 576;
        std::uint64_t seed = 1;
        std::string assets = ".";
        std::ostream* log = &std::cout;  // the console: scene manager's debug output, load problems
        std::string logPrefix;           // what starts the engine's own lines ("kuprevi: ")
        bool headless = true;            // no window: a virtual clock, drawing only for screenshots
    };
    explicit Engine(const Options& opts);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock clock;
    Random random;
    Stage stage;
    Timers timers;
    Tweens tweens;
    Scenes scenes;
    Screen screen;
    FocusRing focus;

    std::ostream& log() { return *log_; }
    // The console with the engine's own lines' prefix written.
    std::ostream& say() { return *log_ << logPrefix_; }
    const std::string& logPrefix() const { return logPrefix_; }
    const std::string& assetsDir() const { return assets_; }
    bool headless() const { return headless_; }

    // Decoded once per run and shared; nullptr and one console line when the file will not load,
    // or when a sheet is too small for its frames (once per sheet, however many objects cut it).
    // One still being decoded ahead is given at once at its header's size, its pixels taken when
    // first drawn; where those will not decode, the line is written then and it draws nothing.
    // Where the screen has 1.5 or more pixels a unit, a picture comes from its twin drawn at twice
    // the size (doubledPath), when there is one.
    PictureRef picture(const std::string& path);
    // The density pictures are loaded at now: 2 on a screen of 1.5 or more pixels a unit, else 1.
    int pictureDensity() const;
    // The layout the drawing makes textures from without converting, told once its renderer is
    // made: pictures are made at their sizes in it from then on.
    void setPictureFormat(std::uint32_t format);
    // Decodes these pictures on worker threads ahead of their first use; with AT_SIZE (for a page
    // about to be shown, since each copy is held until it is drawn) each is made at the size it is
    // shown at on this screen too.
    void prefetchPictures(const std::vector<PictureAhead>& pictures, bool atSize = false);
    bool prefetchIdle() const;
    // A page's PICTURES made ahead at their sizes (as above) while BUILD builds it, which then
    // needs none of them yet: the workers begin once it is built, with those the stage shows, since
    // its first frame waits for those and not for what it keeps hidden. BUILD's answer is returned.
    bool prefetchAndBuild(const std::vector<PictureAhead>& pictures, const std::function<bool()>& build);
    SheetRef sheet(const std::string& path, int frameW, int frameH, int count);
    const DecodeCount& pictureDecodes() const { return pictureDecodes_; }

    // Each made object is put in front of the parent's other children. A picture that will not
    // load gives a missing handle, so handlers treat the object as absent.
    Ref<Image> newImage(Group& parent, const std::string& path, std::optional<double> w = {},
                        std::optional<double> h = {});
    Ref<Rect> newRect(Group& parent, double w, double h);
    Ref<Group> newGroup(Group& parent);
    Ref<Container> newContainer(Group& parent, double w, double h);
    Ref<Sprite> newSprite(Group& parent, const SheetRef& sheet, std::vector<Sequence> sequences);

    // Work that runs every frame after the per-frame callbacks, in the order added (physics, the
    // spinner, the banner), and work that runs first (delivering audio completions).
    void onFrameStart(std::function<void()> fn) { starts_.push_back(std::move(fn)); }
    void onFrameEnd(std::function<void()> fn) { ends_.push_back(std::move(fn)); }

    // Advances the clock by dt and runs one step: frame-start work, timers, tweens, sprites,
    // per-frame callbacks, frame-end work; then removed objects are released.
    void frame(double dtMs = kFrameMs);
    unsigned long frames() const { return frames_; }

    // A display frame's REALMS of real time: runs the whole steps of kFrameMs it holds with what the
    // frames before left over (at most kMaxCatchUpMs' worth). BEFORE runs ahead of each step; false
    // holds the book: no more steps now, and the time left over is dropped. Returns the steps run.
    int advance(double realMs, const std::function<bool()>& before = {});
    // The next display frame starts from nothing left over (after a rest or a hold).
    void restartPace() { pending_ = 0; }

    // While nobody can see the book (a minimised or hidden window, a hidden tab) it rests: the
    // backend draws nothing, advance() runs no step and keeps no time, the workers begin nothing
    // new, and the work added with onRest hears of each change (the sound pauses), so that on
    // return it goes on where it was.
    void rest(bool on);
    bool resting() const { return resting_; }
    void onRest(std::function<void(bool resting)> fn) { rests_.push_back(std::move(fn)); }

    // A key pressed, by its name (keys.h): the focus ring's keys first, then the book's own.
    void key(const std::string& name);
    void setKeyHandler(std::function<void(const std::string&)> handler) { keyHandler_ = std::move(handler); }

    // Text the screen shows as a picture, handed to whatever reads the screen aloud (the browser's
    // screen reader); nothing where no backend listens.
    void announce(const std::string& text) {
        if (announcer_) announcer_(text);
    }
    void setAnnouncer(std::function<void(const std::string&)> fn) { announcer_ = std::move(fn); }

    // Gives the screen another pixel size (the window keeps its own and scales it instead).
    void setScreen(int pixelW, int pixelH);

  private:
    // What the stage shows of the pictures being decoded ahead goes to the front of their queue.
    void prefetchShownFirst();

    std::ostream* log_;
    std::string logPrefix_;
    std::string assets_;
    bool headless_;
    std::map<std::pair<std::string, int>, PictureRef> pictures_;  // by path and density
    std::set<std::string> smallSheets_;
    DecodeCount pictureDecodes_;
    // Decode pictures ahead and make them at the screen's size; several, since a page's first
    // frame waits for its pictures, and not more than the cores.
    std::shared_ptr<Workers> workers_;
    std::shared_ptr<PicturePrefetch> prefetch_;
    // Makes pictures at the screen's size as they are first drawn; started with the prefetch.
    std::shared_ptr<Resizer> resizer_;
    std::vector<std::function<void()>> starts_, ends_;
    std::function<void(const std::string&)> keyHandler_, announcer_;
    unsigned long frames_ = 0;
    double pending_ = 0;  // real time handed in and not yet stepped
    bool resting_ = false;
    std::vector<std::function<void(bool)>> rests_;
};

}  // namespace eng

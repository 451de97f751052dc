#include "bench/ring.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <set>
#include <sstream>
#include <streambuf>
#include <thread>

#include "bench/allocations.h"
#include "bench/limit.h"
#include "engine/render.h"
#include "engine/script.h"
#include "pages/pages.h"
#include "shell/book.h"
#include "shell/book_world.h"
#include "shell/page.h"
#include "shell/startup.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The console of the book: its scene manager's debug lines are dropped, anything else (a file that
// will not load) goes on to stderr.
class ConsoleFilter : public std::streambuf {
  public:
    ConsoleFilter() { line_.reserve(256); }

  protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        if (c != '\n') {
            line_.push_back(static_cast<char>(c));
            return c;
        }
        if (line_.rfind("scene ", 0) != 0) std::cerr << line_ << '\n';
        line_.clear();
        return c;
    }

  private:
    std::string line_;
};

struct Taps {
    int made = 0, found = 0;
    std::set<std::string> missed;  // "PAGE NAME", each told once
};

struct Durations {
    double updateMs, drawMs, warmMs, storyAfterMs;
};

// The book as its executable puts it together, with the probe around it and a surface to draw on.
class Ring {
  public:
    explicit Ring(const Settings& settings)
        : settings_(settings),
          console_(&filter_),
          start_({.engine = {.screenW = settings.screenW,
                             .screenH = settings.screenH,
                             .assets = settings.assets,
                             .log = &console_},
                  .prefetch = true,
                  .pages = pages::registerPages}),
          engine_(start_.engine),
          probe_(engine_),
          book_((start_.buildBook(), *start_.book)) {
        probe_.attach(book_);
        // The layout of a desktop window's pixels, which a software-drawn window draws into.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, engine_.screen.pixelW, engine_.screen.pixelH, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (sdl_) renderer_.emplace(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888);
        if (renderer_) renderer_->drawsInto(surface_);
    }
    ~Ring() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;

    Probe& probe() { return probe_; }
    shell::Book& book() { return book_; }
    eng::Engine& engine() { return engine_; }
    std::vector<std::string>& problems() { return problems_; }
    const Taps& taps() const { return taps_; }

    // The last step of start-up, timed to the end of the first frame it leads to.
    void openTitle() {
        const auto t0 = Clock::now();
        book_.openTitlePage();
        const double openMs = msSince(t0);
        engine_.frame();
        probe_.noteStartUp("scene0", openMs + probe_.frames().back().ms);
        titleShownAt_ = Clock::now();
    }

    // A child looks at the title page for a second at least before turning to the story: the
    // decoding workers have that long in the window book, where frames take real time.
    void dwellOnTitle() { std::this_thread::sleep_until(titleShownAt_ + std::chrono::seconds(1)); }

    void run(double ms) {
        for (int i = frameCount(ms); i > 0; --i) engine_.frame();
    }

    // MS of the page's life, tapping the next of TAPS every EVERY frames; drawn into W when DRAW.
    void live(double ms, const std::vector<std::string>& taps, int every, Window& w, bool draw) {
        const int n = frameCount(ms);
        std::size_t next = 0;
        // The window has drawn the page since it opened, so its pictures are made before the first
        // timed frame.
        if (draw && renderer_) {
            const auto until = Clock::now() + std::chrono::seconds(5);
            renderer_->drawChanges(engine_.stage.root(), engine_.screen);
            while (renderer_->provisional() && Clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                renderer_->drawChanges(engine_.stage.root(), engine_.screen);
            }
        }
        for (int i = 0; i < n; ++i) {
            if (!taps.empty() && i % every == 0) tap(taps[next++ % taps.size()]);
            engine_.frame();
            if (draw) drawFrame(w);
        }
    }

    void drawFrame(Window& w) {
        if (!renderer_) return;
        const auto allocs = allocationsSoFar().count;
        const auto t0 = Clock::now();
        if (renderer_->drawChanges(engine_.stage.root(), engine_.screen)) SDL_RenderPresent(sdl_);
        w.drawMs.push_back(msSince(t0));
        w.drawAllocations += allocationsSoFar().count - allocs;
        const double all = static_cast<double>(engine_.screen.pixelW) * engine_.screen.pixelH;
        w.drawnShare += static_cast<double>(renderer_->changedPixels()) / all;
        if (limit_.ok()) {
            w.limitMs.push_back(limit_.draw(engine_.stage.root(), engine_.screen));
            w.fillMs.push_back(limit_.fill());
        }
    }

    // The page's last frame drawn whole, as its first frame after a change of page is.
    void drawWhole(Window& w, int times) {
        if (!renderer_) return;
        // What the frames left on the surface, to hold against the same frame drawn whole.
        const auto* pixels = static_cast<const Uint32*>(surface_->pixels);
        const std::vector<Uint32> kept(
            pixels, pixels + static_cast<std::ptrdiff_t>(surface_->pitch / 4) * surface_->h);
        for (int i = 0; i < times; ++i) {
            const auto t0 = Clock::now();
            renderer_->draw(engine_.stage.root(), engine_.screen);
            SDL_RenderPresent(sdl_);
            w.wholeMs.push_back(msSince(t0));
            if (i == 0) {
                w.wrongPixels = 0;
                for (std::size_t k = 0; k < kept.size(); ++k) w.wrongPixels += kept[k] != pixels[k] ? 1 : 0;
            }
        }
        if (!w.drawMs.empty()) w.drawnShare /= static_cast<double>(w.drawMs.size());
        limit_.forget();
    }

    void screenshot(const std::string& name) {
        if (settings_.screensDir.empty() || !surface_) return;
        const std::string file = settings_.screensDir + "/" + name + ".png";
        if (IMG_SavePNG(surface_, file.c_str()) != 0) problems_.push_back("cannot write " + file);
    }

    // A figure of the current page by its name, or a little root as "ta.N"; a finger's whole tap
    // at its centre. False when the page has no such figure on show, which the bench counts as a
    // fault: a tap that lands on nothing measures nothing.
    bool tap(const std::string& name) {
        ++taps_.made;
        eng::ObjRef o = find(name);
        if (!o || !o->visibleOnStage()) {
            if (taps_.missed.insert(engine_.scenes.current() + " " + name).second)
                problems_.push_back("a tap of " + name + " on " + engine_.scenes.current() +
                                    " found no figure on show");
            return false;
        }
        ++taps_.found;
        const eng::Point p = o->contentBounds().centre();
        probe_.input([&] {
            engine_.stage.touch(p, eng::TouchPhase::Began);
            engine_.stage.touch(p, eng::TouchPhase::Ended);
            engine_.stage.tap(p);
        });
        return true;
    }

    // Goes to the page behind BUTTON, through the veil and the cross-fade.
    bool press(const std::string& button, const std::string& expected) {
        if (!tap(button)) {
            problems_.push_back("no " + button + " to press on " + engine_.scenes.current());
            return false;
        }
        run(400);
        if (engine_.scenes.current() != expected) {
            problems_.push_back(button + " on the way to " + expected + " led to " +
                                engine_.scenes.current());
            return false;
        }
        return true;
    }

    // Runs until NAME's FIELD is clear, for at most MS.
    void settle(const std::string& name, const std::string& field, double ms) {
        for (int i = frameCount(ms); i > 0; --i) {
            eng::ObjRef o = find(name);
            if (!o || !o->flag(field)) return;
            engine_.frame();
        }
    }

    Playthrough playTale() {
        shell::BookWorld world(book_);
        std::ostringstream out;
        Playthrough p;
        const double book0 = engine_.clock.now();
        const auto t0 = Clock::now();
        p.status = eng::runScript(engine_, world, settings_.taleScript, out);
        p.wallMs = msSince(t0);
        p.bookMs = engine_.clock.now() - book0;
        std::string line;
        for (std::istringstream lines(out.str()); std::getline(lines, line);) p.lastLine = line;
        eng::ObjRef next = find("nextb");
        if (engine_.scenes.current() != "scene1" || !next || !next->visibleOnStage())
            problems_.push_back(settings_.taleScript +
                                " did not end on the story page with the way on open (" + p.lastLine + ")");
        return p;
    }

    void noteMemory(RingResults& r) {
        run(700);  // the page left is gone
        r.laps.push_back({residentMemory().nowMb, heapInUse()});
    }

  private:
    static int frameCount(double ms) { return static_cast<int>(std::ceil(ms / eng::kFrameMs - 1e-9)); }

    // NAME as a script reads it on the current page ("kuprevi", "ta.3" for the third little root).
    eng::ObjRef find(const std::string& name) {
        shell::Page* page = book_.currentPage();
        if (!page) return {};
        const std::size_t dot = name.find('.');
        auto v = page->lookup().find(std::string_view(name).substr(0, dot));
        if (!v) return {};
        if (dot == std::string::npos) return v->obj();
        auto table = v->table();
        return table ? table->get(name.substr(dot + 1)).obj() : eng::ObjRef();
    }

    const Settings& settings_;
    ConsoleFilter filter_;
    std::ostream console_;
    shell::Startup start_;
    eng::Engine& engine_;
    Probe probe_;
    shell::Book& book_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::optional<eng::Renderer> renderer_;
    Limit limit_{engine_.screen.pixelW, engine_.screen.pixelH};
    std::vector<std::string> problems_;
    Taps taps_;
    Clock::time_point titleShownAt_;
};

const std::vector<std::string> kTitleTaps = {"kuprevi",    "cbKata", "bebo_tavi", "babu_tavi",
                                             "tagvi_tani", "zagli",  "qatami1",   "qatami2"};
const std::vector<std::string> kStoryTaps = {"mamali", "ta.1", "ta.2", "ta.3", "ta.4", "ta.5", "ta.6", "ta.7",
                                             "ta.1",   "ta.2", "ta.3", "ta.4", "ta.5", "ta.6", "ta.7"};
const std::vector<std::string> kFinalTaps = {"kuprevi"};
constexpr int kTapEvery = 30;  // frames: a tap every half second
constexpr int kWholeDraws = 60;

// The title page live, then drawn.
void titleWindow(Ring& ring, const Durations& d, RingResults& r) {
    ring.run(d.warmMs);
    Window w{.name = "title page live"};
    w.first = ring.probe().frames().size();
    ring.live(d.updateMs, kTitleTaps, kTapEvery, w, false);
    w.last = ring.probe().frames().size();
    ring.live(d.drawMs, kTitleTaps, kTapEvery, w, true);
    ring.drawWhole(w, kWholeDraws);
    ring.screenshot("title");
    r.windows.push_back(std::move(w));
}

// The story page from the last heaves through the finale, with the ambient life tapped at.
void storyWindow(Ring& ring, const Durations& d, RingResults& r, double taleEndMs) {
    Window w{.name = "story page finale"};
    const auto& frames = ring.probe().frames();
    w.first = frames.size();
    while (w.first > 0 && frames[w.first - 1].atMs > taleEndMs - 6000) --w.first;
    ring.live(d.storyAfterMs, kStoryTaps, kTapEvery, w, false);
    w.last = frames.size();
    ring.live(d.drawMs, kStoryTaps, kTapEvery, w, true);
    ring.drawWhole(w, kWholeDraws);
    ring.screenshot("story");
    r.windows.push_back(std::move(w));
}

// The final page with its steam risen, the root bobbing again whenever it is still.
void finalWindow(Ring& ring, const Durations& d, RingResults& r) {
    ring.run(d.warmMs + 1000);  // the steam lives 3 s
    Window w{.name = "final page bob and steam"};
    w.first = ring.probe().frames().size();
    ring.live(d.updateMs, kFinalTaps, kTapEvery / 2, w, false);
    w.last = ring.probe().frames().size();
    ring.live(d.drawMs, kFinalTaps, kTapEvery / 2, w, true);
    ring.drawWhole(w, kWholeDraws);
    ring.screenshot("final");
    r.windows.push_back(std::move(w));
    ring.settle("kuprevi", "click", 5000);
}

}  // namespace

RingResults runRing(const Settings& settings) {
    const Durations d =
        settings.shortRun ? Durations{3000, 1000, 2000, 2000} : Durations{20000, 10000, 2000, 14000};
    const int laps = settings.shortRun ? 3 : 20;
    RingResults r{.screenW = settings.screenW, .screenH = settings.screenH};
    Ring ring(settings);

    // The first lap measures each page at its busiest on its first visit.
    ring.openTitle();
    titleWindow(ring, d, r);
    ring.dwellOnTitle();
    r.tales.push_back(ring.playTale());
    storyWindow(ring, d, r, ring.engine().clock.now());
    if (ring.press("nextb", "scene2")) finalWindow(ring, d, r);
    ring.press("nextb", "scene0");
    ring.noteMemory(r);

    // The other laps: the tale, a bob with steam, and round again; frames are no longer kept.
    ring.probe().record(false);
    for (int lap = 1; lap < laps && ring.problems().empty(); ++lap) {
        ring.run(500);
        r.tales.push_back(ring.playTale());
        if (!ring.press("nextb", "scene2")) break;
        ring.run(2000);
        ring.tap("kuprevi");
        ring.settle("kuprevi", "click", 5000);
        if (!ring.press("nextb", "scene0")) break;
        ring.noteMemory(r);
    }

    r.peakMb = residentMemory().peakMb;
    r.frames = ring.probe().frames();
    r.changes = ring.probe().changes();
    const auto& pictures = ring.engine().pictureDecodes();
    const auto& sounds = ring.book().audio.decodes();
    r.pictureDecodes = pictures.total();
    r.pictureRepeats = pictures.repeats();
    r.soundDecodes = sounds.total();
    r.soundRepeats = sounds.repeats();
    r.taps = ring.taps().made;
    r.tapsFound = ring.taps().found;
    r.problems = ring.problems();
    return r;
}

}  // namespace bench

// The book in a web browser. The page's URL parameters come as arguments (NAME=VALUE):
//   script=NAME   plays the packed story script NAME in real time, its report on the console
//   taps=pointer  the script's taps wait for real pointer events on the canvas
//   page=NAME     opens that page first instead of the title page
//   scan=1        switch scanning: the focus ring moves by itself, any key or tap taps what it is on
//   storm=SECONDS a child tapping at random that long, across the browser's frames with sound, then
//                 the tale played through; seed=N (the book stays open on the canvas after it)
// The book opens on its cover, and its tap opens the title page (a script's or the storm's once every
// picture and sound is decoded): the gesture that lets the browser start the sound.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/driver.h"
#include "app/runs.h"
#include "engine/engine.h"
#include "engine/prefetch.h"
#include "engine/script.h"
#include "engine/system.h"
#include "engine/web.h"
#include "pages/pages.h"
#include "shell/startup.h"

namespace {

const char kAssets[] = "/assets";
const char kScripts[] = "/scripts/";
// While a script's book loads, nothing moves on the screen: frames may decode this long.
constexpr double kLoadSliceMs = 100;

// The page's own parameters; one console line for each that is not understood.
struct Parameters {
    std::string script, page;
    bool pointerTaps = false;
    bool scan = false;
    double stormSeconds = 0;
    std::uint64_t seed = 1;

    static Parameters read(int argc, char** argv) {
        Parameters p;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const auto eq = arg.find('=');
            const std::string key = arg.substr(0, eq),
                              value = eq == std::string::npos ? "" : arg.substr(eq + 1);
            bool ok = true;
            if (key == "script") {
                ok = plainName(value);
                if (ok) p.script = value;
            } else if (key == "page") {
                ok = plainName(value);
                if (ok) p.page = value;
            } else if (key == "scan") {
                ok = value == "1";
                p.scan = ok;
            } else if (key == "taps") {
                ok = value == "pointer";
                p.pointerTaps = ok;
            } else if (key == "storm") {
                ok = number(value, &p.stormSeconds) && p.stormSeconds > 0;
            } else if (key == "seed") {
                double seed = 0;
                ok = number(value, &seed) && seed >= 0 && seed < 1e15 &&
                     seed == static_cast<double>(static_cast<std::uint64_t>(seed));
                if (ok) p.seed = static_cast<std::uint64_t>(seed);
            } else {
                ok = false;
            }
            if (!ok) std::cout << "kuprevi: the page parameter " << arg << " is not understood; left out\n";
        }
        return p;
    }

    // Letters, digits, '_' and '-': a name that stays inside its folder.
    static bool plainName(const std::string& s) {
        if (s.empty() || s.size() > 64) return false;
        for (unsigned char c : s)
            if (!std::isalnum(c) && c != '_' && c != '-') return false;
        return true;
    }
    static bool number(const std::string& s, double* out) {
        try {
            std::size_t used = 0;
            *out = std::stod(s, &used);
            return used == s.size();
        } catch (const std::exception&) {
            return false;
        }
    }
};

// The update cost of the frames on each page, for the page's measurements.
struct Costs {
    struct Page {
        unsigned long frames = 0;
        double totalMs = 0, maxMs = 0;
    };
    std::map<std::string, Page> pages;
    std::string last;
    // The frame in which a page is made counts as a page change, not as that page's life.
    void add(const std::string& page, double ms) {
        const std::string name = page.empty() ? "cover" : page;
        Page& p = pages[name == last ? name : "change to " + name];
        last = name;
        ++p.frames;
        p.totalMs += ms;
        p.maxMs = std::max(p.maxMs, ms);
    }
    std::string json() const {
        std::string s = "{";
        for (const auto& [name, p] : pages)
            s += (s.size() > 1 ? ",\"" : "\"") + name + "\":{\"frames\":" + std::to_string(p.frames) +
                 ",\"meanMs\":" + std::to_string(p.frames ? p.totalMs / p.frames : 0) +
                 ",\"maxMs\":" + std::to_string(p.maxMs) + "}";
        return s + "}";
    }
};

// Everything the page runs, alive as long as the page: the browser calls back into it.
class WebBook {
  public:
    explicit WebBook(const Parameters& p)
        : params_(p),
          start_({.engine = {.seed = p.seed, .assets = kAssets, .logPrefix = "kuprevi: ", .headless = false},
                  .prefetch = true,
                  .pages = pages::registerPages}),
          engine_(start_.engine),
          canvas_(engine_, p.pointerTaps) {}

    bool start() {
        // The canvas first: the book's screen metrics are taken from the size it opened at.
        if (!canvas_.open()) return false;
        start_.buildBook();
        book_ = &*start_.book;
        world_ = &*start_.world;
        if (params_.stormSeconds > 0) kuprevi::announceStorm(params_.stormSeconds, params_.seed, std::cout);
        // The page's own cover lies over the book's until the first page is drawn; either's tap opens.
        book_->openCover([this] { open(); });
        // A switch opens the cover as it plays the book.
        engine_.focus.setScanning(params_.scan);
        // Every picture and sound is decoded ahead, over the frames behind the cover: a script's first
        // page and the storm wait for all of it, since their timing must not wait for decoders.
        book_->prefetchAssets();
        canvas_.atFrameEnd([this] { afterFrame(); });
        canvas_.run([this] { return beforeFrame(); });
        EM_ASM({ Module.kuprevi.started(); });
        return true;
    }

    std::string costs() const { return costs_.json(); }

    // The page's cover was tapped: the book opens at the next frame once the cover page has come in,
    // a script's or the storm's once it is all decoded.
    void open() {
        if (opened_ || loading_) return;
        if (params_.script.empty() && params_.stormSeconds <= 0) {
            wanted_ = true;
        } else {
            loading_ = true;
        }
    }

  private:
    bool onCover() const { return world_->pageName() == shell::Book::kCover; }

    void openBook() {
        if (std::string why; !start_.openFirstPage(params_.page, &why)) {
            std::cout << "kuprevi: page=" << params_.page << ": " << why << "; the title page opens\n";
            book_->openTitlePage();
        }
        opened_ = true;
        // The ring's first move on the book comes 1.5 s after it opens, wherever it was on the cover.
        engine_.focus.setScanning(false);
        engine_.focus.setScanning(params_.scan);
        stormDue_ = params_.stormSeconds > 0;
        if (stormDue_ && !params_.script.empty())
            std::cout << "kuprevi: script=" << params_.script << " is left out: the storm plays instead\n";
        if (!stormDue_ && !params_.script.empty()) startScript();
    }

    void startScript() {
        run_.emplace(engine_, *world_, kScripts + params_.script + ".story", std::cout);
        if (!run_->load()) return finishScript();
        std::cout << "kuprevi: playing " << params_.script << " " << canvas_.describe() << std::endl;
        canvas_.scriptOnly(!params_.pointerTaps);
    }

    void finishScript() {
        canvas_.scriptOnly(false);
        EM_ASM({ Module.kuprevi.scriptEnded($0); }, run_->status());
    }

    bool beforeFrame() {
        // A page change asked for while the cover still fades in would be refused, leaving the book on it.
        const bool coverIn = !engine_.scenes.changing();
        if (wanted_ && coverIn) {
            wanted_ = false;
            openBook();
        }
        if (loading_) {
            const double start = emscripten_get_now();
            while (emscripten_get_now() - start < kLoadSliceMs && eng::prefetchStep()) {
            }
            if (!coverIn || !engine_.prefetchIdle() || !book_->audio.prefetchIdle()) return true;
            // The book starts now, as from a standstill, and a script takes its first step before
            // the page's first frame, as in the window.
            loading_ = false;
            canvas_.restartClock();
            openBook();
        }
        if (stormDue_) {
            stormDue_ = false;
            storm_ = std::make_unique<kuprevi::SteppedStorm>(*book_, params_.stormSeconds, params_.seed);
        }
        if (storm_ && !storm_->step()) {
            const int status = storm_->finish(std::cout);
            storm_.reset();
            EM_ASM({ Module.kuprevi.stormEnded($0); }, status);
        }
        if (run_ && !run_->ended() && !run_->step(canvas_)) finishScript();
        return true;
    }

    void afterFrame() {
        if (!loading_) costs_.add(onCover() ? "" : world_->pageName(), canvas_.lastUpdateMs());
        if (opened_ && !openedShown_) {
            openedShown_ = true;
            EM_ASM({ Module.kuprevi.bookShown(); });
        }
    }

    Parameters params_;
    shell::Startup start_;
    eng::Engine& engine_;
    eng::WebCanvas canvas_;
    shell::Book* book_ = nullptr;
    shell::BookWorld* world_ = nullptr;
    std::optional<eng::ScriptRun> run_;
    std::unique_ptr<kuprevi::SteppedStorm> storm_;
    bool opened_ = false, openedShown_ = false, stormDue_ = false, loading_ = false, wanted_ = false;
    Costs costs_;
};

std::unique_ptr<WebBook> theBook;

}  // namespace

// The cover's tap.
extern "C" EMSCRIPTEN_KEEPALIVE void kuprevi_open() {
    if (theBook) theBook->open();
}

// The page's measurements: each page's frame count and update cost, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kuprevi_costs() {
    static std::string last;
    last = theBook ? theBook->costs() : "{}";
    return last.c_str();
}

int main(int argc, char** argv) {
    eng::setUnbufferedOutput();
    const Parameters params = Parameters::read(argc, argv);
    theBook = std::make_unique<WebBook>(params);
    if (!theBook->start()) return 1;
    // The browser runs the frames from here on; the book lives on after main returns.
    return 0;
}

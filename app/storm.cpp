// A child at the book: taps and touches anywhere, fast and slow, on every page, for a long time.
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "app/driver.h"
#include "app/runs.h"
#include "app/tale_player.h"
#include "engine/script.h"

namespace kuprevi {

namespace {

// A fresh visit's plan: how long to stay, whether to play the tale, which button leaves.
struct Visit {
    std::string page;
    double leaveAt = 0;
    std::string button;
    bool playTale = false;
    double taleAt = 0;
    bool taleDone = false;
};

class Storm {
  public:
    Storm(shell::Book& book, std::uint64_t seed)
        : book_(book), watch_(book), d_(book, watch_), chance_(seed) {}

    // SECONDS of taps, then the tale from a fresh entry to the story page.
    Plan plan(double seconds);
    // The plan's next part after a frame, and a frame: a page's exception counts as a broken book.
    Go step(Plan& plan);
    bool frame();
    // The report once the plan has ended; the exit status.
    int report(std::uint64_t seed, std::ostream& out);
    Driver& driver() { return d_; }
    void hear(const Console& console) { watch_.hear(console); }

  private:
    int ms(int lo, int hi) { return chance_.between(lo, hi); }
    bool oneIn(int n) { return chance_.between(1, n) == 1; }

    void act();
    void follow(const std::string& live);
    void plan(const std::string& live);
    // True when the finger reached the button.
    bool press(const std::string& button);
    void leaveSoon();
    eng::Point randomPoint();
    eng::Point offButtons(const std::function<eng::Point()>& draw);
    bool onPageButton(eng::Point p);
    eng::ObjRef randomListener();

    shell::Book& book_;
    Watch watch_;
    Driver d_;
    eng::Random chance_;
    double nextAction_ = 0, burstEnd_ = 0, gapMs_ = 500;
    bool fingerDown_ = false;
    eng::Point finger_;
    Visit visit_;
    double pressedAt_ = -1, secondPressAt_ = -1;
    long taps_ = 0, touches_ = 0, objectTaps_ = 0, presses_ = 0;
    int talesPlayed_ = 0, talesEnded_ = 0, talesLeft_ = 0, talesCut_ = 0;
};

eng::Point Storm::randomPoint() {
    const shell::Globals& g = book_.globals;
    return {g.sL + chance_.uniform() * (g.sR - g.sL), g.sT + chance_.uniform() * (g.sB - g.sT)};
}

bool Storm::onPageButton(eng::Point p) {
    auto hits = d_.engine.stage.hitsAt(p, eng::EventKind::Touch);
    if (hits.empty() || !hits.front()) return false;
    const std::string name = hits.front()->name();
    return name == "prevb" || name == "nextb";
}

// The buttons are the storm's own to press, or no visit would last; a few strays still get through.
eng::Point Storm::offButtons(const std::function<eng::Point()>& draw) {
    eng::Point p = draw();
    for (int tries = 0; tries < 10 && onPageButton(p) && !oneIn(20); ++tries) p = draw();
    return p;
}

eng::ObjRef Storm::randomListener() {
    eng::Ref<eng::Group> view = d_.engine.scenes.view(watch_.livePage());
    if (!view) return {};
    std::vector<eng::ObjRef> found;
    std::function<void(eng::DisplayObject&)> walk = [&](eng::DisplayObject& o) {
        if (!o.visible) return;
        const std::string name = o.name();
        if ((o.hasListener(eng::EventKind::Tap) || o.hasListener(eng::EventKind::Touch)) && name != "prevb" &&
            name != "nextb")
            found.push_back(o.ref());
        if (auto* g = dynamic_cast<eng::Group*>(&o))
            for (const auto& c : g->children()) walk(*c);
    };
    walk(*view);
    if (found.empty()) return {};
    return found[static_cast<std::size_t>(chance_.between(0, static_cast<int>(found.size()) - 1))];
}

void Storm::act() {
    const double now = d_.now();
    if (now >= burstEnd_) {
        burstEnd_ = now + ms(1000, 6000);
        gapMs_ = 1000.0 / chance_.between(1, 10);
    }
    nextAction_ = now + gapMs_;
    const int roll = chance_.between(1, 20);
    if (roll <= 2) {
        if (eng::ObjRef o = randomListener()) {
            ++objectTaps_;
            d_.tap(o);
            if (oneIn(150)) leaveSoon();
            return;
        }
    }
    if (roll <= 14 || (!fingerDown_ && roll <= 16)) {
        ++taps_;
        d_.tapAt(offButtons([this] { return randomPoint(); }));
        return;
    }
    ++touches_;
    if (!fingerDown_) {
        finger_ = offButtons([this] { return randomPoint(); });
        fingerDown_ = true;
        d_.touch(finger_, eng::TouchPhase::Began, 1);
    } else if (roll <= 18) {
        finger_ = {finger_.x + ms(-80, 80), finger_.y + ms(-80, 80)};
        d_.touch(finger_, eng::TouchPhase::Moved, 1);
    } else {
        fingerDown_ = false;
        d_.touch(finger_, roll == 19 ? eng::TouchPhase::Ended : eng::TouchPhase::Cancelled, 1);
    }
}

void Storm::plan(const std::string& live) {
    visit_ = Visit{.page = live};
    pressedAt_ = secondPressAt_ = -1;
    const double now = d_.now();
    if (live == "scene0") {
        visit_.leaveAt = now + ms(1000, 12000);
        visit_.button = "nextb";
    } else if (live == "scene1") {
        visit_.playTale = chance_.between(1, 10) <= 6;
        // A played tale ends in well under a minute; one still going after three is cut short.
        visit_.leaveAt = now + (visit_.playTale ? 180000 : ms(1000, 25000));
        visit_.button = "prevb";
        visit_.taleAt = now + ms(200, 1000);
        if (visit_.playTale) ++talesPlayed_;
    } else {
        visit_.leaveAt = now + ms(1000, 15000);
        visit_.button = oneIn(3) ? "prevb" : "nextb";
    }
}

// The page turned while what a tap started is still going: a walk, a pull, a call, a sound.
void Storm::leaveSoon() {
    if (visit_.page.empty() || visit_.page != watch_.livePage()) return;
    visit_.leaveAt = std::min(visit_.leaveAt, d_.now() + ms(0, 700));
    if (visit_.playTale && !visit_.taleDone) ++talesLeft_;
    visit_.playTale = false;
}

bool Storm::press(const std::string& button) {
    eng::ObjRef b = d_.object(button);
    if (!b) return false;
    eng::Point p = eng::aimAt(d_.engine.stage, *b, eng::EventKind::Touch);
    const bool reaches = onPageButton(p);
    ++presses_;
    d_.tapAt(p);
    if (reaches && pressedAt_ < 0) pressedAt_ = d_.now();
    return reaches;
}

void Storm::follow(const std::string& live) {
    if (live.empty()) return;
    if (live != visit_.page) plan(live);
    const double now = d_.now();
    shell::Page* page = watch_.page(live);
    if (visit_.playTale && !visit_.taleDone) {
        if (TalePlayer::finished(*page)) {
            visit_.taleDone = true;
            ++talesEnded_;
            visit_.leaveAt = now + ms(500, 4000);
            visit_.button = "nextb";
        } else if (now >= visit_.taleAt) {
            if (std::string step = TalePlayer::nextStep(*page); !step.empty()) {
                d_.tap(step);
                if (oneIn(300)) leaveSoon();
            }
            visit_.taleAt = now + ms(200, 1000);
        }
    }
    if (pressedAt_ >= 0 && now > pressedAt_ + 1000) {
        watch_.fail("a touch on " + visit_.button + " of " + live + " changed nothing within 1 s");
        return;
    }
    if (secondPressAt_ >= 0 && now >= secondPressAt_) {
        secondPressAt_ = -1;
        press(visit_.button);
    }
    if (now >= visit_.leaveAt && pressedAt_ < 0) {
        if (visit_.playTale && !visit_.taleDone) ++talesCut_;
        visit_.playTale = false;
        // A button under something that listens is tried again a moment later.
        visit_.leaveAt = now + 1000;
        if (!press(visit_.button)) return;
        // Now and then the finger comes down twice in quick succession.
        if (oneIn(4)) secondPressAt_ = now + ms(10, 300);
    }
}

Plan Storm::plan(double seconds) {
    Plan plan;
    plan.then([this, seconds, end = std::optional<double>()]() mutable {
        if (!end) {
            end = d_.now() + seconds * 1000;
        } else {
            if (d_.now() >= nextAction_) act();
            follow(watch_.livePage());
        }
        if (!watch_.ok()) return Go::Broken;
        if (d_.now() < *end) return Go::More;
        if (fingerDown_) d_.touch(finger_, eng::TouchPhase::Ended, 1);
        return Go::Done;
    });
    // Still answering: from a fresh entry to the story page, the tale reaches the root coming out.
    // A change the last taps asked for comes first.
    plan.then(d_.waiting(1000)).then(d_.toTitle()).then(d_.lapping());
    return plan;
}

Go Storm::step(Plan& plan) {
    // A page that asks for a name it never made throws; that is a fault like any other here.
    try {
        return plan.step();
    } catch (const std::exception& e) {
        watch_.fail(e.what());
        return Go::Broken;
    }
}

bool Storm::frame() {
    try {
        return d_.frame();
    } catch (const std::exception& e) {
        watch_.fail(e.what());
        return false;
    }
}

int Storm::report(std::uint64_t seed, std::ostream& out) {
    if (!watch_.ok()) {
        out << "storm: broken at " << static_cast<long long>(d_.now()) << " ms of book time (seed " << seed
            << "): " << watch_.failure() << '\n';
        return 1;
    }
    out << "storm: " << taps_ << " taps, " << touches_ << " touches, " << objectTaps_ << " taps on objects, "
        << presses_ << " page buttons pressed\n";
    out << "storm: the tale played on " << talesPlayed_ << " story visits, " << talesEnded_
        << " of them to its end, " << talesLeft_ << " left on purpose mid-tale, " << talesCut_
        << " still going after three minutes\n";
    watch_.report(out, "storm");
    out << "storm: the tale played through after the storm; every invariant held\n";
    return 0;
}

}  // namespace

void announceStorm(double seconds, std::uint64_t seed, std::ostream& out) {
    out << "storm: seed " << seed << ", " << seconds << " s of book time" << std::endl;
}

// The storm's chance is its own, so the book draws the same numbers as under a script.
std::uint64_t stormChance(std::uint64_t seed) { return seed * 7919 + 17; }

int runStorm(shell::Book& book, double seconds, std::uint64_t seed, std::ostream& out,
             const Console* console) {
    Storm storm(book, stormChance(seed));
    if (console) storm.hear(*console);
    Plan plan = storm.plan(seconds);
    while (storm.step(plan) == Go::More && storm.frame()) {
    }
    return storm.report(seed, out);
}

struct SteppedStorm::Impl {
    Impl(shell::Book& book, double seconds, std::uint64_t seed)
        : storm(book, stormChance(seed)), plan(storm.plan(seconds)), seed(seed) {}
    Storm storm;
    Plan plan;
    std::uint64_t seed;
    bool first = true;
};

SteppedStorm::SteppedStorm(shell::Book& book, double seconds, std::uint64_t seed)
    : impl_(std::make_unique<Impl>(book, seconds, seed)) {}
SteppedStorm::~SteppedStorm() = default;

bool SteppedStorm::step() {
    // The frame just run is checked as the headless book checks each of its own.
    if (!impl_->first && !impl_->storm.driver().watch.check()) return false;
    impl_->first = false;
    return impl_->storm.step(impl_->plan) == Go::More;
}

int SteppedStorm::finish(std::ostream& out) { return impl_->storm.report(impl_->seed, out); }

}  // namespace kuprevi

/*
 * Turns goals such as a page change or a played tale into parts that are asked again after a
 * frame, and steps the book until they end. The parts keep their deadlines in their own captures,
 * started at the first ask, so a whole lap can be put together up front. A part that gives up
 * leaves its reason with the watch. The parts hold the Driver's address, so it must outlive its
 * plans.
 */
#include "app/driver.h"

#include <optional>

#include "app/tale_player.h"
#include "engine/script.h"

namespace kuprevi {

namespace {
// The longest the tale may take when played straight through, well above its 33 seconds or so.
constexpr double kTaleMs = 120000;
// A page button must bring the next page within this.
constexpr double kChangeMs = 1000;
}  // namespace

Plan& Plan::then(Plan plan) {
    return then([inner = std::move(plan)]() mutable { return inner.step(); });
}

Go Plan::step() {
    while (next_ < parts_.size()) {
        // A part that is Done hands over within the same call, so it costs no frame of its own. On
        // More or Broken next_ stays put, and another step asks the same part again.
        const Go go = parts_[next_]();
        if (go != Go::Done) return go;
        ++next_;
    }
    return Go::Done;
}

bool Driver::frame() {
    engine.frame();
    return watch.check();
}

bool Driver::run(Plan plan) {
    for (;;) {
        // tapAt and touch drop the result of their check, so the watch is asked here before the
        // plan goes on, and once more at the end for a tap made in the last part.
        const Go go = watch.ok() ? plan.step() : Go::Broken;
        if (go != Go::More) return go == Go::Done && watch.ok();
        if (!frame()) return false;
    }
}

Plan::Part Driver::waiting(double ms) {
    return [this, ms, until = std::optional<double>()]() mutable {
        if (!until) until = now() + ms;
        // The margin absorbs rounding: 300 ms is 18 frames of a sixtieth of a second, and a sum
        // landing a hair short would cost a nineteenth.
        return now() < *until - 1e-6 ? Go::More : Go::Done;
    };
}

eng::ObjRef Driver::object(const std::string& name) const {
    shell::Page* p = watch.page(watch.livePage());
    if (!p) return {};
    eng::ObjRef o = p->lookup().find(name).value_or(eng::Value()).obj();
    return o && o->visibleOnStage() ? o : eng::ObjRef();
}

bool Driver::tap(const eng::ObjRef& obj) {
    if (!obj) return false;
    std::optional<eng::EventKind> kind;
    if (obj->hasListener(eng::EventKind::Tap))
        kind = eng::EventKind::Tap;
    else if (obj->hasListener(eng::EventKind::Touch))
        kind = eng::EventKind::Touch;
    tapAt(eng::aimAt(engine.stage, *obj, kind));
    return true;
}

void Driver::tapAt(eng::Point p) {
    engine.stage.touch(p, eng::TouchPhase::Began);
    engine.stage.touch(p, eng::TouchPhase::Ended);
    engine.stage.tap(p);
    watch.check();
}

void Driver::touch(eng::Point p, eng::TouchPhase phase, int finger) {
    engine.stage.touch(p, phase, finger);
    watch.check();
}

Plan::Part Driver::waitingForPage(const std::string& page, double ms) {
    return [this, page, ms, until = std::optional<double>()]() mutable {
        if (!until) until = now() + ms;
        if (watch.livePage() == page) return Go::Done;
        if (now() >= *until) {
            watch.fail(page + " did not come within " + std::to_string(static_cast<int>(ms)) + " ms");
            return Go::Broken;
        }
        return Go::More;
    };
}

Plan Driver::pressing(const std::string& button, const std::string& page) {
    Plan plan;
    plan.then([this, button] {
        if (tap(button)) return Go::Done;
        watch.fail("no " + button + " to press on " + watch.livePage());
        return Go::Broken;
    });
    plan.then(waitingForPage(page, kChangeMs));
    return plan;
}

Plan::Part Driver::toTitle() {
    // A change under way finishes first.
    return [this, until = std::optional<double>(), rest = std::optional<Plan>()]() mutable {
        if (!rest) {
            if (!until) until = now() + kChangeMs;
            const std::string live = watch.livePage();
            if (live.empty()) {
                if (now() < *until) return Go::More;
                watch.fail("a page change did not finish within " + std::to_string(int(kChangeMs)) + " ms");
                return Go::Broken;
            }
            // Chosen once, when a page is live: scene1 goes back and the others go on to reach
            // scene0. On scene0 itself the empty plan is Done at once.
            rest = live == "scene0" ? Plan() : pressing(live == "scene1" ? "prevb" : "nextb", "scene0");
        }
        return rest->step();
    };
}

Plan::Part Driver::playingTale() {
    return [this, until = std::optional<double>(), nextTap = 0.0]() mutable {
        // A few frames between taps, as a quick child would leave.
        if (now() < nextTap - 1e-6) return Go::More;
        // Used below without a null check, so scene1 must be entered first; lapping presses its
        // way there before this part.
        shell::Page* story = watch.page("scene1");
        if (!until) until = now() + kTaleMs;
        if (TalePlayer::finished(*story)) return Go::Done;
        if (now() >= *until) {
            watch.fail("the tale did not reach its end within " + std::to_string(int(kTaleMs / 1000)) +
                       " s (the player waited on stage " +
                       story->space("progress")->find("count").value_or(eng::Value()).describe() + ")");
            return Go::Broken;
        }
        if (std::string step = TalePlayer::nextStep(*story); !step.empty() && tap(step)) ++taleSteps;
        // 50 ms is three frames. It is set even when nothing was tapped, so the tale's end and the
        // time limit are looked at only this often too.
        nextTap = now() + 50;
        return Go::More;
    };
}

Plan Driver::lapping() {
    Plan plan;
    plan.then(waiting(300)).then(pressing("nextb", "scene1")).then(waiting(300)).then(playingTale());
    plan.then(waiting(300))
        .then(pressing("nextb", "scene2"))
        .then(waiting(300))
        .then(pressing("nextb", "scene0"));
    return plan;
}

}  // namespace kuprevi

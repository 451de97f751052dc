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

bool Driver::frame() {
    engine.frame();
    return watch.check();
}

bool Driver::wait(double ms) {
    const double until = now() + ms;
    while (now() < until - 1e-6)
        if (!frame()) return false;
    return true;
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

bool Driver::waitForPage(const std::string& page, double ms) {
    const double until = now() + ms;
    while (watch.livePage() != page) {
        if (now() >= until) {
            watch.fail(page + " did not come within " + std::to_string(static_cast<int>(ms)) + " ms");
            return false;
        }
        if (!frame()) return false;
    }
    return true;
}

bool Driver::press(const std::string& button, const std::string& page) {
    const std::string from = watch.livePage();
    if (!tap(button)) {
        watch.fail("no " + button + " to press on " + from);
        return false;
    }
    return waitForPage(page, kChangeMs);
}

bool Driver::toTitlePage() {
    // A change under way finishes first.
    const double until = now() + kChangeMs;
    while (watch.livePage().empty()) {
        if (now() >= until) {
            watch.fail("a page change did not finish within " + std::to_string(int(kChangeMs)) + " ms");
            return false;
        }
        if (!frame()) return false;
    }
    const std::string live = watch.livePage();
    if (live == "scene0") return true;
    return press(live == "scene1" ? "prevb" : "nextb", "scene0");
}

bool Driver::lap() {
    if (!wait(300) || !press("nextb", "scene1") || !wait(300)) return false;
    shell::Page* story = watch.page("scene1");
    const double until = now() + kTaleMs;
    while (!TalePlayer::finished(*story)) {
        if (now() >= until) {
            watch.fail("the tale did not reach its end within " + std::to_string(int(kTaleMs / 1000)) +
                       " s (the player waited on stage " +
                       story->space("progress")->find("count").value_or(eng::Value()).describe() + ")");
            return false;
        }
        if (std::string step = TalePlayer::nextStep(*story); !step.empty() && tap(step)) ++taleSteps;
        // A few frames between taps, as a quick child would leave.
        if (!wait(50)) return false;
    }
    return wait(300) && press("nextb", "scene2") && wait(300) && press("nextb", "scene0");
}

}  // namespace kuprevi

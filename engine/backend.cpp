/*
 * Steps the engine on virtual time with no display.
 */
#include "engine/backend.h"

#include "engine/engine.h"
#include "engine/render.h"

namespace eng {

void HeadlessBackend::tap(Point p) {
    engine_.stage.touch(p, TouchPhase::Began);
    engine_.stage.touch(p, TouchPhase::Ended);
    engine_.stage.tap(p);
}

bool HeadlessBackend::screenshot(const std::string& file, std::string* error) {
    return saveScreenshot(engine_.stage.root(), engine_.screen, file, error);
}

bool HeadlessBackend::run(const std::function<bool()>& before) {
    // With an empty `before`, `going` stays true and this loop has no end of its own.
    bool going = true;
    while (going) engine_.advance(1000.0 / hz_, [&] { return going = !before || before(); });
    return true;
}

}  // namespace eng

#pragma once

// Story scripts: a plain-text list of taps, waits and checks that drives the book, headless or
// in a window. The language is described in docs/story-scripts.md.

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/script_world.h"
#include "engine/value.h"

namespace eng {

// One script played step by step by whichever loop runs the frames; waits are measured on the
// engine clock, so the loop may advance it by any amount a frame.
class ScriptRun {
  public:
    ScriptRun(Engine& engine, ScriptWorld& world, const std::string& file, std::ostream& out);
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    // Reads the script, finding every syntax error; false once it cannot run (its errors and the
    // report line printed, status 2). step() reads it first when this has not been called.
    bool load();
    // Runs every command due at the clock's time. True when the script now waits for the clock
    // (run a frame and step again); false once it has ended and printed its report line.
    bool step(Backend& backend);
    // Ends a script that has not reached its end: one line saying why, the report, status 1.
    void abandon(const std::string& why);
    bool ended() const;
    // 0 when every expectation held, 1 when any failed or the run was abandoned, 2 when the
    // script cannot run (it cannot be read, bad syntax, an unknown name); -1 until it has ended.
    int status() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Where a finger lands on OBJ: its centre when a finger there reaches it first among the
// listeners of KIND (taps or touches), else the first such point of a 9 x 9 grid over its bounds,
// else the centre all the same. No KIND gives the centre.
Point aimAt(Stage& stage, DisplayObject& obj, std::optional<EventKind> kind);

// Plays the script on BACKEND, opened once the script has been read (with the line "playing FILE
// WHERE" where it shows the book); prints failures and the report line to OUT; returns the
// script's status.
int runScript(Engine& engine, Backend& backend, ScriptWorld& world, const std::string& file,
              std::ostream& out);
// The same headless, on display frames of 1000/HZ ms (the book stepping at 60 Hz whatever HZ is).
int runScript(Engine& engine, ScriptWorld& world, const std::string& file, std::ostream& out, int hz = 60);

}  // namespace eng

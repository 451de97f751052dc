#pragma once

// Story scripts: a plain-text list of taps, waits and checks that drives the book headless.
// The language is described in README.md ("Story scripts").

#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/value.h"

namespace eng {

// What a story script can read of the book; the book implements it.
class ScriptWorld {
  public:
    virtual ~ScriptWorld() = default;
    // The current page's state: objects (ObjRef values), object lists (ListPtr of ObjRef),
    // flags and other values, nested tables, by name; nullptr before any page exists.
    virtual const Table* pageState() = 0;
    virtual bool pageHasTimer(const std::string& key) = 0;  // timers.KEY
    virtual bool pageHasSound(const std::string& key) = 0;  // sound.KEY
    // "progress" (storyProgress), "acts" (behaviour tables under their names), "global"
    // (the shell's globals and shared objects); nullptr when the book has none.
    virtual const Table* namedTable(const std::string& space) = 0;
    virtual std::string sceneName() = 0;  // the page whose create ran last
    virtual bool bannerVisible() = 0;
    virtual int particleCount() = 0;
};

// Where a finger lands on OBJ: its centre when a finger there reaches it first among the
// listeners of KIND ("tap" or "touch"), else the first such point of a 9 x 9 grid over its bounds,
// else the centre all the same. An empty KIND gives the centre.
Point aimAt(Stage& stage, DisplayObject& obj, const std::string& kind);

// Runs the script against the engine (frames of exactly kFrameMs); prints failures and the
// report line to out; returns 0 when every expectation held, 1 when any failed, 2 when the
// script cannot run (it cannot be read, bad syntax, an unknown name).
int runScript(Engine& engine, ScriptWorld& world, const std::string& file, std::ostream& out);

}  // namespace eng

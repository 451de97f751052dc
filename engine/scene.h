#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "engine/display.h"
#include "engine/stage.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace eng {

enum class Phase { Will, Did };

// A page of the book as the scene manager sees it.
class Scene {
  public:
    virtual ~Scene() = default;
    virtual void create(Group& view) { (void)view; }
    virtual void show(Phase phase) { (void)phase; }
    virtual void hide(Phase phase) { (void)phase; }
    virtual void destroy() {}
};

// Named scenes, each made at its first visit and kept for the run. The view of a scene that
// has been left is discarded, so every visit runs create again. A change: will-hide of the
// scene left, create and will-show of the scene entered, the cross-fade, then did-hide of the
// scene left and did-show of the scene entered. A change asked for during another is ignored.
class Scenes {
  public:
    Scenes(Stage& stage, Timers& timers, Tweens& tweens, std::ostream& debug)
        : stage_(stage), timers_(timers), tweens_(tweens), debug_(debug) {}

    void add(const std::string& name, std::function<std::unique_ptr<Scene>()> load);
    // Returns false when the change is ignored (one under way, or an unknown name).
    bool gotoScene(const std::string& name, const std::string& effect, double timeMs);

    bool changing() const { return changing_; }
    const std::string& current() const { return current_; }
    const std::string& lastCreated() const { return lastCreated_; }
    Scene* loaded(const std::string& name) const;
    bool isLoaded(const std::string& name) const { return loaded(name) != nullptr; }
    Ref<Group> view(const std::string& name) const;

  private:
    void finish(const std::string& from, const std::string& to);
    void log(const std::string& name, const char* what);

    struct Entry {
        std::function<std::unique_ptr<Scene>()> load;
        std::unique_ptr<Scene> scene;
        std::shared_ptr<Group> view;
    };
    Stage& stage_;
    Timers& timers_;
    Tweens& tweens_;
    std::ostream& debug_;
    std::map<std::string, Entry> scenes_;
    std::string current_, lastCreated_;
    bool changing_ = false;
};

}  // namespace eng

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/sprite.h"

namespace eng {

// The display tree (pages beneath, the top layer above them), the input that reaches it,
// the sprites that play on it and the per-frame callbacks.
class Stage {
  public:
    explicit Stage(Clock& clock);

    Group& root() { return *root_; }
    Group& pages() { return *pages_; }
    Group& top() { return *top_; }

    void addSprite(const std::shared_ptr<Sprite>& s) { sprites_.push_back(s); }
    void updateSprites();

    // Per-frame callbacks under a key; adding or removing one while they run is safe.
    void addFrameListener(const std::string& key, std::function<void()> fn);
    void removeFrameListener(const std::string& key);
    bool hasFrameListener(const std::string& key) const;
    void runFrameListeners();

    // A finger at a content point. Returns whether a listener took the event.
    bool touch(Point p, TouchPhase phase, int id = 0);
    bool tap(Point p);
    // Sees every finger first (tap: the tap itself, else a touch phase); returning true keeps it
    // from the display tree.
    void setPointerHook(std::function<bool(bool tap)> hook) { pointerHook_ = std::move(hook); }
    // Sends the rest of touch `id` to obj (a missing ref releases the focus).
    void setFocus(const ObjRef& obj, int id = 0);

    // Objects under p that listen to KIND, top-most first.
    std::vector<ObjRef> hitsAt(Point p, EventKind kind);

    std::size_t liveSprites() const;
    std::size_t frameListenerCount() const { return frameFns_.size(); }

  private:
    bool deliver(EventKind kind, Point p, TouchPhase phase, int id);

    Clock& clock_;
    std::shared_ptr<Group> root_, pages_, top_;
    std::vector<std::weak_ptr<Sprite>> sprites_;
    struct FrameFn {
        std::string key;
        std::function<void()> fn;
        bool active = true;
    };
    std::vector<std::shared_ptr<FrameFn>> frameFns_;
    std::function<bool(bool tap)> pointerHook_;
    std::map<int, ObjRef> focus_;
    std::map<int, Point> touchStart_;
};

}  // namespace eng

/*
 * Builds a display tree of two layers, runs the sprites and keyed callbacks that go with it, and
 * routes fingers to its objects. A touch or tap passes the pointer hook first; then a touch goes
 * to its focused object if it has one, and anything else is offered to the listening hits,
 * top-most first, until one takes it. Both per-frame loops fix their length beforehand and sweep
 * out dead entries afterwards, so callbacks may add or remove entries while they run.
 */
#include "engine/stage.h"

#include <algorithm>

namespace eng {

Stage::Stage(Clock& clock)
    : clock_(clock),
      root_(std::make_shared<Group>()),
      pages_(std::make_shared<Group>()),
      top_(std::make_shared<Group>()) {
    root_->insert(pages_);
    root_->insert(top_);
}

void Stage::updateSprites() {
    // Sprites made by a listener during this loop start with the next frame.
    std::size_t n = sprites_.size();
    // By index, because a listener's addSprite may reallocate the vector. The locked pointer keeps
    // each sprite alive until its update returns.
    for (std::size_t i = 0; i < n; ++i) {
        if (auto s = sprites_[i].lock())
            if (!s->removed()) s->update(clock_);
    }
    std::erase_if(sprites_, [](auto& w) {
        auto s = w.lock();
        return !s || s->removed();
    });
}

std::size_t Stage::liveSprites() const {
    return std::count_if(sprites_.begin(), sprites_.end(), [](auto& w) {
        auto s = w.lock();
        return s && !s->removed();
    });
}

void Stage::addFrameListener(const std::string& key, std::function<void()> fn) {
    // The function already active under a key stays and the new one is dropped. A key removed
    // earlier in the same round can be added again, since marked entries do not count.
    if (hasFrameListener(key)) return;
    frameFns_.push_back(std::make_shared<FrameFn>(FrameFn{key, std::move(fn)}));
}

void Stage::removeFrameListener(const std::string& key) {
    for (auto& f : frameFns_)
        if (f->key == key) f->active = false;
}

bool Stage::hasFrameListener(const std::string& key) const {
    return std::any_of(frameFns_.begin(), frameFns_.end(),
                       [&](auto& f) { return f->active && f->key == key; });
}

void Stage::runFrameListeners() {
    // Removal only marks, so the list holds still; ones added meanwhile start with the next frame.
    const std::size_t n = frameFns_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Holds its own share of the entry, as fn may add listeners and move the vector's storage.
        const std::shared_ptr<FrameFn> f = frameFns_[i];
        if (f->active) f->fn();
    }
    std::erase_if(frameFns_, [](auto& f) { return !f->active; });
}

namespace {
// Collects listeners of KIND under p, top-most first. Returns whether anything drawn lies under p.
bool collect(DisplayObject& o, const Affine& parentWorld, Point p, bool ancestorsShown, EventKind kind,
             std::vector<ObjRef>& out) {
    if (!o.visible || o.removed()) return false;
    Affine world = parentWorld * o.localTransform();
    // An object with zero alpha is not shown, and neither is anything beneath it. The unreduced
    // ancestorsShown is still needed below for hitTestable.
    bool shown = ancestorsShown && o.alpha > 0;
    bool under = false;
    if (auto* g = dynamic_cast<Group*>(&o)) {
        // A container clips: a point outside its box misses its children too. Other groups have no
        // such test and count as hit only through a child.
        if (o.kind() == DisplayObject::Kind::Container) {
            if (!world.invertible() || !o.localBox().contains(world.inverse().apply(p))) return false;
        }
        Point origin = g->childOrigin();
        Affine inner = world * Affine::translate(origin.x, origin.y);
        auto kids = g->children();
        // Last child first, as later ones lie on top. The call stands left of the || so that every
        // sibling is visited even after a hit.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            under = collect(**it, inner, p, shown, kind, out) || under;
        if (under && shown && o.hasListener(kind)) out.push_back(o.ref());
        return under;
    }
    if (!world.invertible() || !o.localBox().contains(world.inverse().apply(p))) return false;
    // hitTestable makes up for the object's own zero alpha, not for that of an ancestor.
    bool hittable = shown || (ancestorsShown && o.hitTestable);
    if (hittable && o.hasListener(kind)) out.push_back(o.ref());
    return hittable;
}
}  // namespace

std::vector<ObjRef> Stage::hitsAt(Point p, EventKind kind) {
    std::vector<ObjRef> out;
    collect(*root_, Affine{}, p, true, kind, out);
    return out;
}

bool Stage::deliver(EventKind kind, Point p, TouchPhase phase, int id) {
    Point start = touchStart_.count(id) ? touchStart_[id] : p;
    auto makeEvent = [&](const ObjRef& target) {
        return Event{.kind = kind,
                     .target = target,
                     .touchPhase = phase,
                     .x = p.x,
                     .y = p.y,
                     .xStart = start.x,
                     .yStart = start.y,
                     .id = id};
    };
    if (kind == EventKind::Touch) {
        auto f = focus_.find(id);
        if (f != focus_.end()) {
            // A copy, since the listener may call setFocus and erase the map entry. The focused
            // object ends the search whatever its dispatch returns; a missing one loses the focus
            // and the touch falls through to the hit test.
            ObjRef target = f->second;
            if (target) {
                Event e = makeEvent(target);
                target->dispatch(e);
                return true;
            }
            focus_.erase(f);
        }
    }
    for (auto& target : hitsAt(p, kind)) {
        if (!target) continue;
        Event e = makeEvent(target);
        if (target->dispatch(e)) return true;
    }
    return false;
}

bool Stage::touch(Point p, TouchPhase phase, int id) {
    if (pointerHook_ && pointerHook_(false)) return true;
    // Recorded before delivery, so Began reports its own point as the start. Began at 10,20 and
    // moved to 15,20, the later event carries xStart 10 and x 15.
    if (phase == TouchPhase::Began) touchStart_[id] = p;
    bool taken = deliver(EventKind::Touch, p, phase, id);
    // Forgotten only after delivery, so the last event still finds its start and focus.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        touchStart_.erase(id);
        focus_.erase(id);
    }
    return taken;
}

bool Stage::tap(Point p) {
    if (pointerHook_ && pointerHook_(true)) return true;
    return deliver(EventKind::Tap, p, TouchPhase::Ended, 0);
}

void Stage::setFocus(const ObjRef& obj, int id) {
    if (obj)
        focus_[id] = obj;
    else
        focus_.erase(id);
}

}  // namespace eng

/*
 * Keeps the tree of display objects, passes events to their listeners and works out their
 * transforms and boxes, and holds the pictures they share. Groups own their children, while
 * children point back with a plain pointer that is cleared when the two part. A removed object is
 * marked with its whole subtree, leaves its parent and waits in a list until
 * releaseRemovedObjects() runs, so code still using it does not lose it midway. A picture makes
 * its pixels on first need and caches resized copies under a mutex, since worker threads may ask
 * for them as well as the drawing.
 */
#include "engine/display.h"

#include <SDL.h>

#include <algorithm>

#include "engine/resample.h"

namespace eng {

namespace {
using Graves = std::vector<std::shared_ptr<DisplayObject>>;
Graves& graveyard() {
    static Graves g;
    return g;
}
unsigned long objectsMade = 0, objectsRemoved = 0;
}  // namespace

void releaseRemovedObjects() {
    // Destroying an object may remove others; swap out so the loop never sees a moving vector.
    // The two lists trade places and keep their room, so a frame's removals allocate nothing.
    static Graves dead;
    while (!graveyard().empty()) {
        dead.swap(graveyard());
        dead.clear();
    }
}

std::size_t removedObjectsPending() { return graveyard().size(); }
unsigned long displayObjectsMade() { return objectsMade; }
unsigned long displayObjectsRemoved() { return objectsRemoved; }

// A density of at least 1 keeps the divisions in width() and height() from dividing by zero.
Picture::Picture(SDL_Surface* s, int density, std::string path, std::weak_ptr<Resizer> sizer)
    : surface_(s), density_(std::max(1, density)), path_(std::move(path)), sizer_(std::move(sizer)) {}
Picture::Picture(int w, int h, int density, std::string path, std::weak_ptr<Resizer> sizer, Load load)
    : surface_(nullptr),
      load_(std::move(load)),
      w_(w),
      h_(h),
      density_(std::max(1, density)),
      path_(std::move(path)),
      sizer_(std::move(sizer)) {}
Picture::~Picture() {
    // sized() hands out the picture's own surface without storing it in sized_, so that surface is
    // freed once, below.
    for (auto& [size, entry] : sized_) SDL_FreeSurface(entry.made);
    SDL_FreeSurface(surface_);
}
// A picture with a loader answers from its given size even after loading, so asking for its size
// does not make its pixels. Otherwise pixels become units: 300 pixels at density 2 are 150 units.
int Picture::width() const { return load_ ? w_ : surface_ ? surface_->w / density_ : 0; }
int Picture::height() const { return load_ ? h_ : surface_ ? surface_->h / density_ : 0; }

SDL_Surface* Picture::surface() {
    // Threads that arrive while the loader runs wait for it. A null result is kept, and the loader
    // is not run again.
    if (load_) std::call_once(loading_, [this] { surface_ = load_(*this); });
    return surface_;
}

SDL_Surface* Picture::sized(int cols, int rows, int cellW, int cellH, bool wait, bool* pending) {
    if (pending) *pending = false;
    if (!surface() || cols < 1 || rows < 1) return nullptr;
    // A sheet 400 pixels wide in 4 columns matches a cellW of 100; when the height matches too, no
    // copy is made.
    if (cellW == surface_->w / cols && cellH == surface_->h / rows) return surface_;
    std::unique_lock lock(sizing_);
    Size& size = sized_[{cols, rows, cellW, cellH}];
    // A size that was tried and failed returns its null here, so the resampling is not repeated at
    // each drawing.
    if (size.tried && !size.making) return size.made;
    // Only a caller that will not wait stops at a queued size; one that waits goes on and makes it
    // itself.
    if (!wait && (size.queued || size.making)) {
        if (pending) *pending = true;
        return nullptr;
    }
    if (!wait) {
        lock.unlock();
        if (auto sizer = sizer_.lock(); sizer && sizer->ask(shared_from_this(), cols, rows, cellW, cellH)) {
            lock.lock();
            // The lock was dropped during ask(), so the entry is looked up afresh: it may have
            // been finished or forgotten meanwhile.
            Size& asked = sized_[{cols, rows, cellW, cellH}];
            asked.queued = !asked.tried;
            if (pending) *pending = asked.queued || asked.making;
            return asked.tried && !asked.making ? asked.made : nullptr;
        }
        // No sizer took the job, so even a caller that asked not to wait makes the size here.
        lock.lock();
    }
    // Checked again because another thread may have made or begun this size while the lock was
    // released.
    if (size.tried && !size.making) return size.made;
    if (size.making) {
        sizeMade_.wait(lock, [&] { return !size.making; });
        return size.made;
    }
    // Claims the size before unlocking, so that others wait on sizeMade_ instead of making it a
    // second time.
    size.making = true;
    lock.unlock();
    // Made outside the lock, so that a drawing that asks only whether it is ready never waits.
    const auto sizer = sizer_.lock();
    SDL_Surface* made = resampled(surface_, cols, rows, cellW, cellH,
                                  sizer ? sizer->format() : Uint32{SDL_PIXELFORMAT_ARGB8888});
    std::optional<Cover> cover;
    if (made) cover = coverOf(made);
    lock.lock();
    size.made = made;
    size.cover = cover;
    size.making = false;
    size.tried = true;
    sizeMade_.notify_all();
    return made;
}

bool Picture::sizeReady(int cols, int rows, int cellW, int cellH) {
    const std::lock_guard lock(sizing_);
    auto it = sized_.find({cols, rows, cellW, cellH});
    // A size with no entry counts as ready, since no work on it is under way; true therefore does
    // not mean that a copy exists.
    return it == sized_.end() || (it->second.tried && !it->second.making);
}

void Picture::forgetSize(int cols, int rows, int cellW, int cellH) {
    const std::lock_guard lock(sizing_);
    auto it = sized_.find({cols, rows, cellW, cellH});
    if (it == sized_.end()) return;
    // Pointers that sized() returned for this size end here; a later request makes it anew.
    SDL_FreeSurface(it->second.made);
    sized_.erase(it);
}

void Picture::keepSize(int cols, int rows, int cellW, int cellH, SDL_Surface* made, Cover cover) {
    const std::lock_guard lock(sizing_);
    Size& size = sized_[{cols, rows, cellW, cellH}];
    // The copy already there may have been handed out, so the late arrival is freed rather than
    // put in its place.
    if (size.tried || size.making) {
        SDL_FreeSurface(made);
        return;
    }
    size.made = made;
    size.cover = cover;
    size.tried = true;
}

void Picture::keepOwnCover(Cover cover) {
    const std::lock_guard lock(sizing_);
    ownCover_ = cover;
}

std::optional<Cover> Picture::coverAt(int cols, int rows, int cellW, int cellH) {
    // Made before the lock is taken: making it may keep a size.
    if (!surface() || cols < 1 || rows < 1) return std::nullopt;
    const std::lock_guard lock(sizing_);
    // At its own size the answer is what keepOwnCover() stored, or nothing if it was not called.
    if (cellW == surface_->w / cols && cellH == surface_->h / rows) return ownCover_;
    auto it = sized_.find({cols, rows, cellW, cellH});
    if (it == sized_.end() || !it->second.tried || it->second.making) return std::nullopt;
    return it->second.cover;
}

DisplayObject::DisplayObject(Kind k) : kind_(k) {
    ++objectsMade;
    ++live_;
}
DisplayObject::~DisplayObject() { --live_; }

// Children stay in their groups' lists and are only marked, so a removed subtree is kept and
// released through its top object. A later removeSelf() on one of them returns at once, which is
// how a subtree counts once.
void DisplayObject::markRemoved() {
    removed_ = true;
    listeners_.clear();
    if (auto* g = dynamic_cast<Group*>(this))
        for (auto& c : g->children_) c->markRemoved();
}

void DisplayObject::removeSelf() {
    if (removed_) return;
    auto self = shared_from_this();
    markRemoved();
    ++objectsRemoved;
    // Must hold the object before the parent lets go of it, because removeSelf() may be called
    // from one of the object's own listeners.
    graveyard().push_back(self);
    if (parent_) parent_->remove(this);
}

void DisplayObject::toFront() {
    if (!parent_ || removed_) return;
    // Inserting into the same parent moves the object to the end of the child list, which is the
    // front.
    parent_->insert(shared_from_this());
}

void DisplayObject::addListener(EventKind kind, const std::string& key, Handler h) {
    if (removed_) return;
    // Inactive entries are passed over, so a key detached during a dispatch can be attached again
    // in that same dispatch.
    for (auto& l : listeners_)
        if (l->active && l->kind == kind && l->key == key) return;
    listeners_.push_back(std::make_shared<Listener>(Listener{kind, key, std::move(h)}));
}

void DisplayObject::removeListener(EventKind kind, const std::string& key) {
    for (auto& l : listeners_)
        if (l->kind == kind && l->key == key) l->active = false;
    if (dispatching_ == 0) std::erase_if(listeners_, [](auto& l) { return !l->active; });
}

bool DisplayObject::hasListener(EventKind kind) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](auto& l) { return l->active && l->kind == kind; });
}

std::string DisplayObject::listenerKey(EventKind kind) const {
    for (const auto& l : listeners_)
        if (l->active && l->kind == kind) return l->key;
    return "";
}

bool DisplayObject::dispatch(Event& e) {
    auto keepAlive = shared_from_this();
    // Listeners may attach or detach listeners while we run. Those attached now wait for the next
    // event, and detached ones stay in place, marked, until the outermost dispatch ends: the list
    // holds still without being copied for every event.
    struct Depth {
        DisplayObject& o;
        explicit Depth(DisplayObject& obj) : o(obj) { ++o.dispatching_; }
        ~Depth() {
            if (--o.dispatching_ == 0) std::erase_if(o.listeners_, [](auto& l) { return !l->active; });
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(*this);
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Has to come before the indexing: markRemoved() empties the list, and n would then reach
        // past its end. The event counts as handled.
        if (removed_) return true;
        const std::shared_ptr<Listener> l = listeners_[i];  // alive while it runs, even if cleared
        if (!l->active || l->kind != e.kind) continue;
        if (l->fn(e)) return true;
    }
    return false;
}

Affine DisplayObject::localTransform() const {
    // Scaling comes first, then rotation, then the move. With xScale 2, rotation 90 and position
    // (100, 50), the point (10, 0) goes to (20, 0), (0, 20) and finally (100, 70).
    return Affine::translate(x, y) * Affine::rotate(rotation) * Affine::scale(xScale, yScale);
}

Affine DisplayObject::worldTransform() const {
    Affine m = localTransform();
    for (const Group* p = parent_; p; p = p->parent()) {
        Point o = p->childOrigin();
        // A container's children are placed from its centre: at width 200 and anchorX 0 that adds
        // 100 to x, and at the default anchor nothing.
        m = p->localTransform() * Affine::translate(o.x, o.y) * m;
    }
    return m;
}

Bounds DisplayObject::localBox() const {
    double w = width(), h = height();
    // A 100 x 40 object with anchors of 0.5 spans -50 to 50 and -20 to 20; with anchors of 0 it
    // spans 0 to 100 and 0 to 40.
    return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

namespace {
Bounds transformBox(const Affine& m, const Bounds& b) {
    // All four corners are needed because rotation can make any of them the extreme one: a 10 x 10
    // square turned by 45 degrees gets a box about 14.1 wide.
    Point pts[4] = {m.apply({b.xMin, b.yMin}), m.apply({b.xMax, b.yMin}), m.apply({b.xMin, b.yMax}),
                    m.apply({b.xMax, b.yMax})};
    Bounds r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (auto& p : pts) {
        r.xMin = std::min(r.xMin, p.x);
        r.yMin = std::min(r.yMin, p.y);
        r.xMax = std::max(r.xMax, p.x);
        r.yMax = std::max(r.yMax, p.y);
    }
    return r;
}

// Content bounds of a group's children in the group's own coordinates.
std::optional<Bounds> childrenBox(const Group& g) {
    std::optional<Bounds> acc;
    Point o = g.childOrigin();
    for (auto& c : g.children()) {
        Bounds b;
        // Only plain groups are measured by their children. A container clips its children, so its
        // fixed box is used below.
        if (c->kind() == DisplayObject::Kind::Group) {
            auto inner = childrenBox(static_cast<const Group&>(*c));
            // An empty group is left out, or its bare origin would stretch the box.
            if (!inner) continue;
            b = *inner;
        } else {
            b = c->localBox();
        }
        Bounds t = transformBox(Affine::translate(o.x, o.y) * c->localTransform(), b);
        if (!acc) {
            acc = t;
        } else {
            acc->xMin = std::min(acc->xMin, t.xMin);
            acc->yMin = std::min(acc->yMin, t.yMin);
            acc->xMax = std::max(acc->xMax, t.xMax);
            acc->yMax = std::max(acc->yMax, t.yMax);
        }
    }
    return acc;
}
}  // namespace

Bounds DisplayObject::contentBounds() const {
    Affine m = worldTransform();
    if (kind_ == Kind::Group) {
        auto inner = childrenBox(static_cast<const Group&>(*this));
        if (!inner) {
            // With nothing to measure, the result is a box of no size at the group's own origin.
            Point p = m.apply({0, 0});
            return {p.x, p.y, p.x, p.y};
        }
        return transformBox(m, *inner);
    }
    return transformBox(m, localBox());
}

bool DisplayObject::visibleOnStage() const {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (!o->visible || o->removed_) return false;
    return true;
}

double DisplayObject::worldAlpha() const {
    double a = 1;
    for (const DisplayObject* o = this; o; o = o->parent_) a *= o->alpha;
    return a;
}

std::optional<Value> DisplayObject::property(const std::string& p) const {
    if (p == "x") return x;
    if (p == "y") return y;
    if (p == "alpha") return alpha;
    if (p == "visible") return visible;
    if (p == "rotation") return rotation;
    if (p == "xScale") return xScale;
    if (p == "yScale") return yScale;
    if (p == "width") return width();
    if (p == "height") return height();
    if (p == "anchorX") return anchorX;
    if (p == "anchorY") return anchorY;
    return std::nullopt;
}

Group::~Group() {
    // A child may outlive its group through another owner, and its walks up parent_ must not reach
    // a destroyed group.
    for (auto& c : children_) c->parent_ = nullptr;
}

// By value: the child stays alive while it is taken from its old parent's list.
void Group::insert(std::shared_ptr<DisplayObject> child) {
    if (!child || child.get() == this || removed()) return;
    if (child->parent_) {
        auto& sib = child->parent_->children_;
        // Done even when the old parent is this group, so that a child is not listed twice.
        sib.erase(std::remove(sib.begin(), sib.end(), child), sib.end());
    }
    child->parent_ = this;
    children_.push_back(child);
}

void Group::remove(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    children_.erase(it);
}

double Group::width() const {
    // Measured in the group's own coordinates, so its own scale and rotation are left out.
    auto b = childrenBox(*this);
    return b ? b->width() : 0;
}

double Group::height() const {
    auto b = childrenBox(*this);
    return b ? b->height() : 0;
}

}  // namespace eng

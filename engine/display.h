#pragma once

#include <array>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/phase.h"
#include "engine/ref.h"
#include "engine/value.h"

struct SDL_Surface;

namespace eng {

class Group;
class Resizer;

// The kinds of event the engine dispatches.
enum class EventKind { Tap, Touch, Sprite };

// What a listener receives: a tap, a touch or a sprite's report.
struct Event {
    EventKind kind = EventKind::Tap;
    ObjRef target;                                 // the object the event is delivered to
    TouchPhase touchPhase = TouchPhase::Began;     // a touch's
    SpritePhase spritePhase = SpritePhase::Began;  // a sprite report's
    double x = 0, y = 0;                           // content point of a tap or touch
    double xStart = 0, yStart = 0;                 // where the touch began
    int id = 0;                                    // which finger
};

// A listener returns true when it has handled the event, so it goes no further down the stack.
using Handler = std::function<bool(Event&)>;

// What can be seen of a picture: the smallest box holding its pixels that are not fully
// transparent (empty when none is), and whether every pixel within it is fully opaque.
struct Cover {
    int x = 0, y = 0, w = 0, h = 0;
    bool opaque = false;
};

// A decoded picture, shared by every object that shows it. Its size is in content units: a
// picture drawn at DENSITY pixels a unit holds that many times more pixels each way.
class Picture : public std::enable_shared_from_this<Picture> {
  public:
    // PATH names the picture where something goes wrong with it later (a texture that cannot be made).
    // SIZER makes it at other sizes on its workers, as drawings first ask for them.
    explicit Picture(SDL_Surface* s, int density = 1, std::string path = "",
                     std::weak_ptr<Resizer> sizer = {});
    // One whose pixels are made only when first needed, by LOAD on whichever thread needs them
    // first; until then its size (W x H units, from its file's header) is all that is known. LOAD
    // may keep sizes made on the picture it is given; a picture it gives no pixels draws nothing.
    using Load = std::function<SDL_Surface*(Picture&)>;
    Picture(int w, int h, int density, std::string path, std::weak_ptr<Resizer> sizer, Load load);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    // Its pixels, made first where they wait to be; nullptr where they could not be.
    SDL_Surface* surface();
    int density() const { return density_; }
    int width() const;
    int height() const;
    const std::string& path() const { return path_; }
    // The picture cut in COLS x ROWS frames, each made CELLW x CELLH pixels: filtered once and kept
    // (its own surface when that is its size already); nullptr when it cannot be made. Any thread
    // may ask; one that asks for a size being made waits for it. Without WAIT, a size not made yet
    // is left to the sizer's workers where it runs, giving nullptr with *PENDING set meanwhile.
    SDL_Surface* sized(int cols, int rows, int cellW, int cellH, bool wait = true, bool* pending = nullptr);
    bool sizeReady(int cols, int rows, int cellW, int cellH);
    // Lets go of a size made, once what shows it has its own copy.
    void forgetSize(int cols, int rows, int cellW, int cellH);
    // Takes MADE (owned from now on) as the picture at that size, made ahead of its first drawing,
    // with what can be seen of it.
    void keepSize(int cols, int rows, int cellW, int cellH, SDL_Surface* made, Cover cover);
    // What can be seen of the picture at its own size, found ahead of its first drawing.
    void keepOwnCover(Cover cover);
    // What can be seen of the picture at a size made (or its own), where that was found as it was
    // made; nothing when it is left to whoever draws it.
    std::optional<Cover> coverAt(int cols, int rows, int cellW, int cellH);

  private:
    SDL_Surface* surface_;
    std::once_flag loading_;
    Load load_;
    int w_ = 0, h_ = 0;  // in units, for a picture whose pixels wait
    struct Size {
        SDL_Surface* made = nullptr;
        bool queued = false, making = false, tried = false;
        std::optional<Cover> cover;
    };
    std::mutex sizing_;
    std::condition_variable sizeMade_;
    std::map<std::array<int, 4>, Size> sized_;
    std::optional<Cover> ownCover_;
    int density_;
    std::string path_;
    std::weak_ptr<Resizer> sizer_;
};
using PictureRef = std::shared_ptr<Picture>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    enum class Kind { Group, Container, Image, Rect, Sprite };

    explicit DisplayObject(Kind k);
    virtual ~DisplayObject();
    // Objects alive in the run, on stage or not: a count that keeps growing is a leak.
    static std::size_t liveCount() { return live_; }
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Kind kind() const { return kind_; }

    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;  // degrees, clockwise on screen
    double alpha = 1;
    double anchorX = 0.5, anchorY = 0.5;
    bool visible = true;
    bool hitTestable = false;  // receives hits even at alpha 0
    bool focusable = true;     // the keyboard's focus ring stops on it when it answers a tap
    Table fields;              // the tale's own fields: name, click, x0, count, ...

    Value get(std::string_view key) const { return fields.get(key); }
    void set(const std::string& key, Value v) { fields.set(key, std::move(v)); }
    bool flag(std::string_view key) const { return fields.flag(key); }
    double num(std::string_view key) const { return fields.num(key); }
    std::string name() const { return fields.get("name").str(); }

    // Size before scaling: a picture's own or given size, a rectangle's, a container's box,
    // a sprite's frame, a group's content bounds.
    virtual double width() const { return 0; }
    virtual double height() const { return 0; }

    Group* parent() const { return parent_; }
    bool removed() const { return removed_; }
    // Takes the object and its subtree off the stage; handles to them read as missing from now on.
    void removeSelf();
    void toFront();

    // Listeners by kind of event and a key; a key already attached is not attached twice.
    void addListener(EventKind kind, const std::string& key, Handler h);
    void removeListener(EventKind kind, const std::string& key);
    bool hasListener(EventKind kind) const;
    // The key of the first listener of KIND; empty when there is none.
    std::string listenerKey(EventKind kind) const;
    // Runs the listeners of e.kind in attachment order until one returns true; returns that.
    bool dispatch(Event& e);

    // The map from this object's coordinates to its parent's.
    Affine localTransform() const;
    // From this object's coordinates to the content area.
    Affine worldTransform() const;
    // Its own drawn box in its own coordinates (anchor applied).
    Bounds localBox() const;
    // The transformed box in content coordinates (the box of all its children for a group).
    Bounds contentBounds() const;
    // Visible on screen: itself and every ancestor up to the root.
    bool visibleOnStage() const;
    double worldAlpha() const;

    ObjRef ref() { return ObjRef(shared_from_this()); }

    // A readable property by its script name (x, alpha, sequence, ...), or nothing.
    virtual std::optional<Value> property(const std::string& prop) const;

  protected:
    friend class Group;
    void markRemoved();

  private:
    struct Listener {
        EventKind kind;
        std::string key;
        Handler fn;
        bool active = true;
    };
    static inline std::size_t live_ = 0;
    Kind kind_;
    Group* parent_ = nullptr;
    bool removed_ = false;
    int dispatching_ = 0;  // nested dispatches under way; listeners are only marked inactive meanwhile
    std::vector<std::shared_ptr<Listener>> listeners_;
};

class Group : public DisplayObject {
  public:
    Group() : DisplayObject(Kind::Group) {}
    explicit Group(Kind k) : DisplayObject(k) {}
    ~Group() override;

    // Puts the child in front of the group's other children (taking it from its old parent).
    void insert(std::shared_ptr<DisplayObject> child);
    void remove(DisplayObject* child);
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    DisplayObject* child(int i) const { return children_[i].get(); }
    // Where children are placed relative to the group's own origin (a container's centre).
    virtual Point childOrigin() const { return {0, 0}; }

    double width() const override;
    double height() const override;

  private:
    friend class DisplayObject;
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

// A group that clips its children to a fixed box; children are placed relative to its centre.
class Container : public Group {
  public:
    Container(double w, double h) : Group(Kind::Container), w_(w), h_(h) {}
    double width() const override { return w_; }
    double height() const override { return h_; }
    Point childOrigin() const override { return {(0.5 - anchorX) * w_, (0.5 - anchorY) * h_}; }

  private:
    double w_, h_;
};

// How a picture or rectangle meets what lies below it: over it, lightening it only (screen, for
// pictures), or tinting it (multiply, for rectangles: dark stays dark, light takes the colour).
enum class Blend { Normal, Screen, Multiply };

class Image : public DisplayObject {
  public:
    Image(PictureRef pic, double w, double h)
        : DisplayObject(Kind::Image), pic_(std::move(pic)), w_(w), h_(h) {}
    double width() const override { return w_; }
    double height() const override { return h_; }
    const PictureRef& picture() const { return pic_; }
    Blend blend = Blend::Normal;

  private:
    PictureRef pic_;
    double w_, h_;
};

struct Colour {
    double r = 1, g = 1, b = 1, a = 1;
};

class Rect : public DisplayObject {
  public:
    Rect(double w, double h) : DisplayObject(Kind::Rect), w_(w), h_(h) {}
    double width() const override { return w_; }
    double height() const override { return h_; }
    Colour fill;
    Blend blend = Blend::Normal;

  private:
    double w_, h_;
};

// Removed objects are kept until the frame ends, then released.
void releaseRemovedObjects();
std::size_t removedObjectsPending();
// Display objects made and removed (a removed subtree counts once) in the run.
unsigned long displayObjectsMade();
unsigned long displayObjectsRemoved();

template <class T, class... A>
Ref<T> insertNew(Group& parent, A&&... args) {
    auto obj = std::make_shared<T>(std::forward<A>(args)...);
    parent.insert(obj);
    return Ref<T>(obj);
}

}  // namespace eng

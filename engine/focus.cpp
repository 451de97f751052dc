/*
 * Finds the objects a finger could tap, gathers them into stops in reading order, and moves a ring
 * among them for keys and switch scanning. The stops are worked out afresh from the stage for each
 * move and press; focus_ keeps a copy of the chosen one, so its place is found again by object
 * identity. A press goes back through the stage as touch and tap events, with delivering_ set
 * meanwhile so that pointer() lets them pass. update() reads live bounds, so it has to run again
 * after the focused objects move.
 */
#include "engine/focus.h"

#include <algorithm>
#include <numeric>

#include "engine/engine.h"
#include "engine/script.h"

namespace eng {

namespace {
// A finger of its own, so that a finger held down meanwhile is not disturbed.
constexpr int kKeyFinger = 101;
// Pieces of one tap area whose boxes come this close are one stop.
constexpr double kTouching = 2;
// The ring: a dark band with a bright line inside it, so that it shows over light and dark art.
constexpr double kPad = 6, kOuter = 10, kInner = 5;

// Both axes must meet within the margin: x ranges 0..10 and 12..20 touch, since 12 <= 10 + 2, but
// 0..10 and 13..20 do not.
bool overlaps(const Bounds& a, const Bounds& b) {
    return a.xMin <= b.xMax + kTouching && b.xMin <= a.xMax + kTouching && a.yMin <= b.yMax + kTouching &&
           b.yMin <= a.yMax + kTouching;
}

Bounds join(const Bounds& a, const Bounds& b) {
    return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax),
            std::max(a.yMax, b.yMax)};
}

double area(const Bounds& b) { return b.width() * b.height(); }

void listening(DisplayObject& o, std::vector<ObjRef>& out) {
    // Stopping here leaves out the whole subtree, even children whose own visible flag is set.
    if (!o.visible || o.removed()) return;
    if (o.focusable && (o.hasListener(EventKind::Tap) || o.hasListener(EventKind::Touch)))
        out.push_back(o.ref());
    if (auto* g = dynamic_cast<Group*>(&o))
        for (const auto& child : g->children()) listening(*child, out);
}
}  // namespace

FocusRing::FocusRing(Engine& e) : e_(e) {}

std::vector<FocusRing::Stop> FocusRing::stops() const {
    std::vector<ObjRef> all;
    listening(e_.stage.root(), all);
    struct Piece {
        ObjRef obj;
        EventKind kind;
        std::string key;
        Bounds bounds;
    };
    std::vector<Piece> pieces;
    for (const ObjRef& o : all) {
        // An object that listens for both counts as a tap stop.
        const EventKind kind = o->hasListener(EventKind::Tap) ? EventKind::Tap : EventKind::Touch;
        // Only what a finger can reach: visible, not covered by another listener.
        const auto hits = e_.stage.hitsAt(aimAt(e_.stage, *o, kind), kind);
        if (hits.empty() || !hits.front().same(o)) continue;
        pieces.push_back({o, kind, o->listenerKey(kind), o->contentBounds()});
    }
    // Pieces under one listener key that touch each other answer one tap: one figure's parts.
    std::vector<std::size_t> group(pieces.size());
    // Union-find: each piece starts as its own root. Joining is transitive, so if A touches B and
    // B touches C, all three become one stop even when A and C lie apart.
    std::iota(group.begin(), group.end(), 0);
    auto root = [&](std::size_t i) {
        while (group[i] != i) i = group[i] = group[group[i]];
        return i;
    };
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            if (pieces[i].kind == pieces[j].kind && pieces[i].key == pieces[j].key &&
                overlaps(pieces[i].bounds, pieces[j].bounds))
                group[root(j)] = root(i);
    std::vector<Stop> out;
    // Maps a root to its stop; pieces.size() means none yet, as a real stop index is always
    // smaller.
    std::vector<std::size_t> stopOf(pieces.size(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::size_t& s = stopOf[root(i)];
        if (s == pieces.size()) {
            s = out.size();
            out.push_back({{}, pieces[i].obj, pieces[i].kind, pieces[i].bounds});
        }
        Stop& stop = out[s];
        stop.members.push_back(pieces[i].obj);
        // Strictly larger, so among equal pieces the first one found stays the aim.
        if (area(pieces[i].bounds) > area(stop.aim->contentBounds())) stop.aim = pieces[i].obj;
        stop.bounds = join(stop.bounds, pieces[i].bounds);
    }
    // Reading order: what answers a tap before what answers a touch only (the page buttons); in
    // rows from the top, a stop joining the row its middle lies in; left to right along a row.
    std::stable_sort(out.begin(), out.end(), [](const Stop& a, const Stop& b) {
        if (a.kind != b.kind) return a.kind == EventKind::Tap;
        return a.bounds.centre().y < b.bounds.centre().y;
    });
    std::vector<int> row(out.size(), 0);
    // Centres are compared with the stop that opened the row, not the previous one, so a slanting
    // line cannot drift into one row. If the opener spans y 0..100, a centre at 90 joins it and
    // one at 110 opens a new row.
    for (std::size_t i = 1, first = 0; i < out.size(); ++i) {
        const double y = out[i].bounds.centre().y;
        const bool same =
            out[i].kind == out[first].kind && y >= out[first].bounds.yMin && y <= out[first].bounds.yMax;
        if (!same) first = i;
        row[i] = same ? row[i - 1] : row[i - 1] + 1;
    }
    std::vector<std::size_t> order(out.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (row[a] != row[b]) return row[a] < row[b];
        return out[a].bounds.centre().x < out[b].bounds.centre().x;
    });
    std::vector<Stop> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order) sorted.push_back(std::move(out[i]));
    return sorted;
}

bool FocusRing::key(const std::string& name) {
    // With the ring on something, even Tab presses here; until then keys keep their usual meaning.
    if (scanning_ && focused()) {
        press();
        return true;
    }
    if (name == "Tab") {
        next();
    } else if (name == "shift+Tab") {
        previous();
    } else if (name == "space" || name == "Return" || name == "KP_Enter") {
        press();
    } else {
        return false;
    }
    return true;
}

bool FocusRing::pointer(bool tap) {
    // Taking a press's own events would start another press or clear the ring.
    if (delivering_) return false;
    // Until the ring is on something, a finger taps where it lands.
    if (scanning_ && focused()) {
        if (tap) press();
        return true;
    }
    clear();
    return false;
}

void FocusRing::next() { move(1); }
void FocusRing::previous() { move(-1); }

void FocusRing::move(int step) {
    const std::vector<Stop> all = stops();
    if (all.empty()) {
        clear();
        return;
    }
    const int n = static_cast<int>(all.size());
    int at = -1;
    // The old aim is sought among all members, because regrouping or resizing can give the same
    // stop another aim.
    for (int i = 0; i < n && at < 0; ++i)
        for (const ObjRef& m : all[i].members)
            if (focus_.aim && m.same(focus_.aim)) at = i;
    // The remainder keeps its sign in C++, hence the added n: with 5 stops, stepping back from 0
    // gives (-1 + 5) % 5 = 4. If the old stop is gone, forward starts at the first and backward at
    // the last.
    const int to = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    focus_ = all[to];
    shown_ = true;
    update();
}

bool FocusRing::press() {
    if (!focused()) return false;
    // A fresh list drops a stop that has been covered since it was focused, and the press then
    // returns false.
    for (const Stop& stop : stops()) {
        if (!stop.aim.same(focus_.aim)) continue;
        // The point is taken once, before any listener can move or remove the object.
        const Point p = aimAt(e_.stage, *stop.aim, stop.kind);
        delivering_ = true;
        e_.stage.touch(p, TouchPhase::Began, kKeyFinger);
        e_.stage.touch(p, TouchPhase::Ended, kKeyFinger);
        e_.stage.tap(p);
        delivering_ = false;
        return true;
    }
    return false;
}

void FocusRing::clear() {
    focus_ = {};
    shown_ = false;
    if (ring_) ring_->visible = false;
}

ObjRef FocusRing::focused() const {
    return focus_.aim && focus_.aim->visibleOnStage() ? focus_.aim : ObjRef();
}

void FocusRing::setScanning(bool on) {
    // Without this, switching on twice would start a second timer and lose the id needed to cancel
    // the first.
    if (on == scanning_) return;
    scanning_ = on;
    if (on)
        scanTimer_ = e_.timers.every(kScanMs, [this] { next(); });
    else
        e_.timers.cancel(scanTimer_);
}

void FocusRing::update() {
    if (!shown_) return;
    if (!focused()) {
        clear();
        return;
    }
    Bounds b = focus_.aim->contentBounds();
    for (const ObjRef& m : focus_.members)
        if (m && m->visibleOnStage()) b = join(b, m->contentBounds());
    draw(b);
}

void FocusRing::draw(const Bounds& b) {
    if (!ring_) {
        ring_ = e_.newGroup(e_.stage.top());
        for (int band = 0; band < 2; ++band)
            for (int side = 0; side < 4; ++side) {
                // A unit square, so that the scales set below are its width and height. The dark
                // band is made first: children 0 to 3 are dark and 4 to 7 bright.
                auto r = e_.newRect(*ring_, 1, 1);
                r->fill = band == 0 ? Colour{0.1, 0.05, 0.15, 0.9} : Colour{1, 0.85, 0.15, 1};
            }
    }
    // Over everything, whatever was put in front since.
    ring_->toFront();
    ring_->visible = true;
    const double x0 = b.xMin - kPad, y0 = b.yMin - kPad, x1 = b.xMax + kPad, y1 = b.yMax + kPad;
    for (int i = 0; i < ring_->numChildren(); ++i) {
        auto* r = ring_->child(i);
        const double t = i < 4 ? kOuter : kInner;
        // Sides run top, bottom, left, right. Adding the thickness t to the length fills the
        // corners: for a box with x 0..100, the dark top bar is centred at 50 and 112 + 10 = 122
        // wide.
        const int side = i % 4;
        const bool across = side < 2;
        r->x = across ? (x0 + x1) / 2 : (side == 2 ? x0 : x1);
        r->y = across ? (side == 0 ? y0 : y1) : (y0 + y1) / 2;
        r->xScale = across ? x1 - x0 + t : t;
        r->yScale = across ? t : y1 - y0 + t;
    }
}

}  // namespace eng

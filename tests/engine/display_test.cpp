/*
 * Exercises the display tree of an engine that has no assets: object handles, stacking order, hit
 * testing, touch focus, transforms, and the dispatch of events and signals. Most tests place
 * rectangles on the page group, attach listeners that record their calls, send taps or touches
 * through the stage or events straight to an object, and compare the record with the expected
 * order. Removal happens in two steps that several tests rely on: handles read as missing at once,
 * while the objects themselves are released by the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/signal.h"
#include "fixture.h"

using namespace eng;

// GoogleTest builds a new fixture for each test, so no test sees another's stage or listeners.
struct DisplayTest : ::testing::Test, EngineFixture {
    Group& page() { return e.stage.pages(); }
    // Attaches a listener that records its name and answers `take`.
    void listen(const ObjRef& o, EventKind kind, const std::string& name, bool take,
                std::vector<std::string>& log) {
        // The log is captured by reference and must outlive every dispatch that can reach this
        // listener; the name and the answer are copied.
        o->addListener(kind, name, [&log, name, take](Event&) {
            log.push_back(name);
            return take;
        });
    }
};

TEST_F(DisplayTest, HandleReadsMissingOnceObjectOrAncestorIsRemoved) {
    auto g = e.newGroup(page());
    auto child = rect(*g, 0, 0, 10, 10);
    ObjRef copy = child;
    ASSERT_TRUE(child && copy);
    g->removeSelf();
    EXPECT_FALSE(g);
    EXPECT_FALSE(child);
    // The child was never removed itself; its handles, copies included, go missing because its
    // parent left the stage.
    EXPECT_FALSE(copy);
    e.frame();  // the removed objects are released now
    EXPECT_FALSE(copy);
    EXPECT_EQ(removedObjectsPending(), 0u);
}

TEST_F(DisplayTest, InsertionOrderIsStackingOrderAndToFrontMovesLast) {
    auto a = rect(page(), 0, 0, 10, 10), b = rect(page(), 0, 0, 10, 10);
    // Index 0 is the bottom of the stack, drawn first and asked last for taps.
    EXPECT_EQ(page().child(0), a.get());
    a->toFront();
    EXPECT_EQ(page().child(0), b.get());
    EXPECT_EQ(page().child(1), a.get());
}

TEST_F(DisplayTest, TapGoesToTopmostListenerAndDownWhileListenersDecline) {
    std::vector<std::string> got;
    auto low = rect(page(), 50, 50, 40, 40), mid = rect(page(), 50, 50, 40, 40),
         top = rect(page(), 50, 50, 40, 40);
    listen(low, EventKind::Tap, "low", true, got);
    listen(mid, EventKind::Tap, "mid", false, got);
    listen(top, EventKind::Tap, "top", false, got);
    rect(page(), 50, 50, 40, 40);  // above all, no tap listener: not in the way
    EXPECT_TRUE(e.stage.tap({50, 50}));
    EXPECT_EQ(got, (std::vector<std::string>{"top", "mid", "low"}));
    got.clear();
    // The rectangles are centred on (50, 50) and span 30 to 70 both ways, so this point misses
    // them all and the tap reports that nobody took it.
    EXPECT_FALSE(e.stage.tap({100, 100}));
    EXPECT_TRUE(got.empty());
}

TEST_F(DisplayTest, HiddenAndTransparentObjectsAreSkippedUnlessHitTestable) {
    std::vector<std::string> got;
    // Three rectangles share one spot with this one lowest, so a hidden or clear one that wrongly
    // took the tap would show up in the record in its place.
    auto under = rect(page(), 0, 0, 20, 20);
    listen(under, EventKind::Tap, "under", true, got);
    auto hidden = rect(page(), 0, 0, 20, 20);
    listen(hidden, EventKind::Tap, "hidden", true, got);
    hidden->visible = false;
    auto clear = rect(page(), 0, 0, 20, 20);
    listen(clear, EventKind::Tap, "clear", true, got);
    clear->alpha = 0;
    e.stage.tap({0, 0});
    EXPECT_EQ(got, std::vector<std::string>{"under"});

    // Being hit-testable overrides the object's own zero alpha, so the topmost rectangle now takes
    // the tap before it can reach the one below.
    clear->hitTestable = true;
    got.clear();
    e.stage.tap({0, 0});
    EXPECT_EQ(got, std::vector<std::string>{"clear"});

    // A hidden or faded-out parent hides its children from taps, hit-testable or not.
    auto g = e.newGroup(page());
    // The inner rectangle is topmost and hit-testable, so only its group's zero alpha can keep the
    // tap from it.
    auto inner = rect(*g, 0, 0, 20, 20);
    inner->alpha = 0;
    inner->hitTestable = true;
    listen(inner, EventKind::Tap, "inner", true, got);
    g->alpha = 0;
    got.clear();
    e.stage.tap({0, 0});
    EXPECT_EQ(got, std::vector<std::string>{"clear"});
}

TEST_F(DisplayTest, TouchAndTapAreSeparateKinds) {
    std::vector<std::string> got;
    auto tapper = rect(page(), 0, 0, 20, 20), toucher = rect(page(), 0, 0, 20, 20);
    listen(tapper, EventKind::Tap, "tapper", true, got);
    listen(toucher, EventKind::Touch, "toucher", true, got);
    e.stage.touch({0, 0}, TouchPhase::Began);
    // The toucher lies on top but has no tap listener, so the tap passes through it to the
    // rectangle below.
    e.stage.tap({0, 0});
    EXPECT_EQ(got, (std::vector<std::string>{"toucher", "tapper"}));
}

TEST_F(DisplayTest, FocusSendsTheRestOfTheTouchToOneObject) {
    std::vector<std::string> phases;
    auto a = rect(page(), 0, 0, 20, 20);
    a->addListener(EventKind::Touch, "a", [&](Event& ev) {
        phases.push_back(phaseName(ev.touchPhase) + std::string("@") +
                         std::to_string(static_cast<int>(ev.x)));
        // Focus is taken on the first phase, so the later phases at x = 300 come here although the
        // rectangle spans only -10 to 10. It lapses once the touch ends, which the last Began
        // below shows.
        if (ev.touchPhase == TouchPhase::Began) e.stage.setFocus(ev.target);
        return true;
    });
    e.stage.touch({0, 0}, TouchPhase::Began);
    e.stage.touch({300, 0}, TouchPhase::Moved);  // far outside a: still a's
    e.stage.touch({300, 0}, TouchPhase::Ended);
    e.stage.touch({300, 0}, TouchPhase::Began);  // a new touch there reaches nobody
    EXPECT_EQ(phases, (std::vector<std::string>{"began@0", "moved@300", "ended@300"}));
}

TEST_F(DisplayTest, ContainerClipsHitsAndPlacesChildrenFromItsCentre) {
    auto box = e.newContainer(page(), 100, 50);
    box->x = 200;
    box->y = 100;
    box->anchorY = 1;  // bottom on y = 100: the box spans y 50..100, centre (200, 75)
    // A child's (0, 0) is the centre of the box, not its anchor point, so this lands on (200, 75)
    // even though the container is anchored at its bottom edge.
    auto r = rect(*box, 0, 0, 10, 10);
    Bounds b = r->contentBounds();
    EXPECT_DOUBLE_EQ(b.centre().x, 200);
    EXPECT_DOUBLE_EQ(b.centre().y, 75);
    std::vector<std::string> got;
    auto wide = rect(*box, 0, 0, 400, 10);
    listen(wide, EventKind::Tap, "wide", true, got);
    // The box spans x 150 to 250 while the child spans 0 to 400: 240 lies in both, 260 only in the
    // child.
    e.stage.tap({240, 75});
    e.stage.tap({260, 75});  // on the child, but outside the container's box
    EXPECT_EQ(got, std::vector<std::string>{"wide"});
}

TEST_F(DisplayTest, TransformsComposeAnchorScaleMirrorAndRotation) {
    auto g = e.newGroup(page());
    g->x = 100;
    g->rotation = 90;  // clockwise on screen: +x turns to +y
    auto r = rect(*g, 10, 0, 20, 10);
    r->anchorX = 0;
    r->xScale = -1;  // mirrored: extends to the left of its anchor
    // Mirrored about its left anchor at x = 10, the rectangle spans -10 to 10 along the group's x
    // and -5 to 5 along its y. The quarter turn maps (x, y) to (100 - y, x), giving 95 to 105
    // across and -10 to 10 down.
    Bounds b = r->contentBounds();
    EXPECT_NEAR(b.xMin, 95, 1e-9);
    EXPECT_NEAR(b.xMax, 105, 1e-9);
    EXPECT_NEAR(b.yMin, -10, 1e-9);
    EXPECT_NEAR(b.yMax, 10, 1e-9);
}

TEST_F(DisplayTest, DispatchIsSynchronousAndListenersMayDetachDuringIt) {
    auto o = rect(page(), 0, 0, 10, 10);
    int first = 0, second = 0;
    o->addListener(EventKind::Tap, "first", [&](Event& ev) {
        ++first;
        // A listener may remove itself while it runs, and one removed before its turn is not
        // called in the same pass, so the second counter stays at 0.
        ev.target->removeListener(EventKind::Tap, "first");
        ev.target->removeListener(EventKind::Tap, "second");
        return false;
    });
    o->addListener(EventKind::Tap, "second", [&](Event&) { return ++second, false; });
    // A name already attached for a kind keeps its first listener; had this one replaced or joined
    // it, the count would show the 100.
    o->addListener(EventKind::Tap, "first", [&](Event&) { return first += 100, false; });  // already attached
    Event ev{.kind = EventKind::Tap, .target = o};
    o->dispatch(ev);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    o->dispatch(ev);
    EXPECT_EQ(first, 1);
}

// A signal calls its listener at once, may be left by it, and goes silent with its object.
TEST_F(DisplayTest, SignalsReachTheirListenerOnlyWhileTheirObjectIsOnStage) {
    auto o = rect(page(), 0, 0, 10, 10);
    Signal call, never;
    int heard = 0;
    call.connect(o, [&] { ++heard; });
    never.connect(ObjRef(), [&] { heard += 100; });  // no object, no listener
    call.emit();
    never.emit();
    EXPECT_EQ(heard, 1);
    // Connecting again replaces the earlier listener: were both attached, the next emit alone
    // would raise the count from 1 to 3. This one disconnects itself, so of the two emits below
    // only the first is heard.
    call.connect(o, [&] {
        ++heard;
        call.disconnect();
    });
    call.emit();
    call.emit();
    EXPECT_EQ(heard, 2);
    call.connect(o, [&] { ++heard; });
    // Still connected, but its object has left the stage, so the emit is silent without any
    // disconnect and without waiting for a frame.
    o->removeSelf();
    call.emit();
    EXPECT_EQ(heard, 2);
}

TEST_F(DisplayTest, ListenersAttachedDuringDispatchWaitForTheNextEventEvenWhenDispatchNests) {
    auto o = rect(page(), 0, 0, 10, 10);
    std::vector<std::string> calls;
    o->addListener(EventKind::Tap, "outer", [&](Event& ev) {
        calls.push_back("outer");
        // Added in the middle of a pass, so it must wait for the next one. The second pass adds it
        // again under the same name, which changes nothing, so it is called once there.
        ev.target->addListener(EventKind::Tap, "late",
                               [&](Event&) { return calls.push_back("late"), false; });
        Event poke{.kind = EventKind::Touch, .target = ev.target};
        // The nested dispatch finishes while the outer one is still walking its listeners. Its end
        // must neither let the late listener into the outer pass nor bring back the one it
        // removed.
        ev.target->dispatch(poke);
        return false;
    });
    o->addListener(EventKind::Touch, "poke", [&](Event& ev) {
        ev.target->removeListener(EventKind::Tap, "after");
        return false;
    });
    o->addListener(EventKind::Tap, "after", [&](Event&) { return calls.push_back("after"), false; });
    Event ev{.kind = EventKind::Tap, .target = o};
    o->dispatch(ev);
    // The listener removed by the nested event is skipped although it was attached when this pass
    // began.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    o->dispatch(ev);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "late"}));
}

TEST_F(DisplayTest, ListenersDieWithTheirObject) {
    auto o = rect(page(), 0, 0, 10, 10);
    int calls = 0;
    o->addListener(EventKind::Tap, "t", [&](Event& ev) {
        ++calls;
        ev.target->removeSelf();  // removing itself mid-dispatch is safe
        return false;
    });
    // Returning false above would normally pass the tap on to this listener; the count of 1 shows
    // that removing the object ends the pass.
    o->addListener(EventKind::Tap, "u", [&](Event&) { return ++calls, false; });
    e.stage.tap({0, 0});
    EXPECT_EQ(calls, 1);
    e.frame();
    EXPECT_FALSE(o);
}

/*
 * Drives the engine's pointer with made-up SDL finger events and checks which figures hear which
 * touches and taps. A case is a short script: play turns its steps into events, the pointer passes
 * them on, and the listeners set up by figure append what they hear to one log, which is compared
 * whole with the expected text. The left figure's listener also takes and drops the stage's touch
 * focus, so the log's order shows one finger giving way to another.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "engine/pointer.h"
#include "fixture.h"

namespace {

// The steps are in play's notation; seen is the entire log, down to the comma and space that end
// its last entry.
struct Case {
    const char* name;
    const char* steps;
    const char* seen;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Two figures on a tablet's letterboxed screen: the left one holds the touch focus as a dragged
// figure does, the right one only listens; every touch phase and tap is written down.
struct PointerTest : EngineFixture, ::testing::TestWithParam<Case> {
    std::string log;
    eng::Pointer pointer{e, [](double x, double y) { return eng::Point{x, y}; }};

    PointerTest() {
        e.screen = eng::Screen::fit(1024, 768);
        figure("L", 200, true);
        figure("R", 700, false);
    }
    void figure(const std::string& name, double x, bool focus) {
        auto r = rect(e.stage.pages(), x, 288, 200, 200);
        r->addListener(eng::EventKind::Touch, "touch", [this, name, focus](eng::Event& ev) {
            log += name + " " + eng::phaseName(ev.touchPhase) + ", ";
            if (!focus) return true;
            const bool over =
                ev.touchPhase == eng::TouchPhase::Ended || ev.touchPhase == eng::TouchPhase::Cancelled;
            // Began and moved both set the focus under this finger's id; ended and cancelled clear
            // it, so a set-aside finger leaves no focus behind to keep the next press from the
            // right figure.
            e.stage.setFocus(over ? nullptr : ev.target, ev.id);
            return true;
        });
        r->addListener(eng::EventKind::Tap, "tap", [this, name](eng::Event&) {
            log += name + " tap, ";
            return true;
        });
    }
    // Plays "FINGER down|move|up AT; ..." where AT is L or R, optionally +DX content units.
    void play(const std::string& steps) {
        std::istringstream in(steps);
        std::string step;
        while (std::getline(in, step, ';')) {
            std::istringstream words(step);
            long long finger = 0;
            std::string what, at;
            words >> finger >> what >> at;
            double x = at[0] == 'L' ? 200 : 700;
            // For L+40 the rest of the word is "+40", which stod reads as 40, so x becomes 240.
            if (at.size() > 1) x += std::stod(at.substr(1));
            const eng::Point px = e.screen.toPixels({x, 288});
            SDL_Event ev{};
            ev.type = what == "down" ? SDL_FINGERDOWN : what == "move" ? SDL_FINGERMOTION : SDL_FINGERUP;
            ev.tfinger.fingerId = finger;
            // SDL reports finger positions as fractions of the window from 0 to 1, hence the
            // division by the screen's pixels.
            ev.tfinger.x = static_cast<float>(px.x / e.screen.pixelW);
            ev.tfinger.y = static_cast<float>(px.y / e.screen.pixelH);
            EXPECT_TRUE(pointer.handle(ev));
        }
    }
};

const Case kCases[] = {
    {"one finger taps", "1 down R; 1 up R", "R began, R ended, R tap, "},
    {"a resting finger gives way to another's tap", "1 down L; 2 down R; 2 up R",
     "L began, L cancelled, R began, R ended, R tap, "},
    {"a resting finger may tremble within the tap distance", "1 down L; 1 move L+5; 2 down R; 2 up R",
     "L began, L moved, L cancelled, R began, R ended, R tap, "},
    {"the set-aside finger's lift taps nothing", "1 down L; 2 down R; 2 up R; 1 up L",
     "L began, L cancelled, R began, R ended, R tap, "},
    {"the set-aside finger's moves reach nothing", "1 down L; 2 down R; 1 move L+40; 1 up L+40; 2 up R",
     "L began, L cancelled, R began, R ended, R tap, "},
    {"a dragging finger keeps the focus", "1 down L; 1 move L+40; 2 down R; 2 up R; 1 up L+40",
     "L began, L moved, L ended, "},
    {"a drag brought back is still a drag", "1 down L; 1 move L+40; 1 move L; 2 down R; 2 up R; 1 up L",
     "L began, L moved, L moved, L ended, L tap, "},
    {"a third finger takes over from a second that rests",
     "1 down L; 2 down R; 3 down R; 3 up R; 2 up R; 1 up L",
     "L began, L cancelled, R began, R cancelled, R began, R ended, R tap, "},
    {"a third finger waits while the second drags",
     "1 down L; 2 down L; 2 move L+40; 3 down R; 3 up R; 2 up L+40",
     "L began, L cancelled, L began, L moved, L ended, "},
    {"a finger lifted and pressed again taps again", "1 down L; 1 up L; 1 down R; 1 up R",
     "L began, L ended, L tap, R began, R ended, R tap, "},
};

TEST_P(PointerTest, FingersOnTheGlass) {
    play(GetParam().steps);
    EXPECT_EQ(log, GetParam().seen);
}

// Test names may hold only letters, digits and underscores, so "one finger taps" becomes
// one_finger_taps. Case names must stay distinct after this change.
INSTANTIATE_TEST_SUITE_P(Fingers, PointerTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>

#include "app/driver.h"
#include "shell/page.h"
#include "tests/shell/fixture.h"

namespace {

// An assets folder with the two page buttons.
std::string buttonAssets() {
    auto dir = std::filesystem::temp_directory_path() / ("kuprevi-watch-" + std::to_string(::getpid()));
    shelltest::writeButtonPictures(dir);
    return dir.string();
}

// What a page gets wrong as it is left, if anything.
enum class Fault { None, LeavesAnObjectBehind, WritesStateAfterDidHide, DropsATimerUncancelled };

class FaultyPage : public shell::Page {
  public:
    FaultyPage(shell::Book& b, Fault fault, std::string prev, std::string next)
        : Page(b), fault_(fault), prev_(std::move(prev)), next_(std::move(next)) {}

  protected:
    void build(eng::Group&) override {
        if (!prev_.empty()) pageButton("prevb", "images/previous.png", g.prevbX, prev_);
        pageButton("nextb", "images/next.png", g.nextbX, next_);
        // Above the pages, where the page's teardown never reaches it.
        if (fault_ == Fault::LeavesAnObjectBehind) engine.newRect(engine.stage.top(), 1, 1)->alpha = 0;
    }
    void start() override {
        s.after("tick", 60000, [] {});
        // Due while the page fades out, after the 300 ms the ring waits and the 100 ms to the change;
        // an entry dropped by hand is never cancelled.
        if (fault_ == Fault::DropsATimerUncancelled) {
            s.after("late", 450, [] {});
            s.timers.erase("late");
        }
    }
    void leaveAfterTimers() override {
        // A completion that outlives the 100 ms cross-fade, as a tween on a shared object would.
        if (fault_ == Fault::WritesStateAfterDidHide)
            engine.tweens.to(book.screenFade,
                             {.time = 150, .onComplete = [this] { s.setFlag("late", true); }});
    }

  private:
    Fault fault_;
    std::string prev_, next_;
};

// The ring: title, story, final; the title page has no previous button.
constexpr const char* kPrev[] = {"", "scene0", "scene1"};
constexpr const char* kNext[] = {"scene1", "scene2", "scene0"};

template <int N>
struct RingPage : FaultyPage {
    static inline Fault fault = Fault::None;
    explicit RingPage(shell::Book& b) : FaultyPage(b, fault, kPrev[N], kNext[N]) {}
};

struct Case {
    const char* name;
    Fault fault;
    const char* reported;  // "" for a book that keeps every invariant
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WatchTest : public ::testing::TestWithParam<Case> {};

TEST_P(WatchTest, ReportsWhatTheStoryPageGetsWrongOnItsVisits) {
    std::ostringstream log;
    eng::Engine engine{eng::Engine::Options{.assets = buttonAssets(), .log = &log}};
    shell::Book book{engine, {}};
    RingPage<1>::fault = GetParam().fault;
    book.addPage<RingPage<0>>("scene0");
    book.addPage<RingPage<1>>("scene1");
    book.addPage<RingPage<2>>("scene2");
    book.openTitlePage();
    kuprevi::Watch watch(book);
    kuprevi::Driver d(book, watch);
    bool ok = d.waitForPage("scene0", 1000);
    for (int lap = 0; ok && lap < 3; ++lap)
        for (const char* page : {"scene1", "scene2", "scene0"}) {
            ok = d.wait(300) && d.tap("nextb") && d.waitForPage(page, 1000);
            if (!ok) break;
        }
    const std::string reported = GetParam().reported;
    if (reported.empty()) {
        EXPECT_TRUE(ok) << watch.failure();
        EXPECT_EQ(watch.visits().at("scene1"), 3);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(watch.failure().find(reported), std::string::npos) << "got: " << watch.failure();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WatchTest,
    ::testing::Values(Case{"NoFault", Fault::None, ""},
                      Case{"LeavesAnObjectBehind", Fault::LeavesAnObjectBehind,
                           "visit 2 of scene1 (from scene0) holds more than the first: display objects"},
                      Case{"WritesStateAfterDidHide", Fault::WritesStateAfterDidHide,
                           "the pageState of scene1 still holds \"late\" after its did-hide"},
                      Case{"DropsATimerUncancelled", Fault::DropsATimerUncancelled,
                           "the timer \"late\" of scene1 fired after its will-hide"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

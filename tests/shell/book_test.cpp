#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "fixture.h"
#include "shell/book.h"
#include "shell/page.h"

namespace {

// An assets folder with the two page buttons and one short sound.
std::string testAssets() {
    // The folder is taken from the path of the sound file, so the pictures land beside it and both
    // are found under one assets path.
    const std::string wav = shelltest::silentWav("kata.wav", 1000);
    auto dir = std::filesystem::path(wav).parent_path();
    shelltest::writeButtonPictures(dir);
    return dir.string();
}

struct Journal {
    std::vector<std::string> lines;
};

// A page that records the frame's calls into its hooks and keeps one sound, timer and sprite.
class TestPage : public shell::Page {
  public:
    TestPage(shell::Book& b, Journal& j, std::string prev, std::string next)
        : Page(b), j_(j), prev_(std::move(prev)), next_(std::move(next)) {}

  protected:
    void loadSounds() override {
        loadSound("kata", "kata.wav");
        j_.lines.push_back("sounds");
    }
    void build(eng::Group&) override {
        // An empty previous name means the page has no way back, so the button is left out.
        if (!prev_.empty()) pageButton("prevb", "images/previous.png", g.prevbX, prev_);
        pageButton("nextb", "images/next.png", g.nextbX, next_);
        j_.lines.push_back(std::string("build, physics ") + (book.physics.running() ? "on" : "off"));
    }
    void defineHandlers() override { j_.lines.push_back("handlers"); }
    void start() override {
        // Records what the frame has already done when start() runs: the masks must be in the
        // page's state and the spinner must have stopped.
        j_.lines.push_back(std::string("start, masks ") + (s.has("blackBoxTop") ? "laid" : "absent") +
                           ", spinner " + (book.mainSpinner->spinning() ? "on" : "off"));
        functions.sound("kata", s);
        // At a minute, the timer cannot fire during a test, so it is still there to be counted
        // when the page is left.
        s.after("tick", 60000, [] {});
    }
    // Together with the next hook this shows where the timers go: one is counted here, none there,
    // so they are cancelled between the two calls.
    void leaveFirst() override { j_.lines.push_back("leave, timers " + std::to_string(s.timers.size())); }
    void leaveAfterTimers() override {
        // An alpha still at 1 shows that the fade of the page's view has not taken effect yet.
        j_.lines.push_back("after timers, timers " + std::to_string(s.timers.size()) + ", alpha tween " +
                           (view->alpha == 1 ? "pending" : "done"));
    }

  private:
    Journal& j_;
    std::string prev_, next_;
};

template <const char* Prev, const char* Next>
struct Ring : TestPage {
    // Pages are registered by type and built from the book alone, so the journal cannot be passed
    // in. Each ring type has its own static pointer, which must be set before the page is
    // constructed.
    static inline Journal* journal = nullptr;
    explicit Ring(shell::Book& b) : TestPage(b, *journal, Prev, Next) {}
};
// These are named arrays because a string literal cannot be a template argument.
constexpr char none[] = "", s0[] = "scene0", s1[] = "scene1", s2[] = "scene2";
using Title = Ring<none, s1>;
using Story = Ring<s0, s2>;
using Final = Ring<s1, s0>;

// Member order matters: the engine is given the address of the log, and the book is built on the
// engine, so each is declared after what it uses.
struct BookFixture : ::testing::Test {
    std::ostringstream log;
    eng::Engine engine{eng::Engine::Options{.assets = testAssets(), .log = &log}};
    shell::Book book{engine, {.appId = "test-unit"}};
    Journal journal;

    void SetUp() override {
        // Set before any page is added or opened, since the page constructor dereferences the
        // pointer.
        Title::journal = Story::journal = Final::journal = &journal;
        book.addPage<Title>("scene0");
        book.addPage<Story>("scene1");
        book.addPage<Final>("scene2");
        book.openTitlePage();
    }
    // Advances whole frames until the time has passed. The small tolerance keeps a rounding error
    // in the summed frame times from adding one more frame.
    void run(double ms) {
        const double end = engine.clock.now() + ms;
        while (engine.clock.now() + 1e-9 < end) engine.frame();
    }
    // Works for a page that has been left as well, as long as its scene is still loaded; the scene
    // must exist and be a shell page.
    shell::PageState& state(const std::string& scene) {
        return dynamic_cast<shell::Page*>(engine.scenes.loaded(scene))->state();
    }
    // Touches the centre of a button on the page created last, which during a change may already
    // be the new page. The result tells whether anything consumed the touch.
    bool touchButton(const std::string& name, eng::TouchPhase phase) {
        eng::ObjRef b = state(engine.scenes.lastCreated()).obj(name);
        auto c = b->contentBounds().centre();
        return engine.stage.touch(c, phase);
    }
    // Counts the log lines that equal the text in full; partial matches do not count.
    int count(const std::string& line) {
        int n = 0;
        std::istringstream in(log.str());
        for (std::string l; std::getline(in, l);) n += l == line;
        return n;
    }
};

}  // namespace

// The title page is already created when SetUp returns, before any frame has run. The frames after
// that bring the remaining checks: the hooks ran in order, and neither veil nor spinner appeared
// along the way.
TEST_F(BookFixture, StartUpOpensTheTitlePageWithoutVeilOrSpinner) {
    EXPECT_EQ(engine.scenes.lastCreated(), "scene0");
    EXPECT_TRUE(book.banner.shown());
    EXPECT_DOUBLE_EQ(book.screenFade->alpha, 0);
    EXPECT_FALSE(book.mainSpinner->view()->visible);
    EXPECT_FALSE(book.mainSpinner->spinning());
    // Veil and spinner hang in the stage's top group, not in a page's view, so they do not belong
    // to the page being replaced.
    EXPECT_EQ(book.screenFade->parent(), &engine.stage.top());
    EXPECT_EQ(book.mainSpinner->view()->parent(), &engine.stage.top());
    EXPECT_DOUBLE_EQ(book.mainSpinner->view()->x, 512);
    EXPECT_DOUBLE_EQ(book.mainSpinner->view()->xScale, 1.5);
    run(150);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"sounds", "build, physics on", "handlers",
                                                       "start, masks laid, spinner off"}));
    EXPECT_DOUBLE_EQ(book.screenFade->alpha, 0);
    EXPECT_FALSE(book.mainSpinner->view()->visible);
    EXPECT_FALSE(state("scene0").has("prevb"));
    EXPECT_EQ(state("scene0").obj("nextb")->get("touch").str(), "goTouch");
}

TEST_F(BookFixture, AChangeVeilsTheScreenUntilTheNewPageIsShown) {
    run(200);
    // Drops the start-up lines, so the final comparison holds only the change itself.
    journal.lines.clear();
    ASSERT_TRUE(touchButton("nextb", eng::TouchPhase::Began));
    EXPECT_TRUE(book.mainSpinner->view()->visible);
    EXPECT_TRUE(book.mainSpinner->spinning());
    EXPECT_TRUE(
        touchButton("nextb", eng::TouchPhase::Cancelled));  // the finger slides off: the change goes on
    run(eng::kFrameMs);
    // The spinner shows at once but the veil needs a frame. The new page is created within the
    // next 100 ms under the full veil, the spinner goes in the 100 ms after that, and the veil is
    // back at 0 one frame later.
    EXPECT_DOUBLE_EQ(book.screenFade->alpha, 0.8);
    EXPECT_EQ(engine.scenes.lastCreated(), "scene0");
    run(100);
    EXPECT_EQ(engine.scenes.lastCreated(), "scene1");
    EXPECT_DOUBLE_EQ(book.screenFade->alpha, 0.8);
    EXPECT_TRUE(book.mainSpinner->view()->visible);
    run(100);
    EXPECT_FALSE(book.mainSpinner->view()->visible);
    EXPECT_FALSE(book.mainSpinner->spinning());
    run(eng::kFrameMs);
    EXPECT_DOUBLE_EQ(book.screenFade->alpha, 0);
    // The old page goes through both leaving hooks before the new one loads its sounds, and its
    // timers are gone by the second hook.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 "leave, timers 1", "after timers, timers 0, alpha tween pending", "sounds",
                                 "build, physics on", "handlers", "start, masks laid, spinner off"}));
}

TEST_F(BookFixture, OnlyTheBeganPhaseChangesThePageAndEveryPhaseIsConsumed) {
    run(200);
    for (auto phase : {eng::TouchPhase::Moved, eng::TouchPhase::Ended, eng::TouchPhase::Cancelled})
        EXPECT_TRUE(touchButton("nextb", phase));
    // Waits longer than a change takes, so a change wrongly begun by one of these phases would
    // have shown by now.
    run(500);
    EXPECT_EQ(engine.scenes.lastCreated(), "scene0");
    EXPECT_DOUBLE_EQ(book.screenFade->alpha, 0);
    EXPECT_FALSE(book.mainSpinner->view()->visible);
}

TEST_F(BookFixture, ASecondTouchDuringAChangeStartsNoSecondChange) {
    run(200);
    touchButton("nextb", eng::TouchPhase::Began);
    run(50);
    // This touch falls 50 ms into the change, while the title page is still the last one created,
    // so it hits the same button again.
    touchButton("nextb", eng::TouchPhase::Began);
    run(100);
    // The title page is leaving: its button is invisible now, so a touch there reaches nothing.
    EXPECT_FALSE(
        engine.stage.touch(state("scene0").obj("nextb")->contentBounds().centre(), eng::TouchPhase::Began));
    run(400);
    EXPECT_EQ(engine.scenes.current(), "scene1");
    // The log proves it beyond the final scene: scene1 was built once and scene2 never.
    EXPECT_EQ(count("scene scene1: create"), 1);
    EXPECT_EQ(count("scene scene2: create"), 0);
    EXPECT_DOUBLE_EQ(book.screenFade->alpha, 0);
    EXPECT_FALSE(book.mainSpinner->view()->visible);
}

// Walks forward, back and all the way round. After each step the page just left must have an empty
// table and no sprites, timers or playing sound, while its loaded sound remains.
TEST_F(BookFixture, TheRingIsWalkedAndALeftPageKeepsOnlyItsSounds) {
    struct Step {
        const char* button;
        const char* to;
    } const steps[] = {{"nextb", "scene1"}, {"prevb", "scene0"}, {"nextb", "scene1"},
                       {"nextb", "scene2"}, {"nextb", "scene0"}, {"nextb", "scene1"}};
    run(200);
    for (const auto& st : steps) {
        const std::string from = engine.scenes.current();
        ASSERT_TRUE(touchButton(st.button, eng::TouchPhase::Began));
        run(400);
        ASSERT_EQ(engine.scenes.current(), st.to) << "from " << from << " by " << st.button;
        // The scene stays loaded after its view is gone, so the state can still be inspected.
        auto& left = state(from);
        EXPECT_TRUE(left.table.entries.empty());
        EXPECT_TRUE(left.sprites.empty());
        EXPECT_TRUE(left.timers.empty());
        EXPECT_TRUE(left.loadedSound("kata"));
        EXPECT_FALSE(left.hasSound("kataPlay"));
        EXPECT_TRUE(state(st.to).hasSound("kataPlay"));
        EXPECT_FALSE(engine.scenes.view(from));
    }
    // The steps enter scene1 three times, as the first, third and sixth, so it is created three
    // times but loaded only once.
    EXPECT_EQ(count("scene scene1: load"), 1);
    EXPECT_EQ(count("scene scene1: create"), 3);
}

// The handle only observes the sounds and does not keep them alive. It outlasts leaving the page
// and expires when the page is built again, which loads a fresh set under the same name.
TEST_F(BookFixture, ABuiltPageReleasesTheSoundsOfItsLastVisit) {
    run(200);
    auto firstVisit = state("scene0").soundHandle();
    touchButton("nextb", eng::TouchPhase::Began);
    run(400);
    EXPECT_FALSE(firstVisit.expired());  // kept while the page is away
    touchButton("prevb", eng::TouchPhase::Began);
    run(400);
    EXPECT_TRUE(firstVisit.expired());
    EXPECT_TRUE(state("scene0").loadedSound("kata"));
}

// The banner changes at two points only: the first visit to scene1 hides it, even for the return
// to scene0, and reaching scene2 brings it back for good, so the second visit to scene1 leaves it
// shown.
TEST(BookBanner, HiddenFromTheFirstStoryVisitUntilTheFinalPage) {
    std::ostringstream log;
    eng::Engine engine{eng::Engine::Options{.assets = testAssets(), .log = &log}};
    shell::Book book{engine, {.appId = "test-unit"}};
    shell::registerStandInPages(book);
    book.openTitlePage();
    // Looks the current page up anew on each call, because the page changes between steps, then
    // runs 30 frames to carry the change through before the scene is checked.
    auto go = [&](const char* button) {
        auto* page = dynamic_cast<shell::Page*>(engine.scenes.loaded(engine.scenes.current()));
        engine.stage.touch(page->state().obj(button)->contentBounds().centre(), eng::TouchPhase::Began);
        for (int i = 0; i < 30; ++i) engine.frame();
    };
    for (int i = 0; i < 12; ++i) engine.frame();
    EXPECT_TRUE(book.banner.shown());
    struct Step {
        const char* button;
        const char* to;
        bool banner;
    } const steps[] = {{"nextb", "scene1", false}, {"prevb", "scene0", false}, {"nextb", "scene1", false},
                       {"nextb", "scene2", true},  {"nextb", "scene0", true},  {"nextb", "scene1", true}};
    for (const auto& st : steps) {
        go(st.button);
        ASSERT_EQ(engine.scenes.current(), st.to);
        EXPECT_EQ(book.banner.shown(), st.banner) << "on " << st.to;
    }
}

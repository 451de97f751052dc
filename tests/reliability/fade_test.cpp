// The real story page left at the worst moments the storm found.
#include <gtest/gtest.h>

#include <sstream>

#include "app/driver.h"
#include "app/tale_player.h"
#include "pages/pages.h"

namespace {

struct StoryFixture : ::testing::Test {
    std::ostringstream log;
    eng::Engine engine{eng::Engine::Options{.assets = KUPREVI_BUILD_DIR, .log = &log}};
    shell::Book book{engine, {}};
    kuprevi::Watch watch{book};
    kuprevi::Driver d{book, watch};

    void SetUp() override {
        pages::registerPages(book);
        book.openTitlePage();
        ASSERT_TRUE(d.waitForPage("scene0", 1000));
        ASSERT_TRUE(d.wait(300) && d.tap("nextb") && d.waitForPage("scene1", 1000)) << watch.failure();
    }
    // Plays the tale until it waits for a tap on STEP at STAGE.
    bool playUntil(const std::string& step, int stage) {
        shell::Page* story = watch.page("scene1");
        for (double until = d.now() + 60000; d.now() < until;) {
            std::string next = kuprevi::TalePlayer::nextStep(*story);
            if (next == step && story->space("progress")->find("count").value_or(eng::Value()).num() == stage)
                return true;
            if (!next.empty()) d.tap(next);
            if (!d.wait(50)) return false;
        }
        return false;
    }
};

// The mouse dashes to the root during a pull and arrives while the page fades out: the arrival
// waits for the pull frame by frame, which must not start timers on a page already left.
TEST_F(StoryFixture, TheMouseArrivingAsThePageFadesOutFiresNoTimer) {
    ASSERT_TRUE(playUntil("tagvi_midis", 5)) << watch.failure();
    ASSERT_TRUE(d.tap("babu_t"));
    ASSERT_TRUE(d.tap("tagvi_midis"));
    ASSERT_TRUE(d.wait(150));
    ASSERT_TRUE(d.tap("prevb"));
    EXPECT_TRUE(d.waitForPage("scene0", 1000)) << watch.failure();
    EXPECT_TRUE(d.wait(1000)) << watch.failure();
}

// The third pull with the grandmother ends during the fade-out and starts her call at once: its
// sound must not play on over the title page.
TEST_F(StoryFixture, ACallStartedAsThePageFadesOutIsNotHeardOnTheNextPage) {
    ASSERT_TRUE(playUntil("babu_t", 2)) << watch.failure();
    for (int pull = 1; pull <= 2; ++pull) {
        ASSERT_TRUE(d.tap("babu_t"));
        ASSERT_TRUE(d.wait(700));
    }
    ASSERT_TRUE(d.tap("babu_t"));
    auto head =
        watch.page("scene1")->lookup().find("bebo_tavi2").value_or(eng::Value()).obj().as<eng::Sprite>();
    ASSERT_TRUE(d.wait(450));
    ASSERT_TRUE(d.tap("prevb"));
    ASSERT_TRUE(d.wait(170));  // the pull has ended, the page is not yet torn down
    ASSERT_TRUE(head);
    EXPECT_EQ(head->sequence(), "right") << "her call began as the page faded";
    ASSERT_TRUE(d.waitForPage("scene0", 1000)) << watch.failure();
    EXPECT_EQ(book.audio.playingCount(), 1) << "only the title page's music";
    EXPECT_TRUE(d.wait(1000)) << watch.failure();
}

// The root's bob ends as the final page is left: its last step stops the thicker steam, which
// the page has already cleaned up, and must not say so on the console.
TEST(FinalPage, TheBobEndingAsThePageIsLeftSaysNothing) {
    std::ostringstream out;
    kuprevi::Console console(out);
    eng::Engine engine{eng::Engine::Options{.assets = KUPREVI_BUILD_DIR, .log = &console.stream()}};
    shell::Book book{engine, {.appId = "ca-app-pub-0/0"}};
    kuprevi::Watch watch{book};
    watch.hear(console);
    kuprevi::Driver d{book, watch};
    pages::registerPages(book);
    ASSERT_TRUE(book.openFirstPage("scene2"));
    ASSERT_TRUE(d.waitForPage("scene2", 1000)) << watch.failure();
    ASSERT_TRUE(d.wait(300) && d.tap("kuprevi")) << watch.failure();
    ASSERT_TRUE(d.wait(3500)) << watch.failure();
    book.pressPageButton("nextb");
    EXPECT_TRUE(d.waitForPage("scene0", 1000)) << watch.failure();
    EXPECT_TRUE(d.wait(500)) << watch.failure();
    EXPECT_EQ(console.unexpected(), "") << out.str();
}

}  // namespace

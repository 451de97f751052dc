/*
 * Checks what a page remembers between building and leaving: named objects and lists, sprites,
 * timers and sounds. Timers get the closest look, since one that fires after its page was left
 * would act on things that are gone. The tests start timers through the state, cancel, leave or
 * clear it, and then run the clock past the due times to count what still fired.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "fixture.h"

using shelltest::Routines;

TEST(PageState, UnknownNamesFailLoudlyAndFailedLoadsReadMissing) {
    Routines r;
    // The picture does not exist, so the name is stored with an empty reference. That reads as
    // missing, while a misspelt name, which was never stored, throws.
    r.s.put("background", r.engine.newImage(r.engine.stage.pages(), "images/none.png"));
    EXPECT_TRUE(r.s.has("background"));
    EXPECT_FALSE(r.s.obj("background"));
    EXPECT_THROW(r.s.obj("backgruond"), std::logic_error);
    // Flags are more lenient than objects: one that was never set reads as false.
    EXPECT_FALSE(r.s.flag("beboClicked"));
    r.s.put("ta", eng::makeList({}));
    EXPECT_TRUE(r.s.list("ta"));
    EXPECT_THROW(r.s.list("background"), std::logic_error);
}

TEST(PageState, CancellingEndsEveryTimerEvenOnesWhoseKeyWasTakenOver) {
    Routines r;
    int fired = 0;
    r.s.after("kudi", 500, [&] { ++fired; });
    // This takes over the key of the first timer, which goes on running. The table now shows two
    // names for three live timers, so cancelling by the table alone would miss one.
    r.s.after("kudi", 700, [&] { ++fired; });
    r.s.after("tvali", 300, [&] { ++fired; });
    EXPECT_EQ(r.s.timers.size(), 2u);
    r.s.cancelTimers();
    EXPECT_TRUE(r.s.timers.empty());
    r.runTo(1000);
    EXPECT_EQ(fired, 0);
}

// A pull or a dash that ends while its page fades out starts no timer; and what the reliability
// runs count, a timer that escaped the cancelling and fires once the page has been left.
TEST(PageState, APageLeftStartsNoTimerAndOneFiringAnywayIsCounted) {
    Routines r;
    int fired = 0;
    r.s.every("tagvi", 100, [&] { ++fired; });
    r.s.after("kata", 50, [&] { ++fired; });
    // The single timer fires at 50 and the repeating one at 100, which makes two; the next repeat
    // would be due at 200.
    r.runTo(150);
    EXPECT_EQ(fired, 2);
    r.s.after("tagvi_midis", 200, [&] { ++fired; });
    r.s.timers.erase("tagvi_midis");  // lost to the cancelling
    // Leaving ends the repeating timer and closes the state, so the two timers asked for next are
    // dropped without a key. The lost one still fires, at about 350 ms.
    r.s.leave();
    r.s.after("tagvi_midis", 20, [&] { ++fired; });
    r.s.every("text", 40, [&] { ++fired; });
    EXPECT_FALSE(r.s.hasTimer("tagvi_midis"));
    EXPECT_FALSE(r.s.hasTimer("text"));
    r.runTo(500);
    EXPECT_EQ(fired, 3) << "only the lost timer, once";
    EXPECT_EQ(r.s.lateTimers(), 1);
    EXPECT_EQ(r.s.firstLateTimer(), "tagvi_midis");
    r.s.open();
    r.s.after("kata", 20, [&] { ++fired; });
    r.runTo(600);
    EXPECT_EQ(fired, 4);
    // Opening the page again lets timers run normally, and the count of late ones from before is
    // kept.
    EXPECT_EQ(r.s.lateTimers(), 1);
}

TEST(PageState, ClearingKeepsOnlyTheSounds) {
    Routines r;
    r.s.put("nextb", r.rect("nextb"));
    r.s.sprites.push_back(r.sprite("kata"));
    bool fired = false;
    r.s.after("kata", 100, [&] { fired = true; });
    r.s.sound()["kata"] = r.audio.loadSound(shelltest::silentWav("kata.wav", 100));
    r.s.clearButSound();
    EXPECT_TRUE(r.s.table.entries.empty());
    EXPECT_TRUE(r.s.sprites.empty());
    EXPECT_TRUE(r.s.timers.empty());
    EXPECT_TRUE(r.s.loadedSound("kata"));
    // The timer was due at 100 ms; running past that shows it was cancelled and not merely taken
    // out of the table.
    r.runTo(200);
    EXPECT_FALSE(fired);
}

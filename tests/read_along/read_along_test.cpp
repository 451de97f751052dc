/*
 * Checks which word of a card is lit at a given moment of its sound, and which word a tap belongs
 * to. Both lookups return an index into the card's words, or kNone, and the tests run them over
 * tables built on one five-word card. Times are in milliseconds, and a box is left, top, width and
 * height.
 */
#include "shell/read_along.h"

#include <gtest/gtest.h>

namespace {

using shell::ReadAlong;

// "Grandpa grew a root." then "It" after a pause, on two lines.
const kuprevi::CardWords kCard = {"images/c.png",
                                  "sound/c.mp3",
                                  {{"Grandpa", {14, 14, 80, 21}, 230, 880, "sound/c/00.mp3"},
                                   {"grew", {100, 14, 48, 21}, 880, 1225, "sound/c/01.mp3"},
                                   {"a", {154, 14, 11, 21}, 1225, 1290, "sound/c/02.mp3"},
                                   {"root", {171, 14, 40, 21}, 1290, 1520, "sound/c/03.mp3"},
                                   {"It", {14, 37, 14, 21}, 1800, 1900, "sound/c/04.mp3"}}};

TEST(ReadAlong, LightsEachWordFromItsStartUntilTheNextAndNothingAfterTheLast) {
    const ReadAlong along(kCard);
    const struct {
        double ms;
        int word;
    } cases[] = {
        {0, ReadAlong::kNone},
        {229.9, ReadAlong::kNone},
        {230, 0},
        {879.9, 0},
        {880, 1},
        {1224, 1},
        {1225, 2},
        {1290, 3},
        {1520, 3},
        {1799, 3},  // through the pause
        {1800, 4},
        {1899.9, 4},
        {1900, ReadAlong::kNone},
        {1e9, ReadAlong::kNone},
    };
    // A start time belongs to the word that starts: 879.9 is still word 0 and 880 is word 1. The
    // last word has no successor, so its own end, 1900, puts the light out.
    for (const auto& c : cases) EXPECT_EQ(along.wordAt(c.ms), c.word) << "at " << c.ms << " ms";
}

TEST(ReadAlong, ATapIsOnTheWordItIsNearestWithinReach) {
    const ReadAlong along(kCard);
    const struct {
        double x, y;
        int word;
    } cases[] = {
        {50, 20, 0},                                           // inside
        {14, 14, 0},                                           // its corner
        {96, 20, 0},                                           // in the gap, nearer the first
        {98.5, 20, 1},                                         // in the gap, nearer the second
        {150, 36, 1},                                          // between the lines, under "grew"
        {20, 60, 4},                                           // just below the last line
        {300, 20, ReadAlong::kNone},                           // beyond the line's end
        {20, 58 + ReadAlong::kReach + 0.5, ReadAlong::kNone},  // beyond reach below
        {-10, 20, ReadAlong::kNone},
    };
    // The first box ends at x 94 and the second starts at 100, so 96 is 2 from one and 4 from the
    // other, while 98.5 is 4.5 and 1.5 away. The point at x -10 is 24 left of the nearest box, so
    // kReach must stay below 24 for that row to hold.
    for (const auto& c : cases) EXPECT_EQ(along.wordUnder(c.x, c.y), c.word) << c.x << ", " << c.y;
    // Follows a tap through to its sound: x 180 lies in the box from 171 to 211, which is word 3.
    EXPECT_EQ(along.word(along.wordUnder(180, 20)).sound, "sound/c/03.mp3");
}

TEST(ReadAlong, ACardWithoutWordsLightsNothing) {
    const kuprevi::CardWords card{"images/c.png", "sound/c.mp3", {}};
    const ReadAlong along(card);
    EXPECT_EQ(along.wordAt(100), ReadAlong::kNone);
    EXPECT_EQ(along.wordUnder(10, 10), ReadAlong::kNone);
    EXPECT_EQ(along.count(), 0);
}

}  // namespace

// On a 4:3 screen the art fills the margin below the content area without ending in a ruled line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "shot.h"

namespace {

// The most of the picture's width that changes colour between one row and the next, over the rows
// from Y0 down: near 1 where a picture's straight edge crosses the screen.
double ruledLine(const shot::Image& img, int y0, int* at) {
    double most = 0;
    for (int y = y0; y + 1 < img.h; ++y) {
        int steps = 0;
        for (int x = 0; x < img.w; ++x) {
            const Uint8 *a = img.at(x, y), *b = img.at(x, y + 1);
            steps += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) >= 24;
        }
        if (steps > most * img.w) most = static_cast<double>(steps) / img.w, *at = y;
    }
    return most;
}

}  // namespace

TEST(Margins, TheGroundBelowEachPageEndsInTuftsNotInARuledLine) {
    const char* script =
        "wait 1000\nexpect scene == \"scene2\"\nscreenshot final.png\ntouch nextb began\nwait 1700\n"
        "expect scene == \"scene0\"\nscreenshot title.png\ntouch nextb began\nwait 1700\n"
        "expect scene == \"scene1\"\nscreenshot story.png\n";
    const auto dir = shot::play("margins", script, "1024x768", "--page scene2");
    ASSERT_FALSE(dir.empty()) << "the book did not play its script";
    for (const char* page : {"title", "story", "final"}) {
        const shot::Image img = shot::load(dir / (std::string(page) + ".png"));
        ASSERT_EQ(img.h, 768) << page;
        int at = 0;
        // The content area ends at 672; the margin below it is the ground's alone.
        const double line = ruledLine(img, 672, &at);
        EXPECT_LE(line, 0.5) << page << ": a straight edge across " << line * 100 << "% of the width at y "
                             << at;
    }
    std::filesystem::remove_all(dir);
}

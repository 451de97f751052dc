// On a 4:3 screen the art fills the margin below the content area without ending in a ruled line;
// on a wider one it fills the margins at the sides, and meets the page without a seam.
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

// The share of the rows between columns X - 1 and X that change colour: near 1 where a picture's
// straight edge runs down the screen.
double ruledColumn(const shot::Image& img, int x) {
    int steps = 0;
    for (int y = 0; y < img.h; ++y) {
        const Uint8 *a = img.at(x - 1, y), *b = img.at(x, y);
        steps += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) >= 24;
    }
    return static_cast<double>(steps) / img.h;
}

// The share of the columns from X0 to X1 that hold black, as a screen's bare bar does.
double blackIn(const shot::Image& img, int x0, int x1) {
    int black = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = x0; x < x1; ++x) {
            const Uint8* p = img.at(x, y);
            black += p[0] + p[1] + p[2] < 12;
        }
    return static_cast<double>(black) / (img.h * (x1 - x0));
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

// Where the sides of the content area fall: a 2:1 screen, one of a shape between at a scale that puts
// the sides between pixels, and a 2:1 screen drawn from the pictures' twins.
struct WideScreen {
    int w, h;
};
class WideMargins : public testing::TestWithParam<WideScreen> {};

TEST_P(WideMargins, EachPageFillsTheSidesAndMeetsThemWithoutASeam) {
    const WideScreen screen = GetParam();
    const char* script =
        "wait 1000\nexpect scene == \"scene2\"\nscreenshot final.png\ntouch nextb began\nwait 1700\n"
        "expect scene == \"scene0\"\nscreenshot title.png\ntap info\nwait 100\nscreenshot credits.png\n"
        "tap titrebi\ntouch nextb began\nwait 1700\nexpect scene == \"scene1\"\nwait 1500\n"
        "screenshot story.png\n";
    const std::string size = std::to_string(screen.w) + "x" + std::to_string(screen.h);
    const auto dir = shot::play("wide_margins_" + size, script, size, "--page scene2");
    ASSERT_FALSE(dir.empty()) << "the book did not play its script";
    const double scale = screen.h / 576.0;
    const int left = static_cast<int>((screen.w - 1024 * scale) / 2);
    for (const char* page : {"title", "credits", "story", "final"}) {
        const shot::Image img = shot::load(dir / (std::string(page) + ".png"));
        ASSERT_EQ(img.w, screen.w) << page;
        EXPECT_LE(blackIn(img, 0, left), 0.002) << page << " at " << size << ": black in the left margin";
        EXPECT_LE(blackIn(img, img.w - left, img.w), 0.002)
            << page << " at " << size << ": black in the right margin";
        for (int x : {left, left + 1, img.w - left - 1, img.w - left}) {
            const double seam = ruledColumn(img, x);
            EXPECT_LE(seam, 0.25) << page << " at " << size << ": an edge down " << seam * 100
                                  << "% of the height at x " << x;
        }
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, WideMargins,
                         testing::Values(WideScreen{1152, 576}, WideScreen{1280, 600},
                                         WideScreen{2304, 1152}),
                         [](const testing::TestParamInfo<WideScreen>& i) {
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

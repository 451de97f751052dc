// The title page's laughing root is laid over the still one as its laugh begins: its first frame
// must be the same root, or the child sees its leaves jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "placed.h"

namespace {

using placed::place;
using placed::Placed;

// The page's colour at a point from pictures laid bottom first, premultiplied, over nothing.
void over(const std::vector<Placed>& layers, double x, double y, double rgba[4]) {
    rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
    for (const Placed& l : layers) {
        const unsigned px = l.pixel(x, y);
        const double a = (px >> 24) / 255.0;
        for (int c = 0; c < 3; ++c) rgba[c] = ((px >> (16 - 8 * c)) & 255) / 255.0 + rgba[c] * (1 - a);
        rgba[3] = a + rgba[3] * (1 - a);
    }
}

TEST(Laugh, BeginsAsTheStillRoot) {
    std::vector<Placed> still;
    for (const char* name : {"kuprevi", "kuprevi_tvalebi1", "kuprevi_gugebi", "kuprevi_piri", "qochori1",
                             "qochori2", "qochori3", "qochori4"}) {
        auto p = place({name}, "scene0");
        ASSERT_TRUE(p) << name << " is missing; are the assets built?";
        still.push_back(*p);
    }
    auto laugh = place({"kuprevi2", 1}, "scene0");
    ASSERT_TRUE(laugh) << "kuprevi2 is missing; are the assets built?";
    int covered = 0, differ = 0;
    for (int y = 120; y < 520; ++y)
        for (int x = 300; x < 740; ++x) {
            double a[4], b[4];
            over(still, x + .5, y + .5, a);
            over({*laugh}, x + .5, y + .5, b);
            if (a[3] < .5 && b[3] < .5) continue;
            ++covered;
            double d = 0;
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(a[c] - b[c]));
            if (d > 0.25) ++differ;
        }
    ASSERT_GT(covered, 50000);
    EXPECT_LT(differ, covered / 50) << differ << " of the root's " << covered
                                    << " pixels change as it laughs";
}

}  // namespace

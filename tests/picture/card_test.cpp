// On the final page the root's crown of leaves, bobbing in the pot, keeps off the text card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shot.h"

TEST(Card, TheRootsLeavesKeepOffTheFinalPagesCard) {
    std::string script = "wait 5000\ntap kuprevi\n";
    for (int i = 1; i <= 16; ++i) script += "wait 100\nscreenshot bob" + std::to_string(i) + ".png\n";
    const auto dir = shot::play("card", script, "1024x576", "--page scene2");
    ASSERT_FALSE(dir.empty()) << "the book did not play its script";
    int most = 0;
    for (int i = 1; i <= 16; ++i) {
        const shot::Image img = shot::load(dir / ("bob" + std::to_string(i) + ".png"));
        ASSERT_EQ(img.w, 1024);
        // The card's right end, within its rounded corner: leaf green there is a leaf over the card.
        int green = 0;
        for (int y = 15; y < 90; ++y)
            for (int x = 380; x < 468; ++x) {
                const Uint8* p = img.at(x, y);
                green += p[1] - p[0] > 40 && p[1] - p[2] > 40;
            }
        most = std::max(most, green);
    }
    EXPECT_EQ(most, 0) << "leaf pixels over the card";
    std::filesystem::remove_all(dir);
}

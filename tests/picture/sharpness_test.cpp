// Pictures stay sharp on a screen twice the book's own size: drawn there at its pixels, neither
// nearest-pixel blocks nor a blurred enlargement of the small picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "shot.h"

namespace {

// The step between two neighbouring pixels: the sum of their colours' differences.
int step(const shot::Image& img, int x0, int y0, int x1, int y1) {
    const Uint8 *a = img.at(x0, y0), *b = img.at(x1, y1);
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// How much of the picture's edges fall on a grid of 2 x 2 blocks: an enlargement that repeats each
// pixel twice has every visible step between blocks and none inside one (1); a picture drawn at its
// own size has them evenly everywhere (0). Steps of at least 16 count, so that soft shading does not.
double blockiness(const shot::Image& img) {
    double odd = 0, even = 0;
    for (int y = 0; y + 1 < img.h; ++y)
        for (int x = 0; x + 1 < img.w; ++x) {
            for (const int d : {step(img, x, y, x + 1, y)})
                if (d >= 16) (x % 2 ? odd : even) += d;
            for (const int d : {step(img, x, y, x, y + 1)})
                if (d >= 16) (y % 2 ? odd : even) += d;
        }
    return odd + even > 0 ? std::abs(odd - even) / (odd + even) : 0;
}

// How steep the picture's edges are: the mean of its steepest 1 % of horizontal steps.
double steepest(const shot::Image& img) {
    std::vector<int> steps;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x + 1 < img.w; ++x) steps.push_back(step(img, x, y, x + 1, y));
    const size_t top = std::max<size_t>(1, steps.size() / 100);
    std::nth_element(steps.begin(), steps.begin() + top, steps.end(), std::greater<>());
    double sum = 0;
    for (size_t i = 0; i < top; ++i) sum += steps[i];
    return sum / top;
}

const char* kTitle = "wait 3000\nscreenshot title.png\n";

}  // namespace

TEST(Sharpness, TheTitleAtTwiceTheSizeIsNeitherBlockyNorBlurred) {
    const auto small = shot::play("small", kTitle, "1024x576");
    const auto big = shot::play("big", kTitle, "2048x1152");
    ASSERT_FALSE(small.empty() || big.empty()) << "the book did not play its script";
    const shot::Image a = shot::load(small / "title.png"), b = shot::load(big / "title.png");
    ASSERT_EQ(a.w, 1024);
    ASSERT_EQ(b.w, 2048);
    const double block = blockiness(b), steep = steepest(b) / steepest(a);
    EXPECT_LE(block, 0.15) << "blocks of repeated pixels";
    EXPECT_GE(steep, 0.8) << "edges as steep as the small picture's";
    std::printf("blockiness %.3f (at 1024 x 576: %.3f), steepness %.2f of the small picture's\n", block,
                blockiness(a), steep);
    std::filesystem::remove_all(small);
    std::filesystem::remove_all(big);
}

// The word being read stands out on its card and stays as easy to read as the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "shot.h"

namespace {

double linear(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Uint8* p) {
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

struct Lab {
    double l, a, b;
};

Lab lab(const Uint8* p) {
    const double r = linear(p[0]), g = linear(p[1]), b = linear(p[2]);
    const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047,
                           0.2126 * r + 0.7152 * g + 0.0722 * b,
                           (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883};
    double f[3];
    for (int i = 0; i < 3; ++i) f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : (7.787 * xyz[i] + 16.0 / 116);
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

struct Box {
    int x0, y0, x1, y1;
};

// The contrast of the letters in BOX against what lies behind them: the darkest tenth of its
// pixels (the letters' cores) against the lighter half (the ground).
double contrast(const shot::Image& img, Box b) {
    std::vector<double> lum;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) lum.push_back(luminance(img.at(x, y)));
    std::sort(lum.begin(), lum.end());
    const double ink = lum[lum.size() / 20], ground = lum[lum.size() * 3 / 4];
    return (ground + 0.05) / (ink + 0.05);
}

// The mean colour difference (CIE76) between two pictures over BOX.
double difference(const shot::Image& a, const shot::Image& b, Box box) {
    double sum = 0;
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x, ++n) {
            const Lab p = lab(a.at(x, y)), q = lab(b.at(x, y));
            sum +=
                std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
        }
    return sum / n;
}

double printed(const std::string& out, const std::string& name) {
    std::smatch m;
    const std::regex line(std::regex_replace(name, std::regex(R"([.\[\]])"), R"(\$&)") + R"( = ([-0-9.e]+))");
    return std::regex_search(out, m, line) ? std::stod(m[1]) : NAN;
}

}  // namespace

// "garden", on the story's first card shown whole, lit as the voice reads it and unlit once the
// card is read, at the book's own size and at twice it.
TEST(LitWord, ReadsAtSevenToOneAndIsPlainlyMarked) {
    const char* script =
        "wait 3500\n"
        "expect text.alpha == 1\n"
        "expect narration.word == \"garden\"\n"
        "print narration.highlight.x\nprint narration.highlight.y\n"
        "print narration.highlight.xScale\nprint narration.highlight.yScale\n"
        "screenshot lit.png\n"
        "wait 12000\n"
        "expect narration.index == -1\n"
        "screenshot unlit.png\n";
    for (const char* screen : {"1024x576", "2048x1152"}) {
        const auto dir = shot::play("lit", script, screen, "--page scene1");
        ASSERT_FALSE(dir.empty()) << "the book did not play its script at " << screen;
        std::ifstream in(dir / "out.txt");
        const std::string out((std::istreambuf_iterator<char>(in)), {});
        const double k = std::stoi(screen) / 1024.0;
        const double x = printed(out, "narration.highlight.x"), y = printed(out, "narration.highlight.y"),
                     w = printed(out, "narration.highlight.xScale"),
                     h = printed(out, "narration.highlight.yScale");
        ASSERT_FALSE(std::isnan(x + y + w + h)) << out;
        const Box box{static_cast<int>(std::ceil(x * k)), static_cast<int>(std::ceil(y * k)),
                      static_cast<int>((x + w) * k), static_cast<int>((y + h) * k)};
        const shot::Image lit = shot::load(dir / "lit.png"), unlit = shot::load(dir / "unlit.png");
        ASSERT_GT(lit.w, 0);
        EXPECT_GE(contrast(lit, box), 7.0) << screen;
        EXPECT_GE(difference(lit, unlit, box), 12.0) << screen;
        std::printf("at %s: lit %.1f:1 (unlit %.1f:1), difference %.1f\n", screen, contrast(lit, box),
                    contrast(unlit, box), difference(lit, unlit, box));
        std::filesystem::remove_all(dir);
    }
}

// The title page's hens peck inside boxes that clip them: at every angle of a peck the whole hen
// stays inside her box, so no peck shows her cut flat.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "shot.h"

// Turns each visible pixel of the hen about her anchor, as the peck does, and counts those that
// land beyond the box.
TEST(Hens, AHenPeckingStaysWholeInsideHerBox) {
    const std::filesystem::path assets = std::filesystem::path(KUPREVI_BOOK).parent_path();
    std::ifstream in(assets / "layout/scene0.json");
    const auto layout = nlohmann::json::parse(in)["objects"];
    // The angles the tale pecks each hen to.
    for (const auto& [hen, angle] : {std::pair{"qatami1", 40.0}, std::pair{"qatami2", -30.0}}) {
        const auto& o = layout[hen];
        const auto& box = layout[std::string(hen) + "Cont"]["container"];
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> raw(
            IMG_Load((assets / o["file"].get<std::string>()).c_str()), SDL_FreeSurface);
        ASSERT_TRUE(raw) << hen;
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(
            SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA8888, 0), SDL_FreeSurface);
        // The anchor is a fraction of the picture's size; this makes it the pivot in pixels.
        const double px = o["anchor"][0].get<double>() * s->w, py = o["anchor"][1].get<double>() * s->h;
        // Positions in the box are measured from its centre, so half its size is the limit on
        // either side.
        const double halfW = box[0].get<double>() / 2, halfH = box[1].get<double>() / 2;
        int outside = 0;
        // Quarters are exact in binary, so the loop does reach 1: for 40 degrees it tries 0, 10,
        // 20, 30 and 40.
        for (double step = 0; step <= 1; step += 0.25) {
            const double a = angle * step * M_PI / 180;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) {
                    Uint8 r, g, b, alpha;
                    // The pitch is in bytes and a pixel takes four, hence the division.
                    SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b,
                                &alpha);
                    // Faint edge pixels are left out, as losing them would hardly show.
                    if (alpha <= 40) continue;
                    // Half a pixel is added to measure from the pixel's centre.
                    const double dx = x + 0.5 - px, dy = y + 0.5 - py;
                    const double bx = o["x"].get<double>() + dx * std::cos(a) - dy * std::sin(a);
                    const double by = o["y"].get<double>() + dx * std::sin(a) + dy * std::cos(a);
                    outside += std::abs(bx) > halfW || std::abs(by) > halfH;
                }
        }
        EXPECT_EQ(outside, 0) << hen << ": pixels of her peck outside her box";
    }
}

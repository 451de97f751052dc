// The banner lies along the bottom edge of the screen at its left: on the final page the basket, the
// cat, its tail, the firewood and the walking mouse keep above it, whatever frame they show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "shot.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(KUPREVI_BOOK).parent_path();

// The lowest row, counted from 1 at the top, that holds any of the frame's drawing; 0 for none.
int lowestDrawnRow(SDL_Surface* s, int frame, int fw, int fh) {
    for (int y = fh - 1; y >= 0; --y)
        for (int x = frame * fw; x < (frame + 1) * fw; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
            if (a > 40) return y + 1;
        }
    return 0;
}

}  // namespace

TEST(Banner, TheFinalPagesFiguresKeepAboveItsBand) {
    std::ifstream in(kAssets / "layout/scene2.json");
    const auto layout = nlohmann::json::parse(in)["objects"];
    const double bandTop = 576 - 50;  // the content's bottom at 16:9, where the mouse stands too
    for (const char* name : {"kalati", "kata", "kudi", "shesha", "tagvi"}) {
        const auto& o = layout[name];
        const bool sheet = o.contains("sheet");
        const std::string file = sheet ? o["sheet"] : o["file"];
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> raw(IMG_Load((kAssets / file).c_str()),
                                                                 SDL_FreeSurface);
        ASSERT_TRUE(raw) << file;
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(
            SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA8888, 0), SDL_FreeSurface);
        const int fw = sheet ? o["frame"][0].get<int>() : s->w, fh = sheet ? o["frame"][1].get<int>() : s->h;
        const int frames = sheet ? o["frames"].get<int>() : 1;
        const double ay = o.contains("anchor") ? o["anchor"][1].get<double>() : 0.5;
        const double top = o["y"].get<double>() - ay * fh;
        for (int f = 0; f < frames; ++f)
            EXPECT_LE(top + lowestDrawnRow(s.get(), f, fw, fh), bandTop) << name << " frame " << f + 1;
    }
}

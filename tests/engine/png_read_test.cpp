#include "engine/png_read.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::string chunk(const std::string& type, const std::string& body) {
    return be32(static_cast<std::uint32_t>(body.size())) + type + body + be32(crc32(type + body));
}

// RAW as a zlib stream of stored blocks, so that the test builds its files without a compressor.
std::string stored(const std::string& raw) {
    std::string z = "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 255), z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 255), z += static_cast<char>((~n >> 8) & 255);
        z += raw.substr(at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    return z + be32(b << 16 | a);
}

struct Png {
    int w = 5, h = 6;
    int colourType = 6;  // 6 RGBA, 2 RGB
    int depth = 8, interlace = 0;
    std::string extra;  // chunks between IHDR and IDAT
    // Filtered rows as stored: each row's filter byte, then its bytes (made from varied pixels).
    std::string rows() const {
        const int bpp = colourType == 6 ? 4 : 3;
        std::string out;
        for (int y = 0; y < h; ++y) {
            out += static_cast<char>(y % 5);  // every filter, one row each in turn
            for (int x = 0; x < w * bpp; ++x) out += static_cast<char>((x * 37 + y * 91 + x * y * 13) & 255);
        }
        return out;
    }
    std::string file(const std::string& raw) const {
        std::string ihdr = be32(w) + be32(h);
        ihdr += static_cast<char>(depth), ihdr += static_cast<char>(colourType);
        ihdr += std::string(2, '\0'), ihdr += static_cast<char>(interlace);
        return "\x89PNG\r\n\x1a\n" + chunk("IHDR", ihdr) + extra + chunk("IDAT", stored(raw)) +
               chunk("IEND", "");
    }
    std::string file() const { return file(rows()); }
};

// What SDL_image makes of DATA, as 32-bit RGBA bytes.
// The pixels of S (a 32-bit surface, freed here) row after row, without the rows' padding.
std::vector<unsigned char> taken(SDL_Surface* s) {
    std::vector<unsigned char> out;
    if (!s) return out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

std::vector<unsigned char> general(const std::string& data) {
    SDL_Surface* raw =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, "PNG");
    EXPECT_NE(raw, nullptr) << IMG_GetError();
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return taken(s);
}

std::vector<unsigned char> quick(const std::string& data) { return taken(eng::readPlainPng(data)); }

class PngRead : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!eng::quickPngReader()) GTEST_SKIP() << "this build reads every PNG through SDL_image";
    }
};

// Every row filter, with and without alpha, one pixel wide and many: the same pixels as SDL_image's.
TEST_F(PngRead, ReadsWhatSdlImageReads) {
    for (int type : {6, 2})
        for (auto [w, h] : {std::pair{5, 6}, std::pair{1, 5}, std::pair{300, 10}}) {
            const Png png{.w = w, .h = h, .colourType = type};
            const auto want = general(png.file());
            ASSERT_EQ(want.size(), static_cast<std::size_t>(w * h * 4));
            EXPECT_EQ(quick(png.file()), want) << "colour type " << type << ", " << w << "x" << h;
        }
}

// Past one deflate block, and with the data split over several IDAT chunks.
TEST_F(PngRead, ReadsLargeAndSplitData) {
    const Png png{.w = 200, .h = 100};
    EXPECT_EQ(quick(png.file()), general(png.file()));
    std::string data = png.file();
    const std::size_t idat = data.find("IDAT") - 4;
    const std::string z = stored(png.rows());
    data = data.substr(0, idat) + chunk("IDAT", z.substr(0, 7)) + chunk("IDAT", z.substr(7, 40000)) +
           chunk("IDAT", z.substr(40007)) + chunk("IEND", "");
    EXPECT_EQ(quick(data), general(png.file()));
}

// Other kinds, and files it cannot trust, are left to SDL_image.
TEST_F(PngRead, LeavesOtherKindsAndFaultsToTheGeneralReader) {
    const Png plain;
    const std::string good = plain.file();
    std::string badCrc = good;
    badCrc[good.find("IDAT") + 10] ^= 1;
    std::string badFilter = plain.rows();
    badFilter[0] = 5;
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"interlaced", Png{.interlace = 1}.file()},
        {"16 bits a channel", Png{.depth = 16}.file()},
        {"grey", Png{.colourType = 0}.file()},
        {"a transparent colour", Png{.colourType = 2, .extra = chunk("tRNS", std::string(6, '\0'))}.file()},
        {"a palette", Png{.extra = chunk("PLTE", std::string(3, '\0'))}.file()},
        {"a damaged chunk", badCrc},
        {"cut short", good.substr(0, good.size() - 20)},
        {"no end", good.substr(0, good.size() - 12)},
        {"an unknown filter", plain.file(badFilter)},
        {"fewer rows than it claims", Png{.h = 7}.file(plain.rows())},
        {"more rows than it claims", Png{.h = 5}.file(plain.rows())},
        {"no signature", good.substr(1)},
        {"a chunk named by other than letters", Png{.extra = chunk(std::string("t\x09\0\0", 4), "")}.file()},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::readPlainPng(c.data), nullptr) << c.what;
    // An ancillary chunk it has no use for is passed over.
    EXPECT_EQ(quick(Png{.extra = chunk("tEXt", std::string("Comment\0drawn", 13))}.file()), general(good));
}

}  // namespace

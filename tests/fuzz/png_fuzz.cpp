// The book's own PNG reader on any bytes: it never crashes, and whatever picture it returns holds
// exactly the pixels SDL_image reads from the same bytes.
#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "check.h"
#include "engine/png_read.h"

namespace {

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Mutated bytes would almost never pass the chunks' checksums, so each is made right again, and
// the fuzzer reaches what lies behind them.
void mendChecksums(std::string& png) {
    auto* bytes = reinterpret_cast<unsigned char*>(png.data());
    for (std::size_t at = 8; png.size() >= at + 12;) {
        const std::uint32_t length = bigEndian(bytes + at);
        if (length > png.size() - at - 12) return;
        const std::uint32_t crc = libdeflate_crc32(0, bytes + at + 4, length + 4);
        for (int k = 0; k < 4; ++k)
            bytes[at + 8 + length + k] = static_cast<unsigned char>(crc >> (24 - 8 * k));
        at += 12 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string png(reinterpret_cast<const char*>(bytes), size);
    mendChecksums(png);
    const auto* data = reinterpret_cast<const unsigned char*>(png.data());
    SDL_Surface* quick = eng::readPlainPng(png);
    if (!quick) return 0;
    FUZZ_CHECK(quick->format->format == SDL_PIXELFORMAT_RGBA32 && quick->w > 0 && quick->h > 0);
    SDL_Surface* raw = IMG_LoadTyped_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, "PNG");
    FUZZ_CHECK(raw != nullptr);
    SDL_Surface* general = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    FUZZ_CHECK(general && general->w == quick->w && general->h == quick->h);
    for (int y = 0; y < quick->h; ++y)
        FUZZ_CHECK(std::memcmp(static_cast<const char*>(quick->pixels) + y * quick->pitch,
                               static_cast<const char*>(general->pixels) + y * general->pitch,
                               static_cast<std::size_t>(quick->w) * 4) == 0);
    SDL_FreeSurface(general);
    SDL_FreeSurface(raw);
    SDL_FreeSurface(quick);
    return 0;
}

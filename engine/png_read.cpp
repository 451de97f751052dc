#include "engine/png_read.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/surface.h"

#ifdef KUPREVI_QUICK_PNG
#include <libdeflate.h>
#endif

namespace eng {

#ifndef KUPREVI_QUICK_PNG

bool quickPngReader() { return false; }
SDL_Surface* readPlainPng(std::string_view) { return nullptr; }

#else

namespace {

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Undoes one row's filter: FILTERED holds the row as stored, UP the row above, decoded (zeros above
// the first), and ROW receives it decoded (it may be FILTERED itself); BPP bytes a pixel. False for
// a filter PNG does not define.
template <int Bpp>
bool unfilter(int filter, unsigned char* row, const unsigned char* filtered, const unsigned char* up,
              std::size_t bytes) {
    switch (filter) {
        case 0:
            if (row != filtered) std::memcpy(row, filtered, bytes);
            return true;
        case 1:
            for (std::size_t x = 0; x < Bpp; ++x) row[x] = filtered[x];
            for (std::size_t x = Bpp; x < bytes; ++x)
                row[x] = static_cast<unsigned char>(filtered[x] + row[x - Bpp]);
            return true;
        case 2:
            for (std::size_t x = 0; x < bytes; ++x) row[x] = static_cast<unsigned char>(filtered[x] + up[x]);
            return true;
        case 3:
            for (std::size_t x = 0; x < Bpp; ++x)
                row[x] = static_cast<unsigned char>(filtered[x] + (up[x] >> 1));
            for (std::size_t x = Bpp; x < bytes; ++x)
                row[x] = static_cast<unsigned char>(filtered[x] + ((row[x - Bpp] + up[x]) >> 1));
            return true;
        case 4: {
            for (std::size_t x = 0; x < Bpp; ++x) row[x] = static_cast<unsigned char>(filtered[x] + up[x]);
            // A pixel's channels at once: each depends only on the same channel of the pixels left,
            // above and above-left, and spelled out per channel the compiler keeps them side by side.
            for (std::size_t x = Bpp; x < bytes; x += Bpp) {
                for (std::size_t k = 0; k < Bpp; ++k) {
                    const int a = row[x + k - Bpp], b = up[x + k], c = up[x + k - Bpp];
                    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                    const int pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    row[x + k] = static_cast<unsigned char>(filtered[x + k] + pred);
                }
            }
            return true;
        }
        default:
            return false;
    }
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

bool quickPngReader() { return true; }

SDL_Surface* readPlainPng(std::string_view data) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data.size() < 8 || std::memcmp(bytes, signature, 8) != 0) return nullptr;
    std::uint32_t w = 0, h = 0;
    int bpp = 0;
    std::vector<std::string_view> idat;  // the IDAT chunks' data, where it lies in DATA
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
        if (data.size() - at < 12) return nullptr;
        const std::uint32_t length = bigEndian(bytes + at);
        if (length > data.size() - at - 12) return nullptr;
        const unsigned char* type = bytes + at + 4;
        const unsigned char* body = type + 4;
        // The checksum covers the chunk's type and data, as the general decoder checks it.
        if (libdeflate_crc32(0, type, length + 4) != bigEndian(body + length)) return nullptr;
        const bool first = at == 8;
        // A chunk's type is four letters; anything else is a damaged file.
        for (int k = 0; k < 4; ++k)
            if (!((type[k] | 0x20) >= 'a' && (type[k] | 0x20) <= 'z')) return nullptr;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // 8 bits a channel, RGB or RGBA, deflate, the one filter method, not interlaced.
            if (!first || length != 13 || body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[10] != 0 ||
                body[11] != 0 || body[12] != 0)
                return nullptr;
            w = bigEndian(body), h = bigEndian(body + 4);
            bpp = body[9] == 6 ? 4 : 3;
        } else if (!first && std::memcmp(type, "IDAT", 4) == 0) {
            idat.emplace_back(reinterpret_cast<const char*>(body), length);
        } else if (!first && std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (first || std::memcmp(type, "tRNS", 4) == 0 || !(type[0] & 0x20)) {
            // No header first, a transparent colour, or another chunk that must be understood.
            return nullptr;
        }
        at += 12 + length;
    }
    // One chunk is inflated where it lies; several are joined first.
    std::string joined;
    std::string_view packed = idat.size() == 1 ? idat.front() : std::string_view();
    if (idat.size() > 1) {
        for (const auto part : idat) joined += part;
        packed = joined;
    }
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || packed.empty()) return nullptr;
    const std::size_t stride = static_cast<std::size_t>(w) * bpp;
    // Deflate makes at most 1032 bytes of each: a picture claiming more than its data could hold
    // is refused before its room is taken.
    if ((stride + 1) * h / 1032 > packed.size()) return nullptr;
    // The rows are inflated into the surface's own room, at its end, and each is decoded through a
    // row of its own to the front, ahead of the rows still to be read: no second picture's worth of
    // memory is taken for the filtered rows. Every byte is written before it is read.
    const std::size_t rowsSize = (stride + 1) * h, pitch = static_cast<std::size_t>(w) * 4;
    std::unique_ptr<SDL_Surface, SurfaceFree> out(unclearedSurface(static_cast<int>(w), static_cast<int>(h),
                                                                   SDL_PIXELFORMAT_RGBA32,
                                                                   rowsSize - std::min(rowsSize, pitch * h)));
    if (!out) return nullptr;
    auto* room = static_cast<unsigned char*>(out->pixels);
    unsigned char* rows = room + std::max(rowsSize, pitch * h) - rowsSize;
    {
        const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
            libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
        // Without a place for the size made, anything but exactly the picture's bytes fails.
        if (!inflater || libdeflate_zlib_decompress(inflater.get(), packed.data(), packed.size(), rows,
                                                    rowsSize, nullptr) != LIBDEFLATE_SUCCESS)
            return nullptr;
    }
    // Row Y decoded lands before row Y + 1 as stored begins, so it never overwrites a row unread.
    std::vector<unsigned char> decoded(2 * stride, 0);
    unsigned char *cur = decoded.data(), *up = cur + stride;  // zeros above the first row
    for (std::uint32_t y = 0; y < h; ++y) {
        const unsigned char* filtered = rows + y * (stride + 1) + 1;
        unsigned char* to = room + static_cast<std::size_t>(y) * pitch;
        if (bpp == 4) {
            if (!unfilter<4>(filtered[-1], cur, filtered, y == 0 ? up : to - pitch, stride)) return nullptr;
            std::memcpy(to, cur, stride);
        } else {
            if (!unfilter<3>(filtered[-1], cur, filtered, up, stride)) return nullptr;
            for (std::uint32_t x = 0; x < w; ++x) {
                to[4 * x] = cur[3 * x], to[4 * x + 1] = cur[3 * x + 1], to[4 * x + 2] = cur[3 * x + 2];
                to[4 * x + 3] = 255;
            }
            std::swap(cur, up);
        }
    }
    return out.release();
}

#endif

}  // namespace eng

/*
 * Walks both built image folders, decodes each PNG by two routes and compares the surfaces row by
 * row, so a mismatch is reported with the picture's path and row.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/png_read.h"

namespace {

// The book's own pictures, as the build made them, all take the quick reader's way, to the
// same pixels as SDL_image gives.
TEST(BuiltAssets, EveryPictureReadsQuicklyToTheSamePixels) {
    if (!eng::quickPngReader()) GTEST_SKIP() << "this build reads every PNG through SDL_image";
    int pictures = 0;
    for (const char* set : {"images", "images@2x"})
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(KUPREVI_BUILD_DIR) + "/" + set)) {
            if (entry.path().extension() != ".png") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SDL_Surface* quick = eng::readPlainPng(data);
            ASSERT_NE(quick, nullptr) << entry.path() << " needs the general reader";
            SDL_Surface* raw = IMG_Load(entry.path().c_str());
            ASSERT_NE(raw, nullptr) << entry.path();
            // SDL_image may return a palette or a surface without alpha; converting gives four
            // bytes per pixel in R, G, B, A order, which the byte comparison needs.
            SDL_Surface* general = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            ASSERT_EQ(quick->w, general->w);
            ASSERT_EQ(quick->h, general->h);
            // Each surface has its own pitch, so rows are compared separately and padding is left
            // out: a picture 10 pixels wide compares 40 bytes a row.
            for (int y = 0; y < quick->h; ++y)
                ASSERT_EQ(std::memcmp(static_cast<char*>(quick->pixels) + y * quick->pitch,
                                      static_cast<char*>(general->pixels) + y * general->pitch, quick->w * 4),
                          0)
                    << entry.path() << ", row " << y;
            SDL_FreeSurface(quick), SDL_FreeSurface(raw), SDL_FreeSurface(general);
            ++pictures;
        }
    // Folders holding few or no pictures would pass the loop unnoticed; this count fails them.
    EXPECT_GT(pictures, 400);
}

}  // namespace

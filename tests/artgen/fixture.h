/*
 * Tests get a fresh directory from scratch(), fill it with write() or png() and check results with
 * read(); nothing here deletes it, so the caller must.
 */
#pragma once
// A scratch assets directory made by a test and removed after it.

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fixture {

inline std::filesystem::path scratch(const std::string& name) {
    // The random suffix keeps runs that use the same name apart.
    auto dir = std::filesystem::temp_directory_path() /
               ("kuprevi_" + name + "_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir;
}

inline void write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes as this statement ends, so a read() straight afterwards finds
    // the bytes.
    std::ofstream(file, std::ios::binary) << bytes;
}

// A file that does not open gives an empty string.
inline std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void png(const std::filesystem::path& file, int w, int h) {
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.2, 0.6, 0.3);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
}

}  // namespace fixture

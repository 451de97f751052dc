// The layout reader on any text: it never throws or crashes, every complaint is one line that names
// the file, the strict and the skipping reading agree, and every entry kept is one the book can build.
#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "shell/layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto layout = kuprevi::Layout::parseSkipping(text, "scene9.json", &problems);
    for (const auto& line : problems) {
        FUZZ_CHECK(line.rfind("scene9.json:", 0) == 0);
        FUZZ_CHECK(line.find('\n') == std::string::npos);
    }
    FUZZ_CHECK(layout || problems.size() == 1);
    std::string error;
    const auto strict = kuprevi::Layout::parse(text, "scene9.json", &error);
    FUZZ_CHECK(static_cast<bool>(strict) == problems.empty());
    if (!strict) FUZZ_CHECK(error == problems.front());
    if (!layout) return 0;
    for (const auto& p : layout->all()) {
        FUZZ_CHECK(layout->find(p.name) == &p || layout->find(p.name)->name == p.name);
        FUZZ_CHECK(!layout->skipped(p.name));
        if (p.kind == "image") FUZZ_CHECK(!p.file.empty());
        if (p.kind == "sheet") FUZZ_CHECK(!p.sheet.empty() && p.frameW > 0 && p.frameH > 0 && p.frames > 0);
        if (p.kind == "rect" || p.kind == "container") FUZZ_CHECK(p.rectW > 0 && p.rectH > 0);
    }
    return 0;
}

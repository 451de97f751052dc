// The story-script reader on any text: it never throws or crashes, every complaint is one line
// that starts with the file and a line number, and what it accepts is within its own rules.
#include <cstdint>
#include <sstream>
#include <string>

#include "check.h"
#include "engine/script_parse.h"

namespace {
// A space of each shape, under the words the book uses, so that the corpus reaches them all.
eng::ScriptSpaces bookWords() {
    using Shape = eng::ScriptSpace::Shape;
    eng::ScriptSpaces words;
    for (const char* word : {"state", "progress", "acts", "global"}) words[word] = {};
    for (const char* word : {"sound", "timers"}) words[word] = {.shape = Shape::Key};
    for (const char* word : {"scene", "focus", "muted"}) words[word] = {.shape = Shape::Single};
    words["banner"] = {.shape = Shape::Single, .field = "visible"};
    words["particles"] = {.shape = Shape::Single, .field = "count"};
    return words;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const eng::ScriptSpaces words = bookWords();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const auto parsed = eng::script::parse(in, "fuzz.story", words);
    for (const auto& error : parsed.errors) {
        FUZZ_CHECK(error.rfind("fuzz.story:", 0) == 0);
        FUZZ_CHECK(error.find('\n') == std::string::npos);
    }
    int last = 0;
    for (const auto& c : parsed.commands) {
        FUZZ_CHECK(c.line > last);
        last = c.line;
        if (c.kind == eng::script::Command::Kind::Wait) FUZZ_CHECK(c.ms >= 0 && c.ms <= 3600000);
        for (const auto& seg : c.lhs.segs) FUZZ_CHECK(!seg.name.empty() && (!seg.index || *seg.index >= 1));
        if (c.rhs.tolerance) FUZZ_CHECK(*c.rhs.tolerance >= 0);
    }
    return 0;
}

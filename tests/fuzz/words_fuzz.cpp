// The cards' word reader on any text: it never throws or crashes, every complaint is one line that
// names the file, and every word it keeps has a box, a time span after the one before, and a sound.
#include <cstdint>
#include <string>

#include "check.h"
#include "shell/words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto words = kuprevi::WordData::parse(text, "words.json", &error);
    if (!words) {
        FUZZ_CHECK(error.rfind("words.json:", 0) == 0);
        FUZZ_CHECK(error.find('\n') == std::string::npos);
        return 0;
    }
    for (const auto& card : words->all()) {
        FUZZ_CHECK(!card.sound.empty() && !card.words.empty());
        double end = 0;
        for (const auto& w : card.words) {
            FUZZ_CHECK(!w.text.empty() && !w.sound.empty() && w.box.w > 0 && w.box.h > 0);
            FUZZ_CHECK(w.startMs >= end && w.endMs > w.startMs);
            end = w.endMs;
        }
    }
    // What it writes, it reads back the same.
    const auto again = kuprevi::WordData::parse(words->toJson(), "words.json", &error);
    FUZZ_CHECK(again && again->toJson() == words->toJson());
    return 0;
}

// The settings reader on any text: it never throws or crashes, every complaint is one line that
// names the file, no more than twenty and a count, and every text value of an object is read back
// as it stands.
#include <cstdint>
#include <sstream>
#include <string>

#include "check.h"
#include "engine/complaints.h"
#include "engine/json_input.h"
#include "engine/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream log;
    const auto settings = eng::Settings::parse(text, "settings.json", log);
    std::istringstream lines(log.str());
    int complaints = 0;
    for (std::string line; std::getline(lines, line); ++complaints)
        FUZZ_CHECK(line.rfind("settings.json", 0) == 0);
    const auto parsed = eng::parseJson(text, nullptr);
    if (!parsed || !parsed->is_object()) {
        FUZZ_CHECK(complaints <= 1);
        return 0;
    }
    const auto& doc = *parsed;
    int wrong = 0;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            FUZZ_CHECK(settings.get(key) == value.get<std::string>());
        } else {
            FUZZ_CHECK(!settings.get(key));
            ++wrong;
        }
    }
    const int shown = static_cast<int>(eng::kShownComplaints);
    FUZZ_CHECK(complaints == (wrong > shown ? shown + 1 : wrong));
    return 0;
}

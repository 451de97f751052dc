#pragma once
// JSON from outside the book, read within bounds: no value nests deeper than the library can copy
// and free safely, and no object holds so many entries that reading it would take minutes.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace eng {

inline constexpr int kJsonDepth = 32;      // nesting levels of lists and objects
inline constexpr int kJsonEntries = 4096;  // entries of one object (each is looked up on insertion)

// Where the text stops being what a reader takes, and why: "not valid JSON", "a number too large to
// read", "values nested deeper than 32 levels", ... The text itself is never quoted.
struct JsonFault {
    int line = 1, column = 1;
    std::string what;
    std::string where() const { return std::to_string(line) + ":" + std::to_string(column); }
};

// The document, or nothing with *fault filled in.
std::optional<nlohmann::ordered_json> parseJson(const std::string& text, JsonFault* fault);

}  // namespace eng

/*
 * Parses JSON text in two passes: a light scan first refuses input that is too deep, too crowded
 * or numerically too large, and only then does the library build the document. Both passes report
 * a fault as a line and column worked out from a byte offset.
 */
#include "engine/json_input.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace eng {

namespace {

// The line and column (both from 1, columns in bytes) of a byte offset.
void place(const std::string& text, std::size_t at, JsonFault& f) {
    f.line = 1, f.column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++f.line, f.column = 1;
        } else {
            ++f.column;
        }
    }
}

bool numberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Walks the text as the parser will, before it does, for what the parser itself would not bound.
std::optional<JsonFault> boundsFault(const std::string& text) {
    struct Level {
        bool object;
        int entries;
    };
    std::vector<Level> levels;
    auto fault = [&](std::size_t at, std::string what) {
        JsonFault f;
        place(text, at, f);
        f.what = std::move(what);
        return f;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Skips the string whole, so brackets, colons and digits inside it do not count. A
            // backslash takes the next character with it, so an escaped quote does not end the
            // string.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            // Checked before the push, so 32 open levels pass and the 33rd is refused.
            if (levels.size() == static_cast<std::size_t>(kJsonDepth))
                return fault(i, "values nested deeper than " + std::to_string(kJsonDepth) + " levels");
            levels.push_back({c == '{', 0});
        } else if (c == ']' || c == '}') {
            // A stray or mismatched closer is not reported here; the parser refuses it.
            if (!levels.empty()) levels.pop_back();
        } else if (c == ':' && !levels.empty() && levels.back().object) {
            // Outside strings, each entry of an object has one colon, so counting colons counts
            // entries, repeated keys included.
            if (++levels.back().entries > kJsonEntries)
                return fault(i, "an object of more than " + std::to_string(kJsonEntries) + " entries");
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = i;
            while (i + 1 < text.size() && numberChar(text[i + 1])) ++i;
            const std::string word = text.substr(start, i - start + 1);
            // A number such as 1e999 comes out of strtod as infinity.
            if (std::isinf(std::strtod(word.c_str(), nullptr)))
                return fault(start, "a number too large to read");
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::ordered_json> parseJson(const std::string& text, JsonFault* fault) {
    if (auto f = boundsFault(text)) {
        if (fault) *fault = *f;
        return std::nullopt;
    }
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        if (fault) {
            // The library counts bytes from 1, while place() takes an offset from 0.
            place(text, e.byte > 0 ? e.byte - 1 : 0, *fault);
            fault->what = "not valid JSON";
        }
    } catch (const nlohmann::json::exception&) {
        // Whatever else the library refuses; the bounds above leave nothing known here.
        if (fault) *fault = {1, 1, "not valid JSON"};
    }
    return std::nullopt;
}

}  // namespace eng

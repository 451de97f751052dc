#include "engine/settings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

namespace {

constexpr char kExpected[] = "expected a JSON object of texts, such as {\"appId\": \"...\"}";

// The kind of a JSON value, as a complaint names it; never the value, which may be an account's.
std::string kindOf(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a flag";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::string:
            return "a text";
        default:
            return "a number";
    }
}

// A key as JSON writes it, so that no character of it can break the complaint's one line.
std::string quoted(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The line of a byte offset, so a complaint can point into the file without quoting it.
int lineAt(const std::string& text, std::size_t byte) {
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(byte, text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

}  // namespace

Settings Settings::parse(const std::string& text, const std::string& name, std::ostream& log) {
    Settings s;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        log << name << ": is empty (" << kExpected << "); no setting is read from it\n";
        return s;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the text it stopped at, which may be an identifier.
        log << name << ":" << lineAt(text, e.byte > 0 ? e.byte - 1 : 0) << ": not JSON (" << kExpected
            << "); no setting is read from it\n";
        return s;
    } catch (const nlohmann::json::exception&) {
        log << name << ": holds a number too large to read (" << kExpected
            << "); no setting is read from it\n";
        return s;
    }
    if (!doc.is_object()) {
        log << name << ": holds " << kindOf(doc) << " (" << kExpected << "); no setting is read from it\n";
        return s;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            s.values_[key] = value.get<std::string>();
        } else {
            log << name << ": " << quoted(key) << " is " << kindOf(value)
                << " (expected a text in double quotes); the setting is left unset\n";
        }
    }
    return s;
}

Settings Settings::load(const std::string& file, const std::map<std::string, std::string>& overrides,
                        std::ostream& log) {
    Settings s;
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        s = parse(text.str(), file, log);
    } else {
        log << file << ": cannot read the settings file; only settings given with --set apply\n";
    }
    for (const auto& [key, value] : overrides) s.values_[key] = value;
    return s;
}

std::optional<std::string> Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace eng

/*
 * Builds one map of key to text from a JSON file and a set of overriding pairs. load() reads the
 * file and hands its text to parse(), then lays the overrides on top, so they apply even when the
 * file gave nothing. Bad input is told on the log and its keys stay out of the map, so get() gives
 * nullopt for them.
 */
#include "engine/settings.h"

#include "engine/complaints.h"
#include "engine/input_file.h"
#include "engine/json_input.h"

namespace eng {

namespace {

constexpr char kExpected[] = "expected a JSON object of texts, such as {\"appId\": \"...\"}";

// A deployment's settings are a few identifiers; anything near this is not a settings file.
constexpr std::uintmax_t kMaxBytes = 64 * 1024;

using Json = nlohmann::ordered_json;

// The kind of a JSON value, as a complaint names it; never the value, which may be an account's.
std::string kindOf(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a flag";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a text";
        // The library keeps signed, unsigned and floating numbers as separate types; all three
        // land here.
        default:
            return "a number";
    }
}

// A key as JSON writes it, so that no character of it can break the complaint's one line.
std::string quoted(const std::string& key) {
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
    return Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

Settings Settings::parse(const std::string& text, const std::string& name, std::ostream& log) {
    Settings s;
    // Also true of a text with no characters. Tested before parsing, so that a blank file is
    // called empty rather than invalid JSON.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        log << name << ": is empty (" << kExpected << "); no setting is read from it\n";
        return s;
    }
    JsonFault fault;
    const auto parsed = parseJson(text, &fault);
    if (!parsed) {
        const char* what = fault.what == "not valid JSON" ? "not JSON" : fault.what.c_str();
        log << name << ":" << fault.where() << ": " << what << " (" << kExpected
            << "); no setting is read from it\n";
        return s;
    }
    const Json& doc = *parsed;
    if (!doc.is_object()) {
        log << name << ": holds " << kindOf(doc) << " (" << kExpected << "); no setting is read from it\n";
        return s;
    }
    std::vector<std::string> complaints;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            s.values_[key] = value.get<std::string>();
        } else {
            complaints.push_back(name + ": " + quoted(key) + " is " + kindOf(value) +
                                 " (expected a text in double quotes); the setting is left unset");
        }
    }
    tellComplaints(log, complaints, name);
    return s;
}

Settings Settings::load(const std::string& file, const std::map<std::string, std::string>& overrides,
                        std::ostream& log) {
    Settings s;
    std::string why;
    if (auto text = readInput(file, kMaxBytes, &why)) {
        s = parse(*text, file, log);
    } else {
        log << file << ": cannot read the settings file (" << why
            << "); only settings given with --set apply\n";
    }
    // Must follow parse(), whose result replaces the whole of s. With appId "a" in the file and
    // "b" in the overrides, "b" is kept.
    for (const auto& [key, value] : overrides) s.values_[key] = value;
    return s;
}

std::optional<std::string> Settings::get(const std::string& key) const {
    // Only an absent key gives nullopt; a setting given as an empty text is still set.
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace eng

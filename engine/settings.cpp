#include "engine/settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

std::string trim(const std::string& s) {
    auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool validKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.' || c == '-';
    });
}

}  // namespace

Settings Settings::parse(const std::string& text, const std::string& name, std::ostream& log) {
    Settings s;
    std::istringstream in(text);
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto eq = line.find('=');
        std::string key = eq == std::string::npos ? "" : trim(line.substr(0, eq));
        // The line itself is not echoed: it may hold an account's identifier.
        if (!validKey(key)) {
            log << name << ":" << lineNo
                << ": expected KEY=VALUE (a key of letters, digits, _ . -); line skipped\n";
            continue;
        }
        s.values_[key] = trim(line.substr(eq + 1));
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

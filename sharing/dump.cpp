/*
 * Turns JSON values into trace text with the values of credential-like fields replaced. dumpTable
 * walks a table and hands its plain values to textForm, which cleans JSON held in a string as well
 * as JSON values proper. Both rest on isSecretName, which judges a field by its name alone.
 */
#include "sharing/dump.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace sharing {

using nlohmann::ordered_json;

namespace {

std::string lowered(std::string_view text) {
    std::string low(text);
    std::transform(low.begin(), low.end(), low.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return low;
}

// A copy with every credential's value replaced, however deep it sits.
ordered_json withoutSecrets(const ordered_json& value) {
    ordered_json clean = value;
    if (clean.is_object()) {
        for (auto it = clean.begin(); it != clean.end(); ++it) {
            // A matching key loses its whole value, even an object or array, so there is no need
            // to descend into it.
            it.value() = isSecretName(it.key()) ? ordered_json(redactedText) : withoutSecrets(it.value());
        }
    } else if (clean.is_array()) {
        for (auto& entry : clean) entry = withoutSecrets(entry);
    }
    return clean;
}

// Text that is itself a JSON object or array may carry a credential, as a raw response does.
std::string textOfText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || (text[first] != '{' && text[first] != '[')) return text;
    // With exceptions switched off, malformed text yields a discarded value and is then returned
    // as it came.
    const ordered_json parsed = ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return text;
    const ordered_json clean = withoutSecrets(parsed);
    // Unchanged text keeps its own spacing, while {"token": "x"} comes back compact as
    // {"token":"redacted"}.
    return clean == parsed ? text : clean.dump();
}

}  // namespace

// Matches a mark anywhere in the name, ignoring case: "accessToken" is lowered to "accesstoken",
// which contains "token".
bool isSecretName(std::string_view name) {
    static constexpr std::array<std::string_view, 4> marks = {"token", "secret", "password", "passwd"};
    const std::string low = lowered(name);
    return std::any_of(marks.begin(), marks.end(),
                       [&](std::string_view mark) { return low.find(mark) != std::string::npos; });
}

std::string textForm(const ordered_json& value) {
    if (value.is_string()) return textOfText(value.get<std::string>());
    return withoutSecrets(value).dump();
}

void dumpTable(std::ostream& out, const ordered_json& table, const std::optional<std::string>& title,
               int depth) {
    if (title) out << *title << '\n';
    if (!table.is_structured()) return;
    // A negative depth would turn into a huge size_t, so it is raised to 0.
    const std::string tabs(static_cast<std::size_t>(std::max(depth, 0)), '\t');
    std::size_t index = 0;
    for (auto it = table.begin(); it != table.end(); ++it) {
        // key() throws on an array's iterator, so arrays take their names from the counter,
        // starting at "1".
        const std::string name = table.is_array() ? std::to_string(++index) : it.key();
        const ordered_json& value = it.value();
        if (isSecretName(name)) {
            out << tabs << '[' << name << "] = " << redactedText << '\n';
            continue;
        }
        if (!value.is_structured()) {
            out << tabs << '[' << name << "] = " << textForm(value) << '\n';
            continue;
        }
        out << tabs << '[' << name << "] = table\n" << tabs << "{\n";
        dumpTable(out, value, std::nullopt, depth + 1);
        out << tabs << "}\n";
    }
}

}  // namespace sharing

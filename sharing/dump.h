#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sharing {

// Shown in the trace in place of anything that could be a credential.
inline constexpr std::string_view redactedText = "redacted";

// A field named like a credential: token, access_token, accessToken, secret, password and the like.
bool isSecretName(std::string_view name);

// The trace's text of a value: text as it stands, anything else as its JSON text, with every
// credential inside it (also inside JSON text) redacted.
std::string textForm(const nlohmann::ordered_json& value);

// Prints the title, then each entry of an object or array as "[key] = value" behind depth tabs,
// nested tables inside braces one tab deeper. Array keys count from 1. Anything else is no table.
void dumpTable(std::ostream& out, const nlohmann::ordered_json& table,
               const std::optional<std::string>& title = std::nullopt, int depth = 1);

}  // namespace sharing

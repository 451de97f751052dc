#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace eng {

// Deployment settings: a JSON object of text values in a file beside the assets
// ({"appId": "...", "fbAppId": "..."}), then the command line's --set KEY=VALUE over them.
// A setting that cannot be read stays unset, so its user falls back to its own default.
class Settings {
  public:
    // A missing file, a file that is not a JSON object, or a value that is not a text gets one
    // line on log naming the file (and the key); whatever else the file holds is still used.
    static Settings load(const std::string& file, const std::map<std::string, std::string>& overrides,
                         std::ostream& log);
    // Read from text already in hand; `name` is the file named in complaints.
    static Settings parse(const std::string& text, const std::string& name, std::ostream& log);

    std::optional<std::string> get(const std::string& key) const;

  private:
    std::map<std::string, std::string> values_;
};

}  // namespace eng

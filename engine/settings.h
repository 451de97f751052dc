#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace eng {

// Deployment settings: KEY=VALUE lines of a file beside the assets, then the command line's
// --set KEY=VALUE over them. A line whose first non-blank is # is a comment; blanks around key
// and value are dropped; a later line for a key wins.
class Settings {
  public:
    // A missing file, or a line that is not KEY=VALUE, gets one line on log and is skipped.
    static Settings load(const std::string& file, const std::map<std::string, std::string>& overrides,
                         std::ostream& log);
    // Read from text already in hand; `name` is the file named in complaints.
    static Settings parse(const std::string& text, const std::string& name, std::ostream& log);

    std::optional<std::string> get(const std::string& key) const;

  private:
    std::map<std::string, std::string> values_;
};

}  // namespace eng

#pragma once
// The tale's texts, read from assets/text/tale.txt: "[key]" starts a text, the lines below belong to it.

#include <map>
#include <optional>
#include <string>

namespace art {

class Tale {
  public:
    static std::optional<Tale> load(const std::string& file, std::string* error);
    // The text of a key with its line breaks, or nothing.
    const std::string* find(const std::string& key) const;

  private:
    std::map<std::string, std::string> texts_;
};

// Writes a whole file through a temporary, so a reader never sees half of it.
bool writeFile(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace art

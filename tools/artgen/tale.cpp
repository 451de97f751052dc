/*
 * Reads a tale's texts from a file of [key] sections into a map, looks them up by key, and writes
 * output files by way of a temporary one. Failures are reported through the error pointer, which
 * must not be null, along with an empty optional or false.
 */
#include "tale.h"

#include <filesystem>
#include <fstream>

namespace art {

std::optional<Tale> Tale::load(const std::string& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = file + ": cannot be read (expected the tale's texts)";
        return std::nullopt;
    }
    Tale tale;
    std::string line, key;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '#') continue;
        if (!line.empty() && line[0] == '[') {
            if (line.back() != ']' || line.size() < 3) {
                *error = file + ":" + std::to_string(number) + ": expected [key]";
                return std::nullopt;
            }
            key = line.substr(1, line.size() - 2);
            // Registers the key even if no text follows, so find returns an empty text and not
            // null. A repeated key adds to its earlier text.
            tale.texts_[key];
            continue;
        }
        if (key.empty()) {
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            *error = file + ":" + std::to_string(number) + ": text before the first [key]";
            return std::nullopt;
        }
        std::string& text = tale.texts_[key];
        // Blank lines before the text are dropped and those inside it kept: blank, "x", blank, "y"
        // gives "x", an empty line, then "y".
        if (!text.empty() || !line.empty()) text += (text.empty() ? "" : "\n") + line;
    }
    for (auto& [k, text] : tale.texts_) {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    }
    return tale;
}

// The pointer leads into this Tale's own map, so it must not outlive the Tale.
const std::string* Tale::find(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

bool writeFile(const std::string& path, const std::string& bytes, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error code is not checked here, as a missing folder makes the open below fail.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            *error = path + ": cannot be written";
            return false;
        }
    }
    // The block above has closed the stream by now. Renaming last means a failed write leaves an
    // existing file at path untouched.
    fs::rename(temp, path, ec);
    if (ec) {
        *error = path + ": cannot be written (" + ec.message() + ")";
        return false;
    }
    return true;
}

}  // namespace art

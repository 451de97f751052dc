#pragma once
// Reads a page's placement file (layout/sceneN.json): where each object sits and what it shows.

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kuprevi {

struct Placement {
    std::string name;
    std::string kind;                     // "image", "sheet", "rect" or "container"
    std::string file;                     // image: its picture
    std::string sheet;                    // sheet: its picture, frames in one row
    double x = 0, y = 0;                  // content units; a container's child is relative to its centre
    double ax = .5, ay = .5;              // anchor
    double sx = 1, sy = 1;                // scale; a negative sx mirrors
    double rotation = 0;                  // degrees
    std::optional<double> width, height;  // display size when the picture is stretched
    int frameW = 0, frameH = 0, frames = 0;
    double rectW = 0, rectH = 0;  // rect and container size
    bool sides = false;           // art past the content area's sides: made only where the screen shows them
};

class Layout {
  public:
    // Reads one file; on failure returns nothing and puts one line naming the fault into *error.
    static std::optional<Layout> load(const std::string& file, std::string* error);
    static std::optional<Layout> parse(const std::string& text, const std::string& fileName,
                                       std::string* error);
    // The same for the book, which builds what it can: an object whose entry is wrong is left out
    // with one line in *problems, and nothing is returned only when the file itself is unusable.
    static std::optional<Layout> loadSkipping(const std::string& file, std::vector<std::string>* problems);
    static std::optional<Layout> parseSkipping(const std::string& text, const std::string& fileName,
                                               std::vector<std::string>* problems);

    const Placement* find(const std::string& name) const;
    const std::vector<Placement>& all() const { return objects_; }  // in file order
    // Whether NAME had an entry that was left out.
    bool skipped(const std::string& name) const { return skipped_.count(name) != 0; }

  private:
    std::vector<Placement> objects_;
    std::unordered_map<std::string, size_t> index_;
    std::unordered_set<std::string> skipped_;
};

}  // namespace kuprevi

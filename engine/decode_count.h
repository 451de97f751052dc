#pragma once

#include <map>
#include <string>

namespace eng {

// How often each file has been decoded in this run: the caches promise once per file.
class DecodeCount {
  public:
    void note(const std::string& path) {
        ++times_[path];
        ++total_;
    }
    int total() const { return total_; }
    int files() const { return static_cast<int>(times_.size()); }
    // Decodes beyond the first of each file.
    int repeats() const { return total_ - files(); }

  private:
    std::map<std::string, int> times_;
    int total_ = 0;
};

}  // namespace eng

#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace eng {

// One file's complaints on the console: a few say what is wrong, a flood of them says nothing more.
inline constexpr std::size_t kShownComplaints = 20;

// Writes the first kShownComplaints of LINES to LOG, each after PREFIX, then one line counting the rest.
inline void tellComplaints(std::ostream& log, const std::vector<std::string>& lines, const std::string& file,
                           const std::string& prefix = "") {
    for (std::size_t i = 0; i < lines.size() && i < kShownComplaints; ++i) log << prefix << lines[i] << '\n';
    if (lines.size() > kShownComplaints)
        log << prefix << file << ": " << lines.size() - kShownComplaints
            << " more complaints about this file are left out\n";
}

}  // namespace eng

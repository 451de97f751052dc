#pragma once

#include <string>
#include <vector>

namespace bench {

// Start-up as a child meets it: a new process of this program, timed from fork to the title
// page's first frame drawn. One time in ms per run; a run that fails is named in *problem.
std::vector<double> measureStartup(const std::string& assets, int runs, std::string* problem);

// The child's side (--startup-child): start-up, the first frame drawn, then "ready" on stdout.
int startupChild(const std::string& assets);

}  // namespace bench

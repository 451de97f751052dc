#include "engine/system.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace eng {

void hideStatusBar() {}

void setUnbufferedOutput() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::cout.setf(std::ios::unitbuf);
}

std::string executableDir(const char* argv0) {
    // Where the system tells (Linux); else from argv[0] as the shell ran it.
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && self.has_parent_path()) return self.parent_path().string();
    const std::string p = argv0 ? argv0 : "";
    const auto slash = p.rfind('/');
    if (slash != std::string::npos) return p.substr(0, slash);
    // A bare name was found on the PATH, as the shell does it.
    const char* path = std::getenv("PATH");
    for (std::string dirs = path ? path : ""; !dirs.empty();) {
        const auto colon = dirs.find(':');
        const std::string dir = dirs.substr(0, colon);
        dirs = colon == std::string::npos ? "" : dirs.substr(colon + 1);
        const auto candidate = std::filesystem::path(dir.empty() ? "." : dir) / p;
        if (!p.empty() && std::filesystem::is_regular_file(candidate, error))
            return candidate.parent_path().string();
    }
    return ".";
}

}  // namespace eng

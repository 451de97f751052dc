#include "engine/system.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace eng {

void hideStatusBar() {}

void setUnbufferedOutput() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::cout.setf(std::ios::unitbuf);
}

std::string executableDir(const char* argv0) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && self.has_parent_path()) return self.parent_path().string();
    const std::string p = argv0 ? argv0 : "";
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

}  // namespace eng

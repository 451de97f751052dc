/*
 * Prints a named mark with wall-clock milliseconds to stderr when KUPREVI_MARKS is set, which is
 * looked up once.
 */
#pragma once
#include <chrono>
#include <cstdio>
inline void startupMark(const char* what) {
    static const bool on = std::getenv("KUPREVI_MARKS") != nullptr;
    if (!on) return;
    auto ms = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "MARK %lld.%03lld %s\n", (long long)(ms / 1000), (long long)(ms % 1000), what);
}

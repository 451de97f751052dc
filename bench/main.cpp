// The performance harness: the book's real pages and assets, measured in one run.
//
//   bench [--short] [--screen WxH] [--assets DIR] [--script FILE] [--screens DIR]
//
// Prints a table of each figure and its target and exits 1 when a checked figure misses it.
// --short is the setting for CI: shorter windows and fewer laps; its timings are reported but
// never failed on (CI machines are noisy), while the counts are.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/allocations.h"
#include "bench/report.h"
#include "bench/ring.h"
#include "bench/startup.h"
#include "engine/system.h"

namespace {

// Printed on stderr after a bad argument, with exit status 2, and on stdout for --help, with
// status 0.
constexpr char kUsage[] =
    "usage: bench [--short] [--screen WxH] [--assets DIR] [--script FILE] [--screens DIR]\n"
    "  --short          the CI setting: shorter windows, 3 laps; timings reported, not checked\n"
    "  --screen WxH     the screen's size in pixels (default 1024x576)\n"
    "  --assets DIR     the built assets (default: the build tree)\n"
    "  --script FILE    the tale's playthrough (default: tests/scripts/tale_playthrough.story)\n"
    "  --screens DIR    writes a PNG of each page as last drawn\n";

struct Args {
    bench::Settings settings{.assets = KUPREVI_BUILD_DIR, .taleScript = KUPREVI_TALE_SCRIPT};
    bool startupChild = false;
    bool help = false;
};

// Reads the arguments from left to right into A; when an option is repeated, the last one stands.
// On false, ERROR says why and A may be half filled, so main stops there.
bool parse(int argc, char** argv, Args& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Stepping i here makes the loop pass over the value. The next argument is taken whatever
        // it looks like, so "--assets --short" names a directory called --short.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (arg == "--short") {
            a.settings.shortRun = true;
        } else if (arg == "--startup-child") {
            // Kept out of the usage text; main hands such a process to startupChild instead of
            // running the bench.
            a.startupChild = true;
        } else if (arg == "--help") {
            a.help = true;
        } else if (arg == "--screen") {
            std::string size;
            if (!value(size)) return false;
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The last %c is there to fail: "800x600" fills three fields and passes, "800x600p"
            // fills four and "800x" two, and both are refused. The lower bound also rules out zero
            // and negative sizes.
            if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 16 ||
                h < 16 || w > 16384 || h > 16384) {
                error = "--screen " + size + ": expected WIDTHxHEIGHT, each 16 to 16384";
                return false;
            }
            a.settings.screenW = w, a.settings.screenH = h;
        } else if (arg == "--assets") {
            if (!value(a.settings.assets)) return false;
        } else if (arg == "--script") {
            if (!value(a.settings.taleScript)) return false;
        } else if (arg == "--screens") {
            if (!value(a.settings.screensDir)) return false;
        } else {
            error = "unknown argument " + arg;
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    std::string error;
    if (!parse(argc, argv, args, error)) {
        std::cerr << "bench: " << error << '\n' << kUsage;
        return 2;
    }
    if (args.help) {
        std::cout << kUsage;
        return 0;
    }
    const std::string& assets = args.settings.assets;
    // One layout file stands for the whole asset tree, so a wrong directory ends with status 2
    // before anything is measured.
    if (!std::filesystem::is_regular_file(assets + "/layout/scene0.json")) {
        std::cerr
            << "bench: " << assets
            << " holds no built assets (expected layout/, images/ and sound/ as the build makes them)\n";
        return 2;
    }
    if (!std::filesystem::is_regular_file(args.settings.taleScript)) {
        std::cerr << "bench: " << args.settings.taleScript
                  << ": no such story script (expected the tale's playthrough)\n";
        return 2;
    }
    // Branches off before allocation counting is switched on and before any figure is taken; the
    // two file checks above still apply to it.
    if (args.startupChild) return bench::startupChild(assets);
    eng::setUnbufferedOutput();
    bench::countThisThread();

    bench::Figures figures;
    std::string problem;
    // An odd number of runs gives the median a true middle: the 5th of 9 sorted times, or the 2nd
    // of 3.
    figures.startupMs = bench::measureStartup(args.settings.assets, args.settings.shortRun ? 3 : 9, &problem);
    figures.ring = bench::runRing(args.settings);
    // The ring's renderer and surface went with runRing's local Ring, so SDL can be shut down now.
    SDL_Quit();

    const bool ok = bench::printTable(bench::rows(figures), args.settings.shortRun, std::cout);
    std::cout << "taps by name: " << figures.ring.taps << " made, " << figures.ring.tapsFound
              << " found their figure\n";
    // Joined to the ring's problems so that a start-up problem also turns the exit status to 1, in
    // short runs too.
    if (!problem.empty()) figures.ring.problems.push_back(problem);
    for (const auto& p : figures.ring.problems) std::cout << "bench: " << p << '\n';
    return ok && figures.ring.problems.empty() ? 0 : 1;
}

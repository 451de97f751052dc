#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace kuprevi {

// What the command line asks of the book.
struct CommandLine {
    int screenW = 1024, screenH = 576;
    bool screenGiven = false;  // without --screen a window fills most of the display
    std::uint64_t seed = 1;
    std::string assets;  // empty: beside the executable
    bool fullscreen = false;
    bool headless = false;
    std::string script;
    int hz = 60;            // --hz: a headless script's display frames a second
    int stormSeconds = 0;   // --storm: that much book time of random taps, then the invariants' verdict
    int ringLaps = 0;       // --ring: laps of the page ring with the tale played on each
    std::string page;       // open this page first instead of the book's first page (scripts, demos)
    std::string recordMix;  // where the sound device's mix is written, and the voice and the rest apart
    bool scan = false;      // --scan: the focus ring moves by itself, and any key or tap taps what it is on
    bool checkAssets = false;
    bool help = false;
    bool version = false;
    std::map<std::string, std::string> settings;  // --set KEY=VALUE
};

// Nothing and one line in *error for a bad command line.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string* error);
std::string usage();
// The one line a bad command line gets: what was wrong, and where the options are listed.
std::string badCommandLine(const std::string& error);

}  // namespace kuprevi

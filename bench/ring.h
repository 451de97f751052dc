#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bench/probe.h"

namespace bench {

struct Settings {
    std::string assets;
    std::string taleScript;
    std::string screensDir;             // a PNG of each page at the end of its drawn window; empty: none
    int screenW = 1024, screenH = 576;  // the screen the book is built for and drawn on
    bool shortRun = false;
};

// A page at its busiest: a range of the probe's frames, and the same life drawn afterwards.
struct Window {
    std::string name;
    std::size_t first = 0, last = 0;  // frames [first, last)
    std::vector<double> drawMs;       // the book bringing its screen up to each frame, as the window does
    std::vector<double> limitMs;      // the same frames drawn whole by the bench's own loop
    std::vector<double> fillMs;       // one opaque copy over the whole screen, after each frame
    std::vector<double> wholeMs;      // the book drawing the page's last frame whole, again and again
    double drawnShare = 0;            // of the screen's pixels, drawn again a frame on average
    long wrongPixels = -1;            // where the screen as drawn frame by frame differs from the whole
    unsigned long drawAllocations = 0;
};

struct Lap {
    double residentMb = 0;
    std::size_t heapBytes = 0;
};

struct Playthrough {
    double bookMs = 0, wallMs = 0;
    int status = 0;        // the script's: 0 all held, 1 some failed, 2 it could not run
    std::string lastLine;  // its report line
};

struct RingResults {
    int screenW = 0, screenH = 0;
    std::vector<FrameRecord> frames;
    std::vector<Window> windows;
    std::vector<PageChange> changes;
    std::vector<Playthrough> tales;
    std::vector<Lap> laps;  // after each lap, back on the title page
    double peakMb = 0;
    int taps = 0, tapsFound = 0;  // taps by a figure's name, and those that found it on show
    int pictureDecodes = 0, pictureRepeats = 0, soundDecodes = 0, soundRepeats = 0;
    std::vector<std::string> problems;  // what kept a step from running as planned
};

// Opens the book headless on the real pages and assets and goes round the ring: the title page
// live, the whole tale, the final page bobbing with steam, then more laps for memory.
RingResults runRing(const Settings& settings);

}  // namespace bench

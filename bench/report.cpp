/*
 * Turns the raw measurements of a run into table rows, each with its figure, its target and its
 * own verdict. rows() passes one vector through windowRows, changeRows and runRows, which append
 * to it in the order it is printed; windowRows hands each drawn window on to drawRows. The
 * verdicts are settled there against the constants below, and printTable then decides whether a
 * missed timing counts. A series that was never measured mostly yields no row rather than a failed
 * one.
 */
#include "bench/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <optional>

namespace bench {

namespace {

// Used only to print the mean draw time as a share of a frame, so 4 ms shows as 24%; no verdict
// rests on it.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
// The update, page change, start-up, memory and speed rows spell their targets out as text, so a
// change to one of those constants needs the same change in its row.
constexpr double kUpdateMeanMs = 0.2, kUpdateP99Ms = 1;
// Software drawing: half a frame at the busiest on a 1024 x 576 screen, a frame on a larger one,
// and no slower than drawing every picture whole.
constexpr double kDrawP99Ms = 8, kDrawP99LargeMs = 16, kDrawOverLimit = 1;
constexpr double kWarmChangeMs = 8, kFirstChangeMs = 50;
constexpr double kStartupMs = 300;
constexpr double kPeakMb = 150;
// What a lap may leave behind on the heap: allocator rounding, never a page's worth.
constexpr double kLapGrowthKb = 64;
constexpr double kHeadlessSpeed = 60;
// Frames where timers fire and reactions start allocate for what they start: a few each.
constexpr double kBusyAllocationsPerFrame = 4;

// Every value travels as a double, so FMT may hold only floating-point conversions, at most four;
// counts are printed with %.0f. Values beyond those FMT names are ignored, and text past 255
// characters is cut off.
std::string format(const char* fmt, double a, double b = 0, double c = 0, double d = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
    return buf;
}

void drawRows(const Figures& f, const Window& w, std::vector<Row>& out) {
    // Goes by area, not by either side: 1280 x 720 is 921600 pixels against 589824 and gets the 16
    // ms target, while 600 x 900 is 540000 and keeps 8 ms.
    const bool large = static_cast<long>(f.ring.screenW) * f.ring.screenH > 1024L * 576L;
    const double target = large ? kDrawP99LargeMs : kDrawP99Ms;
    const double dm = mean(w.drawMs), dp99 = percentile(w.drawMs, 99);
    // drawnShare is a mean by now: drawFrame adds up each frame's share and drawWhole divides the
    // sum by the number of frames.
    out.push_back(
        {"draw, " + w.name,
         format("mean %.2f ms (%.0f%% of 16.7 ms), p99 %.2f ms; ", dm, 100 * dm / kFrameBudgetMs, dp99) +
             format("%.1f%% of the screen drawn a frame; %.2f C++ allocations a frame", 100 * w.drawnShare,
                    static_cast<double>(w.drawAllocations) / static_cast<double>(w.drawMs.size())),
         format("<= %.0f ms p99 (software)", target), true, dp99 <= target});
    if (!w.wholeMs.empty()) {
        const double wm = mean(w.wholeMs), wp99 = percentile(w.wholeMs, 99), fill = median(w.fillMs);
        out.push_back({"draw the whole screen, " + w.name,
                       format("mean %.2f ms, p99 %.2f ms; %.1f times one full-screen fill (%.2f ms)", wm,
                              wp99, fill > 0 ? wm / fill : 0.0, fill),
                       format("<= %.0f ms p99 (software)", target), true, wp99 <= target});
    }
    if (!w.limitMs.empty()) {
        const double lm = mean(w.limitMs), lp99 = percentile(w.limitMs, 99);
        // Compares the two 99th percentiles, not the means: 6 ms against 7.5 ms prints 0.80 and
        // passes. A limit of zero fails, since nothing was there to compare with.
        out.push_back({"draw against drawing every picture whole, " + w.name,
                       format("that loop mean %.2f ms, p99 %.2f ms; the book %.2f times its p99", lm, lp99,
                              lp99 > 0 ? dp99 / lp99 : 0.0),
                       format("<= %.1f times", kDrawOverLimit), true,
                       lp99 > 0 && dp99 <= kDrawOverLimit * lp99});
    }
    // A negative count leaves the row out. This is a count and not a timing, so one differing
    // pixel fails the short run as well.
    if (w.wrongPixels >= 0)
        out.push_back(
            {"frames drawn by their changes, " + w.name,
             format("%.0f pixels differ from the last frame drawn whole", static_cast<double>(w.wrongPixels)),
             "none", false, w.wrongPixels == 0});
}

void windowRows(const Figures& f, std::vector<Row>& out) {
    const auto& frames = f.ring.frames;
    for (const Window& w : f.ring.windows) {
        std::vector<double> ms;
        unsigned long allocs = 0, quietAllocs = 0, most = 0;
        int quiet = 0;
        // The window is half open, from first up to but not including last, so the frames drawn
        // after last was noted stay out of the update figures.
        for (std::size_t i = w.first; i < w.last && i < frames.size(); ++i) {
            ms.push_back(frames[i].ms);
            allocs += frames[i].allocations;
            most = std::max(most, frames[i].allocations);
            if (frames[i].quiet) {
                ++quiet;
                quietAllocs += frames[i].allocations;
            }
        }
        // A window without frames gets no rows at all, its drawing rows included, which also keeps
        // the division below from dividing by zero.
        if (ms.empty()) continue;
        const double m = mean(ms), p99 = percentile(ms, 99);
        out.push_back({"update, " + w.name, format("mean %.3f ms, p99 %.3f ms", m, p99),
                       "<= 0.2 ms mean, <= 1 ms p99", true, m <= kUpdateMeanMs && p99 <= kUpdateP99Ms});
        const double perFrame = static_cast<double>(allocs) / static_cast<double>(ms.size());
        // At least one quiet frame is required, since none would make "0 in quiet frames" true
        // without showing anything. The average covers busy frames too: 3600 allocations in 1200
        // frames is 3.00 and passes.
        out.push_back({"allocations, " + w.name,
                       format("%.0f in %.0f quiet frames; ", quietAllocs, quiet) +
                           format("%.2f a frame (most %.0f) in all %.0f frames", perFrame, most,
                                  static_cast<double>(ms.size())),
                       format("0 in quiet frames, <= %.0f a frame", kBusyAllocationsPerFrame), false,
                       quietAllocs == 0 && quiet > 0 && perFrame <= kBusyAllocationsPerFrame});
        if (!w.drawMs.empty()) drawRows(f, w, out);
    }
}

void changeRows(const Figures& f, std::vector<Row>& out) {
    struct Visits {
        std::optional<double> first;
        std::vector<double> warm, warmAllocations;
    };
    // Visits are gathered by page name first, so each page ends up with one row, in name order.
    // The start-up visit is kept apart and always passes here; runRows judges start-up by its own
    // median.
    std::map<std::string, Visits> pages;
    for (const auto& c : f.ring.changes) {
        if (c.startUp) {
            // Made before the first frame, so no frame of a cross-fade waits for it: start-up's part.
            out.push_back({"first page at start-up, " + c.page,
                           format("%.1f ms to the end of its first frame", c.ms), "within start-up", true,
                           true});
        } else if (c.first) {
            pages[c.page].first = c.ms;
        } else {
            pages[c.page].warm.push_back(c.ms);
            pages[c.page].warmAllocations.push_back(static_cast<double>(c.allocations));
        }
    }
    for (const auto& [page, v] : pages) {
        std::string figure;
        bool ok = true;
        if (v.first) {
            figure = format("first %.1f ms", *v.first);
            ok = *v.first <= kFirstChangeMs;
        }
        if (!v.warm.empty()) {
            const double med = median(v.warm);
            if (!figure.empty()) figure += "; ";
            figure += format("warm median %.2f ms (most %.2f, %.0f visits), %.0f allocations", med,
                             *std::max_element(v.warm.begin(), v.warm.end()),
                             static_cast<double>(v.warm.size()), median(v.warmAllocations));
            // The median decides while the slowest visit is only shown, so a single slow change
            // does not fail the row. A first visit that was too slow still does.
            ok = ok && med <= kWarmChangeMs;
        }
        out.push_back({"page change to " + page, figure, "warm <= 8 ms, first <= 50 ms", true, ok});
    }
}

void runRows(const Figures& f, std::vector<Row>& out) {
    if (!f.startupMs.empty()) {
        const double med = median(f.startupMs);
        out.push_back({"start-up to the title page's first frame",
                       format("median %.1f ms of %.0f runs", med, static_cast<double>(f.startupMs.size())),
                       "<= 300 ms", true, med <= kStartupMs});
    }
    const auto& laps = f.ring.laps;
    if (!laps.empty()) {
        // From the second lap on, everything the book decodes has been decoded.
        const std::size_t from = laps.size() > 1 ? 1 : 0;
        // Only the two end points count: from 10240 KB after lap 2 to 10280 KB after the last is
        // +40 and passes, +70 would fail, and a shrinking heap passes.
        const double growthKb =
            (static_cast<double>(laps.back().heapBytes) - static_cast<double>(laps[from].heapBytes)) / 1024;
        out.push_back(
            {"memory over " + std::to_string(laps.size()) + " laps of the ring",
             format("peak %.1f MB; after each lap %.1f .. %.1f MB resident; heap %+.0f KB from lap 2 on",
                    f.ring.peakMb, laps.front().residentMb, laps.back().residentMb, growthKb),
             "<= 150 MB, no growth lap to lap", false, f.ring.peakMb <= kPeakMb && growthKb <= kLapGrowthKb});
    }
    std::vector<double> speeds;
    int held = 0, cannotRun = 0;
    for (const auto& t : f.ring.tales) {
        // Book time over real time: 90000 ms of tale played in 1500 ms is 60x, which just meets
        // the target.
        if (t.wallMs > 0) speeds.push_back(t.bookMs / t.wallMs);
        held += t.status == 0 ? 1 : 0;
        cannotRun += t.status == 2 ? 1 : 0;
    }
    if (!speeds.empty()) {
        out.push_back({"headless speed, the whole tale scripted",
                       format("median %.0fx real time over %.0f playthroughs (first %.0fx)", median(speeds),
                              static_cast<double>(speeds.size()), speeds.front()),
                       ">= 60x real time", true, median(speeds) >= kHeadlessSpeed});
        // The figure counts playthroughs with status 0, but only a status of 2 fails the row.
        out.push_back(
            {"tale playthroughs",
             format("%.0f of %.0f held every expectation", held, static_cast<double>(speeds.size())),
             "every one runs", false, cannotRun == 0});
    }
    // Total less repeats is the number of different files, so 42 decodes with 2 repeats print as
    // "42 of 40 files" and fail. Zero decodes fail too, as that would mean nothing was loaded.
    out.push_back({"decodes per run",
                   format("pictures %.0f of %.0f files, sounds %.0f of %.0f files", f.ring.pictureDecodes,
                          f.ring.pictureDecodes - f.ring.pictureRepeats, f.ring.soundDecodes,
                          f.ring.soundDecodes - f.ring.soundRepeats),
                   "each file once", false,
                   f.ring.pictureRepeats == 0 && f.ring.soundRepeats == 0 && f.ring.pictureDecodes > 0 &&
                       f.ring.soundDecodes > 0});
}

}  // namespace

double mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Takes V by value because it sorts it, leaving the caller's series in recorded order.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Ranks count from 1: for 150 values p99 is rank ceil(148.5) = 149, index 148, and for 50
    // values it is the largest. The median of four values is the second, not an average. The clamp
    // keeps p = 0 from reaching index -1.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

std::vector<Row> rows(const Figures& f) {
    std::vector<Row> out;
    windowRows(f, out);
    changeRows(f, out);
    runRows(f, out);
    return out;
}

bool printTable(const std::vector<Row>& rows, bool shortRun, std::ostream& out) {
    // Starts at the lengths of the headings "measure" and "figure". Taking the widest cell before
    // printing also keeps the subtraction in cell from wrapping below zero.
    std::size_t wm = 7, wf = 6;
    for (const auto& r : rows) {
        wm = std::max(wm, r.measure.size());
        wf = std::max(wf, r.figure.size());
    }
    auto cell = [](const std::string& s, std::size_t w) { return s + std::string(w - s.size(), ' '); };
    out << cell("measure", wm) << " | " << cell("figure", wf) << " | target\n"
        << std::string(wm, '-') << "-+-" << std::string(wf, '-') << "-+-------\n";
    bool all = true;
    for (const auto& r : rows) {
        // In a short run a missed timing is marked in the table but leaves the result true, while
        // a missed count still makes it false.
        const bool checked = !(r.timing && shortRun);
        std::string mark;
        if (!r.ok) mark = checked ? "  MISSED" : "  (missed; timings are not checked in the short run)";
        if (checked && !r.ok) all = false;
        out << cell(r.measure, wm) << " | " << cell(r.figure, wf) << " | " << r.target << mark << '\n';
    }
    return all;
}

}  // namespace bench

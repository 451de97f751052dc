/*
 * Reads the arguments from left to right into a CommandLine, stopping at the first one it can't
 * accept. Each value is checked as it is met, while rules about options that depend on each other
 * wait until the loop is over, so their order on the command line is free. When an option is
 * repeated the later value replaces the earlier one. Failures become a single message, which
 * badCommandLine wraps for the terminal.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace kuprevi {

std::string usage() {
    // The defaults quoted in this text (1024x576, seed 1, 60 frames) are typed out by hand and
    // have to follow the initial values in CommandLine, just as the ranges follow the checks in
    // parseCommandLine.
    return "usage: kuprevi [--screen WxH] [--seed N] [--assets DIR] [--fullscreen] [--set KEY=VALUE]...\n"
           "               [--script FILE [--headless [--hz N]]] [--headless --storm SECONDS | --ring LAPS]\n"
           "               [--page NAME] [--scan] [--record-mix PREFIX] [--check-assets] [--version]\n"
           "               [--help]\n"
           "  --screen WxH        screen size in pixels (default: most of the display; 1024x576 headless)\n"
           "  --seed N            seed of the book's one random generator (default 1)\n"
           "  --assets DIR        where images/, sound/ and layout/ are (default: beside kuprevi, or its\n"
           "                      installed ../share/kuprevi)\n"
           "  --fullscreen        fill the whole display\n"
           "  --set KEY=VALUE     a deployment setting (overrides the settings file)\n"
           "  --headless          run without a window, on a virtual clock (needs --script, --storm or "
           "--ring)\n"
           "  --script FILE       drive the book with a story script (in a window, in real time,\n"
           "                      unless --headless)\n"
           "  --hz N              a headless script's display frames a second, 10 to 1000 (default 60);\n"
           "                      the book steps at 60 Hz whatever N is\n"
           "  --storm SECONDS     tap and touch at random for that much book time, checking the book's\n"
           "                      invariants; the seed is printed first, so --seed replays a failure\n"
           "  --ring LAPS         go round the pages LAPS times, the tale played on each lap, checking\n"
           "                      that nothing grows from visit to visit\n"
           "  --page NAME         open the page NAME (scene0, scene1, scene2) first\n"
           "  --scan              switch scanning: the focus ring moves on by itself every 1.5 s, and any\n"
           "                      key or tap taps what it is on\n"
           "  --record-mix PREFIX write what the sound device plays to PREFIX.mix.raw, and the voice\n"
           "                      and the rest apart (16-bit, 44.1 kHz mono; a window run)\n"
           "  --check-assets      check every picture and sound the pages load, then exit\n"
           "  --version           print the book's version and exit\n"
           "  --help              print this list and exit\n";
}

std::string badCommandLine(const std::string& error) {
    return "kuprevi: " + error + " (kuprevi --help lists the options)";
}

namespace {
// Accepts a decimal number only when it fills the whole string: "12x" stops at the x and is
// refused. A sign gets through, so callers test the range themselves. OUT may be written even when
// the result is false.
bool parseWhole(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    // Out of range reads as the largest number: refuse it rather than use another seed than asked.
    return *end == '\0' && errno != ERANGE;
}
}  // namespace

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string* error) {
    CommandLine c;
    bool hzGiven = false;
    // Returning nullopt lets each check report and leave in one statement; a caller that passes no
    // error string still gets the empty result.
    auto fail = [&](const std::string& msg) {
        if (error) *error = msg;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like, even one that starts with dashes, and
        // moves i past it so that the loop doesn't read it as an option. It must therefore be
        // called once per option.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--scan") {
            c.scan = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--check-assets") {
            c.checkAssets = true;
        } else if (a == "--screen") {
            auto v = value();
            if (!v) return fail("--screen needs a size such as 1024x576");
            auto x = v->find('x');
            long long w = 0, h = 0;
            // For 1024x576 the x is at 4, giving "1024" and "576"; 1024x576x2 fails because
            // "576x2" is no whole number. The npos test has to come first, as the substr calls
            // rely on a real position. The upper limit also keeps the casts to int exact.
            if (x == std::string::npos || !parseWhole(v->substr(0, x), w) ||
                !parseWhole(v->substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384)
                return fail("--screen " + *v + ": expected WIDTHxHEIGHT in pixels, such as 1024x576");
            c.screenW = static_cast<int>(w);
            c.screenH = static_cast<int>(h);
            // Kept apart from the size, so that asking for exactly 1024x576 still counts as asking
            // and main doesn't put the display's own size in its place.
            c.screenGiven = true;
        } else if (a == "--seed") {
            auto v = value();
            long long n = 0;
            // Negative numbers are refused before the cast, which would turn -1 into the largest
            // unsigned value. The largest seed is that of a signed 64-bit number.
            if (!v || !parseWhole(*v, n) || n < 0) return fail("--seed needs a whole number of 0 or more");
            c.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--assets") {
            auto v = value();
            if (!v || v->empty()) return fail("--assets needs a directory");
            c.assets = *v;
        } else if (a == "--script") {
            auto v = value();
            if (!v || v->empty()) return fail("--script needs a file");
            c.script = *v;
        } else if (a == "--storm" || a == "--ring") {
            const bool storm = a == "--storm";
            auto v = value();
            long long n = 0;
            // Zero has to be refused here, because 0 in stormSeconds or ringLaps means that the
            // option was not given.
            if (!v || !parseWhole(*v, n) || n < 1 || n > 1000000)
                return fail(a +
                            (storm ? " needs a whole number of seconds" : " needs a whole number of laps") +
                            ", from 1 to 1000000");
            (storm ? c.stormSeconds : c.ringLaps) = static_cast<int>(n);
        } else if (a == "--hz") {
            auto v = value();
            long long n = 0;
            if (!v || !parseWhole(*v, n) || n < 10 || n > 1000)
                return fail("--hz needs a whole number of display frames a second, from 10 to 1000");
            c.hz = static_cast<int>(n);
            // The default is 60 as well, so the value alone could not tell --hz 60 from no --hz at
            // all.
            hzGiven = true;
        } else if (a == "--page") {
            auto v = value();
            if (!v || v->empty()) return fail("--page needs a page name such as scene2");
            c.page = *v;
        } else if (a == "--record-mix") {
            auto v = value();
            if (!v || v->empty()) return fail("--record-mix needs a file name prefix");
            c.recordMix = *v;
        } else if (a == "--set") {
            auto v = value();
            auto eq = v ? v->find('=') : std::string::npos;
            // Splits at the first equals sign: a=b=c sets a to "b=c", and a= sets it to an empty
            // value, while =b has no key and is refused.
            if (!v || eq == std::string::npos || eq == 0) return fail("--set needs KEY=VALUE");
            c.settings[v->substr(0, eq)] = v->substr(eq + 1);
        } else {
            return fail("unknown option " + a);
        }
    }
    // Each condition adds 0 or 1, so the sum is the number of drivers asked for. Main relies on it
    // being at most one when it picks what runs the book.
    const int drivers = !c.script.empty() + (c.stormSeconds > 0) + (c.ringLaps > 0);
    if (drivers > 1) return fail("--script, --storm and --ring each drive the book: give one of them");
    if ((c.stormSeconds > 0 || c.ringLaps > 0) && !c.headless)
        return fail(std::string(c.stormSeconds > 0 ? "--storm" : "--ring") + " needs --headless");
    if (hzGiven && (!c.headless || c.script.empty())) return fail("--hz needs --headless --script FILE");
    // A headless book has no window to take input from, so something must drive it. --check-assets
    // is let through because main returns before a book is built.
    if (c.headless && drivers == 0 && !c.checkAssets)
        return fail("--headless needs --script FILE, --storm SECONDS or --ring LAPS");
    return c;
}

}  // namespace kuprevi

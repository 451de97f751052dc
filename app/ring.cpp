// The ring of pages, lap after lap: whatever a visit leaves behind shows as growth.
#include <exception>

#include "app/driver.h"
#include "app/runs.h"

namespace kuprevi {

int runRing(shell::Book& book, int laps, std::ostream& out, const Console* console) {
    Watch watch(book);
    if (console) watch.hear(*console);
    Driver d(book, watch);
    out << "ring: " << laps << " laps\n";
    bool ok = d.waitForPage("scene0", 1000);
    int lap = 0;
    try {
        while (ok && lap < laps) {
            ++lap;
            ok = d.lap();
        }
    } catch (const std::exception& e) {
        // A page that asks for a name it never made throws; that is a fault like any other here.
        watch.fail(e.what());
        ok = false;
    }
    if (!ok) {
        out << "ring: broken on lap " << lap << " at " << static_cast<long long>(d.now())
            << " ms of book time: " << watch.failure() << '\n';
        return 1;
    }
    out << "ring: " << laps << " laps in " << static_cast<long long>(d.now() / 1000) << " s of book time, "
        << d.taleSteps << " taps by the tale player\n";
    watch.report(out, "ring");
    out << "ring: every invariant held\n";
    return 0;
}

}  // namespace kuprevi

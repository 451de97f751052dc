/*
 * Watches a running book by comparing it with its own earlier state. Each check() first takes in
 * what the console holds, then notices whether another page has gone live, then looks at the pages
 * one by one. The first visit of a change stores its counts, and later visits of the same change
 * are measured against them. Trouble from any step goes through fail(), whose text decides ok(),
 * so once something is recorded check() goes on returning false.
 */
#include "app/watch.h"

#include <sstream>

namespace kuprevi {

namespace {
struct Named {
    const char* name;
    std::size_t Counts::*count;
};
// The order matters: describe() prints in it, and grownOver() names the first entry that grew,
// whatever else grew too.
constexpr Named kCounts[] = {
    {"display objects", &Counts::objects},
    {"tweens", &Counts::tweens},
    {"timers", &Counts::timers},
    {"sound channels", &Counts::channels},
    {"particles", &Counts::particles},
    {"sprites", &Counts::sprites},
    {"frame callbacks", &Counts::frameCallbacks},
    {"physics bodies", &Counts::bodies},
};
}  // namespace

std::string Counts::describe() const {
    std::ostringstream out;
    // The address test finds the first entry, which gets no comma before it.
    for (const Named& n : kCounts) out << (&n == kCounts ? "" : ", ") << n.name << ' ' << this->*n.count;
    return out.str();
}

std::string Counts::grownOver(const Counts& base) const {
    for (const Named& n : kCounts)
        if (this->*n.count > base.*n.count)
            return std::string(n.name) + " " + std::to_string(this->*n.count) + " > " +
                   std::to_string(base.*n.count);
    return "";
}

void Watch::fail(const std::string& what) {
    if (failure_.empty()) failure_ = what;
}

shell::Page* Watch::page(const std::string& name) const {
    return dynamic_cast<shell::Page*>(book_.engine.scenes.loaded(name));
}

std::string Watch::livePage() const {
    const auto& scenes = book_.engine.scenes;
    return scenes.changing() ? "" : scenes.current();
}

Counts Watch::counts() const {
    eng::Engine& e = book_.engine;
    return Counts{.objects = eng::DisplayObject::liveCount(),
                  .tweens = e.tweens.count(),
                  .timers = e.timers.count(),
                  .channels = static_cast<std::size_t>(book_.audio.playingCount()),
                  .particles = static_cast<std::size_t>(book_.particleCount()),
                  .sprites = e.stage.liveSprites(),
                  .frameCallbacks = e.stage.frameListenerCount(),
                  .bodies = static_cast<std::size_t>(book_.physics.bodyCount())};
}

void Watch::pageShown(const std::string& from, const std::string& to) {
    ++visits_[to];
    // The two settings decide what a page plays as it opens, so each pair has counts of its own.
    const shell::Globals& g = book_.globals;
    const std::string change = (from.empty() ? "start" : from) + ">" + to + (g.soundOn ? "" : " sound off") +
                               (g.textOn ? "" : " text off");
    Counts now = counts();
    // emplace leaves an existing entry alone, so the baseline stays that of the first visit.
    // Timers of 4, 5 and 6 fail at the second visit, and a slow climb is measured from 4
    // throughout.
    auto [it, first] = baseline_.emplace(change, now);
    if (first) return;
    std::string grown = now.grownOver(it->second);
    if (!grown.empty())
        fail("visit " + std::to_string(visits_[to]) + " of " + to + " (from " + from +
             ") holds more than the first: " + grown);
}

void Watch::report(std::ostream& out, const char* who) const {
    out << who << ": visits";
    for (const auto& [page, n] : visits_) out << ' ' << page << ' ' << n;
    out << '\n';
    for (const auto& [change, counts] : baseline_)
        out << who << ": at the first did-show of " << change << ": " << counts.describe() << '\n';
}

bool Watch::check() {
    if (console_ && !console_->unexpected().empty())
        fail("the book printed a line it should not have: " + console_->unexpected());
    const auto& scenes = book_.engine.scenes;
    // During a change the live page is empty and shown_ keeps the page being left, so the pair
    // still has its origin once the next page is live.
    if (std::string live = livePage(); !live.empty() && live != shown_) {
        pageShown(shown_, live);
        shown_ = live;
    }
    for (const char* name : kPages) {
        shell::Page* p = page(name);
        if (!p) continue;
        shell::PageState& s = p->state();
        if (s.lateTimers() > late_[name]) {
            // Remembering the total reports each rise once; an unchanged total is not news at the
            // next check.
            late_[name] = s.lateTimers();
            fail("the timer \"" + s.firstLateTimer() + "\" of " + name + " fired after its will-hide");
        }
        if (scenes.view(name)) continue;
        // A page left holds only its sounds until its next create.
        std::string left;
        // The first leftover found gives the message its name; the tests below count only while
        // none has been found.
        if (!s.table.entries.empty()) left = "\"" + s.table.entries.begin()->first + "\"";
        if (const std::string* live = p->nameTable().firstLive(); left.empty() && live)
            left = "\"" + *live + "\"";
        if (left.empty() && !s.sprites.empty()) left = "sprites";
        if (left.empty() && !s.timers.empty()) left = "the timer \"" + s.timers.begin()->first + "\"";
        if (!left.empty())
            fail("the pageState of " + std::string(name) + " still holds " + left + " after its did-hide");
    }
    return ok();
}

}  // namespace kuprevi

#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>

#include "app/console.h"
#include "shell/book.h"
#include "shell/page.h"

namespace kuprevi {

// What the run holds alive; sampled at the same point of each visit, none may grow.
struct Counts {
    std::size_t objects = 0, tweens = 0, timers = 0, channels = 0, particles = 0, sprites = 0,
                frameCallbacks = 0, bodies = 0;

    std::string describe() const;
    // "tweens 5 > 4" for the first count above BASE's, or "".
    std::string grownOver(const Counts& base) const;
};

// The book's invariants, checked after every frame and every touch: a page left holds only its
// sounds until its next visit, no timer of a page fires once it has been left, and what the run
// holds at each page's did-show does not grow from visit to visit.
class Watch {
  public:
    static constexpr const char* kPages[] = {"scene0", "scene1", "scene2"};

    explicit Watch(shell::Book& book) : book_(book) {}

    // False once an invariant has broken; failure() tells which, the first one only.
    bool check();
    bool ok() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }
    // Breaks an invariant the caller checks itself.
    void fail(const std::string& what);
    // From now on a line on CONSOLE that the book is not expected to print breaks the run too.
    void hear(const Console& console) { console_ = &console; }

    // The page that is live (its did-show has run), or "" while a change is under way.
    std::string livePage() const;
    shell::Page* page(const std::string& name) const;
    Counts counts() const;
    const std::map<std::string, int>& visits() const { return visits_; }
    // Visits per page, and the counts at the first visit of each change ("scene2>scene0",
    // "scene0>scene1 sound off").
    void report(std::ostream& out, const char* who) const;

  private:
    void pageShown(const std::string& from, const std::string& to);

    shell::Book& book_;
    std::string shown_;
    std::map<std::string, int> visits_;
    std::map<std::string, Counts> baseline_;
    std::map<std::string, int> late_;
    std::string failure_;
    const Console* console_ = nullptr;
};

}  // namespace kuprevi

#pragma once
// The reliability runs of the whole book; only the executable links them.

#include <cstdint>
#include <memory>
#include <ostream>

#include "app/console.h"
#include "shell/book.h"

namespace kuprevi {

// kuprevi --headless --storm SECONDS: a child tapping everything for that long. The seed goes out
// first of all, before the book starts, so that a failure of any kind can be replayed.
void announceStorm(double seconds, std::uint64_t seed, std::ostream& out);
// With CONSOLE (the book's log), a line the book is not expected to print breaks the run as well.
int runStorm(shell::Book& book, double seconds, std::uint64_t seed, std::ostream& out,
             const Console* console = nullptr);
// The same storm carried along by frames that run on their own (the browser's), at the book's pace.
class SteppedStorm {
  public:
    SteppedStorm(shell::Book& book, double seconds, std::uint64_t seed);
    ~SteppedStorm();
    SteppedStorm(const SteppedStorm&) = delete;
    SteppedStorm& operator=(const SteppedStorm&) = delete;
    // After each of the book's frames (and once before the first); false once it is over.
    bool step();
    // The report, once over; the exit status.
    int finish(std::ostream& out);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
// kuprevi --headless --ring LAPS: the ring of pages, with the tale played on each lap.
int runRing(shell::Book& book, int laps, std::ostream& out, const Console* console = nullptr);

}  // namespace kuprevi

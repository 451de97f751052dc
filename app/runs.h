#pragma once
// The reliability runs of the whole book; only the executable links them.

#include <cstdint>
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
// kuprevi --headless --ring LAPS: the ring of pages, with the tale played on each lap.
int runRing(shell::Book& book, int laps, std::ostream& out, const Console* console = nullptr);

}  // namespace kuprevi

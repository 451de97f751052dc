#pragma once

#include <cstddef>

namespace bench {

// Every operator new of the threads that asked to be counted (the book's own event thread, not
// the decoding workers), counted by the replacement in allocations.cpp.
struct Allocations {
    unsigned long count = 0;
    unsigned long bytes = 0;
};
void countThisThread();
Allocations allocationsSoFar();

// Bytes the C heap has handed out and not taken back (C++ and C alike), and the process's memory.
std::size_t heapInUse();
struct Resident {
    double nowMb = 0;   // resident set now
    double peakMb = 0;  // highest resident set so far
};
Resident residentMemory();

}  // namespace bench

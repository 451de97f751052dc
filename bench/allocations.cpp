/*
 * Replaces the program's global operator new and delete to count allocations, and reads memory
 * figures from the C library and Linux. The new operators go through allocate(), which adds to the
 * shared totals only if its thread has called countThisThread(). Blocks from malloc and
 * aligned_alloc alike go back through free.
 */
#include "bench/allocations.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

namespace {
std::atomic<unsigned long> newCount{0}, newBytes{0};
thread_local bool counted = false;

void* allocate(std::size_t size, std::size_t align) {
    if (counted) {
        // Relaxed order is enough for plain totals that guard no other data.
        newCount.fetch_add(1, std::memory_order_relaxed);
        newBytes.fetch_add(size, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would be taken below for a lack of memory. The totals have
    // already got the 0 bytes asked for.
    if (size == 0) size = 1;
    // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become 128.
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

// The replaceable forms the others (arrays, nothrow) are made of in the standard library.
void* operator new(std::size_t size) { return allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t align) {
    return allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size) { return allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocate(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace bench {

void countThisThread() { counted = true; }

Allocations allocationsSoFar() {
    return {newCount.load(std::memory_order_relaxed), newBytes.load(std::memory_order_relaxed)};
}

std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    // Large blocks that malloc maps on their own are in hblkhd, not in uordblks.
    return m.uordblks + m.hblkhd;
}

Resident residentMemory() {
    Resident r;
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    // Reads word by word; the unit after a figure is read as a key and matches nothing. A file
    // that cannot be opened leaves both figures at 0.
    while (status >> key) {
        if (key == "VmRSS:" && status >> kb) r.nowMb = kb / 1024;
        if (key == "VmHWM:" && status >> kb) r.peakMb = kb / 1024;
    }
    return r;
}

}  // namespace bench

/*
 * Sends a vector as a 64-bit count followed by the raw bytes of its elements, and reads it back in
 * the same order. Both ends must use the same T with the same layout, and T must hold no pointers
 * or other owned memory, as only its bytes travel. A false from any function leaves the stream at
 * an unknown place, so nothing more can be read from it reliably.
 */
#pragma once
// What a speaking child hands back to the generator through a pipe: counted vectors of plain values.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

// One read from a pipe may return less than asked, so it goes on until size bytes are in. An end
// of file before that counts as failure, just like an error.
inline bool readAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

inline bool writeAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

template <class T>
bool writeVector(int fd, const std::vector<T>& v) {
    uint64_t count = v.size();
    return writeAll(fd, &count, sizeof count) && writeAll(fd, v.data(), count * sizeof(T));
}

template <class T>
bool readVector(int fd, std::vector<T>* v) {
    uint64_t count = 0;
    // The limit stops a garbled count before resize asks for memory. It counts elements, not
    // bytes. If the read below fails, v has already been resized and may be partly filled.
    if (!readAll(fd, &count, sizeof count) || count > (uint64_t{1} << 32)) return false;
    v->resize(count);
    return readAll(fd, v->data(), count * sizeof(T));
}

}  // namespace art

#include "engine/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

// An open file that closes itself.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::string openFault(int error) {
    return error == ENOENT || error == ENOTDIR ? "no such file" : std::strerror(error);
}

// Opens FILE for reading and checks it; on success *size holds its length.
std::string check(const std::string& file, std::uintmax_t maxBytes, Fd& in, std::uintmax_t* size) {
    in.fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in.fd < 0) {
        // A folder opens for reading on some systems and not on others; it is named the same.
        struct stat st {};
        if (errno != ENOENT && ::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "it is a folder";
        return openFault(errno);
    }
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file (a pipe, a device or a socket)";
    *size = static_cast<std::uintmax_t>(st.st_size);
    if (*size > maxBytes)
        return "it is " + sizeText(*size) + ", more than the " + sizeText(maxBytes) + " such a file may hold";
    return "";
}

}  // namespace

std::string sizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t kKb = 1024, kMb = 1024 * 1024;
    if (bytes < kKb) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const std::uintmax_t unit = bytes >= kMb ? kMb : kKb;
    // Tenths rounded up, so that a size just past a limit never reads as the limit.
    const std::uintmax_t tenths = (bytes * 10 + unit - 1) / unit;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10) text += "." + std::to_string(tenths % 10);
    return text + (unit == kMb ? " MB" : " KB");
}

std::string inputFault(const std::string& file, std::uintmax_t maxBytes) {
    Fd in;
    std::uintmax_t size = 0;
    return check(file, maxBytes, in, &size);
}

std::optional<std::string> readInput(const std::string& file, std::uintmax_t maxBytes, std::string* why) {
    Fd in;
    std::uintmax_t size = 0;
    std::string fault = check(file, maxBytes, in, &size);
    std::string text;
    if (fault.empty()) {
        // The size is the one fstat saw; a file that grows meanwhile is read no further than the limit.
        text.resize(static_cast<std::size_t>(size));
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(in.fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                fault = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    if (!fault.empty()) {
        if (why) *why = fault;
        return std::nullopt;
    }
    return text;
}

}  // namespace eng

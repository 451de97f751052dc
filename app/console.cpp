#include "app/console.h"

namespace kuprevi {

int Console::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    heard(static_cast<char>(c));
    out_.put(static_cast<char>(c));
    return c;
}

std::streamsize Console::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) heard(s[i]);
    out_.write(s, n);
    return n;
}

void Console::heard(char c) {
    if (c != '\n') {
        // A line is judged by its start; the rest need not be kept.
        if (line_.size() < 200) line_ += c;
        return;
    }
    if (unexpected_.empty() && line_.rfind("scene ", 0) != 0)
        unexpected_ = line_.empty() ? "(an empty line)" : line_;
    line_.clear();
}

}  // namespace kuprevi

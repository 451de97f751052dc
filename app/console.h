#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace kuprevi {

// The book's console as the reliability runs hear it: every line goes on to the real one, and the
// first line the book is not expected to print is kept, so that a stray complaint breaks the run.
// Expected are the scene manager's debug lines; the sharing module's trace has a stream of its own.
class Console : private std::streambuf {
  public:
    explicit Console(std::ostream& out) : out_(out), stream_(this) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    std::ostream& stream() { return stream_; }
    // The first unexpected line, "" while there is none.
    const std::string& unexpected() const { return unexpected_; }

  private:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    void heard(char c);

    std::ostream& out_;
    std::ostream stream_;
    std::string line_, unexpected_;
};

}  // namespace kuprevi

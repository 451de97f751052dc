#include "engine/mp3_check.h"

#include <mpg123.h>

#include <memory>
#include <vector>

namespace eng {

std::string mp3Fault(const std::string& path, double maxSeconds) {
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> mh(mpg123_new(nullptr, &err), mpg123_delete);
    if (!mh) return "the MP3 decoder did not start";
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (mpg123_open(mh.get(), path.c_str()) != MPG123_OK) return "cannot open it as an MP3";
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK) {
        mpg123_close(mh.get());
        return "it holds no MP3 sound";
    }
    std::vector<unsigned char> buffer(16384);
    std::size_t decoded = 0, total = 0;
    const double bytesPerSecond = static_cast<double>(rate) * channels * mpg123_encsize(encoding);
    int result = MPG123_OK;
    while ((result = mpg123_read(mh.get(), buffer.data(), buffer.size(), &decoded)) == MPG123_OK ||
           result == MPG123_NEW_FORMAT) {
        total += decoded;
        if (maxSeconds > 0 && static_cast<double>(total) > maxSeconds * bytesPerSecond) {
            mpg123_close(mh.get());
            return "it lasts more than " + std::to_string(static_cast<long>(maxSeconds)) +
                   " seconds, the longest a sound may be";
        }
    }
    total += decoded;
    mpg123_close(mh.get());
    if (result != MPG123_DONE)
        return std::string("the MP3 is broken (") + mpg123_plain_strerror(result) + ")";
    if (total == 0) return "it holds no MP3 sound";
    return "";
}

}  // namespace eng

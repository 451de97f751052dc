#include "engine/mp3_check.h"

#include <mpg123.h>

#include <memory>

namespace eng {

std::string mp3Fault(const std::string& path, double maxSeconds, Mp3Samples* samples) {
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> mh(mpg123_new(nullptr, &err), mpg123_delete);
    if (!mh) return "the MP3 decoder did not start";
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every rate and channel count as it comes, always as 16-bit samples, the mixer's own.
    mpg123_format_none(mh.get());
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh.get(), path.c_str()) != MPG123_OK) return "cannot open it as an MP3";
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK) {
        mpg123_close(mh.get());
        return "it holds no MP3 sound";
    }
    std::vector<unsigned char> kept, buffer(16384);
    // Kept in one allocation of the length the file tells, plus a frame or two it may be off by.
    if (const off_t frames = mpg123_length(mh.get()); samples && frames > 0)
        kept.reserve(static_cast<std::size_t>(frames + 4608) * channels * mpg123_encsize(encoding));
    std::size_t decoded = 0, total = 0;
    bool oneFormat = true;
    const double bytesPerSecond = static_cast<double>(rate) * channels * mpg123_encsize(encoding);
    int result = MPG123_OK;
    while ((result = mpg123_read(mh.get(), buffer.data(), buffer.size(), &decoded)) == MPG123_OK ||
           result == MPG123_NEW_FORMAT) {
        if (result == MPG123_NEW_FORMAT) {
            long nowRate = 0;
            int nowChannels = 0, nowEncoding = 0;
            mpg123_getformat(mh.get(), &nowRate, &nowChannels, &nowEncoding);
            oneFormat = oneFormat && nowRate == rate && nowChannels == channels;
        }
        total += decoded;
        if (samples && oneFormat) kept.insert(kept.end(), buffer.begin(), buffer.begin() + decoded);
        if (maxSeconds > 0 && static_cast<double>(total) > maxSeconds * bytesPerSecond) {
            mpg123_close(mh.get());
            return "it lasts more than " + std::to_string(static_cast<long>(maxSeconds)) +
                   " seconds, the longest a sound may be";
        }
    }
    total += decoded;
    if (samples && oneFormat) kept.insert(kept.end(), buffer.begin(), buffer.begin() + decoded);
    mpg123_close(mh.get());
    if (result != MPG123_DONE)
        return std::string("the MP3 is broken (") + mpg123_plain_strerror(result) + ")";
    if (total == 0) return "it holds no MP3 sound";
    // A file whose format changes midway is left to the mixer's decoder, which converts as it goes.
    if (samples && oneFormat) *samples = {std::move(kept), rate, channels};
    return "";
}

}  // namespace eng

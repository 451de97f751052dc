#pragma once
// A built sound decoded as the book's mixer decodes it (libmpg123), at the generator's rate.

#include <mpg123.h>

#include <memory>
#include <string>
#include <vector>

// 16-bit samples; empty when the file does not open.
inline std::vector<short> decode(const std::string& file) {
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> mh(mpg123_new(nullptr, &err), mpg123_delete);
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(mh.get());
    mpg123_format(mh.get(), 32000, MPG123_MONO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh.get(), file.c_str()) != MPG123_OK) return {};
    std::vector<short> pcm, buffer(4096);
    size_t got = 0;
    int result = MPG123_OK;
    do {
        result = mpg123_read(mh.get(), buffer.data(), buffer.size() * sizeof(short), &got);
        pcm.insert(pcm.end(), buffer.begin(),
                   buffer.begin() + static_cast<std::ptrdiff_t>(got / sizeof(short)));
    } while (result == MPG123_OK || result == MPG123_NEW_FORMAT);
    mpg123_close(mh.get());
    return pcm;
}

// The same, from -1 to 1.
inline std::vector<float> decoded(const std::string& file) {
    const std::vector<short> pcm = decode(file);
    std::vector<float> out(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<float>(pcm[i]) / 32768.0f;
    return out;
}

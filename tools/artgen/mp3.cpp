/*
 * Turns mono float samples into MP3 bytes with LAME and turns such bytes back into samples with
 * mpg123, all in memory. encodeMp3 encodes once, decodes the result with decodeMp3 and compares
 * the loudness, then encodes the original samples again with a gain, at most twice. A failed
 * encode gives an empty string and a message in error; a decoder that cannot start gives empty
 * samples.
 */
#include <lame/lame.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "sound.h"

namespace art {

namespace {

std::string encode(const Samples& samples, std::string* error, bool spoken) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> gf(lame_init(), lame_close);
    if (!gf) {
        *error = "the MP3 encoder could not start";
        return {};
    }
    lame_set_num_channels(gf.get(), 1);
    lame_set_mode(gf.get(), MONO);
    lame_set_in_samplerate(gf.get(), kRate);
    lame_set_out_samplerate(gf.get(), kRate);
    lame_set_brate(gf.get(), 48);
    if (spoken) lame_set_lowpassfreq(gf.get(), 15000);
    lame_set_quality(gf.get(), 3);
    lame_set_bWriteVbrTag(gf.get(), 0);  // no info tag: nothing but audio frames
    lame_set_write_id3tag_automatic(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0) {
        *error = "the MP3 encoder refused its settings";
        return {};
    }
    std::vector<short> pcm(samples.size());
    // Clamping comes first, since a gain can push samples past 1 and a short would overflow. Full
    // scale becomes 32000, which decodeMp3 reads back as 32000 / 32768, about 0.977, so the gain
    // in encodeMp3 makes up for this step too.
    std::transform(samples.begin(), samples.end(), pcm.begin(),
                   [](float s) { return static_cast<short>(std::clamp(s, -1.0f, 1.0f) * 32000.0f); });
    // LAME's worst case of 1.25 bytes a sample plus 7200, then 16384 more for the flush, which
    // writes behind the first n bytes: 24000 samples get 53584 bytes.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer(gf.get(), pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                               static_cast<int>(out.size()));
    if (n < 0) {
        *error = "the MP3 encoder failed";
        return {};
    }
    // The encoder still holds the last samples; without the flush the end of the sound would be
    // missing.
    int m = lame_encode_flush(gf.get(), out.data() + n, static_cast<int>(out.size()) - n);
    if (m < 0) {
        *error = "the MP3 encoder failed at the end";
        return {};
    }
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n + m));
}

// Lets the decoder read the encoded bytes as a file, so that it decodes the last frame too.
struct Memory {
    const std::string* bytes;
    size_t at = 0;
};

mpg123_ssize_t readMemory(void* handle, void* out, size_t size) {
    auto* m = static_cast<Memory*>(handle);
    // At the end this leaves 0, which mpg123 takes as the end of the file. The subtraction needs
    // at to stay within the bytes, so seekMemory refuses targets outside them.
    size = std::min(size, m->bytes->size() - m->at);
    std::copy_n(m->bytes->data() + m->at, size, static_cast<char*>(out));
    m->at += size;
    return static_cast<mpg123_ssize_t>(size);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
    auto* m = static_cast<Memory*>(handle);
    const off_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<off_t>(m->at)
                                            : static_cast<off_t>(m->bytes->size());
    if (base + offset < 0 || base + offset > static_cast<off_t>(m->bytes->size())) return -1;
    m->at = static_cast<size_t>(base + offset);
    return base + offset;
}

}  // namespace

// The file decoded as the book's mixer decodes it, or nothing.
Samples decodeMp3(const std::string& bytes) {
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> mh(mpg123_new(nullptr, &err), mpg123_delete);
    if (!mh) return {};
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clearing the formats first leaves the one set next as the only output, so the bytes read can
    // be taken as mono shorts at kRate.
    mpg123_format_none(mh.get());
    mpg123_format(mh.get(), kRate, MPG123_MONO, MPG123_ENC_SIGNED_16);
    Memory memory{&bytes};
    if (mpg123_replace_reader_handle(mh.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh.get(), &memory) != MPG123_OK)
        return {};
    std::vector<short> pcm(8192);
    Samples out;
    size_t got = 0;
    int result = MPG123_OK;
    do {
        result = mpg123_read(mh.get(), pcm.data(), pcm.size() * sizeof(short), &got);
        for (size_t i = 0; i < got / sizeof(short); ++i) out.push_back(pcm[i] / 32768.0f);
    } while (result == MPG123_OK || result == MPG123_NEW_FORMAT);
    mpg123_close(mh.get());
    return out;
}

// The encoder's filtering leaves a file quieter than its samples: corrections measured on the file
// decoded give it back the loudness the samples have; a short word needs a second.
std::string encodeMp3(const Samples& samples, std::string* error, bool spoken) {
    std::string bytes = encode(samples, error, spoken);
    const double meant = loudness(samples);
    double gain = 1;
    for (int pass = 0; pass < 2; ++pass) {
        const double heard = loudness(decodeMp3(bytes));
        // A failed encode or a silent sound also stops here, before the division by heard.
        if (bytes.empty() || heard <= 0 || meant <= 0 || std::fabs(heard / meant - 1) < 0.01) return bytes;
        // The gain builds up over the passes and is applied to the original samples: heard at 0.8
        // of meant gives 1.25, and 0.98 after that gives about 1.276.
        gain *= meant / heard;
        Samples corrected = samples;
        for (float& v : corrected) v = static_cast<float>(v * gain);
        bytes = encode(corrected, error, spoken);
    }
    return bytes;
}

}  // namespace art
